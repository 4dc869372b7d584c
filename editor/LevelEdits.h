// The level being drawn: its 11 x 8 cells, painting with the one-heroine rule, unlimited undo and
// redo, the saved mark, and the exact bytes a level file of it holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelFile.h"

namespace tulie::editor {

// A fresh garden: grass everywhere, the heroine in the top-left cell.
LevelRows NewGarden();

// The shipping form: eight lines, each ending in CR LF. A row that holds no letter from some
// column on (a short line of a refused file) is written up to there, as the file had it.
std::string LevelBytes(const LevelRows& rows);

// The heroine as the level start finds her: the last "G" in reading order; false when none.
bool FindHeroine(const LevelRows& rows, int& col, int& row);

class LevelEdits {
 public:
  explicit LevelEdits(const LevelRows& start = NewGarden()) : rows_(start) {}

  const LevelRows& rows() const { return rows_; }
  Cell at(int col, int row) const { return rows_[row - 1][col - 1]; }

  // Paints one cell (col 1..11, row 1..8) as part of the open stroke; placing the heroine
  // moves her, so the board keeps one "G". The first change of a stroke opens an undo step.
  // Returns whether anything changed.
  bool Paint(int col, int row, Cell letter);
  // Closes the open stroke: the next change is a new undo step.
  void EndStroke() { strokeOpen_ = false; }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // Whether the cells differ from the ones last saved or opened (undoing back to them clears it).
  bool Modified() const { return version_ != savedVersion_; }
  void MarkSaved() { savedVersion_ = version_; }

  // Replaces the whole level (New, Open): no undo history, nothing modified.
  void Reset(const LevelRows& rows);

 private:
  struct Step {
    LevelRows rows;
    std::uint64_t version;
  };
  bool Travel(std::vector<Step>& from, std::vector<Step>& to);

  LevelRows rows_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool strokeOpen_ = false;
  std::uint64_t version_ = 0;
  std::uint64_t savedVersion_ = 0;
  std::uint64_t lastVersion_ = 0;  // every state ever made gets its own number
};

}  // namespace tulie::editor
