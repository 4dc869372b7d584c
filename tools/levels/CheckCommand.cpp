// tulie-levels check: the shipping rules and solvability of level files, one line per file.
#include "tools/levels/CheckCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "files/OrdinaryFile.h"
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

namespace {

// The level number of a name "lvlN.dat", or empty text for any other name.
std::string LevelNumberOf(const std::string& name) {
  if (!name.starts_with("lvl") || !name.ends_with(".dat")) return {};
  const std::string digits = name.substr(3, name.size() - 7);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return {};
  return digits;
}

// Whether `word` stands in `line` as a whole word (not inside a longer one).
bool HasWord(const std::string& line, const std::string& word) {
  const auto isWordChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  };
  for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isWordChar(line[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == line.size() || !isWordChar(line[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

bool IsDeclaredDecoy(const std::string& readme, const std::string& levelPath, Piece piece) {
  const std::string number = LevelNumberOf(std::filesystem::path(levelPath).filename().string());
  if (number.empty()) return false;
  // The level's table row: "| N | ... decoy KIND ... |".
  const std::string rowStart = "| " + number + " |";
  const std::string mark = std::string("decoy ") + PieceName(piece);
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(rowStart) && HasWord(line, mark)) return true;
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

// Lawn no line of play reaches reads as a place to go: draw it as stone or give it a use.
void CheckDeadLawn(const Module1& m, std::vector<std::string>& problems) {
  AnalysisOutcome outcome = AnalysisOutcome::Done;
  const std::vector<std::pair<int, int>> dead = FindDeadLawn(m, {}, outcome);
  if (outcome != AnalysisOutcome::Done) {
    problems.push_back("too large to look for dead lawn");
  } else if (!dead.empty()) {
    std::string cells;
    for (const auto& [col, row] : dead)
      cells += " " + std::to_string(col) + "," + std::to_string(row);
    problems.push_back("dead lawn (grass no play reaches; draw it as stone or give it a use) at" +
                       cells);
  }
}

// Anything larger than the game ever reads is not a level, and is not read into memory.
constexpr std::size_t kLargestLevelFile = LargestLevelFile;
// Noise has a problem at nearly every byte; the first few say what the file is.
constexpr std::size_t kProblemsListed = 20;

// The file's problems; sets `length` to the optimal solution's when it is solvable.
std::vector<std::string> CheckOne(const std::string& path, std::size_t& length) {
  std::vector<std::uint8_t> read;
  switch (files::ReadRegularFileInto(path, kLargestLevelFile, read)) {
    case files::FileRead::Ok:
      break;
    case files::FileRead::NotRegular:  // a folder or a device could block or never end
      return {"is missing or not an ordinary file"};
    case files::FileRead::Unreadable:
      return {"cannot be read"};
    case files::FileRead::TooLarge:
      return {"is larger than any level file (" + std::to_string(kLargestLevelFile) +
              " bytes at most); not checked"};
  }
  const std::string bytes(read.begin(), read.end());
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
  if (result.outcome == SolveOutcome::Solved) {
    CheckNeeds(path, m, problems);
    CheckDeadLawn(m, problems);
  }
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
