// tulie-levels solve: the shortest win of a level file in move requests, or "unsolvable".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/Module1.h"
#include "tools/levels/Command.h"

namespace tulie::levels {

// Starts the level file at `path` on `m` the way the play screen does; false with a reason
// for people when the game could not load it.
bool StartForSearch(const std::string& path, Module1& m, std::string& problem);

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr Command SolveCommand{
    "solve", "LEVEL-FILE",
    "find a shortest win by breadth-first search; print \"solution N MOVES\" and \"states S\", "
    "or \"unsolvable\" with exit status 1",
    Solve};

}  // namespace tulie::levels
