// The jets as the game draws them, "Show solution" through the game's own moves, and "Play" in the
// real play screen, which comes back on a win or a loss and leaves the settings alone.
#include "app/Settings.h"
#include "editor/Jets.h"
#include "editor/PlayTest.h"
#include "editor/SolutionShow.h"
#include "game/Outside.h"
#include "screens/PictureButton.h"
#include "screens/frmPlay.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/CaseName.h"

namespace tulie::editor::test {
namespace {

// A hydrant three rows above the heroine with grass between; a stone shields column 9.
const std::vector<std::string> kInLine = {
    "    L   L  ", "           ", "           ", "    G   X  ",
    "           ", "           ", "          F", "           ",
};

TEST(Jets, StartJetsAreTheOnesTheFirstMoveWouldDraw) {
  const auto jets = StartJets(RowsOf(kInLine));
  EXPECT_EQ(jets[CellIndex(5, 2)], Picture::JetDown);
  EXPECT_EQ(jets[CellIndex(5, 3)], Picture::JetDown);
  EXPECT_EQ(jets[CellIndex(5, 4)], Picture::Drenched);
  EXPECT_EQ(jets[CellIndex(5, 1)], 0);  // the hydrant keeps its own picture
  EXPECT_EQ(jets[CellIndex(9, 2)], 0);
  std::vector<std::string> shielded = kInLine;
  shielded[2][4] = 'B';
  for (int id : StartJets(RowsOf(shielded))) EXPECT_EQ(id, 0);
}

TEST(Jets, WetCellsAreWhereStandingDrenches) {
  const auto wet = WetCells(RowsOf(kInLine));
  for (auto [col, row, expected] : {std::tuple{5, 2, true},
                                    {5, 8, true},
                                    {1, 1, true},
                                    {4, 1, true},
                                    {9, 2, true},
                                    {9, 3, true},
                                    {9, 5, false},
                                    {6, 3, false},
                                    {11, 7, false},
                                    {5, 1, false}})
    EXPECT_EQ(wet[CellIndex(col, row)], expected) << col << "," << row;
}

using ShowAndPlay = EditorTest;

// Tulie starts in the jet of the hydrant below her: one step right picks the flower and leaves
// it, one step down stays in it.
const std::vector<std::string> kOneStep = {
    "XXXXXXXXXXX", "XGF       X", "X         X", "X         X",
    "XL        X", "X         X", "X         X", "XXXXXXXXXXX",
};

TEST_F(ShowAndPlay, ShowSolutionPlaysTheShortestWinWithTheGamesPictures) {
  ASSERT_TRUE(window->openFile(WriteFile(QStringLiteral("lvl1.dat"), LevelText(kOneStep))));
  ASSERT_TRUE(WaitForProof());
  ASSERT_EQ(window->currentProof()->shortestWin, "R");
  std::vector<int> sounds;
  SolutionShow show(window->board(), [&](int id) { sounds.push_back(id); });
  bool won = false;
  QObject::connect(&show, &SolutionShow::finished, [&](bool w, bool) { won = w; });
  show.start(window->edits().rows(), "R");
  EXPECT_TRUE(window->board().showingPictures());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !show.running(); }, 3000));
  EXPECT_TRUE(won);
  EXPECT_EQ(sounds, std::vector<int>{Sound::PickFlower});
  EXPECT_EQ(show.state().PlayerCol, 3);
  show.stop();
  EXPECT_FALSE(window->board().showingPictures());
}

