// Writing one entry into INI text without disturbing the rest.
#include "app/IniText.h"

#include <QList>
#include <utility>

namespace tulie {
namespace {

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct Section {
  QByteArray header;        // "[Level]", or empty for the entries before any header
  QList<QByteArray> lines;  // its entries and comments, as written
};

// Called with a trimmed header; drops the brackets and trims inside, so "[ Level ]" names "Level".
QByteArray SectionName(const QByteArray& line) {
  return line.mid(1, line.size() - 2).trimmed();
}

// "key=..." whose key (blanks trimmed) is the one asked for.
bool IsEntryFor(const QByteArray& line, const QByteArray& key) {
  // Requiring equals > 0 means a line starting with '=' has an empty key and matches none.
  const qsizetype equals = line.indexOf('=');
  return equals > 0 && line.left(equals).trimmed() == key;
}

}  // namespace

QByteArray IniEscaped(const QString& value) {
  const QString text = value.startsWith(u'@') ? u'@' + value : value;
  QByteArray out;
  QString plain;  // characters written as they are, encoded together so surrogate pairs stay whole
  const auto flush = [&] {
    out += plain.toUtf8();
    plain.clear();
  };
  bool needsQuotes = false;
  bool escapeNextIfHexDigit = false;  // "\x1f" followed by "a" would read as "\x1fa"
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // The flag is not cleared on this path, so a run of hex digits after an escape is all escaped:
    // 0x01 then "ab" gives \x1\x61\x62.
    if (escapeNextIfHexDigit && IsHexDigit(c)) {
      // number(c, 16) writes lowercase hex without padding: 'a' is 0x61, so \x61.
      out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeNextIfHexDigit = false;
    const char* escape = nullptr;
    switch (c) {
      case '\0':
        escape = "\\0";
        escapeNextIfHexDigit = true;
        break;
      case '\a':
        escape = "\\a";
        break;
      case '\b':
        escape = "\\b";
        break;
      case '\f':
        escape = "\\f";
        break;
      case '\n':
        escape = "\\n";
        break;
      case '\r':
        escape = "\\r";
        break;
      case '\t':
        escape = "\\t";
        break;
      case '\v':
        escape = "\\v";
        break;
      case '"':
        escape = "\\\"";
        break;
      case '\\':
        escape = "\\\\";
        break;
      default:
        break;
    }
    if (escape != nullptr) {
      flush();
      out += escape;
    } else if (c <= 0x1f) {
      flush();
      out += "\\x" + QByteArray::number(c, 16);
      escapeNextIfHexDigit = true;
    } else {
      plain += qc;
    }
  }
  flush();
  // Only a plain space can sit at either end here, since tabs and newlines were escaped; an empty
  // value stays unquoted and empty.
  if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
    out = '"' + out + '"';
  return out;
}

QByteArray WithEntry(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value) {
  const QByteArray wantedSection = section.toUtf8();
  const QByteArray wantedKey = key.toUtf8();
  // The headerless first section gathers entries written before any header.
  QList<Section> sections{Section{}};
  bool continued = false;  // the line before ended in a backslash: this one is its value's rest
  for (QByteArray line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    if (continued) {
      // continued is only set right after a line was appended, so back() exists; the rest of a
      // backslash-continued value joins that entry as one item.
      sections.back().lines.back() += '\n' + line;
      continued = trimmed.endsWith('\\');
      continue;
    }
    if (trimmed.startsWith('[') && trimmed.endsWith(']') && trimmed.size() > 2) {
      sections.append(Section{trimmed, {}});
    } else if (trimmed.startsWith(';') || trimmed.startsWith('#') || trimmed.indexOf('=') > 0) {
      sections.back().lines.append(line);
      continued = trimmed.indexOf('=') > 0 && trimmed.endsWith('\\');
    }
  }
  const QByteArray entry = wantedKey + '=' + IniEscaped(value);
  Section* target = nullptr;
  for (Section& s : sections) {
    // The first section with the name is used; a later duplicate is written back untouched.
    if (!s.header.isEmpty() && SectionName(s.header) == wantedSection) {
      target = &s;
      break;
    }
  }
  if (target == nullptr) {
    sections.append(Section{'[' + wantedSection + ']', {}});
    // The list is not appended to again while target is in use, so the pointer stays valid.
    target = &sections.back();
  }
  bool placed = false;
  QList<QByteArray> kept;
  for (QByteArray& line : target->lines) {
    // The first entry for the key is replaced in place and any later ones dropped; with none, the
    // entry goes at the section's end.
    if (!IsEntryFor(line.trimmed(), wantedKey)) {
      kept.append(std::move(line));
    } else if (!placed) {
      kept.append(entry);
      placed = true;
    }
  }
  if (!placed) kept.append(entry);
  target->lines = std::move(kept);

  QByteArray out;
  for (const Section& s : sections) {
    // An empty headerless section writes nothing, and sections are separated by one blank line:
    // empty text, section "Level", key "a", value "1" gives "[Level]\na=1\n".
    if (s.header.isEmpty() && s.lines.isEmpty()) continue;
    if (!out.isEmpty()) out += '\n';
    if (!s.header.isEmpty()) out += s.header + '\n';
    for (const QByteArray& line : s.lines) out += line + '\n';
  }
  return out;
}

}  // namespace tulie
