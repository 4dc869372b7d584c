// The settings store on QSettings: INI format, user scope, organisation and application "Tulie".
#include "app/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <cerrno>

#include "app/IniText.h"
#include "app/SafeFile.h"
#include "game/Progress.h"

namespace tulie {
namespace {

constexpr auto kName = "Tulie";
using namespace std::chrono_literals;
// A save on the UI thread waits no longer than a player would put up with; a retry, only briefly.
constexpr auto kPatience = 1000ms;
constexpr auto kRetryPatience = 50ms;
constexpr auto kRetryInterval = 2000ms;

QString KeyPath(const QString& section, const QString& key) {
  return section + '/' + key;
}

// The text after "key=" in the section, exactly as it stands in the file, or empty text.
QString RawText(const QString& section, const QString& key) {
  QFile file(SettingsFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString current;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      current = line.mid(1, line.size() - 2);
    } else if (current == section) {
      const qsizetype equals = line.indexOf('=');
      if (equals > 0 && line.left(equals).trimmed() == key) return line.mid(equals + 1).trimmed();
    }
  }
  return {};
}

// What the disk holds for the entry, as text. QSettings reads an unquoted comma as a list and
// "@Type(...)" as some other type, whose text would be empty: "12,5" must stay "12,5" so the
// progress rule finds its leading 12.
QString ReadFromDisk(const QString& section, const QString& key) {
  const QString file = SettingsFilePath();
  if (file.isEmpty()) return {};
  const QSettings store(file, QSettings::IniFormat);
  const QString path = KeyPath(section, key);
  if (!store.contains(path)) return {};
  const QVariant value = store.value(path);
  if (value.typeId() == QMetaType::QString) return value.toString();
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
  return RawText(section, key);
}

// The whole file as it stands, or nothing when it is absent. False when it is there but cannot be
// read as a file.
bool ReadWhole(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.exists()) return true;
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

// The greater of two progress texts by their numbers; the first when they are equal.
QString Greater(const QString& a, const QString& b) {
  return NumericValue(a.toStdString()) >= NumericValue(b.toStdString()) ? a : b;
}

}  // namespace

// Where a user-scope INI store of QSettings lives, worked out without making one (a QSettings
// reads its file as it is made, and the file may be a pipe that would never answer), and without
// falling back on the root of the file system when there is no home.
QString SettingsFilePath() {
  const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  QString base;
  if (configHome.startsWith('/')) {
    base = configHome;
  } else {
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) return {};
    base = home + "/.config";
  }
  return base + "/" + kName + "/" + kName + ".ini";
}

SettingsStore::SettingsStore() : retry_(std::make_unique<QTimer>()) {
  retry_->setInterval(kRetryInterval);
  QObject::connect(retry_.get(), &QTimer::timeout, [this] { RetryWaiting(); });
}

SettingsStore::~SettingsStore() {
  // The run is ending: one last, short try, so a win saved while another copy held the lock is
  // not lost with it.
  for (const Pending& pending : std::as_const(waiting_)) TrySave(pending, kPatience);
}

SettingsStore::SettingsStore(SettingsStore&& other) noexcept : SettingsStore() {
  *this = std::move(other);
}

// Each store keeps its own timer, which calls back into it: only the state moves.
SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
  unsaved_ = std::move(other.unsaved_);
  waiting_ = std::move(other.waiting_);
  other.waiting_.clear();
  other.retry_->stop();
  onLateFailure_ = std::move(other.onLateFailure_);
  warned_ = other.warned_;
  if (waiting_.isEmpty())
    retry_->stop();
  else
    retry_->start();
  return *this;
}

void SettingsStore::SetOnLateFailure(
    std::function<void(const QString& section, const QString& key)> onFailure) {
  onLateFailure_ = std::move(onFailure);
}

bool SettingsStore::Unreadable() const {
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return false;  // nothing stored anywhere
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  // Absent, or a file where the folder belongs: nothing stored that could be lost.
  if (stat(name.constData(), &info) != 0) return errno != ENOENT && errno != ENOTDIR;
  // A directory holds no progress either; writing there fails by itself.
  if (S_ISDIR(info.st_mode)) return false;
  // A pipe or a device: opening it could wait for ever, and it is nobody's saved progress.
  if (!S_ISREG(info.st_mode)) return true;
  const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  close(fd);
  return false;
}

