// tulie-levels analyze: a level file's puzzle figures, one "name value" line each.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/Command.h"
#include "tools/levels/LevelAnalysis.h"

namespace tulie::levels {

int Analyze(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The lines Analyze prints for figures that are Done or Unsolvable.
void PrintFigures(const LevelFigures& figures, std::ostream& out);

inline constexpr Command AnalyzeCommand{
    "analyze", "LEVEL-FILE",
    "print the optimal length and moves, the positions, the lost positions and their share, the "
    "losing decisions on the shortest win and the move of the last, the walking share, and "
    "whether the level solves without each kind of piece (and without closing or mowing)",
    Analyze};

}  // namespace tulie::levels
