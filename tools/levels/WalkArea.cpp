// The walk area's two flood fills.
#include "tools/levels/WalkArea.h"

#include <algorithm>
#include <array>

#include "game/Letters.h"

namespace tulie::levels {

namespace {

using Mask = CellMask;
using Word = unsigned long long;

constexpr Mask Bit(int picture) {
  return Mask{1} << picture;
}

constexpr int PictureOf(int index) {
  return CellIndex(SearchBoard::Column(index), SearchBoard::Row(index));
}

constexpr Mask ColumnMask(int col) {
  Mask m = 0;
  for (int row = 1; row <= Rows; ++row) m |= Bit(CellIndex(col, row));
  return m;
}

constexpr Mask kAll = (Mask{1} << CellCount) - 1;
constexpr Mask kFirstColumn = ColumnMask(1), kLastColumn = ColumnMask(Columns);

int LowestBit(Mask m) {
  const auto low = static_cast<Word>(m);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<Word>(m >> 64));
}

bool IsInside(int at) {
  const int col = SearchBoard::Column(at), row = SearchBoard::Row(at);
  return col >= 1 && col <= Columns && row >= 1 && row <= Rows;
}

}  // namespace

WalkArea::WalkArea(const BoardGrid& start) : quick_(QuickMovesApply(start)) {
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      const Cell c = start(col, row);
      if (CanChange(c)) grassCells_.push_back(SearchBoard::Index(col, row));
      if (c == Letter::Hydrant) hydrants_.push_back(SearchBoard::Index(col, row));
    }
  }
}

CellMask WalkArea::GrassOf(const SearchBoard& pieces) const {
  Mask grass = 0;
  for (const int at : grassCells_)
    if (pieces.cells[at] == Letter::Grass) grass |= Bit(PictureOf(at));
  return grass;
}

CellMask WalkArea::WithCell(CellMask grass, const SearchBoard& pieces, int index) {
  if (!IsInside(index)) return grass;
  const Mask bit = Bit(PictureOf(index));
  return pieces.cells[index] == Letter::Grass ? grass | bit : grass & ~bit;
}

void WalkArea::Find(const SearchBoard& pieces, int from, CellMask grass) {
  listed_ = false;
  if (quick_) {
    FindQuick(pieces, from, grass);
  } else {
    FindByGame(pieces, from);
  }
}

const std::vector<int>& WalkArea::Cells() {
  if (!listed_) {
    cells_.clear();
    for (Mask left = area_; left != 0; left &= left - 1) {
      const int picture = LowestBit(left);
      cells_.push_back(SearchBoard::Index(IndexColumn(picture), IndexRow(picture)));
    }
    listed_ = true;
  }
  return cells_;
}

void WalkArea::FindQuick(const SearchBoard& pieces, int from, CellMask grass) {
  Mask walkable = grass;
  // A cell a spraying hydrant's jet reaches would drench her (hydrants let jets through).
  for (const int hydrant : hydrants_) {
    if (pieces.cells[hydrant] != Letter::Hydrant) continue;
    for (const int step : SearchBoard::kSteps)
      for (int at = hydrant + step; IsInside(at) && !IsJetBlocker(pieces.cells[at]); at += step)
        walkable &= ~Bit(PictureOf(at));
  }
  const Mask seed = Bit(PictureOf(from));
  walkable |= seed;
  Mask area = seed;
  for (;;) {
    const Mask grown = (area | area >> Columns | (area << Columns & kAll) |
                        (area & ~kFirstColumn) >> 1 | (area & ~kLastColumn) << 1) &
                       walkable;
    if (grown == area) break;
    area = grown;
  }
  area_ = area;
  mark_ = LowestBit(area);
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
      board.cells[c] = Letter::Heroine;
      int at = c;
      if (mover_.Move(board, at, step).lost) continue;
      seen[t] = 1;
      queue.push_back(t);
    }
  }
  mark_ = LowestBit(area_);
}

}  // namespace tulie::levels
