// tulie-editor: draws, proves, play-tests and saves Tulie levels.
#include <QApplication>
#include <QDir>
#include <cstring>
#include <iostream>

#include "assets/Version.h"
#include "editor/EditorWindow.h"
#include "editor/PlayTest.h"
#include "screens/Fonts.h"
#include "screens/Program.h"

namespace {
constexpr char kUsage[] =
    "Usage: tulie-editor [LEVEL-FILE]\n"
    "Draw a Tulie level on the 11 x 8 garden, see it proven as you draw (solvable, the shortest\n"
    "win, positions, losing decisions, needed pieces), play it in the game's play screen and\n"
    "save it as lvlN.dat beside the game. Without LEVEL-FILE a new level is started.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";
}  // namespace

int main(int argc, char** argv) {
  // Read before any window system, so both work without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << kUsage;
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "tulie-editor " << tulie::VersionText << '\n';
      return 0;
    }
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::cerr << kUsage;
    return 2;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tulie-editor"));
  QApplication::setDesktopFileName(QStringLiteral("tulie-editor"));
  // The play screen is one of the game's windows, hidden between play-tests: only the editor's
  // own window ends the run.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(tulie::LayoutFont(9, false));

  const QString folder = QCoreApplication::applicationDirPath();
  tulie::editor::EditorWindow window(folder);
  tulie::audio::Audio& sound = window.playTest().program().audio();
  sound.SetModule(QDir(folder).filePath(tulie::audio::kSoundModuleFile).toStdString());
  QObject::connect(&window, &tulie::editor::EditorWindow::closed, &app, &QCoreApplication::quit);
  if (argc == 2 && !window.openFile(QString::fromLocal8Bit(argv[1]))) window.newLevel();
  window.show();
  sound.LoadSoon();  // the sound module's libraries load once the window is up
  return QApplication::exec();
}
