// Test entry for the title, menu, result, credits and settings tests: a private settings folder and an application object.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // Test discovery runs this without CTest's environment: never look for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  // The player's own progress is never touched: every run gets a fresh config home, set before
  // the first settings access because the store's location is fixed from then on.
  QTemporaryDir configHome;
  if (!configHome.isValid()) return 2;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(configHome.path()));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
