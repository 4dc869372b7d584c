// The garden: tile letters, the 11 x 8 board with its never-written border, and cell/picture index
// conversions.
#pragma once

#include <array>
#include <cstdint>

namespace tulie {

// One board cell: a byte read from a level file (0..255), or NoLetter. NoLetter covers both
// the unset cell and the "" that a short level line leaves; it equals no tile letter.
using Cell = std::int16_t;
inline constexpr Cell NoLetter = -1;

namespace Letter {
inline constexpr Cell Grass = ' ';
inline constexpr Cell Heroine = 'G';
inline constexpr Cell Stone = 'X';
inline constexpr Cell Box = 'B';
inline constexpr Cell Wrench = 'W';
inline constexpr Cell Mower = 'M';
inline constexpr Cell Weed = 'P';
inline constexpr Cell Flower = 'F';
inline constexpr Cell Hydrant = 'L';  // spraying
inline constexpr Cell ClosedHydrant = 'Z';
inline constexpr Cell Vacated = '!';
}  // namespace Letter

inline constexpr int Columns = 11;  // play area columns 1..11
inline constexpr int Rows = 8;      // play area rows 1..8
inline constexpr int CellCount = Columns * Rows;

// Board(c, r) for columns 0..11 and rows 0..8. Any position outside that array reads as
// NoLetter, so the move rules need no edge checks; writes outside the play area are ignored.
class BoardGrid {
 public:
  BoardGrid() { cells_.fill(NoLetter); }
  Cell operator()(int col, int row) const {
    return InArray(col, row) ? cells_[Slot(col, row)] : NoLetter;
  }
  void Set(int col, int row, Cell value) {
    if (col >= 1 && col <= Columns && row >= 1 && row <= Rows) cells_[Slot(col, row)] = value;
  }

 private:
  static bool InArray(int col, int row) {
    return col >= 0 && col <= Columns && row >= 0 && row <= Rows;
  }
  static int Slot(int col, int row) { return row * (Columns + 1) + col; }
  std::array<Cell, (Columns + 1) * (Rows + 1)> cells_;
};

// Picture cell index of board cell (col, row): reading order from 0.
constexpr int CellIndex(int col, int row) {
  return (row - 1) * Columns + (col - 1);
}
constexpr int IndexColumn(int index) {
  return index % Columns + 1;
}
constexpr int IndexRow(int index) {
  return index / Columns + 1;
}

}  // namespace tulie
