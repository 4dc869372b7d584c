// The searches' quick move against MovePlayer itself on many crowded boards, and when the quick
// move may stand in for it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/game/Boards.h"
#include "tools/levels/SearchBoard.h"

namespace tulie::levels {
namespace {

using test::MakeBoard;

// A garden of every letter a level holds, crowded so that pushes, closings, mowings, picks and
// jets crossing each other come up often; one heroine. '~' is a cell no level line filled.
std::vector<std::string> RandomGarden(std::mt19937& random) {
  static const std::string kMix = "       XXBBWWMMPPFFLLLZ~";
  std::vector<std::string> rows(Rows, std::string(Columns, ' '));
  for (std::string& row : rows)
    for (char& cell : row) cell = kMix[random() % kMix.size()];
  rows[random() % Rows][random() % Columns] = 'G';
  return rows;
}

TEST(QuickMove, DoesWhatMovePlayerDoesOnEveryBoardItAppliesTo) {
  std::mt19937 random(20261213);
  int compared = 0;
  for (int n = 0; n < 5000; ++n) {
    const std::vector<std::string> rows = RandomGarden(random);
    const Module1 start = MakeBoard(rows);
    ASSERT_TRUE(QuickMovesApply(start.Board));
    const SearchBoard board(start.Board);
    const int flowers = CountFlowers(board);
    for (const int step : SearchBoard::kSteps) {
      SearchBoard quick = board, game = board;
      int quickAt = SearchBoard::Index(start.PlayerCol, start.PlayerRow), gameAt = quickAt;
      GameMover mover;
      const MoveOutcome q = QuickMove(quick, quickAt, step, flowers);
      const MoveOutcome g = mover.Move(game, gameAt, step);
      SCOPED_TRACE(::testing::PrintToString(rows) + " step " + std::to_string(step));
      ASSERT_EQ(q.rule, g.rule);
      ASSERT_EQ(q.lost, g.lost);
      ASSERT_EQ(q.won, g.won);
      ASSERT_EQ(quickAt, gameAt);
      ASSERT_EQ(quick.cells, game.cells);
      compared += q.rule != nullptr && q.rule->target != Letter::Grass ? 1 : 0;
    }
  }
  EXPECT_GT(compared, 2000);  // the mix really did push, close, mow and pick
}

TEST(QuickMove, StandsInOnlyForOneHeroineAndNoVacatedCell) {
  struct Case {
    std::vector<std::string> rows;
    bool applies;
  };
  const Case cases[] = {
      {{"XG B FXXXXX"}, true},
      {{"XG B FXXXXG"}, false},  // the redraw would take the second "G" for her
      {{"XG B F!XXXX"}, false},  // the redraw would turn "!" into grass
      {{"XG~B FXXXXX"}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuickMovesApply(MakeBoard(c.rows).Board), c.applies) << c.rows[0];
}

}  // namespace
}  // namespace tulie::levels
