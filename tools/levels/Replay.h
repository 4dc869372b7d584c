// tulie-levels replay: start a level file, run a string of move requests, print what happened.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/Command.h"

namespace tulie::levels {

// "up", "down", "left" or "right" for the move letters U, D, L, R; nothing for any other.
std::optional<std::string> MoveDirForLetter(char letter);

int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr Command ReplayCommand{
    "replay", "LEVEL-FILE MOVES",
    "start the level file, run MOVES (a string of U, D, L, R), print each request, the outcome, "
    "the heroine, the board and the pictures",
    Replay};

}  // namespace tulie::levels
