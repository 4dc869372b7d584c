// A whole program on the offscreen platform for the title, menu, result and credits tests: level
// files, answered boxes, opened pages.
#pragma once

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <vector>

#include "game/Module1.h"
#include "screens/MessageBox.h"
#include "screens/Program.h"
#include "screens/Settings.h"
#include "screens/frmWin.h"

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

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QDir(QFileInfo(SettingsFilePath()).absolutePath()).removeRecursively();
    ForgetUnsavedSettings();
    frmWin::ForgetProgressWarning();
    QDesktopServices::setUrlHandler("https", &pages_, "open");
    QDesktopServices::setUrlHandler("http", &pages_, "open");
    SetMessageAnswerer([this](const MessageRequest& request) {
      boxes_.push_back(request);
      return answer_;
    });
    program_ = std::make_unique<Program>([this] { ++ends_; });
    m().ProgramFolder = QDir::toNativeSeparators(folder_.path()).toStdString();
  }

  void TearDown() override {
    program_.reset();
    SetMessageAnswerer({});
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
  }

  Module1& m() { return program_->module1(); }
  Program& program() { return *program_; }
  ScreenManager& screens() { return program_->screens(); }

  void AddLevels(int first, int last) {
    for (int level = first; level <= last; ++level) AddLevel(level);
  }
  void AddLevel(int level) {
    QFile file(LevelPath(level));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFixtureLevel);
  }
  void RemoveLevel(int level) { ASSERT_TRUE(QFile::remove(LevelPath(level))); }
  QString LevelPath(int level) const {
    return folder_.filePath(QStringLiteral("lvl%1.dat").arg(level));
  }

  void StoreProgress(const QString& text) { ASSERT_TRUE(SaveSetting("Level", "Level", text)); }
  QString StoredProgress() { return GetSetting("Level", "Level"); }

  QTemporaryDir folder_;
  PageRecorder pages_;
  std::vector<MessageRequest> boxes_;
  QMessageBox::StandardButton answer_ = QMessageBox::No;
  int ends_ = 0;
  std::unique_ptr<Program> program_;
};

}  // namespace tulie::test
