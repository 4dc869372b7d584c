// tulie-levels solve: the shortest win of a level file in move requests, or "unsolvable".
#include "tools/levels/SolveCommand.h"

#include "game/Rules.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

// StartLevel is given a local Outside that lives only for this call, so a failed load is reported
// through the returned message, which this function hands back instead of printing.
bool StartForSearch(const std::string& path, Module1& m, std::string& problem) {
  Outside quiet;
  const LevelStartResult start = StartLevel(m, quiet, path);
  // `problem` is written only on failure; on success it keeps whatever the caller put there.
  if (!start.loaded) problem = start.message;
  return start.loaded;
}

bool StartOneLevelFile(const char* command, const std::vector<std::string>& args, Module1& m,
                       std::ostream& err) {
  // Exactly one argument is accepted: none, or two and more, is a usage error.
  if (args.size() != 1) {
    err << "tulie-levels " << command << ": expected LEVEL-FILE\n";
    return false;
  }
  std::string problem;
  if (!StartForSearch(args[0], m, problem)) {
    err << "tulie-levels " << command << ": " << problem << '\n';
    return false;
  }
  return true;
}

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return SolveWithin(SolveLimits{}, args, out, err);
}

int SolveWithin(const SolveLimits& limits, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
  Module1 m;
  // A wrong argument count and a level file the game cannot load both end here with UsageError;
  // the message has already gone to `err`.
  if (!StartOneLevelFile("solve", args, m, err)) return UsageError;
  const SolveResult result = SolveLevel(m, limits);
  switch (result.outcome) {
    case SolveOutcome::Solved:
      // The count comes before the letters, so a three-move win prints as "solution 3 UUR".
      out << "solution " << result.moves.size() << ' ' << result.moves << '\n';
      out << "states " << result.states << '\n';
      return 0;
    case SolveOutcome::Unsolvable:
      out << "unsolvable\n";
      out << "states " << result.states << '\n';
      // Exit status 1 keeps "proved unsolvable" apart from a usage error and from GaveUp.
      return 1;
    case SolveOutcome::TooLarge:
    case SolveOutcome::Cancelled:  // nothing here raises the flag
      break;
  }
  // Both TooLarge and Cancelled reach this line and report how many states were reached when the
  // search stopped.
  err << "tulie-levels solve: gave up after " << result.states << " states\n";
  return GaveUp;
}

}  // namespace tulie::levels
