// Format rules for shipped level files, checked on the raw bytes so that nothing the reader
// forgives slips through.
#include "tools/levels/LevelFormat.h"

#include <string_view>

#include "game/Board.h"
#include "game/Letters.h"

namespace tulie::levels {

namespace {

std::string Shown(unsigned char c) {
  if (c >= 0x20 && c < 0x7F) return std::string("\"") + static_cast<char>(c) + "\"";
  static const char* hex = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
}

}  // namespace

std::vector<std::string> LevelFormatProblems(const std::string& bytes) {
  std::vector<std::string> problems;

  // Split on CR LF only, noting every other line end on the way.
  std::vector<std::string> lines;
  bool strayEnd = false;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (c == '\r' || c == '\n') {
      strayEnd = true;
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);  // the last line may end at the end of the file

  if (strayEnd) problems.push_back("line ends are not all CR LF");
  if (lines.size() != Rows) {
    problems.push_back("has " + std::to_string(lines.size()) + " lines, not " +
                       std::to_string(Rows));
  }
  int heroines = 0;
  int flowers = 0;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const std::string& text = lines[r];
    if (text.size() != Columns) {
      problems.push_back("line " + std::to_string(r + 1) + " has " + std::to_string(text.size()) +
                         " characters, not " + std::to_string(Columns));
    }
    for (std::size_t c = 0; c < text.size(); ++c) {
      const char letter = text[c];
      if (!IsLevelLetter(static_cast<unsigned char>(letter))) {
        problems.push_back(Shown(static_cast<unsigned char>(letter)) + " at column " +
                           std::to_string(c + 1) + ", line " + std::to_string(r + 1) +
                           " is not a level letter");
      }
      heroines += letter == 'G';
      flowers += letter == 'F';
    }
  }
  if (heroines != 1)
    problems.push_back("has " + std::to_string(heroines) + " \"G\", not exactly one");
  if (flowers == 0) problems.push_back("has no \"F\"");
  return problems;
}

}  // namespace tulie::levels
