// The per-user settings store: text entries of application "Tulie" by section and key, kept in an
// INI file, and what this run remembers about it.
#pragma once

#include <QHash>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace tulie {

// $XDG_CONFIG_HOME/Tulie/Tulie.ini, or ~/.config/Tulie/Tulie.ini when that is unset or not an
// absolute path. Empty when there is no home to keep it in (neither variable set): the game then
// keeps nothing, rather than writing at the root of the file system.
QString SettingsFilePath();

// One per run (the program owns it; tests make their own).
//   SettingsStore store;
//   store.RemoveStaleTemporaries();            // once, at start
//   QString level = store.Get("Level", "Level");
//   if (store.Save("Level", "Level", "5", Keep::Greater) == SaveResult::Failed) ...
class SettingsStore {
 public:
  enum class Keep {
    Given,    // the value given replaces what is stored
    Greater,  // progress: whichever of the stored number and the given one is greater
  };
  enum class SaveResult {
    Saved,    // the disk holds it (or already held it, or holds more)
    Waiting,  // another writer holds the file's lock: kept in memory, and saved when it lets go
    Failed,   // the disk cannot take it: kept in memory for this run only
  };

  SettingsStore();
  ~SettingsStore();  // a save still waiting for the lock is tried once more, briefly
  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;

  // The stored text as written in the file, or empty text when the entry, the file or the
  // folder is absent or the file cannot be read. A value not saved yet in this run is read back
  // as saved until the program ends.
  QString Get(const QString& section, const QString& key) const;

  // Stores the text. Under the file's lock it reads what the file holds now (another copy of
  // the game may have written since this run last looked), merges as keep says, and replaces the
  // file only with complete, flushed content: a reader sees the old file or the new one, never
  // half of one, and a full disk leaves the old one in place. Failed covers a folder that cannot
  // be created or written, a directory where the file belongs, a full disk, no home, and a file
  // that is there but cannot be read and so is never written over. Waits for the lock about a
  // second at most; Waiting saves are tried again every two seconds. Never throws, never ends
  // the program.
  SaveResult Save(const QString& section, const QString& key, const QString& value,
                  Keep keep = Keep::Given);

  // Called when a save that had to wait fails later, once the lock was free.
  void SetOnLateFailure(std::function<void(const QString& section, const QString& key)> onFailure);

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
  struct Pending {
    QString section;
    QString key;
    QString value;
    Keep keep;
  };
  SaveResult TrySave(const Pending& pending, std::chrono::milliseconds patience);
  void RetryWaiting();

  // Values the disk does not hold yet. Reading them back from here makes the rest of the run
  // behave the same whichever way a write failed: as if the save had worked.
  QHash<QString, QString> unsaved_;
  // Saves that found the lock busy, by "section/key", newest value only.
  QHash<QString, Pending> waiting_;
  std::unique_ptr<QTimer> retry_;
  std::function<void(const QString&, const QString&)> onLateFailure_;
  bool warned_ = false;
};

}  // namespace tulie
