// Progress under SIGKILL: a process saving progress is killed at random moments, and the settings
// file must always parse and never hold a lower level than before.
#include <gtest/gtest.h>
#include <signal.h>

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <random>

namespace tulie {
namespace {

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
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.start(TULIE_PROGRESS_WRITER, {});
    ASSERT_TRUE(writer.waitForStarted());
    // Killed once it is saving, somewhere inside or between its writes.
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << "the writer never started saving";
    QThread::usleep(static_cast<unsigned long>(delayMicroseconds(random)));
    ASSERT_EQ(::kill(static_cast<pid_t>(writer.processId()), SIGKILL), 0);
    ASSERT_TRUE(writer.waitForFinished(30000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "it saved until it was killed";
    ++kills;

    if (!QFileInfo::exists(file)) continue;  // killed before its first save was in place
    const QSettings store(file, QSettings::IniFormat);
    ASSERT_EQ(store.status(), QSettings::NoError);
    bool number = false;
    const long long level = store.value("Level/Level").toString().toLongLong(&number);
    ASSERT_TRUE(number) << store.value("Level/Level").toString().toStdString();
    ASSERT_GE(level, stored);
    stored = level;
  }
  EXPECT_EQ(kills, 100);
  EXPECT_GT(stored, 1) << "the writer saved something";
}

}  // namespace
}  // namespace tulie
