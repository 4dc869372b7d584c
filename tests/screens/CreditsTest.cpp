// The credits screen: its version line, its lines in order and spacing, and the way back.
#include <QLabel>
#include <QTest>

#include "assets/Resources.h"
#include "screens/PictureButton.h"
#include "screens/frmCredits.h"
#include "screens/frmMenu.h"
#include "screens/frmSplash.h"
#include "tests/screens/MenusFixture.h"

namespace tulie::test {
namespace {

using CreditsTest = MenusTest;

TEST_F(CreditsTest, TheVersionLineComesFromTheVersionRecord) {
  frmCredits& credits = program().frmCredits();
  screens().show(credits);
  EXPECT_EQ(credits.lblVersion->text(), "Version 2.1.0");
  EXPECT_EQ(credits.windowTitle(), "Credits");
  // The screen keeps a fixed size of 422 by 304.
  EXPECT_EQ(credits.size(), QSize(422, 304));
}

TEST_F(CreditsTest, LinesKeepTheirOrderAndSpacing) {
  frmCredits& credits = program().frmCredits();
  screens().show(credits);
  EXPECT_EQ(credits.Label8->text(), "Tulie!");
  EXPECT_EQ(credits.Label8->geometry(), QRect(136, 16, 145, 25));
  const std::pair<QLabel*, const char*> lines[] = {
      {credits.Label2, "Game Design: "}, {credits.Label7, "Coding: "},
      {credits.Label3, "Music Score: "}, {credits.Label6, "Sound Effects: "},
      {credits.Label4, "Graphics: "},    {credits.Label5, "Level Design: "},
  };
  // Role lines start 24 pixels below the version label and step down by 16, so Label5, the sixth
  // line, sits at the version label's y plus 104.
  int top = credits.lblVersion->y() + 24;
  for (const auto& [label, role] : lines) {
    SCOPED_TRACE(role);
    EXPECT_EQ(label->y(), top);
    EXPECT_EQ(label->size(), QSize(425, 17));
    EXPECT_TRUE(label->text().startsWith(role));
    EXPECT_TRUE(label->text().contains("the Tulie project"))
        << "the project as a team, no invented persons";
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    top += 16;
  }
  // Label1 therefore sits 144 pixels below the version label.
  EXPECT_EQ(credits.Label1->y(), credits.Label5->y() + 40);
  EXPECT_TRUE(credits.Label1->text().contains("the Tulie project"));
  EXPECT_EQ(credits.cmdMenu->geometry(), QRect(104, 256, 209, 33));
  EXPECT_EQ(credits.cmdMenu->cursor().shape(), HandCursor().shape());
}

TEST_F(CreditsTest, ActivationHidesTheResultScreensAndLeavesTheMusicAlone) {
  screens().show(program().frmSplash());
  // The music state is set before credits are shown, to check that activation keeps MusicFile even
  // with GameMusicOn true.
  m().MusicFile = "playing";
  m().GameMusicOn = true;
  screens().show(program().frmCredits());
  EXPECT_FALSE(program().frmSplash().isVisible());
  EXPECT_EQ(m().MusicFile, "playing");
}

TEST_F(CreditsTest, MainMenuGoesBackAndClosingEndsTheProgram) {
  frmCredits& credits = program().frmCredits();
  screens().show(credits);
  QTest::mouseClick(credits.cmdMenu, Qt::LeftButton);
  EXPECT_EQ(screens().active(), &program().frmMenu());
  EXPECT_FALSE(credits.isVisible());
  // ends counts program endings recorded by the fixture; going back to the menu adds none.
  EXPECT_EQ(ends, 0);
  // Reopens credits through the menu's button, so close() acts on a shown screen. It then ends the
  // program once and leaves the menu hidden.
  QTest::mouseClick(program().frmMenu().cmdCredits, Qt::LeftButton);
  credits.close();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(program().frmMenu().isVisible());
}

// The keyboard's way back: "Main Menu" has the focus, and Return, Space or Escape goes back.
TEST_F(CreditsTest, ReturnSpaceOrEscapeGoesBackToTheMenu) {
  // Each round shows credits afresh, because the previous round left the menu active.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    SCOPED_TRACE(::testing::Message() << "key " << key);
    frmCredits& credits = program().frmCredits();
    screens().show(credits);
    // keyClick goes to the focus widget, so without focus on Main Menu the rest of the round would
    // test nothing.
    ASSERT_EQ(credits.focusWidget(), credits.cmdMenu);
    QTest::keyClick(credits.focusWidget(), key);
    EXPECT_EQ(screens().active(), &program().frmMenu());
    EXPECT_FALSE(credits.isVisible());
  }
  // None of the three keys ended the program.
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace tulie::test
