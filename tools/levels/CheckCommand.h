// tulie-levels check: the shipping rules and solvability of level files, one line per file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/Command.h"
#include "tools/levels/LevelAnalysis.h"

namespace tulie::levels {

// Whether the README text marks `piece` as a deliberate decoy of the level file at levelPath
// (lvlN.dat): its table row "| N | ..." says "decoy box", "decoy wrench" or "decoy mower".
bool IsDeclaredDecoy(const std::string& readme, const std::string& levelPath, Piece piece);

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr Command CheckCommand{
    "check", "LEVEL-FILE...",
    "print \"NAME ok N\" (N the optimal length) or the name and every problem: line ends, "
    "8 lines of 11, the nine letters, one \"G\", a \"F\", solvable; exit status 0 only if all are "
    "ok; every box, wrench and mower kind must be needed to win unless declared a decoy",
    Check};

}  // namespace tulie::levels
