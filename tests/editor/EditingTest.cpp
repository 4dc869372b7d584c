// Painting with the mouse and the keys, undo and redo through the window's shortcuts.
#include <QTest>
#include <QToolButton>

#include "assets/Resources.h"
#include "editor/Palette.h"
#include "editor/ProofPanel.h"
#include "tests/editor/EditorFixture.h"

namespace tulie::editor::test {
namespace {

using Painting = EditorTest;

TEST_F(Painting, ADragPaintsEveryCellItCrossesAsOneStep) {
  BoardView& board = window->board();
  window->palette().choose(Letter::Stone);
  QTest::mousePress(&board, Qt::LeftButton, {}, CellCentre(2, 3));
  for (int col = 3; col <= 6; ++col) {
    QMouseEvent move(QEvent::MouseMove, CellCentre(col, 3), board.mapToGlobal(CellCentre(col, 3)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&board, &move);
  }
  QTest::mouseRelease(&board, Qt::LeftButton, {}, CellCentre(6, 3));
  for (int col = 2; col <= 6; ++col) EXPECT_EQ(window->edits().at(col, 3), Letter::Stone) << col;
  EXPECT_TRUE(window->isWindowModified());

  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  for (int col = 2; col <= 6; ++col) EXPECT_EQ(window->edits().at(col, 3), Letter::Grass) << col;
  EXPECT_FALSE(window->isWindowModified());
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->edits().at(4, 3), Letter::Stone);
}

TEST_F(Painting, RightButtonPaintsGrassAndThePaletteChoosesTheLeft) {
  BoardView& board = window->board();
  QTest::mouseClick(window->palette().button(Letter::Hydrant), Qt::LeftButton);
  EXPECT_EQ(board.brush(), Letter::Hydrant);
  QTest::mouseClick(&board, Qt::LeftButton, {}, CellCentre(8, 2));
  EXPECT_EQ(window->edits().at(8, 2), Letter::Hydrant);
  QTest::mouseClick(&board, Qt::RightButton, {}, CellCentre(8, 2));
  EXPECT_EQ(window->edits().at(8, 2), Letter::Grass);
  // Placing the heroine with the mouse moves her from (1, 1).
  window->palette().choose(Letter::Heroine);
  QTest::mouseClick(&board, Qt::LeftButton, {}, CellCentre(5, 5));
  EXPECT_EQ(window->edits().at(5, 5), Letter::Heroine);
  EXPECT_EQ(window->edits().at(1, 1), Letter::Grass);
}

TEST_F(Painting, ArrowsMoveTheCursorAndLetterKeysPaintUnderIt) {
  BoardView& board = window->board();
  board.setFocus();
  // The cursor stops at the garden's edges.
  QTest::keyClick(&board, Qt::Key_Up);
  QTest::keyClick(&board, Qt::Key_Left);
  EXPECT_EQ(board.cursorColumn(), 1);
  EXPECT_EQ(board.cursorRow(), 1);
  for (int i = 0; i < 20; ++i) QTest::keyClick(&board, Qt::Key_Right);
  EXPECT_EQ(board.cursorColumn(), Columns);
  QTest::keyClick(&board, Qt::Key_Down);
  const std::pair<Qt::Key, Cell> keys[] = {
      {Qt::Key_X, Letter::Stone},   {Qt::Key_B, Letter::Box},       {Qt::Key_W, Letter::Wrench},
      {Qt::Key_M, Letter::Mower},   {Qt::Key_P, Letter::Weed},      {Qt::Key_F, Letter::Flower},
      {Qt::Key_L, Letter::Hydrant}, {Qt::Key_Space, Letter::Grass}, {Qt::Key_G, Letter::Heroine},
  };
  for (const auto& [key, letter] : keys) {
    QTest::keyClick(&board, key);
    EXPECT_EQ(window->edits().at(11, 2), letter) << char(letter);
  }
  EXPECT_EQ(window->edits().at(1, 1), Letter::Grass);  // "G" moved her here
  QTest::keyClick(&board, Qt::Key_Q);                  // not a level letter
  EXPECT_EQ(window->edits().at(11, 2), Letter::Heroine);
  // Each key was its own step: undo walks back through all nine.
  for (int i = 0; i < 9; ++i) QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->edits().rows(), NewGarden());
  QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window->edits().at(11, 2), Letter::Stone);
}

// The window fits a 1024 x 768 screen: the proof panel goes below the board when the window is
// narrow and beside it when there is room, and the window carries the game's icon.
TEST_F(Painting, TheWindowFitsASmallScreenWithTheGamesIcon) {
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
  EXPECT_LE(least.width(), 1024);
  EXPECT_LE(least.height(), 768 - 60);  // room for a panel and the window's title bar
  struct Case {
    QSize size;
    bool beside;
  };
  for (const Case& c :
       {Case{{1000, 700}, false}, Case{{1400, 700}, true}, Case{{900, 700}, false}}) {
    window->resize(c.size);
    QApplication::processEvents();
    EXPECT_EQ(window->panelBeside(), c.beside) << c.size.width();
    const QRect panel(window->panel().mapTo(window.get(), QPoint(0, 0)), window->panel().size());
    const QRect board(window->board().mapTo(window.get(), QPoint(0, 0)), window->board().size());
    EXPECT_FALSE(panel.intersects(board)) << c.size.width();
    EXPECT_LE(window->width(), std::max(c.size.width(), 1024)) << "the window would not shrink";
  }
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), AppIcon().pixmap(32).toImage());
}

}  // namespace
}  // namespace tulie::editor::test
