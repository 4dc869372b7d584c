// The solver against a plain reference search, the first move's judgement, and the level-file
// shipping rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <sstream>

#include "game/Rules.h"
#include "tests/game/Boards.h"
#include "tools/levels/CheckCommand.h"
#include "tools/levels/LevelFormat.h"
#include "tools/levels/SolveCommand.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {
namespace {

using test::MakeBoard;

// The slowest honest search there is: whole boards as text keys, every step by MovePlayer.
// Returns the optimal length, or -1 when nothing wins.
int ReferenceLength(const Module1& start) {
  std::map<std::vector<std::string>, int> depth;
  std::deque<Module1> queue{start};
  bool first = true;
  while (!queue.empty()) {
    const Module1 from = queue.front();
    queue.pop_front();
    const int d = first ? 0 : depth.at(test::BoardText(from));
    first = false;
    for (const DirectionName& step : kDirections) {
      Module1 m = from;
      m.MoveDir = step.direction;
      Outside quiet;
      MovePlayer(m, quiet);
      if (m.LevelLost) continue;
      if (m.LevelWon) return d + 1;
      if (depth.emplace(test::BoardText(m), d + 1).second) queue.push_back(m);
    }
  }
  return -1;
}

// Replays the moves and says whether the last one, and only the last one, wins.
bool Wins(Module1 m, const std::string& moves) {
  Outside quiet;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (m.LevelOver) return false;
    const auto direction = DirectionOfLetter(moves[i]);
    if (!direction) return false;
    m.MoveDir = *direction;
    MovePlayer(m, quiet);
  }
  return m.LevelWon;
}

struct Case {
  const char* name;
  std::vector<std::string> rows;
};

// Boards with every kind of piece, so packed cells straddle machine words, with jets that
// shape the search, and with pushes whose order matters.
const Case kCases[] = {
    // Seven letters make three-bit cells, and 23 cells of them cross a 64-bit word.
    {"cells across a word boundary",
     {"XXXXXXXXXXX", "XG W  L XXX", "X B  F  FXX", "X  F   FBXX", "XXXXXXXXXXX"}},
    {"every letter", {"XXXXXXXXXXX", "XG W    XLX", "X  MP  F BX", "XXXXXXXXXXX"}},
    {"box shield", {"XXXXXXXXXXX", "XXF XXXF XX", "XG B      L", "XX XX F XXX", "XXXXXXXXXXX"}},
    {"wrench round a corner",
     {"XXXXXXXXXXX", "XXXX F XXXX", "XXXX   XXXX", "XXXX   XXXX", "XXXX L XXXX", "XXXX   XXXX",
      "XG W   XXXX", "XXXX   XXXX"}},
    {"mower through weeds",
     {"XXXXXXXXXXX", "XF XXXX   X", "X  PM   G X", "XXXXXXX   X", "XXXXXXXXXXX"}},
    {"field of two hydrants",
     {"XXXXXXXXXXX", "XG  X     X", "X X L     X", "X  F      X", "X  X   L  X", "XF        X",
      "XXXXXXXXXXX"}},
};

TEST(Solver, FindsTheReferenceLengthAndAWinningPath) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Module1 start = MakeBoard(c.rows);
    const SolveResult result = SolveLevel(start);
    ASSERT_EQ(result.outcome, SolveOutcome::Solved);
    EXPECT_EQ(static_cast<int>(result.moves.size()), ReferenceLength(start));
    EXPECT_TRUE(Wins(start, result.moves)) << result.moves;
    // The same board always gives the same answer.
    const SolveResult again = SolveLevel(start);
    EXPECT_EQ(again.moves, result.moves);
    EXPECT_EQ(again.states, result.states);
  }
}

TEST(Solver, ReportsUnsolvableAfterExploringEverything) {
  // The box can never leave the corridor's end, and the flower lies behind it.
  const Module1 start = MakeBoard({"XXXXXXXXXXX", "XG  BFXXXXX", "XXXXXXXXXXX"});
  const SolveResult result = SolveLevel(start);
  EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable);
  EXPECT_EQ(result.states, 3u);  // the heroine on each of the three grass cells
}

