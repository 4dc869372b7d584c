// The seven move rules in all four directions, at the edges, and the requests that must do nothing.
#include <gtest/gtest.h>

#include "game/Rules.h"
#include "tests/game/Boards.h"

namespace tulie {
namespace {

using test::BoardText;
using test::MakeBoard;

// A line of cells in the direction of the move, starting with the heroine; the rest of the
// board is stone, plus one flower far away so that no case is won by accident.
struct LineCase {
  const char* name;
  std::string before;
  std::string after;  // as drawn: the cell she left is grass again
  std::vector<int> sounds;
  bool atFrontEdge = false;  // the line ends at the board's edge she moves towards
};

const LineCase kLineCases[] = {
    {"WalkOntoGrass", "G ", " G", {Sound::Step}},
    {"PushBoxOntoGrass", "GB ", " GB", {Sound::Push}},
    {"PushWrenchOntoGrass", "GW ", " GW", {Sound::Push}},
    {"WrenchClosesHydrant", "GWL", " GZ", {Sound::CloseHydrant}},
    {"PushMowerOntoGrass", "GM ", " GM", {Sound::Push}},
    {"MowerCutsWeed", "GMP", " GM", {Sound::MowWeed}},
    {"PickFlower", "GF", " G", {Sound::PickFlower}},
    // What no rule accepts leaves the board alone and plays nothing.
    {"StoneBlocks", "GX ", "GX ", {}},
    {"WeedBlocks", "GP ", "GP ", {}},
    {"ClosedHydrantBlocks", "GZ ", "GZ ", {}},
    {"LowerCaseIsNoLetterOfOurs", "Gf ", "Gf ", {}},
    {"SecondHeroineBlocks", "GG ", "GG ", {}},
    {"NoLetterBlocks", "G~ ", "G~ ", {}},
    {"BoxBeforeBox", "GBB ", "GBB ", {}},
    {"BoxBeforeWrench", "GBW ", "GBW ", {}},
    {"BoxBeforeStone", "GBX", "GBX", {}},
    {"BoxIntoHydrant", "GBL", "GBL", {}},  // the box also shields her from the jet
    {"BoxOntoWeed", "GBP", "GBP", {}},
    {"BoxOntoFlower", "GBF", "GBF", {}},
    {"BoxOntoNoLetter", "GB~", "GB~", {}},
    {"WrenchIntoClosedHydrant", "GWZ", "GWZ", {}},
    {"WrenchOntoWeed", "GWP", "GWP", {}},
    {"MowerOntoFlower", "GMF", "GMF", {}},
    {"MowerIntoMower", "GMM ", "GMM ", {}},
    {"MowerOntoNoLetter", "GM~", "GM~", {}},
    {"WalkNextToHydrant", "G L", " GL", {Sound::Step, Sound::Splash}},
    // The four edges: the cells beyond the play area hold no letter.
    {"EdgeBlocksWalk", "G", "G", {}, true},
    {"EdgeBlocksBox", "GB", "GB", {}, true},
    {"EdgeBlocksWrench", "GW", "GW", {}, true},
    {"EdgeBlocksMower", "GM", "GM", {}, true},
    {"FlowerAtEdgeIsPicked", "GF", " G", {Sound::PickFlower}, true},
};

struct Line {
  Direction direction;
  const char* word;
  int dc, dr;
  int backCol, backRow;    // where a line starts when it starts at the back edge
  int frontCol, frontRow;  // the last cell at the front edge
};

const Line kLines[] = {
    {Direction::Right, "right", 1, 0, 1, 4, 11, 4},
    {Direction::Left, "left", -1, 0, 11, 4, 1, 4},
    {Direction::Down, "down", 0, 1, 5, 1, 5, 8},
    {Direction::Up, "up", 0, -1, 5, 8, 5, 1},
};

// Lays the line onto an all-stone board with one flower off the line; the heroine stands on
// the line's first cell (a second "G" later in reading order would otherwise be taken).
Module1 Lay(const std::string& line, const Line& d, bool atFrontEdge) {
  std::vector<std::string> rows(Rows, std::string(Columns, 'X'));
  rows[7][0] = 'F';  // (1, 8) lies on none of the lines
  const int n = static_cast<int>(line.size());
  const int c0 = atFrontEdge ? d.frontCol - (n - 1) * d.dc : d.backCol;
  const int r0 = atFrontEdge ? d.frontRow - (n - 1) * d.dr : d.backRow;
  for (int i = 0; i < n; ++i) rows[r0 + i * d.dr - 1][c0 + i * d.dc - 1] = line[i];
  Module1 m = MakeBoard(rows);
  m.PlayerCol = c0;
  m.PlayerRow = r0;
  return m;
}

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}
void PrintTo(const Line& d, std::ostream* os) {
  *os << d.word;
}

class MoveRules : public testing::TestWithParam<std::tuple<LineCase, Line>> {};

TEST_P(MoveRules, WriteLettersAndPlaySound) {
  const auto& [c, d] = GetParam();
  Module1 m = Lay(c.before, d, c.atFrontEdge);
  Recorder rec;
  m.MoveDir = d.direction;
  MovePlayer(m, rec);
  // After the redraw the heroine is the last "G" in reading order.
  const Module1 expected = MakeBoard(BoardText(Lay(c.after, d, c.atFrontEdge)));
  EXPECT_EQ(BoardText(m), BoardText(expected));
  EXPECT_EQ(rec.sounds, c.sounds);
  EXPECT_EQ(m.PlayerCol, expected.PlayerCol);
  EXPECT_EQ(m.PlayerRow, expected.PlayerRow);
}

INSTANTIATE_TEST_SUITE_P(AllDirections, MoveRules,
                         testing::Combine(testing::ValuesIn(kLineCases), testing::ValuesIn(kLines)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).word;
                         });

