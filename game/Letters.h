// What each tile letter is to the rules, in one table: the drawing, the level start, the solver
// and the level checker all read it here.
#pragma once

#include <array>
#include <optional>

#include "game/Board.h"
#include "game/Outside.h"

namespace tulie {

struct LetterTraits {
  Cell letter;
  bool inLevelFiles;  // may be written in a level file
  bool blocksJet;     // stops a hydrant's jet between the hydrant and the heroine
  bool canChange;     // a move can write, move or remove it (the solver packs only these cells)
  int startPicture;   // picture the level start sets, or -1 to leave the cell alone
  int redrawPicture;  // picture every board redraw sets again, or -1 to leave the cell alone
};

// Letters not in this table (and NoLetter) are in no level file, block no jet, never change and
// get no picture.
inline constexpr std::array<LetterTraits, 11> kLetters{{
    // letter               file   blocks changes start picture          redraw picture
    {Letter::Grass, true, false, true, Picture::NoPicture, -1},
    {Letter::Heroine, true, false, true, Picture::Heroine, Picture::Heroine},
    {Letter::Stone, true, true, false, Picture::Stone, -1},
    {Letter::Box, true, true, true, Picture::Box, Picture::Box},
    {Letter::Wrench, true, true, true, Picture::Wrench, Picture::Wrench},
    {Letter::Mower, true, true, true, Picture::Mower, Picture::Mower},
    {Letter::Weed, true, true, true, Picture::Weed, Picture::Weed},
    {Letter::Flower, true, true, true, Picture::Flower, -1},
    {Letter::Hydrant, true, false, true, Picture::Hydrant, -1},
    {Letter::ClosedHydrant, false, true, false, -1, Picture::ClosedHydrant},
    {Letter::Vacated, false, false, true, -1, -1},
}};

// The traits of a letter, or nothing for a cell no table row describes.
constexpr std::optional<LetterTraits> TraitsOf(Cell letter) {
  for (const LetterTraits& t : kLetters)
    if (t.letter == letter) return t;
  return std::nullopt;
}

constexpr bool IsLevelLetter(Cell c) {
  const auto t = TraitsOf(c);
  return t && t->inLevelFiles;
}
constexpr bool IsJetBlocker(Cell c) {
  const auto t = TraitsOf(c);
  return t && t->blocksJet;
}
constexpr bool CanChange(Cell c) {
  const auto t = TraitsOf(c);
  return t && t->canChange;
}
constexpr int LevelStartPicture(Cell c) {
  const auto t = TraitsOf(c);
  return t ? t->startPicture : -1;
}
constexpr int RedrawPicture(Cell c) {
  const auto t = TraitsOf(c);
  return t ? t->redrawPicture : -1;
}

}  // namespace tulie