TEST_F(ShowAndPlay, TheShowRefusesPaintingAndUndoStopsIt) {
  ASSERT_TRUE(window->openFile(WriteFile(QStringLiteral("lvl1.dat"), LevelText(kOneStep))));
  BoardView& board = window->board();
  board.setFocus();
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClick(&board, Qt::Key_X);  // a stone at (4, 1): the border, unchanged
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClick(&board, Qt::Key_X);  // a stone at (4, 2)
  ASSERT_EQ(window->edits().at(4, 2), Letter::Stone);
  ASSERT_TRUE(WaitForProof());
  window->showSolution();
  ASSERT_TRUE(board.showingPictures());
  QTest::keyClick(&board, Qt::Key_F);
  QTest::mouseClick(&board, Qt::LeftButton, {}, CellCentre(6, 6));
  EXPECT_EQ(window->edits().at(4, 2), Letter::Stone);
  EXPECT_EQ(window->edits().at(6, 6), Letter::Grass);
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(board.showingPictures());
  EXPECT_FALSE(window->solutionShow().running());
  EXPECT_EQ(window->edits().at(4, 2), Letter::Grass);
}

// Plays in the real play screen: the move is the game's, the end comes back to the editor.
struct PlayCase {
  const char* name;
  Qt::Key key;
  PlayEnd end;
};

class PlayTests : public EditorTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTests, EndsBackInTheEditorWithTheSettingsUntouched) {
  const QString settings = SettingsFilePath();
  ASSERT_EQ(
      SettingsStore().Save(QStringLiteral("Level"), QStringLiteral("Level"), QStringLiteral("7")),
      SettingsStore::SaveResult::Saved);
  const std::string before = Read(settings);
  ASSERT_TRUE(window->openFile(WriteFile(QStringLiteral("lvl1.dat"), LevelText(kOneStep))));

  std::optional<PlayEnd> ended;
  QObject::connect(&window->playTest(), &PlayTest::ended, [&](PlayEnd how) { ended = how; });
  window->playLevel();
  frmPlay* play = window->playTest().screen();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->isVisible());
  EXPECT_FALSE(window->centralWidget()->isEnabled());
  EXPECT_EQ(play->pictureOf(CellIndex(2, 2)), Picture::Heroine);  // the level start ran
  // The game's own music, and a level folder of the play-test's own.
  const Module1& m = window->playTest().module1();
  EXPECT_TRUE(
      QString::fromStdString(m.MusicFile).startsWith(folder.path() + QStringLiteral("/tulie")))
      << m.MusicFile;
  EXPECT_NE(m.LevelFolder, "");
  EXPECT_NE(m.LevelFolder, m.ProgramFolder);
  QTest::keyClick(play, GetParam().key);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 3000));
  EXPECT_EQ(*ended, GetParam().end);
  EXPECT_FALSE(play->isVisible());
  EXPECT_TRUE(window->centralWidget()->isEnabled());
  EXPECT_EQ(Read(settings), before);
  // The editor's level is still what it was, and a second play-test opens it again.
  EXPECT_EQ(window->edits().at(2, 2), Letter::Heroine);
  ended.reset();
  window->playLevel();
  EXPECT_TRUE(play->isVisible());
  play->close();  // the close box leaves the play-test, not the program
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(*ended, PlayEnd::Left);
  EXPECT_TRUE(window->isVisible());
}

const PlayCase kPlayCases[] = {
    {"Won", Qt::Key_Right, PlayEnd::Won},
    {"Drenched", Qt::Key_Down, PlayEnd::Lost},
};

INSTANTIATE_TEST_SUITE_P(Editor, PlayTests, ::testing::ValuesIn(kPlayCases),
                         ::tulie::test::NamedCase());

TEST_F(ShowAndPlay, MainMenuInThePlayScreenComesBackToTheEditor) {
  std::optional<PlayEnd> ended;
  QObject::connect(&window->playTest(), &PlayTest::ended, [&](PlayEnd how) { ended = how; });
  window->playLevel();
  frmPlay* play = window->playTest().screen();
  ASSERT_NE(play, nullptr);
  QTest::mouseClick(play->cmdMenu, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(*ended, PlayEnd::Left);
  EXPECT_FALSE(play->isVisible());
}

}  // namespace
}  // namespace tulie::editor::test
