// Progress under SIGKILL: a process saving progress is killed at random moments, and the settings
// file must always parse, never hold a lower level than before, and keep every save the writer
// reported done.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <random>

namespace tulie {
namespace {

// Only bounds a hang: on a loaded machine a start or a save may take seconds, and each wait
// ends as soon as what it waits for has come.
constexpr int kHangMs = 60000;

// The writer's next line, or empty text when it ended or the deadline passed first.
QByteArray NextLine(QProcess& writer, const QDeadlineTimer& deadline) {
  while (!writer.canReadLine()) {
    if (deadline.hasExpired() ||
        !writer.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      return {};
  }
  return writer.readLine().trimmed();
}

// A writer killed after it made a lock file (the store's lock, or the lock QLockFile takes to
// remove a dead owner's) but before it wrote its own name into it leaves that lock empty. The
// store takes such a lock over once it has stayed empty for a tenth of a second; nobody else
// writes this store, so an empty lock between rounds is always a dead writer's, and clearing it
// at once keeps every round's time for saving.
void RemoveEmptyLocks(const QString& settingsFile) {
  const QFileInfo store(settingsFile);
  const QFileInfoList locks =
      store.dir().entryInfoList({store.fileName() + ".lock*"}, QDir::Files | QDir::Hidden);
  for (const QFileInfo& lock : locks) {
    if (lock.size() == 0) {
      ASSERT_TRUE(QFile::remove(lock.filePath())) << lock.filePath().toStdString();
    }
  }
}

TEST(ProgressUnderKill, TheFileAlwaysParsesAndTheLevelNeverGoesDown) {
  QTemporaryDir configHome;
  ASSERT_TRUE(configHome.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", configHome.path());
  const QString file = configHome.filePath("Tulie/Tulie.ini");

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  long long stored = 0;
  int kills = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    // The kill waits for this many saves to be reported, so every fourth round kills inside the
    // very first save and the others are sure to have moved the progress on, however slowly the
    // machine runs. The random pause after that puts the kill anywhere inside or between the
    // writes that follow.
    const int savesBeforeKill = round % 4;
    ASSERT_NO_FATAL_FAILURE(RemoveEmptyLocks(file));
    const QDeadlineTimer hang(kHangMs);
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.start(TULIE_PROGRESS_WRITER, {});
    ASSERT_TRUE(writer.waitForStarted(kHangMs));
    ASSERT_EQ(NextLine(writer, hang), "saving") << "the writer never started saving";
    long long reported = 0;  // the last level the writer said is on disk
    for (int save = 0; save < savesBeforeKill; ++save) {
      const QByteArray line = NextLine(writer, hang);
      bool number = false;
      reported = line.toLongLong(&number);
      ASSERT_TRUE(number) << "the writer stopped before save " << save + 1 << ": "
                          << writer.readAllStandardError().toStdString();
    }
    QThread::usleep(static_cast<unsigned long>(delayMicroseconds(random)));
    ASSERT_EQ(::kill(static_cast<pid_t>(writer.processId()), SIGKILL), 0);
    ASSERT_TRUE(writer.waitForFinished(kHangMs));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "it saved until it was killed";
    ++kills;

    if (!QFileInfo::exists(file)) {  // killed before its first save was in place
      ASSERT_EQ(reported, 0) << "a save reported done is not on disk";
      continue;
    }
    const QSettings store(file, QSettings::IniFormat);
    ASSERT_EQ(store.status(), QSettings::NoError);
    bool number = false;
    const long long level = store.value("Level/Level").toString().toLongLong(&number);
    ASSERT_TRUE(number) << store.value("Level/Level").toString().toStdString();
    ASSERT_GE(level, stored);
    ASSERT_GE(level, reported) << "a save reported done was lost";
    stored = level;
  }
  EXPECT_EQ(kills, 100);
  EXPECT_GT(stored, 1) << "the writer saved something";
}

}  // namespace
}  // namespace tulie
