// Test helpers: boards written as text, read back as text, and level files in a temporary folder.
#include "tests/game/Boards.h"

#include <unistd.h>

#include <fstream>
#include <random>

namespace tulie::test {

// Every cell of the Rows by Columns area is set, so characters past column Columns and rows past
// Rows never reach the board.
Module1 MakeBoard(const std::vector<std::string>& rows) {
  Module1 m;
  for (int r = 1; r <= Rows; ++r) {
    const std::string line = r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
    for (int c = 1; c <= Columns; ++c) {
      const bool has = c <= static_cast<int>(line.size()) && line[c - 1] != NoLetterMark;
      // The cast through unsigned char keeps a byte such as 0xe9 at 233 instead of a negative
      // value.
      m.Board.Set(c, r,
                  has ? static_cast<Cell>(static_cast<unsigned char>(line[c - 1])) : NoLetter);
      // Each "G" overwrites the position, so with "G G" she stands at column 3 and the first "G"
      // stays on the board as a letter.
      if (has && line[c - 1] == 'G') {
        m.PlayerCol = c;
        m.PlayerRow = r;
      }
    }
  }
  return m;
}

std::vector<std::string> BoardText(const Module1& m) {
  std::vector<std::string> rows;
  for (int r = 1; r <= Rows; ++r) {
    std::string line;
    for (int c = 1; c <= Columns; ++c) {
      const Cell cell = m.Board(c, r);
      // Each Cell becomes one char again, the reverse of MakeBoard's cast.
      line += cell == NoLetter ? NoLetterMark : static_cast<char>(cell);
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> WaterText(const Recorder& rec) {
  std::vector<std::string> rows;
  for (int r = 1; r <= Rows; ++r) {
    std::string line;
    for (int c = 1; c <= Columns; ++c) {
      // Any other picture, a cell never set included, reads as '.'.
      switch (rec.pictures[CellIndex(c, r)]) {
        case Picture::JetAcross:
          line += '-';
          break;
        case Picture::JetDown:
          line += '|';
          break;
        case Picture::Drenched:
          line += '*';
          break;
        default:
          line += '.';
      }
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> Padded(std::vector<std::string> rows, char pad) {
  rows.resize(Rows);
  for (auto& row : rows) row.resize(Columns, pad);
  return rows;
}

TempFolder::TempFolder() {
  std::random_device seed;
  // The process id and a random number make a clash between test processes sharing the temporary
  // folder unlikely.
  path_ = std::filesystem::temp_directory_path() /
          ("tulie-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
  const auto file = path_ / name;
  // The temporary stream is flushed and closed at the end of this statement, before the path is
  // returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}

std::string LevelBytes(const std::vector<std::string>& rows) {
  std::string bytes;
  for (int r = 0; r < Rows; ++r)
    bytes += (r < static_cast<int>(rows.size()) ? rows[r] : "") + "\r\n";
  return bytes;
}

}  // namespace tulie::test
