// A whole program on the offscreen platform for the title, menu, result and credits tests: level
// files, answered boxes, opened pages.
#pragma once

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <vector>

#include "tests/screens/ScreenFixture.h"

namespace tulie::test {

// Receives the pages the program asks the desktop to open, instead of a browser.
class PageRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

// One level row by row: the heroine with a flower to her right (a win with one press of
// Right) and, in the row below her, a hydrant whose jet reaches her if she steps down (a loss).
inline constexpr const char* kFixtureLevel =
    "GF XXXXXXXX\r\n"
    "   LXXXXXXX\r\n"
    "XXXXXXXXXXX\r\n"
    "XXXXXXXXXXX\r\n"
    "XXXXXXXXXXX\r\n"
    "XXXXXXXXXXX\r\n"
    "XXXXXXXXXXX\r\n"
    "XXXXXXXXXXX\r\n";

// The title, menu, result and credits screens over one fixture level file per level, with the
// pages the program opens recorded; message boxes are answered No unless a test says otherwise.
class MenusTest : public ProgramFixture {
 protected:
  void SetUp() override {
    QDesktopServices::setUrlHandler("https", &pages, "open");
    QDesktopServices::setUrlHandler("http", &pages, "open");
    ProgramFixture::SetUp();
    answer = QMessageBox::No;
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
  }

  void AddLevels(int first, int last) {
    for (int level = first; level <= last; ++level) AddLevel(level);
  }
  void AddLevel(int level) { WriteFile(QFileInfo(LevelPath(level)).fileName(), kFixtureLevel); }

  void StoreProgress(const QString& text) {
    ASSERT_EQ(settings().Save("Level", "Level", text), SettingsStore::SaveResult::Saved);
  }
  QString StoredProgress() { return settings().Get("Level", "Level"); }
  // The settings file as a person or another program may have left it.
  void WriteSettingsFile(const QByteArray& bytes) {
    QDir().mkpath(SettingsFolder());
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  PageRecorder pages;
};

}  // namespace tulie::test
