// tulie-levels solve: the shortest win of a level file in move requests, or "unsolvable".
#include "tools/levels/SolveCommand.h"

#include "game/Rules.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

bool StartForSearch(const std::string& path, Module1& m, std::string& problem) {
  Outside quiet;
  const LevelStartResult start = StartLevel(m, quiet, path);
  if (!start.loaded) problem = start.message;
  return start.loaded;
}

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "tulie-levels solve: expected LEVEL-FILE\n";
    return UsageError;
  }
  Module1 m;
  std::string problem;
  if (!StartForSearch(args[0], m, problem)) {
    err << "tulie-levels solve: " << problem << '\n';
    return UsageError;
  }
  const SolveResult result = SolveLevel(m);
  switch (result.outcome) {
    case SolveOutcome::Solved:
      out << "solution " << result.moves.size() << ' ' << result.moves << '\n';
      out << "states " << result.states << '\n';
      return 0;
    case SolveOutcome::Unsolvable:
      out << "unsolvable\n";
      out << "states " << result.states << '\n';
      return 1;
    case SolveOutcome::TooLarge:
      break;
  }
  err << "tulie-levels solve: gave up after " << result.states << " states\n";
  return UsageError;
}

}  // namespace tulie::levels
