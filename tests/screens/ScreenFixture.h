// The common ground of every screen test: a private program folder for level files, no settings
// left by an earlier test, and a Program whose message boxes are answered and whose end is counted.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/Settings.h"
#include "game/Module1.h"
#include "screens/MessageBox.h"

namespace tulie::test {

// A folder of level files and a settings folder of its own; the window under test is made by the
// derived fixture, and dropped by it before the folder goes.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ClearSettings();
  }

  // The folder of the settings file (the config home itself belongs to the test program).
  static QString SettingsFolder() { return QFileInfo(SettingsFilePath()).absolutePath(); }
  // No settings at all, as on a first run: also a file or a folder left where the folder belongs.
  static void ClearSettings() {
    QDir(SettingsFolder()).removeRecursively();
    QFile::remove(SettingsFolder());
  }

  // Writes bytes as a file in the program folder and returns its path.
  QString WriteFile(const QString& name, const std::string& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
  }
  // Rows given as 8 strings of 11 letters, as a level file holds them.
  static std::string LevelText(const std::vector<std::string>& rows) {
    std::string bytes;
    for (const std::string& row : rows) bytes += row + "\r\n";
    return bytes;
  }
  QString LevelPath(int level) const {
    return folder.filePath(QStringLiteral("lvl%1.dat").arg(level));
  }
  void WriteLevel(int level, const std::vector<std::string>& rows) {
    WriteFile(QFileInfo(LevelPath(level)).fileName(), LevelText(rows));
  }
  void RemoveLevel(int level) { EXPECT_TRUE(QFile::remove(LevelPath(level))) << level; }

  QTemporaryDir folder;
};

// A whole program over the fixture's folder: message boxes are recorded and answered with
// `answer`, and each end of the program is counted instead of quitting.
class ProgramFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    program_ = std::make_unique<Program>([this] { ++ends; });
    screens().answerMessages = [this](const MessageRequest& request) {
      messages.push_back(request);
      return answer;
    };
    m().ProgramFolder = QDir::toNativeSeparators(folder.path()).toStdString();
  }
  void TearDown() override { program_.reset(); }

  Program& program() { return *program_; }
  Module1& m() { return program_->module1(); }
  ScreenManager& screens() { return program_->screens(); }
  SettingsStore& settings() { return program_->settings(); }

  std::vector<MessageRequest> messages;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  int ends = 0;

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace tulie::test
