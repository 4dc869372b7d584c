// The per-user settings store: text entries of application "Tulie" by section and key, kept in an
// INI file, and what this run remembers about it.
#pragma once

#include <QHash>
#include <QString>

namespace tulie {

// $XDG_CONFIG_HOME/Tulie/Tulie.ini (~/.config/Tulie/Tulie.ini when the variable is unset).
QString SettingsFilePath();

// One per run (the program owns it; tests make their own).
//   SettingsStore store;
//   store.RemoveStaleTemporaries();            // once, at start
//   QString level = store.Get("Level", "Level");
//   if (!store.Save("Level", "Level", "5")) ...  // kept in memory for this run only
class SettingsStore {
 public:
  // The stored text as written in the file, or empty text when the entry, the file or the
  // folder is absent or the file cannot be read. A value whose save failed in this run is read
  // back as saved until the program ends.
  QString Get(const QString& section, const QString& key) const;

  // Stores the text and writes the file at once, atomically: a reader sees the old file or the
  // new one, never half of one. Returns false when the value did not reach the disk (a folder
  // that cannot be created or written, a directory where the file belongs, a full disk, or a
  // file that is there but cannot be read and so is never written over); the value then lives
  // on in memory for this run and the caller decides whether the player hears of it. Never
  // throws, never ends the program.
  bool Save(const QString& section, const QString& key, const QString& value);

  // The file is there but cannot be read (no permission, not an ordinary file, a link that
  // leads nowhere it can be opened): whatever progress it holds is unknown, so it is left as
  // it is.
  bool Unreadable() const;

  // True the first time it is asked in a run: whether the player still has to hear that the
  // progress will not be kept. One warning a run is enough, whatever the cause.
  bool FirstWarning();

  // Removes what a write killed part way left behind: temporary files of the store's own
  // pattern (Tulie.ini.XXXXXX) older than a minute, and its lock files (Tulie.ini.lock and the
  // .rmlock taken to clear a dead owner's) still empty after a second. A write in progress in
  // another copy of the game is never touched. Returns how many.
  int RemoveStaleTemporaries() const;

 private:
  // Values that could not reach the disk. QSettings would keep some of them in its own cache
  // and drop others, depending on how the write failed; keeping them here makes the rest of
  // the run behave the same in every case: as if the save had worked, until the program ends.
  QHash<QString, QString> unsaved_;
  bool warned_ = false;
};

}  // namespace tulie
