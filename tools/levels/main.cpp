// tulie-levels: command-line tools for level files, one sub-command per entry of the table below.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "tools/levels/AnalyzeCommand.h"
#include "tools/levels/CheckCommand.h"
#include "tools/levels/Command.h"
#include "tools/levels/ReplayCommand.h"
#include "tools/levels/SolveCommand.h"

namespace {

using tulie::levels::Command;

// Add a command here: its own file pair beside this one and one line in this table.
constexpr Command kCommands[] = {
    tulie::levels::ReplayCommand,
    tulie::levels::SolveCommand,
    tulie::levels::CheckCommand,
    tulie::levels::AnalyzeCommand,
};

void Usage(std::ostream& out) {
  out << "usage: tulie-levels COMMAND ARGS...\n";
  for (const Command& c : kCommands) {
    out << "  tulie-levels " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> all(argv, static_cast<std::size_t>(argc));
  if (all.size() < 2) {
    Usage(std::cerr);
    return tulie::levels::UsageError;
  }
  const std::string name = all[1];
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(std::cout);
    return 0;
  }
  const std::vector<std::string> args(all.begin() + 2, all.end());
  for (const Command& c : kCommands) {
    if (name == c.name) return c.run(args, std::cout, std::cerr);
  }
  std::cerr << "tulie-levels: unknown command \"" << name << "\"\n";
  Usage(std::cerr);
  return tulie::levels::UsageError;
}