TEST(Solver, JudgesTheFirstMoveLikeTheGame) {
  // She starts in an open jet: any refused first move drenches her, stepping out saves her.
  const Module1 inJet = MakeBoard({"XXXXXXXXXXX", "XG   L    X", "X XXXXXXXXX", "XF XXXXXXXX"});
  const SolveResult out = SolveLevel(inJet);
  ASSERT_EQ(out.outcome, SolveOutcome::Solved);
  EXPECT_EQ(out.moves, "DD");

  // Nowhere to step out to: every request leaves her in the jet.
  const Module1 trapped = MakeBoard({"XXXXXXXXXXX", "XG   L    X", "XXXXXXXXXXX", "XF XXXXXXXX"});
  EXPECT_EQ(SolveLevel(trapped).outcome, SolveOutcome::Unsolvable);

  // No flower at all: the first request that keeps her dry wins, even a refused one.
  const Module1 bare = MakeBoard({"XXXXXXXXXXX", "XGXXXXXXXXX", "XXXXXXXXXXX"});
  const SolveResult bareResult = SolveLevel(bare);
  ASSERT_EQ(bareResult.outcome, SolveOutcome::Solved);
  EXPECT_EQ(bareResult.moves, "U");
}

TEST(Solver, AVacatedMarkInTheFileBlocksOnlyTheFirstMove) {
  // "!" blocks like a stone until the first drawing turns it into grass.
  const Module1 start = MakeBoard({"XXXXXXXXXXX", "XG!FXXXXXXX", "XXXXXXXXXXX"});
  const SolveResult result = SolveLevel(start);
  ASSERT_EQ(result.outcome, SolveOutcome::Solved);
  EXPECT_EQ(result.moves, "URR");
}

TEST(Solver, StopsAtTheStateLimit) {
  const Module1 start = MakeBoard(kCases[0].rows);
  SolveLimits limits;
  limits.maxStates = 10;
  const SolveResult result = SolveLevel(start, limits);
  EXPECT_EQ(result.outcome, SolveOutcome::TooLarge);
}

