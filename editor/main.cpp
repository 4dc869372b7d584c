// tulie-editor: draws, proves, play-tests and saves Tulie levels.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/StopSignals.h"
#include "assets/Resources.h"
#include "assets/Version.h"
#include "editor/EditorWindow.h"
#include "editor/PlayTest.h"
#include "screens/Fonts.h"

namespace {
constexpr char kUsage[] =
    "Usage: tulie-editor [LEVEL-FILE]\n"
    "Draw a Tulie level on the 11 x 8 garden, see it proven as you draw (solvable, the shortest\n"
    "win, positions, losing decisions, needed pieces), play it in the game's play screen and\n"
    "save it. Without LEVEL-FILE a new level is started.\n"
    "\n"
    "Levels are saved in ~/.local/share/Tulie/levels ($XDG_DATA_HOME/Tulie/levels) as\n"
    "lvl1.dat, lvl2.dat, ..., or anywhere with Save As; the game's own levels are never\n"
    "written over. Play them in the game with:\n"
    "  tulie --levels ~/.local/share/Tulie/levels\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "See also tulie(6).\n";

// Where the player's own levels are saved: $XDG_DATA_HOME/Tulie/levels.
QString SaveFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("Tulie/levels"));
}
}  // namespace

int main(int argc, char** argv) {
  // Read before any window system, so all of it works without a display.
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "tulie-editor " << tulie::VersionText << '\n';
      return 0;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((!args[i].empty() && args[i][0] == '-') || i > 0) {
      std::cerr << tulie::WrongArgument("tulie-editor", args[i]);
      return 2;
    }
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tulie-editor"));
  QApplication::setDesktopFileName(QStringLiteral("tulie-editor"));
  QApplication::setWindowIcon(tulie::AppIcon());
  // The play screen is one of the game's windows, hidden between play-tests: only the editor's
  // own window ends the run.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(tulie::LayoutFont(9, false));

  // A signal ends the editor as the game ends: from the event loop, so a save in progress is
  // finished and the play-test's level folder is removed on the way out. Unsaved changes are
  // lost, as when the session ends.
  tulie::StopSignals stopSignals([] { QCoreApplication::exit(0); });

  const QString folder = QCoreApplication::applicationDirPath();
  tulie::editor::EditorWindow window(folder, SaveFolder());
  tulie::audio::Audio& sound = window.playTest().program().audio();
  sound.SetModule(QDir(folder).filePath(tulie::audio::kSoundModuleFile).toStdString());
  QObject::connect(&window, &tulie::editor::EditorWindow::closed, &app, &QCoreApplication::quit);
  if (!args.empty() && !window.openFile(QString::fromLocal8Bit(argv[1]))) window.newLevel();
  // As wide as the panel beside the board wants where the screen has room; on a smaller screen
  // the panel goes below. Room is left for the window's frame.
  if (const QScreen* screen = window.screen())
    window.resize(window.sizeHint().boundedTo(screen->availableSize() - QSize(16, 48)));
  window.show();
  sound.LoadSoon();  // the sound module's libraries load once the window is up
  return QApplication::exec();
}
