// GoogleTest inside a QApplication on the offscreen platform, with a private settings folder, for
// every screen test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // The tests never need a display; CTest sets this too, a bare run gets the same.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  // The player's own progress is never touched: every run gets a fresh config home, set before
  // the first settings access because the store's location is fixed from then on.
  QTemporaryDir configHome;
  if (!configHome.isValid()) return 2;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(configHome.path()));
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
