// The settings store: where the file lives, what it holds, absent entries, and stores that cannot
// be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "screens/Settings.h"
#include "tests/screens/BrokenSettings.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/CaseName.h"

namespace tulie {
namespace {

QString FileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SettingsStoreTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    StartAfresh();
  }
  void TearDown() override { StartAfresh(); }
  // No settings on disk, and a store that knows nothing yet: the next run of a first-time player.
  void StartAfresh() {
    ClearSettings();
    store = tulie::SettingsStore();
  }
  tulie::SettingsStore store;
  static QString StoreFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tulie"; }
};

TEST_F(SettingsStoreTest, LivesInTheUsersConfigFolderAsAnIniFile) {
  EXPECT_EQ(SettingsFilePath(), StoreFolder() + "/Tulie.ini");
  ASSERT_TRUE(store.Save("Path", "Path", "/opt/tulie"));
  ASSERT_TRUE(store.Save("Level", "Level", "12"));
  const QString text = FileText(SettingsFilePath());
  EXPECT_TRUE(text.contains("[Path]\nPath=/opt/tulie\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("[Level]\nLevel=12\n")) << text.toStdString();
  EXPECT_EQ(store.Get("Level", "Level"), "12");
  EXPECT_EQ(store.Get("Path", "Path"), "/opt/tulie");
}

TEST_F(SettingsStoreTest, AbsentEntriesReadAsEmptyText) {
  EXPECT_EQ(store.Get("Level", "Level"), "");  // no folder, no file
  ASSERT_TRUE(store.Save("Path", "Path", "/opt/tulie"));
  EXPECT_EQ(store.Get("Level", "Level"), "");  // file without the entry
  EXPECT_EQ(store.Get("Path", "Level"), "");
}

TEST_F(SettingsStoreTest, RewritingKeepsTheOtherEntryAndLeavesNoTemporaryFiles) {
  ASSERT_TRUE(store.Save("Level", "Level", "3"));
  ASSERT_TRUE(store.Save("Path", "Path", "/a"));
  ASSERT_TRUE(store.Save("Path", "Path", "/b"));
  EXPECT_EQ(store.Get("Level", "Level"), "3");
  EXPECT_EQ(store.Get("Path", "Path"), "/b");
  const QStringList left = QDir(StoreFolder()).entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : left)
    EXPECT_TRUE(name == "Tulie.ini" || name.endsWith(".lock")) << name.toStdString();
}

// Entries edited by hand read back as the text that stands in the file, whatever QSettings would
// make of it (a list at an unquoted comma, another type after an '@').
TEST_F(SettingsStoreTest, AnEntryHandEditedIntoTheFileIsReadBackAsWritten) {
  struct Case {
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {"Level=  2.5e1xyz", "2.5e1xyz"},
      {"Level=12,5", "12,5"},
      {"Level=\"12,5\"", "12,5"},
      {"Level=7,", "7,"},
      {"Level=@Rect(1 2 3 4)", "@Rect(1 2 3 4)"},
      {"Level=@ByteArray(9)", "@ByteArray(9)"},
      {"Level=@Invalid()", "@Invalid()"},
      {"Level=", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    QDir().mkpath(StoreFolder());
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[Path]\nPath=/opt/tulie\n[Level]\n") + c.line + "\n");
    file.close();
    EXPECT_EQ(store.Get("Level", "Level"), c.text);
  }
}

// A file QSettings cannot parse is still written over by a save that works, and the save says
// so: only a write that failed is reported as one.
class FileOfGarbage : public SettingsStoreTest,
                      public ::testing::WithParamInterface<test::BrokenSettings> {};

TEST_P(FileOfGarbage, IsReplacedAndTheSaveReportedAsDone) {
  SCOPED_TRACE(GetParam().name);
  GetParam().make(SettingsFilePath());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(store.Save("Level", "Level", "4"));
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "4") << "on disk, as a new run reads it";
}
INSTANTIATE_TEST_SUITE_P(SettingsStore, FileOfGarbage,
                         ::testing::Values(test::broken::kGarbage, test::broken::kBinaryGarbage),
                         test::NamedCase());

// A file that is there but cannot be read holds progress nobody can see: it is never written
// over, opening it never waits, and the store says why its saves fail.
class UnreadableFile : public SettingsStoreTest,
                       public ::testing::WithParamInterface<test::BrokenSettings> {};

TEST_P(UnreadableFile, IsNeverWrittenOver) {
  const test::BrokenSettings& kind = GetParam();
  SCOPED_TRACE(kind.name);
  if (kind.rootIgnores && geteuid() == 0) GTEST_SKIP() << "root reads and writes anywhere";
  ASSERT_TRUE(store.Save("Level", "Level", "7"));
  EXPECT_FALSE(store.Unreadable());
  kind.make(SettingsFilePath());
  const QFileInfo before(SettingsFilePath());
  EXPECT_TRUE(store.Unreadable());
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "");
  EXPECT_FALSE(store.Save("Level", "Level", "8"));
  EXPECT_EQ(store.Get("Level", "Level"), "8") << "kept for the rest of the run";
  const QFileInfo after(SettingsFilePath());
  EXPECT_EQ(after.isSymLink(), before.isSymLink());
  EXPECT_EQ(after.lastModified(), before.lastModified());
  EXPECT_EQ(after.permissions(), before.permissions());
  QFile::setPermissions(SettingsFilePath(), QFile::ReadOwner | QFile::WriteOwner);
  if (after.isFile() && !after.isSymLink()) {
    EXPECT_TRUE(FileText(SettingsFilePath()).contains("Level=7")) << "the old progress stays";
  }
}
INSTANTIATE_TEST_SUITE_P(SettingsStore, UnreadableFile,
                         ::testing::Values(test::broken::kNoReadPermission,
                                           test::broken::kLinkToItself, test::broken::kNamedPipe),
                         test::NamedCase());

