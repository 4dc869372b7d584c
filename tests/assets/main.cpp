// Test entry point for the asset tests: a GUI application on the offscreen platform, then every
// test.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Test discovery runs this binary outside CTest's environment; it must not need a display either.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TULIE_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", TULIE_TEST_SCALE_FACTOR);
#endif
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
