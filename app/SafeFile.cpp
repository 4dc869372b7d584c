// Checked writes, a flush and a rename: a full disk can fail a save but never empty the file.
#include "app/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace tulie {
namespace {

bool WriteAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

bool ReadsBackAs(int fd, const QByteArray& bytes) {
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  QByteArray back(bytes.size() + 1, '\0');  // one more: a longer file must not compare equal
  qsizetype got = 0;
  while (got < back.size()) {
    const ssize_t n = read(fd, back.data() + got, static_cast<size_t>(back.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += n;
  }
  return got == bytes.size() && back.left(got) == bytes;
}

void SyncFolder(const QByteArray& folder) {
  const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // the rename is done either way; this only makes it outlast a power cut
  close(fd);
}

// The new file gets the old one's permissions, or those a new file gets here.
mode_t ModeFor(const QByteArray& target) {
  struct stat info {};
  if (stat(target.constData(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// QSettings takes a file whose size and modification time (to the millisecond) it has seen before
// for the one it read then, and answers from memory. A new file of the same length written within
// the same millisecond would go unseen, so each new file is dated at least a millisecond after
// the one it replaces.
bool DateAfter(int fd, const QByteArray& target) {
  struct stat old {};
  struct stat now {};
  if (stat(target.constData(), &old) != 0) return true;  // nothing to replace
  if (fstat(fd, &now) != 0) return false;
  const auto ms = [](const timespec& t) {
    return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  };
  if (ms(now.st_mtim) > ms(old.st_mtim)) return true;
  const std::int64_t next = ms(old.st_mtim) + 1;
  const timespec times[2] = {{0, UTIME_OMIT}, {time_t(next / 1000), long(next % 1000) * 1000000}};
  return futimens(fd, times) == 0;
}

struct LockFileState {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  bool operator==(const LockFileState&) const = default;
};

LockFileState StateOf(const QString& path) {
  struct stat info {};
  if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {true, info.st_dev, info.st_ino, info.st_size};
}

// Removes the lock at path if it is still the very file seen empty before.
void RemoveIfStill(const QString& path, const LockFileState& seen) {
  if (StateOf(path) == seen) QFile::remove(path);
}

}  // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  QString target = path;
  if (info.isSymLink()) {
    target = info.canonicalFilePath();
    if (target.isEmpty()) target = info.symLinkTarget();  // a link to a file not made yet
  }
  const QByteArray targetName = QFile::encodeName(target);
  QByteArray temporary = targetName + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool complete = fchmod(fd, ModeFor(targetName)) == 0 &&
                        WriteAll(fd, bytes.constData(), bytes.size()) &&
                        DateAfter(fd, targetName) && fsync(fd) == 0 && ReadsBackAs(fd, bytes);
  const bool closed = close(fd) == 0;
  if (!complete || !closed || rename(temporary.constData(), targetName.constData()) != 0) {
    unlink(temporary.constData());
    return false;
  }
  SyncFolder(QFile::encodeName(QFileInfo(target).absolutePath()));
  return true;
}

FileLock::FileLock(const QString& path) : path_(path + QStringLiteral(".lock")), lock_(path_) {}

FileLock::Outcome FileLock::Acquire(std::chrono::milliseconds patience) {
  using namespace std::chrono_literals;
  constexpr auto kEmptyForGood = 100ms;  // a live writer signs its lock within microseconds
  const QString rmlock = path_ + QStringLiteral(".rmlock");
  QElapsedTimer clock;
  clock.start();
  // An empty lock (or the .rmlock QLockFile takes to clear a dead owner's lock), and since when.
  struct Seen {
    QString path;
    LockFileState state;
    qint64 since;
  };
  std::optional<Seen> empty;
  while (true) {
    if (lock_.tryLock(0)) return Outcome::Held;
    if (lock_.error() != QLockFile::LockFailedError) return Outcome::Unavailable;
    bool found = false;
    for (const QString& candidate : {path_, rmlock}) {
      const LockFileState state = StateOf(candidate);
      if (!state.exists || state.size != 0) continue;
      found = true;
      if (!empty || empty->path != candidate || !(empty->state == state)) {
        empty = Seen{candidate, state, clock.elapsed()};
      } else if (clock.elapsed() - empty->since >= kEmptyForGood.count()) {
        RemoveIfStill(candidate, state);
        empty.reset();
      }
      break;
    }
    if (!found) empty.reset();
    if (clock.elapsed() >= patience.count()) return Outcome::Busy;
    QThread::msleep(10);
  }
}

}  // namespace tulie
