// The settings store: where the file lives, what it holds, absent entries, and stores that cannot
// be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "screens/Settings.h"

namespace tulie {
namespace {

QString FileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts without a store; the config home itself belongs to the test binary.
    QDir(StoreFolder()).removeRecursively();
    QFile::remove(StoreFolder());
    ForgetUnsavedSettings();
  }
  void TearDown() override { SetUp(); }
  static QString StoreFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tulie"; }
};

TEST_F(SettingsStore, LivesInTheUsersConfigFolderAsAnIniFile) {
  EXPECT_EQ(SettingsFilePath(), StoreFolder() + "/Tulie.ini");
  ASSERT_TRUE(SaveSetting("Path", "Path", "/opt/tulie"));
  ASSERT_TRUE(SaveSetting("Level", "Level", "12"));
  const QString text = FileText(SettingsFilePath());
  EXPECT_TRUE(text.contains("[Path]\nPath=/opt/tulie\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("[Level]\nLevel=12\n")) << text.toStdString();
  EXPECT_EQ(GetSetting("Level", "Level"), "12");
  EXPECT_EQ(GetSetting("Path", "Path"), "/opt/tulie");
}

TEST_F(SettingsStore, AbsentEntriesReadAsEmptyText) {
  EXPECT_EQ(GetSetting("Level", "Level"), "");  // no folder, no file
  ASSERT_TRUE(SaveSetting("Path", "Path", "/opt/tulie"));
  EXPECT_EQ(GetSetting("Level", "Level"), "");  // file without the entry
  EXPECT_EQ(GetSetting("Path", "Level"), "");
}

TEST_F(SettingsStore, RewritingKeepsTheOtherEntryAndLeavesNoTemporaryFiles) {
  ASSERT_TRUE(SaveSetting("Level", "Level", "3"));
  ASSERT_TRUE(SaveSetting("Path", "Path", "/a"));
  ASSERT_TRUE(SaveSetting("Path", "Path", "/b"));
  EXPECT_EQ(GetSetting("Level", "Level"), "3");
  EXPECT_EQ(GetSetting("Path", "Path"), "/b");
  const QStringList left = QDir(StoreFolder()).entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : left)
    EXPECT_TRUE(name == "Tulie.ini" || name.endsWith(".lock")) << name.toStdString();
}

TEST_F(SettingsStore, AnEntryHandEditedIntoTheFileIsReadBack) {
  QDir().mkpath(StoreFolder());
  QFile file(SettingsFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Level]\nLevel=  2.5e1xyz\n");
  file.close();
  EXPECT_EQ(GetSetting("Level", "Level"), "2.5e1xyz");
}

// A store that cannot be written reports it, changes nothing on disk, and the run goes on with
// the value as if it had been saved; the next run sees what the disk holds.
struct Blocker {
  const char* name;
  void (*block)(const QString& folder);
  bool needsPermissions;  // meaningless for root, who writes anywhere
};

const Blocker kBlockers[] = {
    {"a directory where the file belongs",
     [](const QString& folder) {
       QFile::remove(folder + "/Tulie.ini");
       QDir().mkpath(folder + "/Tulie.ini");
     },
     false},
    {"a file where the folder belongs",
     [](const QString& folder) {
       QDir(folder).removeRecursively();
       QFile file(folder);
       (void)file.open(QIODevice::WriteOnly);
     },
     false},
    {"a folder without write permission",
     [](const QString& folder) {
       QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
     },
     true},
};

TEST_F(SettingsStore, AStoreThatCannotBeWrittenReportsItAndKeepsWhatWasStored) {
  for (const Blocker& blocker : kBlockers) {
    SCOPED_TRACE(blocker.name);
    if (blocker.needsPermissions && geteuid() == 0) continue;
    SetUp();
    ASSERT_TRUE(SaveSetting("Level", "Level", "7"));
    const QString before = FileText(SettingsFilePath());
    blocker.block(StoreFolder());
    EXPECT_FALSE(SaveSetting("Level", "Level", "8"));
    EXPECT_FALSE(SaveSetting("Path", "Path", "/opt/tulie"));
    EXPECT_EQ(GetSetting("Level", "Level"), "8");
    EXPECT_EQ(GetSetting("Path", "Path"), "/opt/tulie");
    if (QFileInfo(SettingsFilePath()).isFile()) {
      EXPECT_EQ(FileText(SettingsFilePath()), before);
    }
    QFile::setPermissions(StoreFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetUp();  // unblocked: saving works again
    EXPECT_TRUE(SaveSetting("Level", "Level", "9"));
    EXPECT_EQ(GetSetting("Level", "Level"), "9");
  }
}

}  // namespace
}  // namespace tulie
