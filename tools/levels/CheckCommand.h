// tulie-levels check: the shipping rules and solvability of level files, one line per file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/Command.h"

namespace tulie::levels {

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr Command CheckCommand{
    "check", "LEVEL-FILE...",
    "print \"NAME ok N\" (N the optimal length) or the name and every problem: line ends, "
    "8 lines of 11, the nine letters, one \"G\", a \"F\", solvable; exit status 0 only if all are "
    "ok",
    Check};

}  // namespace tulie::levels
