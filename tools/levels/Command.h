// One sub-command of tulie-levels: its name, its usage line and the function that runs it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tulie::levels {

// Runs with the arguments after the command name; returns the exit status.
using CommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

struct Command {
  const char* name;
  const char* usage;  // the arguments, e.g. "LEVEL-FILE MOVES"
  const char* summary;
  CommandFunction run;
};

// Exit status for bad arguments or a level that is not available.
inline constexpr int UsageError = 2;
// Exit status when a search stops at its state limit without an answer: neither a verdict on
// the level nor a fault in how the tool was called.
inline constexpr int GaveUp = 3;

}  // namespace tulie::levels
