// The program's entry: the application, the sound, and the title screen first.
#include <QApplication>

#include "audio/Audio.h"
#include "screens/Program.h"
#include "screens/frmStart.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tulie"));
  QApplication::setOrganizationName(QStringLiteral("Tulie"));
  // Screens are hidden, never closed; the program ends only when a screen says so.
  QApplication::setQuitOnLastWindowClosed(false);

  tulie::Program program;
  program.module1().ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
  tulie::audio::Init(program.module1());
  program.screens().show(program.frmStart());
  const int status = QApplication::exec();
  tulie::audio::Shutdown();
  return status;
}
