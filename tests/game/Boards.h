// Test helpers: boards written as text, read back as text, and level files in a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/Module1.h"
#include "game/Recorder.h"

namespace tulie::test {

// '~' in a board text stands for a cell with no letter; a row shorter than 11 leaves the rest
// with no letter too, and missing rows are all no letter.
inline constexpr char NoLetterMark = '~';

// A Module1 whose play area holds the rows, with the heroine's position taken from the last "G".
Module1 MakeBoard(const std::vector<std::string>& rows);

// The play area as 8 rows of 11 characters, NoLetterMark for cells with no letter.
std::vector<std::string> BoardText(const Module1& m);

// The pictures as 8 rows of 11 characters: '-' 108, '|' 109, '*' 112, '.' anything else.
std::vector<std::string> WaterText(const Recorder& rec);

// The same rows padded to 8 by 11 with pad, for comparing with BoardText or WaterText.
std::vector<std::string> Padded(std::vector<std::string> rows, char pad);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// Eight CRLF-terminated lines from the rows (missing rows empty).
std::string LevelBytes(const std::vector<std::string>& rows);

}  // namespace tulie::test
