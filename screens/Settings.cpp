// The settings store on QSettings: INI format, user scope, organisation and application "Tulie".
#include "screens/Settings.h"

#include <QHash>
#include <QSettings>

namespace tulie {
namespace {

constexpr auto kName = "Tulie";

QString KeyPath(const QString& section, const QString& key) {
  return section + '/' + key;
}

// Values that could not reach the disk. QSettings would keep some of them in its own cache and
// drop others, depending on how the write failed; keeping them here makes the rest of the run
// behave the same in every case: as if the save had worked, until the program ends.
QHash<QString, QString>& Unsaved() {
  static QHash<QString, QString> values;
  return values;
}

}  // namespace

QString SettingsFilePath() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, kName, kName).fileName();
}

QString GetSetting(const QString& section, const QString& key) {
  const QString path = KeyPath(section, key);
  if (const auto unsaved = Unsaved().constFind(path); unsaved != Unsaved().cend()) return *unsaved;
  const QSettings store(QSettings::IniFormat, QSettings::UserScope, kName, kName);
  return store.value(path).toString();
}

bool SaveSetting(const QString& section, const QString& key, const QString& value) {
  const QString path = KeyPath(section, key);
  QSettings store(QSettings::IniFormat, QSettings::UserScope, kName, kName);
  // The file is replaced through a temporary file and a rename, never rewritten in place, so a
  // crash or a full disk cannot leave the progress half written.
  store.setAtomicSyncRequired(true);
  store.setValue(path, value);
  store.sync();
  if (store.status() != QSettings::NoError) {
    Unsaved().insert(path, value);
    return false;
  }
  Unsaved().remove(path);
  return true;
}

void ForgetUnsavedSettings() {
  Unsaved().clear();
}

}  // namespace tulie
