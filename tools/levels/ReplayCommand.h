// tulie-levels replay: start a level file, run a string of move requests, print what happened.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/Command.h"

namespace tulie::levels {

int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr Command ReplayCommand{
    "replay", "LEVEL-FILE MOVES",
    "start the level file, run MOVES (a string of U, D, L, R), print each request, the outcome, "
    "the heroine, the board and the pictures",
    Replay};

}  // namespace tulie::levels
