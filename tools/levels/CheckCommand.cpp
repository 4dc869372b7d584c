// tulie-levels check: the shipping rules and solvability of level files, one line per file.
#include "tools/levels/CheckCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "game/LevelFile.h"
#include "tools/levels/LevelAnalysis.h"
#include "tools/levels/LevelFormat.h"
#include "tools/levels/SolveCommand.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

namespace {

std::string ReadmeBeside(const std::string& levelPath) {
  const std::filesystem::path readme = std::filesystem::path(levelPath).parent_path() / "README.md";
  std::ifstream in(readme, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool IsDeclaredDecoy(const std::string& readme, const std::string& levelPath, Piece piece) {
  std::smatch number;
  const std::string name = std::filesystem::path(levelPath).filename().string();
  if (!std::regex_match(name, number, std::regex(R"(lvl(\d+)\.dat)"))) return false;
  // The level's table row: "| N | ... decoy KIND ... |".
  const std::string rowStart = "| " + number[1].str() + " |";
  const std::regex mark(std::string("\\bdecoy ") + PieceName(piece) + "\\b");
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(rowStart) && std::regex_search(line, mark)) return true;
  return false;
}

namespace {

// Every piece kind must be one the level cannot be won without, unless the level's row in the
// README beside it says "decoy KIND" (a piece put there on purpose to mislead).
void CheckNeeds(const std::string& path, const Module1& m, std::vector<std::string>& problems) {
  const std::string readme = ReadmeBeside(path);
  for (Piece piece : KindsIn(m.Board)) {
    if (piece == Piece::Closing || piece == Piece::Mowing) continue;  // actions, not pieces
    AnalysisOutcome outcome = AnalysisOutcome::Done;
    const bool solves = SolvesWithout(m, piece, {}, outcome);
    if (outcome != AnalysisOutcome::Done) {
      problems.push_back(std::string("too large to prove the ") + PieceName(piece) + " needed");
    } else if (solves && !IsDeclaredDecoy(readme, path, piece)) {
      problems.push_back(std::string("solves without moving a ") + PieceName(piece) +
                         " (mark it \"decoy " + PieceName(piece) + "\" in the README if meant)");
    }
  }
}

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
  if (result.outcome == SolveOutcome::Solved) CheckNeeds(path, m, problems);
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
