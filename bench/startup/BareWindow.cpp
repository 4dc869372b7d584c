// The yardstick for the game's start-up: a bare Qt Widgets program that opens one fixed 639 x 479
// window with a caption and nothing in it, built with the same compiler and flags as the game.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(639, 479);
  window.show();
  return QApplication::exec();
}
