// Painting, undo and redo by whole-board steps (a board is 88 cells, so every step keeps a copy).
#include "editor/LevelEdits.h"

namespace tulie::editor {

// The heroine sits at column 1, row 1, so a new board always starts.
LevelRows NewGarden() {
  LevelRows rows;
  for (auto& row : rows) row.fill(Letter::Grass);
  rows[0][0] = Letter::Heroine;
  return rows;
}

std::string LevelBytes(const LevelRows& rows) {
  std::string bytes;
  // Each row is at most its letters plus CR LF. For 11 x 8 that is 8 * 13 = 104 bytes.
  bytes.reserve(Rows * (Columns + 2));
  for (const auto& row : rows) {
    for (Cell cell : row) {
      if (cell == NoLetter) break;
      bytes += static_cast<char>(cell);
    }
    bytes += "\r\n";
  }
  return bytes;
}

// The loop does not stop at the first "G", so a later one overwrites col and row; that gives the
// last in reading order. When there is none, col and row are left untouched.
bool FindHeroine(const LevelRows& rows, int& col, int& row) {
  bool found = false;
  for (int r = 1; r <= Rows; ++r) {
    for (int c = 1; c <= Columns; ++c) {
      if (rows[r - 1][c - 1] != Letter::Heroine) continue;
      col = c;
      row = r;
      found = true;
    }
  }
  return found;
}

bool LevelEdits::Paint(int col, int row, Cell letter) {
  if (col < 1 || col > Columns || row < 1 || row > Rows) return false;
  const LevelRows before = rows_;
  // Every old "G" becomes grass first, so the board keeps at most one heroine.
  if (letter == Letter::Heroine) {
    for (int r = 1; r <= Rows; ++r)
      for (int c = 1; c <= Columns; ++c)
        if (at(c, r) == Letter::Heroine) rows_[r - 1][c - 1] = Letter::Grass;
  }
  rows_[row - 1][col - 1] = letter;
  // Painting a cell with the letter it already holds changes nothing. It opens no undo step and
  // does not mark the board modified.
  if (rows_ == before) return false;
  if (!strokeOpen_) {
    undo_.push_back({before, version_});
    redo_.clear();
    strokeOpen_ = true;
  }
  // Every change gets a version never used before. Modified() is true exactly when the current
  // state is not the saved one, and undoing back restores the saved number.
  version_ = ++lastVersion_;
  return true;
}

bool LevelEdits::Undo() {
  return Travel(undo_, redo_);
}

bool LevelEdits::Redo() {
  return Travel(redo_, undo_);
}

// Goes back to the newest state of `from`, keeping the present one on `to`.
bool LevelEdits::Travel(std::vector<Step>& from, std::vector<Step>& to) {
  if (from.empty()) return false;
  // The stroke is closed so that a paint after undo or redo opens its own step and clears the redo
  // list.
  strokeOpen_ = false;
  to.push_back({rows_, version_});
  rows_ = from.back().rows;
  version_ = from.back().version;
  from.pop_back();
  return true;
}

void LevelEdits::Reset(const LevelRows& rows) {
  rows_ = rows;
  undo_.clear();
  redo_.clear();
  strokeOpen_ = false;
  // The new rows get a fresh version that is also the saved one, so Modified() is false.
  version_ = savedVersion_ = ++lastVersion_;
}

}  // namespace tulie::editor
