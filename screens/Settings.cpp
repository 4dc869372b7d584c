// The settings store on QSettings: INI format, user scope, organisation and application "Tulie".
#include "screens/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>

namespace tulie {
namespace {

constexpr auto kName = "Tulie";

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
  const QSettings store(QSettings::IniFormat, QSettings::UserScope, kName, kName);
  const QString path = KeyPath(section, key);
  if (!store.contains(path)) return {};
  const QVariant value = store.value(path);
  if (value.typeId() == QMetaType::QString) return value.toString();
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
  return RawText(section, key);
}

// Which file stands at a path: a rename puts a different one there.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const QString& path) {
  struct stat info {};
  if (stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  return {true, info.st_dev, info.st_ino};
}

}  // namespace

// Where QSettings keeps a user-scope INI store, worked out without making one: a QSettings reads
// its file as it is made, and the file may be a pipe that would never answer.
QString SettingsFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + kName +
         "/" + kName + ".ini";
}

bool SettingsStore::Unreadable() const {
  const QByteArray name = QFile::encodeName(SettingsFilePath());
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

bool SettingsStore::Save(const QString& section, const QString& key, const QString& value) {
  const QString path = KeyPath(section, key);
  unsaved_.insert(path, value);  // until the disk is seen to hold it
  // Writing would replace a file whose contents nobody could read: the progress it may hold
  // is worth more than this run's.
  if (Unreadable()) return false;
  QSettings store(QSettings::IniFormat, QSettings::UserScope, kName, kName);
  // The file is replaced through a temporary file and a rename, never rewritten in place, so a
  // crash or a full disk cannot leave the progress half written.
  store.setAtomicSyncRequired(true);
  store.setValue(path, value);
  const FileIdentity before = IdentityOf(SettingsFilePath());
  store.sync();
  bool saved = store.status() == QSettings::NoError;
  // A file QSettings could not parse keeps its status at FormatError for good, which hides how
  // the write went; a write that worked put a new file in the old one's place.
  if (store.status() == QSettings::FormatError) saved = IdentityOf(SettingsFilePath()) != before;
  if (saved) unsaved_.remove(path);
  return saved;
}

bool SettingsStore::FirstWarning() {
  const bool first = !warned_;
  warned_ = true;
  return first;
}

int SettingsStore::RemoveStaleTemporaries() const {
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