QString SettingsStore::Get(const QString& section, const QString& key) const {
  if (const auto unsaved = unsaved_.constFind(KeyPath(section, key)); unsaved != unsaved_.cend())
    return *unsaved;
  if (Unreadable()) return {};
  return ReadFromDisk(section, key);
}

SettingsStore::SaveResult SettingsStore::Save(const QString& section, const QString& key,
                                              const QString& value, Keep keep) {
  const QString path = KeyPath(section, key);
  waiting_.remove(path);
  const Pending pending{section, key, value, keep};
  const SaveResult result = TrySave(pending, kPatience);
  if (result == SaveResult::Waiting) {
    waiting_.insert(path, pending);
    retry_->start();
  }
  return result;
}

SettingsStore::SaveResult SettingsStore::TrySave(const Pending& pending,
                                                 std::chrono::milliseconds patience) {
  const QString& section = pending.section;
  const QString& key = pending.key;
  const QString path = KeyPath(section, key);
  const auto known = unsaved_.constFind(path);
  unsaved_.insert(path, pending.keep == Keep::Greater && known != unsaved_.cend()
                            ? Greater(*known, pending.value)
                            : pending.value);
  const QString file = SettingsFilePath();
  // Writing would replace a file whose contents nobody could read: the progress it may hold
  // is worth more than this run's.
  if (file.isEmpty() || Unreadable() || !QDir().mkpath(QFileInfo(file).absolutePath()))
    return SaveResult::Failed;
  FileLock lock(file);
  switch (lock.Acquire(patience)) {
    case FileLock::Outcome::Held:
      break;
    case FileLock::Outcome::Busy:
      return SaveResult::Waiting;
    case FileLock::Outcome::Unavailable:
      return SaveResult::Failed;
  }
  // What the file holds now, not what this run read earlier: another copy of the game may have
  // saved in between, and progress never goes down.
  QByteArray old;
  if (Unreadable() || !ReadWhole(file, old)) return SaveResult::Failed;
  const QString stored = ReadFromDisk(section, key);
  const QString wanted =
      pending.keep == Keep::Greater ? Greater(stored, pending.value) : pending.value;
  unsaved_.insert(path, wanted);
  if (!old.isEmpty() && !wanted.isEmpty() && stored == wanted) {
    unsaved_.remove(path);  // already there: the file is left untouched
    return SaveResult::Saved;
  }
  if (!ReplaceFileContents(file, WithEntry(old, section, key, wanted))) return SaveResult::Failed;
  unsaved_.remove(path);
  return SaveResult::Saved;
}

void SettingsStore::RetryWaiting() {
  const auto waiting = waiting_;
  for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
    const SaveResult result = TrySave(it.value(), kRetryPatience);
    if (result == SaveResult::Waiting) continue;
    waiting_.remove(it.key());
    if (result == SaveResult::Failed && onLateFailure_)
      onLateFailure_(it.value().section, it.value().key);
  }
  if (waiting_.isEmpty()) retry_->stop();
}

bool SettingsStore::FirstWarning() {
  const bool first = !warned_;
  warned_ = true;
  return first;
}

int SettingsStore::RemoveStaleTemporaries() const {
  if (SettingsFilePath().isEmpty()) return 0;
  const QFileInfo store(SettingsFilePath());
  const QString name = QRegularExpression::escape(store.fileName());
  const QRegularExpression temporary(
      QRegularExpression::anchoredPattern(name + QStringLiteral("\\.[A-Za-z0-9]{6}")));
  const QRegularExpression lock(
      QRegularExpression::anchoredPattern(name + QStringLiteral("\\.lock(\\.rmlock)?")));
  const QDateTime now = QDateTime::currentDateTime();
  int removed = 0;
  const QFileInfoList entries =
      QDir(store.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    if (entry.isSymLink()) continue;
    const bool deadTemporary =
        temporary.match(entry.fileName()).hasMatch() && entry.lastModified() <= now.addSecs(-60);
    // A lock's owner writes its name into it the moment it makes it; one still empty a second
    // later lost its writer, and the lock would hold every save back until it is 30 s old.
    const bool deadLock = lock.match(entry.fileName()).hasMatch() && entry.size() == 0 &&
                          entry.lastModified() <= now.addSecs(-1);
    if ((deadTemporary || deadLock) && QFile::remove(entry.absoluteFilePath())) ++removed;
  }
  return removed;
}

}  // namespace tulie
