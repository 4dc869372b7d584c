// Where the hydrants' jets reach, found by the game's own board drawing rather than a copy of its
// rules.
#pragma once

#include <array>

#include "game/Board.h"
#include "game/LevelFile.h"

namespace tulie::editor {

// What the first move request would draw if the heroine stayed where she starts: jet pictures
// (108, 109) between her and every hydrant that reaches her, and the drenched heroine (112) in
// her cell; 0 elsewhere. All 0 when no jet reaches her or there is no heroine.
std::array<int, CellCount> StartJets(const LevelRows& rows);

// The cells (grass, flower or her own) where the heroine, standing there with the rest of the
// board as it is, would be drenched.
std::array<bool, CellCount> WetCells(const LevelRows& rows);

}  // namespace tulie::editor
