// A program with its own temporary folder of level files, answered message boxes and a recorded
// end, for play screen tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Outside.h"
#include "screens/PictureBox.h"
#include "screens/PictureButton.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"
#include "screens/frmSplash.h"
#include "screens/frmWin.h"
#include "tests/screens/ScreenFixture.h"

namespace tulie::test {

// Level 1: a box, a wrench above a spraying hydrant, a mower above a weed, one flower.
inline const std::vector<std::string> kGarden = {
    "XXXXXXXXXXX",  //
    "X         X",  //
    "X  GB     X",  // heroine (4, 3), box (5, 3)
    "X  W   M  X",  // wrench (4, 4), mower (8, 4)
    "X  L   P  X",  // hydrant (4, 5), weed (8, 5)
    "X         X",  //
    "X        FX",  // flower (10, 7)
    "XXXXXXXXXXX",
};
// Level 2: one step right puts her under a hydrant with two cells of grass between.
inline const std::vector<std::string> kWet = {
    "XXXXXXXXXXX", "X    L    X", "X         X", "X         X",
    "X   G     X", "X         X", "X        FX", "XXXXXXXXXXX",
};
// Level 3: one step right picks the last flower.
inline const std::vector<std::string> kLastFlower = {
    "XXXXXXXXXXX", "X  GF     X", "X         X", "X         X",
    "X         X", "X         X", "X         X", "XXXXXXXXXXX",
};
// Level 4: the heroine at the left end of a row, next to the end of the row above.
inline const std::vector<std::string> kRowEnd = {
    "           ", "           ", "          F", "G          ",
    "           ", "           ", "           ", "           ",
};

// The play screen over levels 1 to 4 above; message boxes are answered Ok.
class PlayTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    if (HasFatalFailure()) return;
    WriteLevel(1, kGarden);
    WriteLevel(2, kWet);
    WriteLevel(3, kLastFlower);
    WriteLevel(4, kRowEnd);
  }

  // What the menu does for a chosen level: number, caption, then the play screen.
  frmPlay& Open(int level) {
    m().CurrentLevel = level;
    play().SetLevelCaption(level);
    screens().show(play());
    QApplication::processEvents();
    return play();
  }

  frmPlay& play() { return program().frmPlay(); }
  int Shown(int col, int row) { return play().pictureOf(CellIndex(col, row)); }
  std::array<int, CellCount> AllPictures() {
    std::array<int, CellCount> pictures{};
    for (int i = 0; i < CellCount; ++i) pictures[i] = play().pictureOf(i);
    return pictures;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&play(), key, modifiers);
  }
  void Hover(int col, int row) {
    QTest::mouseMove(play().imgBlock[CellIndex(col, row)], QPoint(32, 32));
  }
  void ClickCell(int col, int row) {
    PictureBox* cell = play().imgBlock[CellIndex(col, row)];
    QTest::mouseMove(cell, QPoint(32, 32));
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(32, 32));
  }
  void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  }
  bool WinShown() { return program().frmWinIfMade() && program().frmWinIfMade()->isVisible(); }
  bool SplashShown() {
    return program().frmSplashIfMade() && program().frmSplashIfMade()->isVisible();
  }
};

}  // namespace tulie::test
