// `tulie-levels solve LEVEL-FILE`: the shortest win in move requests, or "unsolvable".
#include <iostream>

#include "Commands.h"
#include "Solver.h"
#include "game/Rules.h"

namespace tulie {

// Solves a level from the command line: StartForSearch loads the file through a silent Outside and
// hands back the loader's message on failure, then SolveCommand runs SolveLevel and prints the
// shortest win's length and moves, or "unsolvable", with the states searched. It exits 0 when
// solved, 1 when unsolvable, and 2 for bad usage, a failed load or a search that gave up.
bool StartForSearch(const std::string& path, Module1& m, std::string& problem) {
  Outside quiet;
  const LevelStartResult start = StartLevel(m, quiet, path);
  if (!start.loaded) problem = start.message;
  return start.loaded;
}

int SolveCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: tulie-levels solve LEVEL-FILE\n";
    return 2;
  }
  Module1 m;
  std::string problem;
  if (!StartForSearch(args[0], m, problem)) {
    std::cerr << "tulie-levels: " << problem << "\n";
    return 2;
  }
  const SolveResult result = SolveLevel(m);
  switch (result.outcome) {
    case SolveOutcome::Solved:
      std::cout << "solution " << result.moves.size() << " " << result.moves << "\n";
      std::cout << "states " << result.states << "\n";
      return 0;
    case SolveOutcome::Unsolvable:
      std::cout << "unsolvable\n";
      std::cout << "states " << result.states << "\n";
      return 1;
    case SolveOutcome::TooLarge:
      std::cerr << "tulie-levels: gave up after " << result.states << " states\n";
      return 2;
  }
  // Reached only for an outcome value none of the cases names.
  return 2;
}

}  // namespace tulie
