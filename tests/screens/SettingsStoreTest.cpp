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
#include "tests/screens/CaseName.h"

namespace tulie {
namespace {

QString FileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts without a store; the config home itself belongs to the test binary.
    QDir(StoreFolder()).removeRecursively();
    QFile::remove(StoreFolder());
    store = tulie::SettingsStore();  // a new run
  }
  void TearDown() override { SetUp(); }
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
static const char kBinary[] = "\xff\xfe\x00\x01[\x80]\n\x00=\x00\n\"unterminated";
const QByteArray garbage[] = {
    QByteArray("[Level\n=\n\\\n\"\n[[\n"),
    QByteArray(kBinary, sizeof kBinary - 1),
};

class AFileOfGarbageIsReplacedAndTheSaveReportedAsDoneTest
    : public SettingsStoreTest,
      public ::testing::WithParamInterface<QByteArray> {};

TEST_P(AFileOfGarbageIsReplacedAndTheSaveReportedAsDoneTest,
       AFileOfGarbageIsReplacedAndTheSaveReportedAsDone) {
  const QByteArray& bytes = GetParam();
  SCOPED_TRACE(bytes.toHex().toStdString());
  QDir().mkpath(StoreFolder());
  QFile file(SettingsFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  EXPECT_TRUE(store.Save("Level", "Level", "4"));
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "4") << "on disk, as a new run reads it";
}
INSTANTIATE_TEST_SUITE_P(Cases, AFileOfGarbageIsReplacedAndTheSaveReportedAsDoneTest,
                         ::testing::ValuesIn(garbage));

// A file that is there but cannot be read holds progress nobody can see: it is never written
// over, opening it never waits, and the store says why its saves fail.
struct Unreadable {
  const char* name;
  void (*make)(const QString& file);
  bool needsPermissions;
};

const Unreadable kUnreadables[] = {
    {"no read permission",
     [](const QString& file) { QFile::setPermissions(file, QFile::Permissions()); }, true},
    {"a link that leads to itself",
     [](const QString& file) {
       QFile::remove(file);
       QFile::link(file, file);
     },
     false},
    {"a named pipe",
     [](const QString& file) {
       QFile::remove(file);
       mkfifo(QFile::encodeName(file).constData(), 0600);
     },
     false},
};

class AFileThatCannotBeReadIsNeverWrittenOverTest
    : public SettingsStoreTest,
      public ::testing::WithParamInterface<Unreadable> {};

TEST_P(AFileThatCannotBeReadIsNeverWrittenOverTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const Unreadable& kind = GetParam();
  SCOPED_TRACE(kind.name);
  if (kind.needsPermissions && geteuid() == 0) GTEST_SKIP() << "root reads and writes anywhere";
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
INSTANTIATE_TEST_SUITE_P(Cases, AFileThatCannotBeReadIsNeverWrittenOverTest,
                         ::testing::ValuesIn(kUnreadables), test::NamedCase());

TEST_F(SettingsStoreTest, OnlyOwnTemporaryFilesOlderThanAMinuteAreRemoved) {
  QDir().mkpath(StoreFolder());
  const QDateTime old = QDateTime::currentDateTime().addSecs(-120);
  struct Leftover {
    const char* name;
    bool old;
    bool removed;
  };
  const Leftover leftovers[] = {
      {"Tulie.ini.aB3dE9", true, true},   {"Tulie.ini.Zz0000", true, true},
      {"Tulie.ini.aB3dE8", false, false},  // a write in progress
      {"Tulie.ini.lock", true, false},    {"Tulie.ini.aB3dE", true, false},
      {"Tulie.ini.aB3dE90", true, false}, {"Tulie.ini.aB-dE9", true, false},
      {"Other.ini.aB3dE9", true, false},  {"Tulie.ini", true, false},
  };
  for (const Leftover& leftover : leftovers) {
    QFile file(StoreFolder() + '/' + leftover.name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (leftover.old) {
      ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
  }
  EXPECT_EQ(store.RemoveStaleTemporaries(), 2);
  for (const Leftover& leftover : leftovers) {
    EXPECT_EQ(QFileInfo::exists(StoreFolder() + '/' + leftover.name), !leftover.removed)
        << leftover.name;
  }
  QDir(StoreFolder()).removeRecursively();
  EXPECT_EQ(store.RemoveStaleTemporaries(), 0) << "no folder, nothing to do";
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

class AStoreThatCannotBeWrittenReportsItAndKeepsWhatWasStoredTest
    : public SettingsStoreTest,
      public ::testing::WithParamInterface<Blocker> {};

TEST_P(AStoreThatCannotBeWrittenReportsItAndKeepsWhatWasStoredTest,
       AStoreThatCannotBeWrittenReportsItAndKeepsWhatWasStored) {
  const Blocker& blocker = GetParam();
  SCOPED_TRACE(blocker.name);
  if (blocker.needsPermissions && geteuid() == 0) GTEST_SKIP() << "root reads and writes anywhere";
  ASSERT_TRUE(store.Save("Level", "Level", "7"));
  const QString before = FileText(SettingsFilePath());
  blocker.block(StoreFolder());
  EXPECT_FALSE(store.Save("Level", "Level", "8"));
  EXPECT_FALSE(store.Save("Path", "Path", "/opt/tulie"));
  EXPECT_EQ(store.Get("Level", "Level"), "8");
  EXPECT_EQ(store.Get("Path", "Path"), "/opt/tulie");
  if (QFileInfo(SettingsFilePath()).isFile()) {
    EXPECT_EQ(FileText(SettingsFilePath()), before);
  }
  QFile::setPermissions(StoreFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetUp();  // unblocked: saving works again
  EXPECT_TRUE(store.Save("Level", "Level", "9"));
  EXPECT_EQ(store.Get("Level", "Level"), "9");
}
INSTANTIATE_TEST_SUITE_P(Cases, AStoreThatCannotBeWrittenReportsItAndKeepsWhatWasStoredTest,
                         ::testing::ValuesIn(kBlockers), test::NamedCase());

}  // namespace
}  // namespace tulie
