// The seven move rules as one table: the move engine applies them, and the level tools' searches
// read the same table so a search never moves a piece differently from the game.
#pragma once

#include <array>

#include "game/Board.h"
#include "game/Outside.h"

namespace tulie {

struct MoveRule {
  Cell target;     // T, the cell in front of the heroine
  Cell beyond;     // U, the cell behind T; NoLetter when the rule does not read it
  Cell newBeyond;  // written into U; NoLetter when the rule leaves U alone
  int sound;
};

// Tested in this order; each one writes "G" into T, so at most one fires per request.
inline constexpr std::array<MoveRule, 7> kMoveRules{{
    {Letter::Grass, NoLetter, NoLetter, Sound::Step},
    {Letter::Box, Letter::Grass, Letter::Box, Sound::Push},
    {Letter::Wrench, Letter::Grass, Letter::Wrench, Sound::Push},
    {Letter::Wrench, Letter::Hydrant, Letter::ClosedHydrant, Sound::CloseHydrant},
    {Letter::Mower, Letter::Grass, Letter::Mower, Sound::Push},
    {Letter::Mower, Letter::Weed, Letter::Mower, Sound::MowWeed},
    {Letter::Flower, NoLetter, NoLetter, Sound::PickFlower},
}};

// The first rule that fires for target T and beyond U, or nullptr when none does.
constexpr const MoveRule* FiringRule(Cell target, Cell beyond) {
  for (const MoveRule& rule : kMoveRules) {
    if (target != rule.target) continue;
    if (rule.beyond != NoLetter && beyond != rule.beyond) continue;
    return &rule;
  }
  return nullptr;
}

}  // namespace tulie
