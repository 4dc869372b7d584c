// The heroine's cell, her four neighbours and the flowers left, as a sentence.
#include "forms/BoardWords.h"

#include "game/Board.h"
#include "game/Module1.h"

namespace tulie::forms {
namespace {

const char* CellWord(Cell cell) {
  switch (cell) {
    case Letter::Grass:
    case Letter::Vacated:
      return "grass";
    case Letter::Stone:
      return "stone";
    case Letter::Box:
      return "box";
    case Letter::Wrench:
      return "wrench";
    case Letter::Mower:
      return "mower";
    case Letter::Weed:
      return "weed";
    case Letter::Flower:
      return "flower";
    case Letter::Hydrant:
      return "spraying hydrant";
    case Letter::ClosedHydrant:
      return "closed hydrant";
    default:
      return "wall";  // no letter, or an unknown one, blocks like a stone
  }
}

}  // namespace

std::string BoardWords(const Module1& m) {
  const int col = m.PlayerCol;
  const int row = m.PlayerRow;
  if (col < 1 || col > Columns || row < 1 || row > Rows) return "No level is loaded.";
  int flowers = 0;
  for (int r = 1; r <= Rows; ++r)
    for (int c = 1; c <= Columns; ++c) flowers += m.Board(c, r) == Letter::Flower ? 1 : 0;
  // Clockwise from the top, the order a player scans the cells round her.
  struct Neighbour {
    const char* name;
    int dc;
    int dr;
  };
  static constexpr Neighbour kAround[] = {
      {"Up", 0, -1}, {"Right", 1, 0}, {"Down", 0, 1}, {"Left", -1, 0}};
  std::string words =
      "Tulie at column " + std::to_string(col) + ", row " + std::to_string(row) + ".";
  for (const Neighbour& n : kAround) {
    const int c = col + n.dc;
    const int r = row + n.dr;
    const bool inside = c >= 1 && c <= Columns && r >= 1 && r <= Rows;
    words += std::string(" ") + n.name + ": " + (inside ? CellWord(m.Board(c, r)) : "edge") + ".";
  }
  words += " " + std::to_string(flowers) + (flowers == 1 ? " flower left." : " flowers left.");
  return words;
}

}  // namespace tulie::forms
