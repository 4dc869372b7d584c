// Level files: their names beside the program, the ordinary-file test, and the byte-exact reader.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/Board.h"
#include "game/Facts.h"

namespace tulie {

// A level is eight lines of eleven letters and CR LF, 104 bytes. A few kilobytes leave room for
// every slip a person makes by hand; nothing past them is ever read, so no file, however large
// or slow, holds the game up.
inline constexpr std::size_t LargestLevelFile = 4096;

// Rows 1..8 by columns 1..11 as read from a file: rows[r - 1][c - 1].
using LevelRows = std::array<std::array<Cell, Columns>, Rows>;

enum class LevelProblem {
  None,
  Missing,      // no ordinary file of that name
  Unreadable,   // exists but cannot be opened or read
  TooFewLines,  // ends before its eighth line
  NoHeroine,    // holds no "G"
};

struct LevelReadResult {
  LevelProblem problem = LevelProblem::None;
  // What was read: complete unless problem is Missing or Unreadable; after TooFewLines the rows
  // never reached hold NoLetter.
  LevelRows rows{};
  // A one-line reason for people ("lvl7.dat has only 5 lines"); empty when problem is None.
  std::string message;
};

// folder + "/lvl" + number + ".dat"
std::string LevelFilePath(const std::string& programFolder, int level);

// A file that exists, is not a folder, and is not hidden (a dot name); symbolic links are followed.
bool IsOrdinaryFile(const std::string& path);

// Reads the first eight lines, byte for byte: CR LF or a lone CR ends a line, a LF not after
// a CR is an ordinary character, the eighth line may end at end of file, characters past the
// 11th are ignored and a short line leaves NoLetter cells. Only the first LargestLevelFile
// bytes are read: lines not ended by then count as the file's end.
LevelReadResult ReadLevelFile(const std::string& path);

}  // namespace tulie
