// The level analysis on small gardens whose positions can be counted by hand, the necessity of
// each piece kind, the search's limits, and the check command's decoy rule.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "tests/game/Boards.h"
#include "tools/levels/CheckCommand.h"
#include "tools/levels/LevelAnalysis.h"

namespace tulie::levels {
namespace {

using test::MakeBoard;

// Pushing the box right walls the flower off; pushing it up into the niche opens the way.
const std::vector<std::string> kNiche = {"XXXXXXXXXXX", "XXX XXXXXXX", "XG B FXXXXX", "X   XXXXXXX",
                                         "XXXXXXXXXXX"};
// The wrench must close the hydrant: the flower lies past the cell next to it.
const std::vector<std::string> kClose = {"XXXXXXXXXXX", "XG W LXXXXX", "XXXX FXXXXX",
                                         "XXXXXXXXXXX"};
// The flower is in plain reach; the box only stands about.
const std::vector<std::string> kIdleBox = {"XXXXXXXXXXX", "X      F  X", "XG  B     X",
                                           "X         X", "XXXXXXXXXXX"};
// The mower cuts the weed that walls the flower in.
const std::vector<std::string> kMow = {"XXXXXXXXXXX", "XF XXXX   X", "X  PM   G X", "XXXXXXX   X",
                                       "XXXXXXXXXXX"};
// A wrench carried ahead as a shield along a jet; closing the hydrant is never needed.
const std::vector<std::string> kShield = {"XXXXXXXXXXX", "XXF XXXF XX", "XG W      L",
                                          "XX XX F XXX", "XXXXXXXXXXX"};

// The box on the right goes left twice, the upper box up once, then the first box on again:
// two pieces, two switches.
const std::vector<std::string> kRelay = {"XXXXXXXXXXX", "XF X   XXXX", "X XFB XXXXX", "X    BGXXXX",
                                         "X      XXXX"};
// Grass behind three boxes in a row and a walled-in cell are dead lawn; the cell only a pushed box
// reaches is not, nor the walled cell the hydrant sprays from the start.
const std::vector<std::string> kLawn = {"XXXXXXXXXXX", "XG BBB XXXX", "X XXXXXXLXX", "X B XXX  XX",
                                        "XFXXXXXXXXX"};

struct Expected {
  const char* name;
  std::vector<std::string> rows;
  std::uint64_t positions;
  std::uint64_t lost;
  int decisions;
  int lastDecision;
  bool firstCanLose;
  std::size_t length;
  int walks;
  int piecesMoved;
  int switches;
};

TEST(LevelAnalysis, CountsPositionsLossesAndDecisions) {
  const Expected cases[] = {
      // Start, box pushed right (lost), box in the niche; the push up at move 4 is the choice.
      {"niche", kNiche, 3, 1, 1, 4, true, 6, 4, 1, 0},
      // Start, wrench beside the hydrant, hydrant closed: no push loses.
      // The same wrench pushed twice, the second time into the hydrant: one piece, no switch.
      {"close", kClose, 3, 0, 0, 0, false, 5, 2, 1, 0},
      {"relay", kRelay, 505, 74, 0, 0, false, 9, 3, 2, 2},
      // Walking only: the one pick wins at once.
      {"walk", {"XXXXXXXXXXX", "XG  F XXXXX", "XXXXXXXXXXX"}, 1, 0, 0, 0, false, 3, 2, 0, 0},
      // She starts in a jet: the cell above is a dead end once she has left the start, the
      // flower lies below, and both count as one position that can still be won.
      {"start in a jet",
       {"XXXXXXXXXXX", "XXXXX XXXXX", "XXXL G XXXX", "XXXXX XXXXX", "XXXXXFXXXXX"},
       1,
       0,
       0,
       0,
       false,
       2,
       1,
       0,
       0},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelFigures f = AnalyzeLevel(MakeBoard(c.rows));
    ASSERT_EQ(f.outcome, AnalysisOutcome::Done);
    EXPECT_EQ(f.positions, c.positions);
    EXPECT_EQ(f.lostPositions, c.lost);
    EXPECT_DOUBLE_EQ(f.lostShare, static_cast<double>(c.lost) / static_cast<double>(c.positions));
    EXPECT_EQ(f.losingDecisions, c.decisions);
    EXPECT_EQ(f.lastDecisionMove, c.lastDecision);
    EXPECT_EQ(f.firstMoveCanLose, c.firstCanLose);
    EXPECT_EQ(f.shortestWin.size(), c.length);
    EXPECT_DOUBLE_EQ(f.walkingShare, static_cast<double>(c.walks) / static_cast<double>(c.length));
    EXPECT_EQ(f.piecesMoved, c.piecesMoved);
    EXPECT_EQ(f.switches, c.switches);
  }
}

// A losing push shows at once when nothing is left to take after it, and plays on while picks
// are still open. Shoving the box right walls the far flower off: in kNiche nothing else is left,
// here two more flowers are, and after picking one of them the same shove leaves one.
const std::vector<std::string> kPlaysOn = {"XXXXXXXXXXX", "XXX XXXXXXX", "XG B FXXXXX",
                                           "X F XXXXXXX", "XFXXXXXXXXX"};

TEST(LevelAnalysis, TellsTrapsThatPlayOnFromTrapsThatShow) {
  struct TrapCase {
    const char* name;
    std::vector<std::string> rows;
    int wrongStarts;
    int liveTraps;
    int doomDepth;
  };
  const TrapCase cases[] = {
      {"shows at once", kNiche, 0, 0, 0},
      {"plays on", kPlaysOn, 1, 2, 2},
      // No push loses at all.
      {"no loss", kClose, 0, 0, 0},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelFigures f = AnalyzeLevel(MakeBoard(c.rows));
    ASSERT_EQ(f.outcome, AnalysisOutcome::Done);
    EXPECT_EQ(f.wrongStarts, c.wrongStarts);
    EXPECT_EQ(f.liveTraps, c.liveTraps);
    EXPECT_EQ(f.doomDepth, c.doomDepth);
  }
}

TEST(LevelAnalysis, FindsLawnNoPlayReaches) {
  using Cells = std::vector<std::pair<int, int>>;
  const Cells lawn = {{7, 2}, {8, 4}};
  EXPECT_EQ(AnalyzeLevel(MakeBoard(kLawn)).deadLawn, lawn);
  AnalysisOutcome outcome = AnalysisOutcome::Cancelled;
  EXPECT_EQ(FindDeadLawn(MakeBoard(kLawn), {}, outcome), lawn);
  EXPECT_EQ(outcome, AnalysisOutcome::Done);
  // Every grass cell of these is walked on or has a piece pushed onto it.
  EXPECT_EQ(AnalyzeLevel(MakeBoard(kNiche)).deadLawn, Cells{});
  EXPECT_EQ(AnalyzeLevel(MakeBoard(kRelay)).deadLawn, Cells{});
}

TEST(LevelAnalysis, TellsWhichKindsTheLevelNeeds) {
  struct NeedCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<Piece, bool>> solvesWithout;  // every kind the board holds, in order
  };
  const NeedCase cases[] = {
      {"niche", kNiche, {{Piece::Box, false}}},
      {"idle box", kIdleBox, {{Piece::Box, true}}},
      {"close", kClose, {{Piece::Wrench, false}, {Piece::Closing, false}}},
      {"shield", kShield, {{Piece::Wrench, false}, {Piece::Closing, true}}},
      {"mow", kMow, {{Piece::Mower, false}, {Piece::Mowing, false}}},
  };
  for (const NeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelFigures f = AnalyzeLevel(MakeBoard(c.rows));
    ASSERT_EQ(f.outcome, AnalysisOutcome::Done);
    ASSERT_EQ(f.needs.size(), c.solvesWithout.size());
    for (std::size_t i = 0; i < f.needs.size(); ++i) {
      EXPECT_EQ(f.needs[i].piece, c.solvesWithout[i].first) << i;
      EXPECT_EQ(f.needs[i].solvesWithout, c.solvesWithout[i].second) << PieceName(f.needs[i].piece);
    }
  }
}

// A "!" left on a board makes the searches move by MovePlayer itself (its redraw would clear the
// cell); walled off, it changes nothing, so both ways of moving must give the same figures.
TEST(LevelAnalysis, MovingByTheGameGivesWhatTheQuickMoveGives) {
  for (const auto& rows : {kNiche, kClose, kIdleBox, kMow, kShield}) {
    SCOPED_TRACE(rows[1] + "/" + rows[2]);
    std::vector<std::string> walledOff = rows;
    walledOff.push_back("XXXXX!XXXXX");
    const LevelFigures quick = AnalyzeLevel(MakeBoard(rows));
    const LevelFigures game = AnalyzeLevel(MakeBoard(walledOff));
    ASSERT_EQ(game.outcome, quick.outcome);
    EXPECT_EQ(game.shortestWin, quick.shortestWin);
    EXPECT_EQ(game.positions, quick.positions);
    EXPECT_EQ(game.lostPositions, quick.lostPositions);
    EXPECT_EQ(game.losingDecisions, quick.losingDecisions);
    EXPECT_EQ(game.lastDecisionMove, quick.lastDecisionMove);
    EXPECT_EQ(game.firstMoveCanLose, quick.firstMoveCanLose);
    ASSERT_EQ(game.needs.size(), quick.needs.size());
    for (std::size_t i = 0; i < game.needs.size(); ++i)
      EXPECT_EQ(game.needs[i].solvesWithout, quick.needs[i].solvesWithout) << i;
  }
}

TEST(LevelAnalysis, UnsolvableStillCountsPositions) {
  // The box can only go right, and then the flower is walled off for good.
  const LevelFigures f = AnalyzeLevel(MakeBoard({"XXXXXXXXXXX", "XG B FXXXXX", "XXXXXXXXXXX"}));
  EXPECT_EQ(f.outcome, AnalysisOutcome::Unsolvable);
  EXPECT_EQ(f.positions, 2u);
  EXPECT_EQ(f.lostPositions, 2u);
  EXPECT_TRUE(f.needs.empty());
}

TEST(LevelAnalysis, StopsAtTheLimitOrWhenCancelledAndReportsProgress) {
  const Module1 start = MakeBoard(kShield);
  AnalysisControl small;
  small.maxPositions = 2;
  EXPECT_EQ(AnalyzeLevel(start, small).outcome, AnalysisOutcome::TooLarge);

  std::atomic<bool> cancel{false};
  std::vector<std::string> stages;
  AnalysisControl control;
  control.cancel = &cancel;
  control.progress = [&](const std::string& stage, std::uint64_t) {
    stages.push_back(stage);
    if (stage == "positions") cancel = true;
  };
  EXPECT_EQ(AnalyzeLevel(start, control).outcome, AnalysisOutcome::Cancelled);
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages.front(), "shortest win");
  EXPECT_EQ(stages.back(), "positions");
}

