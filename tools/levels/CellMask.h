// Sets of cells as one bit per cell in picture index order, for flood fills and neighbour sets.
#pragma once

#include <array>

#include "tools/levels/SearchBoard.h"

namespace tulie::levels {

__extension__ using CellMask = unsigned __int128;

inline constexpr CellMask kAllCells = (CellMask{1} << CellCount) - 1;

constexpr CellMask CellBit(int picture) {
  return CellMask{1} << picture;
}

// The picture index of each search board index (-1 outside the play area), and back.
inline constexpr std::array<int, SearchBoard::kSize> kPictureOf = [] {
  std::array<int, SearchBoard::kSize> pictures{};
  for (int at = 0; at < SearchBoard::kSize; ++at) {
    const int col = SearchBoard::Column(at), row = SearchBoard::Row(at);
    const bool inside = col >= 1 && col <= Columns && row >= 1 && row <= Rows;
    pictures[at] = inside ? CellIndex(col, row) : -1;
  }
  return pictures;
}();
inline constexpr std::array<int, CellCount> kIndexOf = [] {
  std::array<int, CellCount> indices{};
  for (int picture = 0; picture < CellCount; ++picture)
    indices[picture] = SearchBoard::Index(IndexColumn(picture), IndexRow(picture));
  return indices;
}();

// The picture index of the lowest cell in a non-empty set.
inline int LowestCell(CellMask cells) {
  __extension__ using Word = unsigned long long;
  const auto low = static_cast<Word>(cells);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<Word>(cells >> 64));
}

// The cells one step from `cells` in direction 0..3 (up, down, left, right), inside the board.
inline CellMask Toward(CellMask cells, int direction) {
  constexpr CellMask kFirstColumn = [] {
    CellMask m = 0;
    for (int row = 1; row <= Rows; ++row) m |= CellBit(CellIndex(1, row));
    return m;
  }();
  constexpr CellMask kLastColumn = kFirstColumn << (Columns - 1);
  switch (direction) {
    case 0:
      return cells >> Columns;
    case 1:
      return cells << Columns & kAllCells;
    case 2:
      return (cells & ~kFirstColumn) >> 1;
    default:
      return (cells & ~kLastColumn) << 1;
  }
}

}  // namespace tulie::levels
