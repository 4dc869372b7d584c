// The board drawing: the redraw pass, the jets that reach the heroine, and the judgement of win and
// loss.
#include <gtest/gtest.h>

#include "game/Rules.h"
#include "tests/game/Boards.h"
#include "tests/support/CaseName.h"

namespace tulie {
namespace {

using test::MakeBoard;
using test::Padded;
using test::WaterText;

// Playing means DrawBoard sets none of LevelWon, LevelLost and LevelOver.
enum class Outcome { Playing, Won, Lost };

// One board for MakeBoard, the outcome DrawBoard must reach, and the expected water rows, padded
// with '.' to 8 by 11.
struct JudgeCase {
  const char* name;
  std::vector<std::string> board;
  Outcome outcome;
  std::vector<std::string> water;  // '-' 108, '|' 109, '*' 112; unlisted cells '.'
};

// Each board but the flowerless ones keeps a flower at (11, 8), far from every jet.
const JudgeCase kJudgeCases[] = {
    {"NeighbourInRow", {"GL", "", "", "", "", "", "", "          F"}, Outcome::Lost, {"*"}},
    {"NeighbourInColumn", {"G", "L", "", "", "", "", "", "          F"}, Outcome::Lost, {"*"}},
    {"ThreeAboveWithGrass",
     {"L", " ", " ", "G", "", "", "", "          F"},
     Outcome::Lost,
     {".", "|", "|", "*"}},
    {"BelowWithGrass", {"G", " ", "L", "", "", "", "", "          F"}, Outcome::Lost, {"*", "|"}},
    {"LeftWithGrass", {"L  G", "", "", "", "", "", "", "          F"}, Outcome::Lost, {".--*"}},
    {"RightWithGrass", {"G   L", "", "", "", "", "", "", "          F"}, Outcome::Lost, {"*---"}},
    {"BoxBlocks", {"G B L", "", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"StoneBlocks", {"G X L", "", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"WrenchBlocks", {"G W L", "", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"MowerBlocks", {"G M L", "", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"WeedBlocks", {"G P L", "", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"FlowerBlocks", {"G F L"}, Outcome::Playing, {}},
    {"ClosedHydrantBlocks", {"G Z L", "", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"BlockerInColumn", {"L", "X", "G", "", "", "", "", "          F"}, Outcome::Playing, {}},
    // What is no jet blocker: no letter, a lower-case letter, a second hydrant, the vacated cell.
    {"NoLetterLetsJetThrough",
     {"G~L", "", "", "", "", "", "", "          F"},
     Outcome::Lost,
     {"*-"}},
    {"LowerCaseLetsJetThrough",
     {"GxL", "", "", "", "", "", "", "          F"},
     Outcome::Lost,
     {"*-"}},
    {"TwoHydrantsOneSide",
     {"G L L", "", "", "", "", "", "", "          F"},
     Outcome::Lost,
     {"*---"}},
    {"TwoHydrantsInColumn",
     {"L", " ", "L", " ", "G", "", "", "          F"},
     Outcome::Lost,
     {".", "|", "|", "|", "*"}},
    {"VacatedCellIsGrassForJet",
     {"G!L", "", "", "", "", "", "", "          F"},
     Outcome::Lost,
     {"*-"}},
    {"DiagonalNeverSprays", {"G", " L", "", "", "", "", "", "          F"}, Outcome::Playing, {}},
    {"HydrantsBothSidesOneBlocked",
     {"L G X L", "", "", "", "", "", "", "          F"},
     Outcome::Lost,
     {".-*"}},
    {"OpenSideAfterBlockedSide",
     {"L X G L", "", "", "", "", "", "", "          F"},
     Outcome::Lost,
     {"....*-"}},
    {"HydrantInLineElsewhere",
     {"G", "", "", "", "", "", "", "L         F"},
     Outcome::Lost,
     {"*", "|", "|", "|", "|", "|", "|"}},
    {"NoFlowerIsWon", {"G"}, Outcome::Won, {}},
    {"NoFlowerButInJetIsLost", {"G  L"}, Outcome::Lost, {"*--"}},
    {"NoFlowerJetBlockedIsWon", {"GXL"}, Outcome::Won, {}},
};

// Lets the test runner show a failing case by its name.
void PrintTo(const JudgeCase& c, std::ostream* os) {
  *os << c.name;
}

class Judge : public testing::TestWithParam<JudgeCase> {};

// Example "LeftWithGrass": hydrant at column 1, heroine at column 4; the jet crosses columns 2 and
// 3 ('-') and drenches her at column 4 ('*'), while the hydrant's own cell stays '.'.
TEST_P(Judge, JetsAndOutcome) {
  const JudgeCase& c = GetParam();
  Module1 m = MakeBoard(c.board);
  Recorder rec;
  DrawBoard(m, rec);
  EXPECT_EQ(WaterText(rec), Padded(c.water, '.'));
  EXPECT_EQ(m.LevelLost, c.outcome == Outcome::Lost);
  EXPECT_EQ(m.LevelWon, c.outcome == Outcome::Won);
  EXPECT_EQ(m.LevelOver, c.outcome != Outcome::Playing);
  // The result delay is 1000 for a loss and 300 for a win; while still playing it must stay off.
  const int delay = c.outcome == Outcome::Lost  ? 1000
                    : c.outcome == Outcome::Won ? 300
                                                : Recorder::DelayOff;
  EXPECT_EQ(rec.resultDelay, delay);
  // Only a loss plays a sound here, a single Splash; a win plays none.
  EXPECT_EQ(rec.sounds,
            c.outcome == Outcome::Lost ? std::vector<int>{Sound::Splash} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Boards, Judge, testing::ValuesIn(kJudgeCases), test::NamedCase());

// The redraw pass loads the movable letters' pictures again, clears the vacated cell and
// leaves grass, stones, flowers, hydrants and unknown letters as they were.
TEST(DrawBoard, RedrawPassTouchesOnlyWhatMovesCanChange) {
  // Row 1 holds 13 characters and MakeBoard keeps the first 11. The stone in column 8 shields her
  // from the hydrant in column 10, and the flower in column 9 keeps the level going.
  Module1 m = MakeBoard({"PMWZBG!XFLx ~"});
  Recorder rec;
  DrawBoard(m, rec);
  // Pictures of the weed, mower, wrench, closed hydrant, box, heroine and vacated cell in columns
  // 1 to 7 of the top row; the stone, flower, hydrant and unknown letter in columns 8 to 11 are
  // never set.
  const int expected[] = {106, 105, 107, 111, 101, 103, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rec.pictures[i], expected[i]) << "cell " << i;
  for (int i = 7; i < CellCount; ++i)
    EXPECT_EQ(rec.pictures[i], Recorder::NeverSet) << "cell " << i;
  // The vacated cell '!' turns into grass on the board itself, not only in its picture.
  EXPECT_EQ(m.Board(7, 1), Letter::Grass);
  EXPECT_EQ(m.PlayerCol, 6);
  EXPECT_EQ(m.PlayerRow, 1);
}

TEST(DrawBoard, LossOrderedCallsAndDrenchedHeroine) {
  // Heroine at (4, 2), hydrant at (6, 2). A cell's index is (row - 1) * 11 + column - 1, so the
  // jet cell (5, 2) is 15 and her cell is 14. Without a flower the board would be won, yet the jet
  // makes it a loss.
  Module1 m = MakeBoard({"", "   G L"});
  Recorder rec(true);
  DrawBoard(m, rec);
  // The last four calls, in the order the outside must see them: jet picture, splash, drenched
  // heroine, then the result delay.
  const std::vector<std::string> tail(rec.log.end() - 4, rec.log.end());
  EXPECT_EQ(rec.log.front(), "StopResultDelay");
  EXPECT_EQ(tail, (std::vector<std::string>{"SetPicture 15 108", "PlayResSound 104",
                                            "SetPicture 14 112", "StartResultDelay 1000"}));
}

// A move that picks the last flower while she stands in an open jet is a loss, not a win.
TEST(DrawBoard, LastFlowerPickedInsideJetIsLost) {
  // Flower at column 2, grass at 3, hydrant at 4: stepping right picks the flower and leaves her
  // in the hydrant's jet.
  Module1 m = MakeBoard({"GF L"});
  m.MoveDir = Direction::Right;
  Recorder rec;
  MovePlayer(m, rec);
  EXPECT_TRUE(m.LevelLost);
  EXPECT_FALSE(m.LevelWon);
  // The pick sound comes before the splash.
  EXPECT_EQ(rec.sounds, (std::vector<int>{Sound::PickFlower, Sound::Splash}));
  EXPECT_EQ(rec.pictures[CellIndex(2, 1)], Picture::Drenched);
  EXPECT_EQ(rec.pictures[CellIndex(3, 1)], Picture::JetAcross);
}

TEST(DrawBoard, NothingMovesOnceTheLevelIsOver) {
  Module1 m = MakeBoard({"G "});
  Recorder rec;
  m.MoveDir = Direction::Right;
  MovePlayer(m, rec);  // no flower: won at once
  ASSERT_TRUE(m.LevelOver);
  // A second move right would take her to column 3. She must stay at column 2 because the level is
  // over.
  MovePlayer(m, rec);
  EXPECT_EQ(m.PlayerCol, 2);
}

}  // namespace
}  // namespace tulie