// A level file of `rows`, filled out to eight lines with stone.
std::string LevelBytes(const std::vector<std::string>& rows) {
  std::string bytes;
  for (const std::string& row : rows) bytes += row + "\r\n";
  for (std::size_t i = rows.size(); i < 8; ++i) bytes += "XXXXXXXXXXX\r\n";
  return bytes;
}

TEST(CheckCommand, DecoyMarksAreReadFromTheLevelsOwnRow) {
  const std::string readme =
      "| Level | Idea |\n"
      "| 4 | Round the pillar |\n"
      "| 14 | A box to hide behind (decoy wrench: it tempts a closing that is not needed) |\n";
  struct Mark {
    const char* path;
    Piece piece;
    bool decoy;
  };
  const Mark marks[] = {
      {"levels/lvl14.dat", Piece::Wrench, true},    {"levels/lvl14.dat", Piece::Box, false},
      {"levels/lvl4.dat", Piece::Wrench, false},     // "| 4 |" is not "| 14 |"
      {"levels/lvl1.dat", Piece::Wrench, false},     // no row at all
      {"levels/other14.dat", Piece::Wrench, false},  // not a level file name
  };
  for (const Mark& m : marks)
    EXPECT_EQ(IsDeclaredDecoy(readme, m.path, m.piece), m.decoy)
        << m.path << ' ' << PieceName(m.piece);
}

TEST(CheckCommand, FailsAnUnneededKindUnlessTheReadmeMarksItADecoy) {
  test::TempFolder folder;
  const std::string bytes = LevelBytes(kIdleBox);
  const std::string level = folder.Write("lvl7.dat", bytes);

  std::ostringstream out, err;
  EXPECT_EQ(Check({level}, out, err), 1);
  EXPECT_NE(out.str().find("solves without moving a box"), std::string::npos) << out.str();

  folder.Write("README.md", "| 7 | Walk past it (decoy box: shows pushing is optional) |\n");
  out.str("");
  EXPECT_EQ(Check({level}, out, err), 0) << out.str();
}

TEST(CheckCommand, FailsDeadLawnAndNamesItsCells) {
  test::TempFolder folder;
  const std::string bytes = LevelBytes(kLawn);
  folder.Write("README.md", "| 3 | Stuck boxes (decoy box: they only wall the lawn in) |\n");
  const std::string level = folder.Write("lvl3.dat", bytes);

  std::ostringstream out, err;
  EXPECT_EQ(Check({level}, out, err), 1);
  EXPECT_NE(out.str().find("dead lawn"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("at 7,2 8,4"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tulie::levels
