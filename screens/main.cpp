// The program's start: the title screen is the first and only window at start-up.
#include <QApplication>
#include <QDir>

#include "screens/Fonts.h"
#include "screens/Program.h"
#include "screens/frmStart.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tulie"));
  // No display name: on X11 it would be appended to every caption ("Splash! — Tulie").
  QApplication::setDesktopFileName(QStringLiteral("tulie"));
  // Windows are hidden, never closed; the screen manager decides when the run ends.
  QApplication::setQuitOnLastWindowClosed(false);
  // One family everywhere, message boxes included; each control sets its own size and weight.
  QApplication::setFont(tulie::LayoutFont(8.25, false));

  tulie::Program program([] { QCoreApplication::exit(0); });
  tulie::Module1& m = program.module1();
  m.ProgramFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
  program.audio().SetModule(m.ProgramFolder + "/" + tulie::audio::kSoundModuleFile);

  program.screens().show(program.frmStart());
  return QApplication::exec();
}
