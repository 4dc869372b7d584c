// The search board's conversions, the jet judgement and the two ways of making one move.
#include "tools/levels/SearchBoard.h"

#include <algorithm>

#include "game/Letters.h"
#include "game/Rules.h"

namespace tulie::levels {

namespace {

// Keeps the sound of the move: it names the rule that fired.
class SoundOnly : public Outside {
 public:
  void PlayResSound(int id) override {
    if (id != Sound::Splash) sound = id;
  }
  int sound = 0;
};

Direction DirectionOfStep(int step) {
  for (std::size_t i = 0; i < SearchBoard::kSteps.size(); ++i)
    if (SearchBoard::kSteps[i] == step) return kDirections[i].direction;
  return Direction::None;
}

}  // namespace

SearchBoard::SearchBoard(const BoardGrid& grid) {
  cells.fill(NoLetter);
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col) cells[Index(col, row)] = grid(col, row);
}

BoardGrid SearchBoard::Grid() const {
  BoardGrid grid;
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col) grid.Set(col, row, cells[Index(col, row)]);
  return grid;
}

bool InJet(const SearchBoard& board, int index) {
  // Looking out from the cell along each line, the first jet blocker ends the line; a spraying
  // hydrant before it sprays the cell (hydrants themselves let jets through).
  for (const int step : SearchBoard::kSteps) {
    for (int at = index + step;; at += step) {
      const Cell c = board.cells[at];
      if (c == NoLetter && (SearchBoard::Column(at) < 1 || SearchBoard::Column(at) > Columns ||
                            SearchBoard::Row(at) < 1 || SearchBoard::Row(at) > Rows))
        break;
      if (c == Letter::Hydrant) return true;
      if (IsJetBlocker(c)) break;
    }
  }
  return false;
}

bool QuickMovesApply(const BoardGrid& board) {
  int heroines = 0;
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      if (board(col, row) == Letter::Heroine) ++heroines;
      if (board(col, row) == Letter::Vacated) return false;
    }
  }
  return heroines == 1;
}

MoveOutcome QuickMove(SearchBoard& board, int& at, int step, int flowers) {
  MoveOutcome outcome;
  const int target = at + step;
  outcome.rule = FiringRule(board.cells[target], board.cells[target + step]);
  if (outcome.rule) {
    if (outcome.rule->newBeyond != NoLetter) board.cells[target + step] = outcome.rule->newBeyond;
    if (outcome.rule->target == Letter::Flower) --flowers;
    board.cells[at] = Letter::Grass;
    board.cells[target] = Letter::Heroine;
    at = target;
  }
  outcome.lost = InJet(board, at);
  outcome.won = !outcome.lost && flowers == 0;
  return outcome;
}

MoveOutcome GameMover::Move(SearchBoard& board, int& at, int step) {
  const Cell target = board.cells[at + step], beyond = board.cells[at + 2 * step];
  work_.Board = board.Grid();
  work_.PlayerCol = SearchBoard::Column(at);
  work_.PlayerRow = SearchBoard::Row(at);
  work_.LevelOver = false;
  work_.MoveDir = DirectionOfStep(step);
  SoundOnly sound;
  MovePlayer(work_, sound);
  board = SearchBoard(work_.Board);
  at = SearchBoard::Index(work_.PlayerCol, work_.PlayerRow);
  MoveOutcome outcome;
  outcome.lost = work_.LevelLost;
  outcome.won = work_.LevelWon;
  // The sound tells whether a rule fired; the rule is the first one the cells allowed.
  if (sound.sound != 0) outcome.rule = FiringRule(target, beyond);
  return outcome;
}

int CountFlowers(const SearchBoard& board) {
  return static_cast<int>(std::count(board.cells.begin(), board.cells.end(), Letter::Flower));
}

}  // namespace tulie::levels
