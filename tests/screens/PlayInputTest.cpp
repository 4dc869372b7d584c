// The play screen's input: arrow keys, the hover arrows with HoverDir, and clicks on the cells next
// to the heroine.
#include <QKeyEvent>

#include "tests/screens/PlayFixture.h"
#include "tests/support/CaseName.h"

namespace tulie::test {
namespace {

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int col, row;  // where she stands afterwards (level 1 starts her at (4, 3))
};

// Test names and failure messages show the case by its name.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<KeyCase> kKeys = {
    {"up", Qt::Key_Up, Qt::NoModifier, 4, 2},
    {"down_pushes_the_wrench", Qt::Key_Down, Qt::NoModifier, 4, 4},
    {"left", Qt::Key_Left, Qt::NoModifier, 3, 3},
    {"right_pushes_the_box", Qt::Key_Right, Qt::NoModifier, 5, 3},
    {"shift_up", Qt::Key_Up, Qt::ShiftModifier, 4, 2},
    {"ctrl_left", Qt::Key_Left, Qt::ControlModifier, 3, 3},
    {"alt_right", Qt::Key_Right, Qt::AltModifier, 5, 3},
    {"keypad_up", Qt::Key_Up, Qt::KeypadModifier, 4, 2},
    {"other_key", Qt::Key_W, Qt::NoModifier, 4, 3},
    {"space", Qt::Key_Space, Qt::NoModifier, 4, 3},
};

class PlayKeys : public PlayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlayKeys, ArrowKeysMoveHerWhateverModifiersAreHeld) {
  Open(1);
  Key(GetParam().key, GetParam().modifiers);
  EXPECT_EQ(m().PlayerCol, GetParam().col);
  EXPECT_EQ(m().PlayerRow, GetParam().row);
  EXPECT_EQ(Shown(GetParam().col, GetParam().row), Picture::Heroine);
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, PlayKeys, ::testing::ValuesIn(kKeys), NamedCase());

TEST_F(PlayTest, EveryKeyDownIncludingAutoRepeatIsOneMove) {
  frmPlay& p = Open(1);
  QKeyEvent first(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), false);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&p, &first);
  QApplication::sendEvent(&p, &repeat);
  EXPECT_EQ(m().PlayerCol, 2);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(&p, &release);
  EXPECT_EQ(m().PlayerCol, 2);  // a key going up is no request
}

TEST_F(PlayTest, ArrowKeysCountWhicheverWidgetOfTheWindowHoldsTheFocus) {
  frmPlay& p = Open(1);
  QTest::keyClick(p.cmdMenu, Qt::Key_Right);
  QTest::keyClick(p.imgBlock[0], Qt::Key_Up);
  QTest::keyClick(p.Image1, Qt::Key_Up);
  EXPECT_EQ(m().PlayerCol, 5);
  EXPECT_EQ(m().PlayerRow, 2);
}

TEST_F(PlayTest, HoverArrowsOnTheFourNeighboursSetHoverDir) {
  frmPlay& p = Open(1);  // heroine at (4, 3)
  struct {
    int col, row, icon;
    Direction dir;
  } neighbours[] = {{4, 4, 101, Direction::Down},
                    {4, 2, 104, Direction::Up},
                    {3, 3, 102, Direction::Left},
                    {5, 3, 103, Direction::Right}};
  for (const auto& n : neighbours) {
    Hover(n.col, n.row);
    EXPECT_EQ(p.pointerOf(CellIndex(n.col, n.row)), n.icon) << WordOf(n.dir);
    EXPECT_EQ(m().HoverDir, n.dir);
    EXPECT_TRUE(p.imgBlock[CellIndex(n.col, n.row)]->testAttribute(Qt::WA_SetCursor));
  }
  EXPECT_EQ(m().PlayerTile, CellIndex(4, 3));

  // Any other cell, her own included, resets the four neighbours and sets "none".
  Hover(4, 3);
  EXPECT_EQ(m().HoverDir, Direction::None);
  for (const auto& n : neighbours) {
    EXPECT_EQ(p.pointerOf(CellIndex(n.col, n.row)), 0) << WordOf(n.dir);
    EXPECT_FALSE(p.imgBlock[CellIndex(n.col, n.row)]->testAttribute(Qt::WA_SetCursor));
  }
}

TEST_F(PlayTest, LevelStartClearsEveryHoverArrow) {
  frmPlay& p = Open(1);
  Hover(5, 3);
  Hover(4, 4);
  Key(Qt::Key_Up);  // she moves on; the old neighbours keep their arrows
  ASSERT_EQ(p.pointerOf(CellIndex(5, 3)), 103);
  ASSERT_EQ(p.pointerOf(CellIndex(4, 4)), 101);
  Click(p.cmdRestart);
  for (int i = 0; i < CellCount; ++i) EXPECT_EQ(p.pointerOf(i), 0) << i;
  EXPECT_EQ(m().HoverDir, Direction::Down);  // the level start leaves HoverDir alone
}

