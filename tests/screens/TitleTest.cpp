// The title screen: what it sets up when it is made, and how the timer or a mouse press opens the
// menu exactly once.
#include <QApplication>
#include <QTest>

#include "screens/frmMenu.h"
#include "screens/frmStart.h"
#include "tests/screens/MenusFixture.h"

namespace tulie::test {
namespace {

class TitleTest : public MenusTest {
 protected:
  frmStart& ShowTitle() {
    frmStart& start = program().frmStart();
    screens().show(start);
    return start;
  }
  static frmMenu* ShownMenu() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* menu = qobject_cast<frmMenu*>(window); menu && menu->isVisible()) return menu;
    }
    return nullptr;
  }
};

TEST_F(TitleTest, MakingTheTitleSetsTheMusicDefaultsAndStoresTheProgramFolder) {
  m().GameMusicOn = true;
  StoreProgress("5");
  ASSERT_TRUE(SaveSetting("Path", "Path", "/somewhere/else"));
  frmStart& start = ShowTitle();
  EXPECT_FALSE(m().GameMusicOn);
  EXPECT_TRUE(m().MusicLoop);
  EXPECT_EQ(QString::fromStdString(m().MusicFile), folder_.filePath("start.mid"));
  EXPECT_EQ(GetSetting("Path", "Path"), folder_.path()) << "rewritten at every start";
  EXPECT_EQ(StoredProgress(), "5");
  EXPECT_EQ(start.windowTitle(), "Tulie");
  EXPECT_EQ(start.size(), QSize(639, 479));
  EXPECT_FALSE(start.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(start.Timer1.isActive());
  EXPECT_TRUE(start.Timer1.isSingleShot());
  EXPECT_EQ(start.Timer1.interval(), 4500);
}

TEST_F(TitleTest, TheTimerOpensTheMenuAndHidesTheTitle) {
  frmStart& start = ShowTitle();
  start.Timer1.setInterval(1);  // the same timer, without the four and a half seconds
  start.Timer1.start();
  QTRY_VERIFY(ShownMenu() != nullptr);
  EXPECT_EQ(screens().active(), ShownMenu());
  EXPECT_FALSE(start.isVisible());
  EXPECT_FALSE(start.Timer1.isActive());
  EXPECT_EQ(ends_, 0);
}

class TitleMouseTest : public TitleTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(TitleMouseTest, AnyMouseButtonOpensTheMenuAtOnceAndOnlyOnce) {
  const Qt::MouseButton button = GetParam();
  frmStart& start = ShowTitle();
  QTest::mousePress(&start, button, {}, QPoint(300, 200));
  frmMenu* menu = ShownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(screens().active(), menu);
  EXPECT_FALSE(start.isVisible());
  EXPECT_FALSE(start.Timer1.isActive()) << "the timer never fires afterwards";
  // The menu's activation would set "menu" again; a second opening must not happen.
  m().NextAction = "restart";
  QTest::mousePress(&start, button, {}, QPoint(300, 200));
  start.Timer1_Timer();
  EXPECT_EQ(m().NextAction, "restart");
  EXPECT_TRUE(menu->isVisible());
}
INSTANTIATE_TEST_SUITE_P(Buttons, TitleMouseTest,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

TEST_F(TitleTest, ClosingTheTitleEndsTheProgramAndTheMenuNeverOpens) {
  frmStart& start = ShowTitle();
  start.close();
  EXPECT_EQ(ends_, 1);
  start.Timer1_Timer();
  EXPECT_EQ(ShownMenu(), nullptr);
}

TEST_F(TitleTest, AStoreThatCannotBeWrittenDoesNotStopTheStart) {
  QDir().mkpath(SettingsFilePath());
  frmStart& start = ShowTitle();
  EXPECT_TRUE(start.isVisible());
  EXPECT_TRUE(boxes_.empty()) << "nothing the player needs to know: the folder entry is never read";
  QTest::mousePress(&start, Qt::LeftButton);
  EXPECT_NE(ShownMenu(), nullptr);
}

}  // namespace
}  // namespace tulie::test
