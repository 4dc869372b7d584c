// The per-user settings store: text entries of application "Tulie" by section and key, kept in an
// INI file.
#pragma once

#include <QString>

namespace tulie {

// $XDG_CONFIG_HOME/Tulie/Tulie.ini (~/.config/Tulie/Tulie.ini when the variable is unset).
QString SettingsFilePath();

// The stored text, or empty text when the entry, the file or the folder is absent or unreadable.
// A value whose save failed in this run is read back as saved until the program ends.
QString GetSetting(const QString& section, const QString& key);

// Stores the text and writes the file at once, atomically: a reader sees the old file or the
// new one, never half of one. Returns false when the store could not be written (a folder
// that cannot be created or written, a directory where the file belongs, a full disk); the
// value then lives on in memory for this run and the caller decides whether the player hears
// of it. Never throws, never ends the program.
bool SaveSetting(const QString& section, const QString& key, const QString& value);

// Forgets the values kept in memory after failed saves, as a new run would (for tests).
void ForgetUnsavedSettings();

}  // namespace tulie
