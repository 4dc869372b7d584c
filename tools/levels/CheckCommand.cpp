// tulie-levels check: the shipping rules and solvability of level files, one line per file.
#include "tools/levels/CheckCommand.h"

#include <fstream>
#include <iterator>

#include "game/LevelFile.h"
#include "tools/levels/LevelFormat.h"
#include "tools/levels/SolveCommand.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

namespace {

// The file's problems; sets `length` to the optimal solution's when it is solvable.
std::vector<std::string> CheckOne(const std::string& path, std::size_t& length) {
  // A folder or a device would make the stream below throw or never end.
  if (!IsOrdinaryFile(path)) return {"is missing or not an ordinary file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {"cannot be read"};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> problems = LevelFormatProblems(bytes);

  // Solve whatever the game itself would load, so a level with a format slip is still judged
  // as a puzzle.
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

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "tulie-levels check: expected LEVEL-FILE...\n";
    return UsageError;
  }
  bool allOk = true;
  for (const std::string& path : args) {
    std::size_t length = 0;
    const std::vector<std::string> problems = CheckOne(path, length);
    out << path;
    if (problems.empty()) {
      out << " ok " << length << '\n';
      continue;
    }
    allOk = false;
    for (std::size_t i = 0; i < problems.size(); ++i) out << (i == 0 ? ": " : "; ") << problems[i];
    out << '\n';
  }
  return allOk ? 0 : 1;
}

}  // namespace tulie::levels