// Requests that must not touch anything: not even the redraw may run.
TEST(MovePlayerRefuses, WhenLevelOverUnknownDirectionOrNoHeroineCell) {
  struct Case {
    const char* name;
    bool levelOver;
    Direction dir;
    bool heroinePlaced;
  };
  // A value outside the enumeration stands for a corrupted request.
  for (const Case& c : {Case{"level over", true, Direction::Right, true},
                        Case{"none", false, Direction::None, true},
                        Case{"out of range", false, static_cast<Direction>(42), true},
                        Case{"no heroine cell", false, Direction::Right, false}}) {
    Module1 m = MakeBoard({"G F"});
    m.LevelOver = c.levelOver;
    m.MoveDir = c.dir;
    if (!c.heroinePlaced) m.PlayerCol = m.PlayerRow = 0;
    const auto before = BoardText(m);
    Recorder rec(true);
    MovePlayer(m, rec);
    EXPECT_EQ(BoardText(m), before) << c.name;
    EXPECT_TRUE(rec.log.empty()) << c.name;
  }
}

TEST(MovePlayer, BlockedMoveStillRedraws) {
  Module1 m = MakeBoard({"GX F"});
  m.MoveDir = Direction::Right;
  Recorder rec(true);
  MovePlayer(m, rec);
  ASSERT_FALSE(rec.log.empty());
  EXPECT_EQ(rec.log.front(), "StopResultDelay");
  EXPECT_EQ(rec.pictures[0], Picture::Heroine);
}

TEST(MovePlayer, WalkUpFromFiveFour) {
  Module1 m = MakeBoard({"F", "", "XXXX XXXXXX", "XXXXGXXXXXX"});
  m.MoveDir = Direction::Up;
  Recorder rec;
  MovePlayer(m, rec);
  EXPECT_EQ(m.PlayerCol, 5);
  EXPECT_EQ(m.PlayerRow, 3);
  EXPECT_EQ(m.Board(5, 4), Letter::Grass);
  EXPECT_EQ(m.Board(5, 3), Letter::Heroine);
  EXPECT_EQ(rec.pictures[CellIndex(5, 4)], Picture::NoPicture);
  EXPECT_EQ(rec.sounds, std::vector<int>{Sound::Step});
}

}  // namespace
}  // namespace tulie
