// A board as the level searches hold it, and one move on it: by the game's rule table and jet
// judgement directly when the board allows, or by MovePlayer itself when it does not.
#pragma once

#include <array>

#include "game/Module1.h"
#include "game/MoveRules.h"

namespace tulie::levels {

// The 11 x 8 cells inside two rings of NoLetter, in one flat array: a move reads the cell in
// front and the one beyond it by adding a step, with no edge checks.
struct SearchBoard {
  static constexpr int kWidth = Columns + 2;
  static constexpr int kSize = kWidth * (Rows + 4);
  // Steps in the order up, down, left, right: the order of the move letters U, D, L, R.
  static constexpr std::array<int, 4> kSteps{-kWidth, kWidth, -1, 1};

  static constexpr int Index(int col, int row) { return (row + 1) * kWidth + col; }
  static constexpr int Column(int index) { return index % kWidth; }
  static constexpr int Row(int index) { return index / kWidth - 1; }

  explicit SearchBoard(const BoardGrid& grid);
  BoardGrid Grid() const;

  std::array<Cell, kSize> cells;
};

// What one move did: the rule that fired (nullptr: none) and how the redraw judged it.
struct MoveOutcome {
  const MoveRule* rule = nullptr;
  bool lost = false;
  bool won = false;
};

// True when a spraying hydrant's jet reaches the cell at `index` with nothing in between that
// stops it, as the drawing judges a heroine standing there.
bool InJet(const SearchBoard& board, int index);

// Whether the quick move gives exactly what MovePlayer gives on `board`: a single heroine (the
// redraw finds the last "G", so a second one would move the judgement elsewhere) and no "!"
// (which the redraw turns into grass).
bool QuickMovesApply(const BoardGrid& board);

// One move of the heroine at `at` (her "G" on the board) by `step`; `flowers` is how many the
// board holds. The board and `at` become what the move leaves.
MoveOutcome QuickMove(SearchBoard& board, int& at, int step, int flowers);

// The same move carried out by MovePlayer on a scratch state, for any board.
class GameMover {
 public:
  MoveOutcome Move(SearchBoard& board, int& at, int step);

 private:
  Module1 work_;
};

int CountFlowers(const SearchBoard& board);

}  // namespace tulie::levels
