// tulie-levels check: the shipping rules and solvability of level files, one line per file.
#include "tools/levels/Check.h"

#include <algorithm>

#include "game/LevelFile.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/Solve.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

namespace {

// A level is eight lines of eleven letters and CR LF, 104 bytes. A few kilobytes leave room for
// every slip a person makes by hand; anything larger is not a level, and is not read into memory.
constexpr std::size_t kLargestLevelFile = 4096;
// Noise has a problem at nearly every byte; the first few say what the file is.
constexpr std::size_t kProblemsListed = 20;

// The file's problems; sets `length` to the optimal solution's when it is solvable.
std::vector<std::string> CheckOne(const std::string& path, std::size_t& length) {
  std::string bytes;
  switch (ReadSmallFile(path, kLargestLevelFile, bytes)) {
    case SmallFileRead::Ok:
      break;
    case SmallFileRead::Missing:  // a folder or a device could block or never end
      return {"is missing or not an ordinary file"};
    case SmallFileRead::Unreadable:
      return {"cannot be read"};
    case SmallFileRead::TooLarge:
      return {"is larger than any level file (" + std::to_string(kLargestLevelFile) +
              " bytes at most); not checked"};
  }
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
    const std::size_t listed = std::min(problems.size(), kProblemsListed);
    for (std::size_t i = 0; i < listed; ++i) out << (i == 0 ? ": " : "; ") << problems[i];
    if (listed < problems.size()) out << "; and " << problems.size() - listed << " more";
    out << '\n';
  }
  return allOk ? 0 : 1;
}

}  // namespace tulie::levels
