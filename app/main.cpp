// The program's start: the command line and the display first, then the title screen, the first
// and only window at start-up.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/StopSignals.h"
#include "assets/Version.h"
#include "audio/Audio.h"
#include "screens/Fonts.h"
#include "screens/frmStart.h"

namespace {
QtMessageHandler qtDefaultHandler = nullptr;

// While the application starts, a display that cannot be opened ends the run with one line and
// status 1 instead of Qt's abort.
void DuringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    qtDefaultHandler(type, context, message);
    return;
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "tulie: cannot open the display (DISPLAY=%s, Qt platform %s)\n",
               display ? display : "", qgetenv("QT_QPA_PLATFORM").constData());
  std::fflush(stderr);
  _exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  const tulie::CommandLineAnswer answer =
      tulie::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!answer.startGame) {
    std::cout << answer.out;
    std::cerr << answer.err;
    return answer.exitCode;
  }
  const tulie::DisplayChoice display = tulie::ChooseDisplay(std::getenv);
  if (display.error) {
    std::cerr << *display.error << '\n';
    return 1;
  }
  if (display.platform) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*display.platform));

  qtDefaultHandler = qInstallMessageHandler(DuringStart);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtDefaultHandler);
  QApplication::setApplicationName(QStringLiteral("Tulie"));
  // No display name: on X11 it would be appended to every caption ("Splash! — Tulie").
  QApplication::setDesktopFileName(QString::fromLatin1(tulie::AppId));
  // Windows are hidden, never closed; the screen manager decides when the run ends.
  QApplication::setQuitOnLastWindowClosed(false);
  // One family everywhere, message boxes included; each control sets its own size and weight.
  // Unchecked: the title shows no text, and the check would make it wait for fontconfig.
  QApplication::setFont(tulie::LayoutFontUnchecked(8.25, false));

  tulie::Program program([] { QCoreApplication::exit(0); });
  // Before the sound starts: its library then leaves these signals to us.
  tulie::StopSignals stopSignals([&program] { program.End(); });
  tulie::Module1& m = program.module1();
  m.ProgramFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
  if (answer.levelFolder && !tulie::IsShippedLevelFolder(*answer.levelFolder, m.ProgramFolder))
    m.LevelFolder = *answer.levelFolder;
  program.audio().SetModule(m.ProgramFolder + "/" + tulie::audio::kSoundModuleFile);
  // The title asks for its music before it is shown; the load starts from its first paint.
  program.audio().HoldLoadUntilAsked();

  program.screens().show(program.frmStart());
  return QApplication::exec();
}
