// tulie-levels solve: the shortest win of a level file in move requests, or "unsolvable".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/Module1.h"
#include "tools/levels/Command.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

// Starts the level file at `path` on `m` the way the play screen does; false with a reason
// for people when the game could not load it.
bool StartForSearch(const std::string& path, Module1& m, std::string& problem);
// For a command that takes one level file: starts it on `m`, or says on `err` what is wrong with
// the arguments or the file, under the command's name, and returns false (exit with UsageError).
bool StartOneLevelFile(const char* command, const std::vector<std::string>& args, Module1& m,
                       std::ostream& err);

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with a search limit of the caller's (tests).
int SolveWithin(const SolveLimits& limits, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);

inline constexpr Command SolveCommand{
    "solve", "LEVEL-FILE",
    "find a shortest win by breadth-first search; print \"solution N MOVES\" and \"states S\", "
    "or \"unsolvable\" with exit status 1; exit status 3 if the search gives up at its state "
    "limit",
    Solve};

}  // namespace tulie::levels
