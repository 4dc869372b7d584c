// The level being drawn: painting with one heroine, strokes as undo steps, unlimited undo and
// redo, the saved mark, and the shipping bytes that the game's reader reads back exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/LevelEdits.h"

namespace tulie::editor {
namespace {

int CountOf(const LevelEdits& edits, Cell letter) {
  int n = 0;
  for (const auto& row : edits.rows())
    for (Cell c : row) n += c == letter;
  return n;
}

TEST(LevelEdits, PlacingTheHeroineMovesHer) {
  LevelEdits edits;
  ASSERT_EQ(edits.at(1, 1), Letter::Heroine);
  EXPECT_TRUE(edits.Paint(5, 4, Letter::Heroine));
  EXPECT_EQ(edits.at(5, 4), Letter::Heroine);
  EXPECT_EQ(edits.at(1, 1), Letter::Grass);
  EXPECT_EQ(CountOf(edits, Letter::Heroine), 1);
  // Painting over her leaves none, which the proof then reports; it is not refused.
  EXPECT_TRUE(edits.Paint(5, 4, Letter::Flower));
  EXPECT_EQ(CountOf(edits, Letter::Heroine), 0);
}

TEST(LevelEdits, OutsideTheGardenOrUnchangedPaintsNothing) {
  LevelEdits edits;
  for (auto [col, row] : {std::pair{0, 1}, {12, 1}, {1, 0}, {1, 9}})
    EXPECT_FALSE(edits.Paint(col, row, Letter::Stone)) << col << "," << row;
  EXPECT_FALSE(edits.Paint(1, 1, Letter::Heroine));
  EXPECT_FALSE(edits.CanUndo());
  EXPECT_FALSE(edits.Modified());
}

TEST(LevelEdits, AStrokeIsOneUndoStep) {
  LevelEdits edits;
  for (int col = 2; col <= 6; ++col) edits.Paint(col, 3, Letter::Stone);
  edits.EndStroke();
  edits.Paint(2, 5, Letter::Box);
  edits.EndStroke();
  ASSERT_TRUE(edits.Undo());
  EXPECT_EQ(edits.at(2, 5), Letter::Grass);
  EXPECT_EQ(edits.at(6, 3), Letter::Stone);
  ASSERT_TRUE(edits.Undo());
  EXPECT_EQ(edits.rows(), NewGarden());
  EXPECT_FALSE(edits.Undo());
  ASSERT_TRUE(edits.Redo());
  EXPECT_EQ(edits.at(2, 3), Letter::Stone);
  EXPECT_EQ(edits.at(2, 5), Letter::Grass);
}

TEST(LevelEdits, UndoHasNoLimitAndANewEditDropsTheRedos) {
  LevelEdits edits;
  std::vector<LevelRows> states{edits.rows()};
  for (int i = 0; i < 300; ++i) {
    // Each visit of a cell paints the other letter, so every step changes something.
    const Cell letter = (i + i / CellCount) % 2 ? Letter::Box : Letter::Weed;
    ASSERT_TRUE(edits.Paint(i % Columns + 1, i / Columns % Rows + 1, letter));
    edits.EndStroke();
    states.push_back(edits.rows());
  }
  for (int i = 300; i > 0; --i) {
    ASSERT_TRUE(edits.Undo());
    ASSERT_EQ(edits.rows(), states[i - 1]) << i;
  }
  EXPECT_TRUE(edits.Redo());
  EXPECT_TRUE(edits.Redo());
  edits.Paint(11, 8, Letter::Flower);
  EXPECT_FALSE(edits.CanRedo());
  EXPECT_TRUE(edits.Undo());
  EXPECT_EQ(edits.rows(), states[2]);
}

TEST(LevelEdits, ModifiedFollowsTheSavedState) {
  LevelEdits edits;
  EXPECT_FALSE(edits.Modified());
  edits.Paint(3, 3, Letter::Stone);
  edits.EndStroke();
  EXPECT_TRUE(edits.Modified());
  edits.MarkSaved();
  EXPECT_FALSE(edits.Modified());
  edits.Undo();
  EXPECT_TRUE(edits.Modified());  // the file holds the stone
  edits.Redo();
  EXPECT_FALSE(edits.Modified());
  // Painting the same cells again by another way is still a change since the save.
  edits.Paint(3, 3, Letter::Grass);
  edits.EndStroke();
  edits.Paint(3, 3, Letter::Stone);
  EXPECT_TRUE(edits.Modified());
  edits.Reset(NewGarden());
  EXPECT_FALSE(edits.Modified());
  EXPECT_FALSE(edits.CanUndo());
}

TEST(LevelBytes, ShortRowsAreWrittenAsShort) {
  LevelRows rows = NewGarden();
  rows[2].fill(NoLetter);
  rows[3][5] = NoLetter;
  rows[3][6] = NoLetter;
  const std::string bytes = LevelBytes(rows);
  std::istringstream lines(bytes);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0], "G          \r");
  EXPECT_EQ(got[2], "\r");
  EXPECT_EQ(got[3], "     \r");  // a row stops at its first missing cell
}

// Every shipped level comes back byte for byte through the game's reader and LevelBytes.
TEST(LevelBytes, ShippedLevelsRoundTripByteForByte) {
  namespace fs = std::filesystem;
  int seen = 0;
  for (int level = 1; level <= 80; ++level) {
    const fs::path path = fs::path(TULIE_LEVELS_DIR) / ("lvl" + std::to_string(level) + ".dat");
    if (!fs::exists(path)) continue;
    ++seen;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const LevelReadResult read = ReadLevelFile(path.string());
    ASSERT_EQ(read.problem, LevelProblem::None) << path;
    EXPECT_EQ(LevelBytes(read.rows), bytes) << path;
  }
  EXPECT_EQ(seen, 80);
}

TEST(LevelBytes, FindHeroineTakesTheLastInReadingOrder) {
  LevelRows rows = NewGarden();
  rows[4][2] = Letter::Heroine;
  int col = 0, row = 0;
  ASSERT_TRUE(FindHeroine(rows, col, row));
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 5);
  rows[0][0] = rows[4][2] = Letter::Grass;
  EXPECT_FALSE(FindHeroine(rows, col, row));
}

}  // namespace
}  // namespace tulie::editor