TEST(Solver, StopsWhenCancelledAndReportsProgress) {
  // An open garden of many boxes: far more boards than a few thousand.
  const Module1 start = MakeBoard({"XXXXXXXXXXX", "XG B  B  FX", "X  B  B   X", "X B  M  B X",
                                   "X  B P  B X", "X B  W  B X", "XF B  B  LX", "XXXXXXXXXXX"});
  std::atomic<bool> cancel{false};
  std::vector<std::uint64_t> reached;
  SolveLimits limits;
  limits.cancel = &cancel;
  limits.progress = [&](std::uint64_t states) {
    reached.push_back(states);
    if (states > 20'000) cancel = true;
  };
  const SolveResult result = SolveLevel(start, limits);
  EXPECT_EQ(result.outcome, SolveOutcome::Cancelled);
  EXPECT_GT(result.states, 20'000u);
  EXPECT_LT(result.states, 200'000u);  // stopped within a few thousand expansions
  ASSERT_GE(reached.size(), 2u);
  EXPECT_TRUE(std::is_sorted(reached.begin(), reached.end()));
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

const std::vector<std::string> kGood = {"XXXXXXXXXXX", "XG   F    X", "X         X", "X         X",
                                        "X    X    X", "X         X", "X         X", "XXXXXXXXXXX"};

// The heroine walled into her corner: well formed, never won.
const std::vector<std::string> kWalledIn = {"XXXXXXXXXXX", "XGX  F    X", "XXX       X",
                                            "X         X", "X    B    X", "X         X",
                                            "X         X", "XXXXXXXXXXX"};

TEST(LevelFormat, AcceptsTheShippingFormat) {
  EXPECT_TRUE(LevelFormatProblems(Crlf(kGood)).empty());
  std::string noFinalEnd = Crlf(kGood);
  noFinalEnd.resize(noFinalEnd.size() - 2);
  EXPECT_TRUE(LevelFormatProblems(noFinalEnd).empty());
}

TEST(LevelFormat, NamesEveryProblem) {
  struct Bad {
    std::string bytes;
    std::vector<std::string> problems;
  };
  std::vector<std::string> sevenLines(kGood.begin(), kGood.end() - 1);
  std::vector<std::string> shortLine = kGood;
  shortLine[2] = "X        X";
  std::vector<std::string> strange = kGood;
  strange[3] = "X  Z   f  X";
  std::vector<std::string> twoHeroines = kGood;
  twoHeroines[2] = "X   G     X";
  std::vector<std::string> noFlower = kGood;
  noFlower[1] = "XG        X";
  std::string lf;
  for (const std::string& line : kGood) lf += line + "\n";
  const Bad cases[] = {
      {lf, {"line ends are not all CR LF"}},
      {Crlf(sevenLines), {"has 7 lines, not 8"}},
      {Crlf(shortLine), {"line 3 has 10 characters, not 11"}},
      {Crlf(strange),
       {"\"Z\" at column 4, line 4 is not a level letter",
        "\"f\" at column 8, line 4 is not a level letter"}},
      {Crlf(twoHeroines), {"has 2 \"G\", not exactly one"}},
      {Crlf(noFlower), {"has no \"F\""}},
      {"", {"has 0 lines, not 8", "has 0 \"G\", not exactly one", "has no \"F\""}},
  };
  for (const Bad& c : cases) EXPECT_EQ(LevelFormatProblems(c.bytes), c.problems) << c.bytes;
}

TEST(CheckCommand, OneLinePerFileAndStatusFromTheWorst) {
  test::TempFolder folder;
  const std::string good = folder.Write("lvl1.dat", Crlf(kGood));
  const std::string stuck = folder.Write("lvl2.dat", Crlf(kWalledIn));

  std::ostringstream out, err;
  EXPECT_EQ(Check({good}, out, err), 0);
  EXPECT_EQ(out.str(), good + " ok 4\n");

  out.str("");
  EXPECT_EQ(Check({good, stuck}, out, err), 1);
  EXPECT_EQ(out.str(), good + " ok 4\n" + stuck + ": unsolvable\n");

  // Neither a missing file nor a folder stops the run; each gets its line.
  const std::string missing = (folder.path() / "lvl3.dat").string();
  const std::string dir = folder.path().string();
  out.str("");
  EXPECT_EQ(Check({missing, dir, good}, out, err), 1);
  EXPECT_EQ(out.str(), missing + ": is missing or not an ordinary file\n" + dir +
                           ": is missing or not an ordinary file\n" + good + " ok 4\n");
}

// Whatever a file holds, the check reads a bounded part of it and says what it is in one line of
// bounded length.
TEST(CheckCommand, NoiseAndHugeFilesGetOneShortLine) {
  test::TempFolder folder;
  std::string noise(4096, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>('a' + i % 26);
  const std::string noisy = folder.Write("noise.dat", noise);
  const std::string huge = folder.Write("huge.dat", std::string(4097, 'X'));

  std::ostringstream out, err;
  EXPECT_EQ(Check({noisy}, out, err), 1);
  const std::string line = out.str();
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 20)
      << "twenty problems and the rest counted";
  EXPECT_NE(line.find("; and 4081 more\n"), std::string::npos) << line;
  EXPECT_LT(line.size(), 2000u);

  out.str("");
  EXPECT_EQ(Check({huge, noisy}, out, err), 1);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
            huge + ": is larger than any level file (4096 bytes at most); not checked\n");
}

// Exit statuses of solve, as scripts read them: a verdict, a search that gave up, a call that
// makes no sense.
TEST(SolveCommand, ExitStatusSaysWhatHappened) {
  test::TempFolder folder;
  const std::string good = folder.Write("lvl1.dat", Crlf(kGood));
  const std::string stuck = folder.Write("lvl2.dat", Crlf(kWalledIn));
  // The cases differ from the default search only in how many boards it may reach.
  const std::uint64_t usual = SolveLimits{}.maxStates;
  struct Case {
    const char* name;
    std::uint64_t maxStates;
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {"solved", usual, {good}, 0},
      {"unsolvable", usual, {stuck}, 1},
      {"no level file", usual, {(folder.path() / "lvl9.dat").string()}, 2},
      {"two files", usual, {good, good}, 2},
      {"the search gives up", 3, {good}, 3},
  };
  for (const Case& c : cases) {
    SolveLimits limits;
    limits.maxStates = c.maxStates;
    std::ostringstream out, err;
    EXPECT_EQ(SolveWithin(limits, c.args, out, err), c.status) << c.name;
  }
}

}  // namespace
}  // namespace tulie::levels
