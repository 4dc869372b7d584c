// The text of the settings file with one entry set, written the way QSettings writes and reads
// INI files, so the store can build the new file itself and check every byte of it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tulie {

// A string value as QSettings writes it: UTF-8, control characters, quotes and backslashes
// escaped, quoted when it holds ',' ';' '=' or starts or ends with a blank, and a leading '@'
// doubled so it is not taken for a type.
QByteArray IniEscaped(const QString& value);

// The file text with key in [section] set to the value. Every other section, entry and comment
// stands as it was written, in its place; lines that are neither (what a crash or a careless
// edit left) are dropped, as QSettings drops them. An absent section is added at the end.
QByteArray WithEntry(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value);

}  // namespace tulie
