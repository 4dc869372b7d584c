// The settings store: where the file lives, what it holds, absent entries, and stores that cannot
// be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"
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
  ASSERT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Saved);
  ASSERT_EQ(store.Save("Level", "Level", "12"), SettingsStore::SaveResult::Saved);
  const QString text = FileText(SettingsFilePath());
  EXPECT_TRUE(text.contains("[Path]\nPath=/opt/tulie\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("[Level]\nLevel=12\n")) << text.toStdString();
  EXPECT_EQ(store.Get("Level", "Level"), "12");
  EXPECT_EQ(store.Get("Path", "Path"), "/opt/tulie");
}

TEST_F(SettingsStoreTest, AbsentEntriesReadAsEmptyText) {
  EXPECT_EQ(store.Get("Level", "Level"), "");  // no folder, no file
  ASSERT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(store.Get("Level", "Level"), "");  // file without the entry
  EXPECT_EQ(store.Get("Path", "Level"), "");
}

TEST_F(SettingsStoreTest, RewritingKeepsTheOtherEntryAndLeavesNoTemporaryFiles) {
  ASSERT_EQ(store.Save("Level", "Level", "3"), SettingsStore::SaveResult::Saved);
  ASSERT_EQ(store.Save("Path", "Path", "/a"), SettingsStore::SaveResult::Saved);
  ASSERT_EQ(store.Save("Path", "Path", "/b"), SettingsStore::SaveResult::Saved);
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

// Whatever text is saved reads back the same, through QSettings as every reader of the file
// sees it: the store writes the file itself and must write it as QSettings would.
TEST_F(SettingsStoreTest, EveryTextReadsBackAsSaved) {
  const QString values[] = {
      "12",
      "/usr/lib/games/tulie",
      "/home/a b/c",
      "/a,b;c=d",
      " leading and trailing ",
      "quote\" and back\\slash",
      "@at the start",
      "@@",
      "tab\tline\nreturn\r",
      QString::fromUtf8("\x01"
                        "a\x1f"
                        "f"),
      QString::fromUtf8("\xc3\xbc"
                        "nic"
                        "\xc3\xb6"
                        "de "
                        "\xe8\xb7\xaf\xe5\xbe\x84"
                        " "
                        "\xf0\x9f\x8c\xb7"),
      "",
  };
  for (const QString& value : values) {
    SCOPED_TRACE(value.toStdString());
    ASSERT_EQ(store.Save("Path", "Path", value), SettingsStore::SaveResult::Saved);
    EXPECT_EQ(tulie::SettingsStore().Get("Path", "Path"), value);
    const QSettings direct(SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(direct.value("Path/Path").toString(), value) << "as QSettings reads it";
  }
}

// Entries the store does not write stay as they stand in the file, hand edits included.
TEST_F(SettingsStoreTest, ASaveLeavesEveryOtherEntryAsItWasWritten) {
  QDir().mkpath(StoreFolder());
  QFile file(SettingsFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("; kept by hand\r\n[Level]\r\nLevel=12,5\r\n[Other]\r\nkey=@Rect(1 2 3 4)\r\n");
  file.close();
  ASSERT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(FileText(SettingsFilePath()),
            "; kept by hand\n\n[Level]\nLevel=12,5\n\n[Other]\nkey=@Rect(1 2 3 4)\n\n"
            "[Path]\nPath=/opt/tulie\n");
}

// Saving the text the file already holds leaves the file alone: no write, no new file.
TEST_F(SettingsStoreTest, SavingWhatIsStoredWritesNothing) {
  ASSERT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Saved);
  const QDateTime earlier = QDateTime::currentDateTime().addSecs(-100);
  {
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(earlier, QFileDevice::FileModificationTime));
  }
  ASSERT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(QFileInfo(SettingsFilePath()).lastModified(), earlier);
}

// Progress is the player's: a save of a level below the stored one leaves the stored one.
TEST_F(SettingsStoreTest, ProgressNeverGoesDown) {
  struct Case {
    const char* stored;  // nullptr: no entry
    const char* saved;
    const char* after;
  };
  const Case cases[] = {
      {nullptr, "2", "2"},   {"3", "2", "3"},         {"3", "4", "4"},    {"12,5", "13", "13"},
      {"12,5", "5", "12,5"}, {"2.5e1", "9", "2.5e1"}, {"junk", "2", "2"}, {"", "2", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.stored ? c.stored : "(none)") << " + " << c.saved);
    StartAfresh();
    if (c.stored) {
      ASSERT_EQ(tulie::SettingsStore().Save("Level", "Level", c.stored),
                SettingsStore::SaveResult::Saved);
    }
    EXPECT_EQ(store.Save("Level", "Level", c.saved, SettingsStore::Keep::Greater),
              SettingsStore::SaveResult::Saved);
    EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), c.after) << "on disk";
    EXPECT_EQ(store.Get("Level", "Level"), c.after) << "in this run";
  }
}

