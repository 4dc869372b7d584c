// The walk area's two flood fills.
#include "tools/levels/WalkArea.h"

#include <algorithm>
#include <array>

#include "game/Letters.h"

namespace tulie::levels {

namespace {

using Mask = CellMask;

constexpr Mask Bit(int picture) {
  return CellBit(picture);
}

// IsInside depends on kPictureOf holding a negative value for every search board index outside the
// picture.
constexpr int PictureOf(int index) {
  return kPictureOf[static_cast<std::size_t>(index)];
}

bool IsInside(int at) {
  return PictureOf(at) >= 0;
}

}  // namespace

// quick_ is decided once from the first board, so every later Find takes the same route.
WalkArea::WalkArea(const BoardGrid& start) : quick_(QuickMovesApply(start)) {
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      const Cell c = start(col, row);
      // A cell can be both changeable and a hydrant, so each test is made on its own.
      if (CanChange(c)) grassCells_.push_back(SearchBoard::Index(col, row));
      if (c == Letter::Hydrant) hydrants_.push_back(SearchBoard::Index(col, row));
    }
  }
}

// Only changeable cells are checked; a static cell never turns to grass, so its bit always stays
// clear.
CellMask WalkArea::GrassOf(const SearchBoard& pieces) const {
  Mask grass = 0;
  for (const int at : grassCells_)
    if (pieces.cells[at] == Letter::Grass) grass |= Bit(PictureOf(at));
  return grass;
}

// An index outside the picture leaves the mask unchanged; otherwise the cell's bit is set or
// cleared to match what it now holds.
CellMask WalkArea::WithCell(CellMask grass, const SearchBoard& pieces, int index) {
  if (!IsInside(index)) return grass;
  const Mask bit = Bit(PictureOf(index));
  return pieces.cells[index] == Letter::Grass ? grass | bit : grass & ~bit;
}

void WalkArea::Find(const SearchBoard& pieces, int from, CellMask grass) {
  if (quick_) {
    FindQuick(pieces, from, grass);
  } else {
    FindByGame(pieces, from);
  }
}

void WalkArea::FindQuick(const SearchBoard& pieces, int from, CellMask grass) {
  Mask walkable = grass;
  // A cell a spraying hydrant's jet reaches would drench her (hydrants let jets through).
  for (const int hydrant : hydrants_) {
    // A hydrant that has become anything else, such as a closed hydrant, sends out no jet.
    if (pieces.cells[hydrant] != Letter::Hydrant) continue;
    // Each jet runs out in all four directions until it leaves the picture or meets a jet blocker,
    // and it clears every cell it passes from the walkable mask.
    for (const int step : SearchBoard::kSteps)
      for (int at = hydrant + step; IsInside(at) && !IsJetBlocker(pieces.cells[at]); at += step)
        walkable &= ~Bit(PictureOf(at));
  }
  const Mask seed = Bit(PictureOf(from));
  // The start cell is forced walkable so the fill can start even under a jet.
  walkable |= seed;
  Mask area = seed;
  // Each pass grows the area by one cell in each direction within walkable; from the end of a
  // straight run of five grass cells it takes four growing passes and a fifth that changes
  // nothing.
  for (;;) {
    const Mask grown =
        (area | Toward(area, 0) | Toward(area, 1) | Toward(area, 2) | Toward(area, 3)) & walkable;
    if (grown == area) break;
    area = grown;
  }
  area_ = area;
  mark_ = LowestCell(area);
}

void WalkArea::FindByGame(const SearchBoard& pieces, int from) {
  // Each step is a real move: on these boards the redraw may judge another "G" than hers.
  std::array<char, SearchBoard::kSize> seen{};
  std::vector<int> queue{from};
  seen[from] = 1;
  area_ = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const int c = queue[i];
    area_ |= Bit(PictureOf(c));
    for (const int step : SearchBoard::kSteps) {
      const int t = c + step;
      if (pieces.cells[t] != Letter::Grass || seen[t]) continue;
      SearchBoard board = pieces;
      // pieces holds no heroine, so she is put on a copy at `c` and the move toward `t` is the
      // game's own; a lost move keeps `t` out of the area and unseen.
      board.cells[c] = Letter::Heroine;
      int at = c;
      if (mover_.Move(board, at, step).lost) continue;
      seen[t] = 1;
      queue.push_back(t);
    }
  }
  mark_ = LowestCell(area_);
}

}  // namespace tulie::levels
