// The grass the heroine walks to without moving a piece or stepping into a jet: a flood fill on
// a bitboard where the quick move applies, step by step through the game's own moves elsewhere.
#pragma once

#include <vector>

#include "tools/levels/CellMask.h"
#include "tools/levels/SearchBoard.h"

namespace tulie::levels {

class WalkArea {
 public:
  // `start` is the level's first board; its hydrants are the only ones there will ever be.
  explicit WalkArea(const BoardGrid& start);

  // The grass cells of `pieces`, and the same after one cell of `pieces` changed.
  CellMask GrassOf(const SearchBoard& pieces) const;
  static CellMask WithCell(CellMask grass, const SearchBoard& pieces, int index);

  // Finds the area from the cell at `from` on `pieces`, which holds no heroine and the given
  // grass. `from` is in the area even when a jet reaches it, since the level start judges
  // nothing.
  void Find(const SearchBoard& pieces, int from, CellMask grass);

  // The picture index of the area's first cell in reading order: one number that tells two
  // areas of the same pieces apart.
  int Mark() const { return mark_; }
  CellMask Cells() const { return area_; }

 private:
  void FindQuick(const SearchBoard& pieces, int from, CellMask grass);
  void FindByGame(const SearchBoard& pieces, int from);

  bool quick_;
  std::vector<int> grassCells_;  // every cell a move can change: only these can be grass
  std::vector<int> hydrants_;
  CellMask area_ = 0;
  int mark_ = 0;
  GameMover mover_;
};

}  // namespace tulie::levels
