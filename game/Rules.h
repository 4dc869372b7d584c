// The life of a level: the level start's logic, one move request, and the board drawing that judges
// it.
#pragma once

#include <string>

#include "game/Letters.h"
#include "game/LevelFile.h"
#include "game/Module1.h"
#include "game/Outside.h"

namespace tulie {

struct LevelStartResult {
  bool loaded = false;  // false: the level is not available (see problem and message)
  LevelProblem problem = LevelProblem::None;
  std::string message;  // reason for people, empty when loaded
};

// The level start from "LevelOver := False" on, in its documented order: music flags,
// hide the result screens, draw the track number from m.Rng, MusicFile and PlayMusic, read
// the file of m.CurrentLevel, then every picture cell (pointer reset, picture from the letter
// table) and the heroine from the last "G". Centring the window is the caller's. A level that
// is not available leaves Board and pictures alone and sets LevelOver, so no move acts on a
// board no level filled.
LevelStartResult StartLevel(Module1& m, Outside& out);

// The same level start on an explicit level file instead of the one of m.CurrentLevel
// (the replay tool, the solver and tests start files that are not beside the program).
LevelStartResult StartLevel(Module1& m, Outside& out, const std::string& levelPath);

// One move request in direction m.MoveDir.
void MovePlayer(Module1& m, Outside& out);

// Redraw, find the heroine, judge jets and flowers, end the level if won or lost.
void DrawBoard(Module1& m, Outside& out);

// The track number n = floor(r * 5 + 2) for r in [0, 1).
int LevelTrackNumber(double r);

}  // namespace tulie