// A lock nobody will ever release is taken over within about a second; a lock a live writer
// holds is waited for no longer than that, and the save goes through once it lets go.
TEST_F(SettingsStoreTest, LocksLeftBehindAreTakenOverAndLiveOnesWaitedFor) {
  // A process id no process has: the kernel never hands out the largest one.
  const QByteArray dead = "4194303\ntulie\n" + QSysInfo::machineHostName().toUtf8() + "\n";
  struct Leftovers {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> files;
  };
  const Leftovers cases[] = {
      // just made by a writer that was killed before signing it
      {"an empty lock", {{"Tulie.ini.lock", ""}}},
      {"a dead writer's lock", {{"Tulie.ini.lock", dead}}},
      // QLockFile clears a dead writer's lock only under a .rmlock, which a killed one left
      {"a dead writer's lock and an empty .rmlock",
       {{"Tulie.ini.lock", dead}, {"Tulie.ini.lock.rmlock", ""}}},
  };
  for (const Leftovers& leftovers : cases) {
    SCOPED_TRACE(leftovers.name);
    StartAfresh();
    QDir().mkpath(StoreFolder());
    for (const auto& [name, contents] : leftovers.files) {
      QFile file(StoreFolder() + '/' + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(contents);
    }
    EXPECT_EQ(store.Save("Level", "Level", "4"), SettingsStore::SaveResult::Saved);
    EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "4");
  }

  StartAfresh();
  QLockFile live(SettingsFilePath() + ".lock");
  QDir().mkpath(StoreFolder());
  ASSERT_TRUE(live.tryLock(0));
  EXPECT_EQ(store.Save("Level", "Level", "5"), SettingsStore::SaveResult::Waiting);
  EXPECT_EQ(store.Get("Level", "Level"), "5");
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "");
  live.unlock();
  QTest::qWait(2500);
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "5");
}

