// A harness for looking at the play screen in a real window: one level, optional key presses, then
// it waits and quits.
//   play_look <folder> <level> [keys: any of U D L R, one move each] [milliseconds to stay]
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/Program.h"
#include "screens/frmPlay.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc < 3) {
    std::fprintf(stderr, "usage: play_look <folder> <level> [UDLR keys] [milliseconds]\n");
    return 2;
  }
  tulie::Program program;
  program.module1().ProgramFolder = argv[1];
  const int level = std::atoi(argv[2]);
  const QString keys = argc > 3 ? QString::fromUtf8(argv[3]) : QString();
  const int stay = argc > 4 ? std::atoi(argv[4]) : 3000;

  tulie::frmPlay& play = program.frmPlay();
  program.module1().CurrentLevel = level;
  play.SetLevelCaption(level);
  program.screens().show(play);

  int delay = 500;
  for (QChar key : keys) {
    const int code = key == 'U'   ? Qt::Key_Up
                     : key == 'D' ? Qt::Key_Down
                     : key == 'L' ? Qt::Key_Left
                                  : Qt::Key_Right;
    QTimer::singleShot(delay, &play, [&play, code] { play.Form_KeyDown(code); });
    delay += 150;
  }
  QTimer::singleShot(delay + stay, &app, [] { QApplication::exit(0); });
  return QApplication::exec();
}