TEST_F(SettingsStoreTest, OnlyADeadWritersOwnTemporaryAndLockFilesAreRemoved) {
  QDir().mkpath(StoreFolder());
  const QDateTime now = QDateTime::currentDateTime();
  struct Leftover {
    const char* name;
    int secondsOld;
    const char* contents;
    bool removed;
  };
  const Leftover leftovers[] = {
      {"Tulie.ini.aB3dE9", 120, "", true},
      {"Tulie.ini.Zz0000", 120, "[Path]", true},
      {"Tulie.ini.aB3dE8", 0, "", false},  // a write in progress
      {"Tulie.ini.aB3dE", 120, "", false},
      {"Tulie.ini.aB3dE90", 120, "", false},
      {"Tulie.ini.aB-dE9", 120, "", false},
      {"Other.ini.aB3dE9", 120, "", false},
      {"Tulie.ini", 120, "", false},
      // A lock left empty by a writer killed before it signed it; a signed lock is QLockFile's
      // own to judge, and an empty one only just made may be another copy's about to be signed.
      {"Tulie.ini.lock", 5, "", true},
      {"Tulie.ini.lock.rmlock", 5, "", true},
      {"Tulie.ini.lock", 0, "", false},
      {"Tulie.ini.lock", 120, "4242\ntulie\nhost\n", false},
      {"Other.ini.lock", 120, "", false},
      {"Tulie.ini.lockX", 120, "", false},
  };
  for (const Leftover& leftover : leftovers) {
    const QString path = StoreFolder() + '/' + leftover.name;
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(leftover.contents);
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(
        file.setFileTime(now.addSecs(-leftover.secondsOld), QFileDevice::FileModificationTime));
    file.close();
    SCOPED_TRACE(leftover.name);
    EXPECT_EQ(store.RemoveStaleTemporaries(), leftover.removed ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(path), !leftover.removed) << leftover.secondsOld << " s old";
  }
  QDir(StoreFolder()).removeRecursively();
  EXPECT_EQ(store.RemoveStaleTemporaries(), 0) << "no folder, nothing to do";
}

// A store that cannot be written reports it, changes nothing on disk, and the run goes on with
// the value as if it had been saved; the next run sees what the disk holds.
class UnwritableStore : public SettingsStoreTest,
                        public ::testing::WithParamInterface<test::BrokenSettings> {};

TEST_P(UnwritableStore, ReportsItAndKeepsWhatWasStored) {
  const test::BrokenSettings& blocker = GetParam();
  SCOPED_TRACE(blocker.name);
  if (blocker.rootIgnores && geteuid() == 0) GTEST_SKIP() << "root reads and writes anywhere";
  ASSERT_TRUE(store.Save("Level", "Level", "7"));
  const QString before = FileText(SettingsFilePath());
  blocker.make(SettingsFilePath());
  EXPECT_FALSE(store.Save("Level", "Level", "8"));
  EXPECT_FALSE(store.Save("Path", "Path", "/opt/tulie"));
  EXPECT_EQ(store.Get("Level", "Level"), "8");
  EXPECT_EQ(store.Get("Path", "Path"), "/opt/tulie");
  if (QFileInfo(SettingsFilePath()).isFile()) {
    EXPECT_EQ(FileText(SettingsFilePath()), before);
  }
  QFile::setPermissions(StoreFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  StartAfresh();  // unblocked: saving works again
  EXPECT_TRUE(store.Save("Level", "Level", "9"));
  EXPECT_EQ(store.Get("Level", "Level"), "9");
}
INSTANTIATE_TEST_SUITE_P(SettingsStore, UnwritableStore,
                         ::testing::Values(test::broken::kDirectoryForFile,
                                           test::broken::kFileForFolder,
                                           test::broken::kReadOnlyFolder),
                         test::NamedCase());

}  // namespace
}  // namespace tulie