// A tmpfs of its own for the duration of a test, with the settings folder on it; skips the test
// where mounting is not allowed (only root, or a user namespace with its own mounts, may).
class SmallDisk {
 public:
  explicit SmallDisk(const char* size) : configHome_(qgetenv("XDG_CONFIG_HOME")) {
    const std::string options = std::string("size=") + size;
    if (::mount("tulie-test", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                options.c_str()) != 0) {
      why_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
  }
  ~SmallDisk() {
    if (!mounted_) return;
    qputenv("XDG_CONFIG_HOME", configHome_);
    ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  QString path() const { return folder_.path(); }

  // Fills the disk, then frees exactly one page: room for a lock file, none for a new file.
  void LeaveOnePage() {
    filler_ = path() + "/filler";
    const int fd = ::open(QFile::encodeName(filler_).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string page(4096, 'x');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ASSERT_GT(size, 4096);
    ASSERT_EQ(::ftruncate(fd, size - 4096), 0);
    ::close(fd);
  }
  void MakeRoom() { QFile::remove(filler_); }

 private:
  QTemporaryDir folder_;
  QByteArray configHome_;
  QString filler_;
  bool mounted_ = false;
  std::string why_;
};

// The disk fills up between the lock and the new file: the save fails and says so, the file
// stays byte for byte as it was, and nothing is left behind. Room again, and saving works.
TEST_F(SettingsStoreTest, ANearlyFullDiskKeepsTheOldFile) {
  SmallDisk disk("256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  ASSERT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Saved);
  ASSERT_EQ(store.Save("Level", "Level", "7"), SettingsStore::SaveResult::Saved);
  const QString before = FileText(SettingsFilePath());
  disk.LeaveOnePage();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(store.Save("Level", "Level", "8", SettingsStore::Keep::Greater),
            SettingsStore::SaveResult::Failed);
  EXPECT_EQ(store.Save("Path", "Path", "/usr/lib/games/tulie"), SettingsStore::SaveResult::Failed);
  EXPECT_EQ(FileText(SettingsFilePath()), before);
  EXPECT_EQ(store.Get("Level", "Level"), "8") << "kept for this run";
  EXPECT_EQ(QDir(StoreFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tulie.ini"});
  disk.MakeRoom();
  EXPECT_EQ(store.Save("Level", "Level", "8", SettingsStore::Keep::Greater),
            SettingsStore::SaveResult::Saved);
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "8");
}

// With no home there is nowhere to keep progress: nothing is written, least of all at the root.
TEST_F(SettingsStoreTest, WithoutAHomeNothingIsWritten) {
  const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
  const QByteArray home = qgetenv("HOME");
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("HOME");
  const bool rootHadOne = QFileInfo::exists("/.config/Tulie");
  EXPECT_EQ(SettingsFilePath(), "");
  EXPECT_EQ(store.Save("Level", "Level", "3"), SettingsStore::SaveResult::Failed);
  EXPECT_EQ(store.Get("Level", "Level"), "3") << "kept for this run";
  EXPECT_FALSE(store.Unreadable());
  EXPECT_EQ(store.RemoveStaleTemporaries(), 0);
  EXPECT_EQ(QFileInfo::exists("/.config/Tulie"), rootHadOne);
  qputenv("XDG_CONFIG_HOME", configHome);
  qputenv("HOME", home);
}

// A file QSettings cannot parse is still written over by a save that works, and the save says
// so: only a write that failed is reported as one.
class FileOfGarbage : public SettingsStoreTest,
                      public ::testing::WithParamInterface<test::BrokenSettings> {};

TEST_P(FileOfGarbage, IsReplacedAndTheSaveReportedAsDone) {
  SCOPED_TRACE(GetParam().name);
  GetParam().make(SettingsFilePath());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(store.Save("Level", "Level", "4"), SettingsStore::SaveResult::Saved);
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
  ASSERT_EQ(store.Save("Level", "Level", "7"), SettingsStore::SaveResult::Saved);
  EXPECT_FALSE(store.Unreadable());
  kind.make(SettingsFilePath());
  const QFileInfo before(SettingsFilePath());
  EXPECT_TRUE(store.Unreadable());
  EXPECT_EQ(tulie::SettingsStore().Get("Level", "Level"), "");
  EXPECT_EQ(store.Save("Level", "Level", "8"), SettingsStore::SaveResult::Failed);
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
  ASSERT_EQ(store.Save("Level", "Level", "7"), SettingsStore::SaveResult::Saved);
  const QString before = FileText(SettingsFilePath());
  blocker.make(SettingsFilePath());
  EXPECT_EQ(store.Save("Level", "Level", "8"), SettingsStore::SaveResult::Failed);
  EXPECT_EQ(store.Save("Path", "Path", "/opt/tulie"), SettingsStore::SaveResult::Failed);
  EXPECT_EQ(store.Get("Level", "Level"), "8");
  EXPECT_EQ(store.Get("Path", "Path"), "/opt/tulie");
  if (QFileInfo(SettingsFilePath()).isFile()) {
    EXPECT_EQ(FileText(SettingsFilePath()), before);
  }
  QFile::setPermissions(StoreFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  StartAfresh();  // unblocked: saving works again
  EXPECT_EQ(store.Save("Level", "Level", "9"), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(store.Get("Level", "Level"), "9");
}
INSTANTIATE_TEST_SUITE_P(SettingsStore, UnwritableStore,
                         ::testing::Values(test::broken::kDirectoryForFile,
                                           test::broken::kFileForFolder,
                                           test::broken::kReadOnlyFolder),
                         test::NamedCase());

}  // namespace
}  // namespace tulie