TEST_F(PlayTest, ClicksOnNeighboursMoveHer) {
  Open(1);
  ClickCell(4, 2);  // up
  EXPECT_EQ(m().PlayerRow, 2);
  ClickCell(5, 2);  // right
  EXPECT_EQ(m().PlayerCol, 5);
  ClickCell(5, 3);  // down
  EXPECT_EQ(m().PlayerRow, 3);
  ClickCell(4, 3);  // left
  EXPECT_EQ(m().PlayerCol, 4);
  EXPECT_EQ(Shown(4, 3), Picture::Heroine);
}

TEST_F(PlayTest, ClickWithoutMovingTheMouseRepeatsTheDirection) {
  frmPlay& p = Open(1);
  ClickCell(5, 3);  // right, pushing the box: the mouse now rests on the cell she entered
  ASSERT_EQ(m().PlayerCol, 5);
  QTest::mouseClick(p.imgBlock[CellIndex(5, 3)], Qt::LeftButton, Qt::NoModifier, QPoint(32, 32));
  EXPECT_EQ(m().PlayerCol, 6);
  EXPECT_EQ(Shown(7, 3), Picture::Box);
  // A keyboard move leaves HoverDir alone, so the next click still goes right.
  Key(Qt::Key_Up);
  QTest::mouseClick(p.imgBlock[CellIndex(5, 3)], Qt::LeftButton, Qt::NoModifier, QPoint(32, 32));
  EXPECT_EQ(m().PlayerCol, 7);
  EXPECT_EQ(m().PlayerRow, 2);
}

TEST_F(PlayTest, ClicksOnOtherCellsDoNothing) {
  frmPlay& p = Open(1);
  const auto board = AllPictures();
  ClickCell(4, 3);  // her own cell
  ClickCell(7, 7);
  ClickCell(6, 3);  // two cells away
  EXPECT_EQ(AllPictures(), board);
  EXPECT_EQ(m().HoverDir, Direction::None);
  QTest::mouseClick(p.imgBlock[CellIndex(5, 3)], Qt::RightButton, Qt::NoModifier, QPoint(32, 32));
  EXPECT_EQ(AllPictures(), board);  // only the primary button clicks
}

TEST_F(PlayTest, RowEndsTouchForTheHoverArrows) {
  frmPlay& p = Open(4);  // heroine at (1, 4); (11, 3) is the cell before hers
  Hover(11, 3);
  EXPECT_EQ(p.pointerOf(CellIndex(11, 3)), 102);
  EXPECT_EQ(m().HoverDir, Direction::Left);
  const auto board = AllPictures();
  ClickCell(11, 3);  // asks for "left", which the board's edge refuses
  EXPECT_EQ(AllPictures(), board);
  EXPECT_EQ(m().PlayerCol, 1);
  EXPECT_EQ(m().PlayerRow, 4);
}

TEST_F(PlayTest, StaleArrowStaysButItsClickDoesNothing) {
  frmPlay& p = Open(1);
  Hover(5, 3);      // right of her
  Key(Qt::Key_Up);  // she goes to (4, 2); (5, 3) is no longer a neighbour
  Hover(7, 7);      // resets only the new neighbours
  EXPECT_EQ(p.pointerOf(CellIndex(5, 3)), 103);
  Hover(5, 3);  // the stale arrow shows, but HoverDir says "none"
  EXPECT_EQ(p.pointerOf(CellIndex(5, 3)), 103);
  EXPECT_EQ(m().HoverDir, Direction::None);
  const auto board = AllPictures();
  QTest::mouseClick(p.imgBlock[CellIndex(5, 3)], Qt::LeftButton, Qt::NoModifier, QPoint(32, 32));
  EXPECT_EQ(AllPictures(), board);
}

TEST_F(PlayTest, TopRowHoverResetsOnlyTheNeighboursThatExist) {
  WriteLevel(7, {"    G      ", "           ", "F          ", "           ", "           ",
                 "           ", "           ", "           "});
  frmPlay& p = Open(7);
  Hover(5, 2);
  Hover(4, 1);
  Hover(9, 6);
  EXPECT_EQ(m().HoverDir, Direction::None);
  EXPECT_EQ(p.pointerOf(CellIndex(5, 2)), 0);
  EXPECT_EQ(p.pointerOf(CellIndex(4, 1)), 0);
}

}  // namespace
}  // namespace tulie::test
