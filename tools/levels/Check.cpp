// `tulie-levels check LEVEL-FILE...`: one line per file, "NAME ok N" or the name and every problem found.
#include <fstream>
#include <iostream>
#include <iterator>

#include "Commands.h"
#include "LevelCheck.h"
#include "Solver.h"

namespace tulie {

namespace {

// The file's problems; sets `length` to the optimal solution's when there are none.
std::vector<std::string> CheckOne(const std::string& path, std::size_t& length) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {"cannot be read"};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> problems = LevelFormatProblems(bytes);

  // Solve whatever the game itself would load, so that a level with a format slip is still
  // judged as a puzzle.
  Module1 m;
  std::string unloadable;
  if (!StartForSearch(path, m, unloadable)) {
    problems.push_back("the game cannot load it: " + unloadable);
    return problems;
  }
  const SolveResult result = SolveLevel(m);
  if (result.outcome == SolveOutcome::Unsolvable) problems.push_back("unsolvable");
  if (result.outcome == SolveOutcome::TooLarge) problems.push_back("too large to prove solvable");
  length = result.moves.size();
  return problems;
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::cerr << "usage: tulie-levels check LEVEL-FILE...\n";
    return 2;
  }
  bool allOk = true;
  for (const std::string& path : args) {
    std::size_t length = 0;
    const std::vector<std::string> problems = CheckOne(path, length);
    std::cout << path;
    if (problems.empty()) {
      std::cout << " ok " << length << "\n";
      continue;
    }
    allOk = false;
    for (std::size_t i = 0; i < problems.size(); ++i) std::cout << (i == 0 ? ": " : "; ") << problems[i];
    std::cout << "\n";
  }
  return allOk ? 0 : 1;
}

}  // namespace tulie
