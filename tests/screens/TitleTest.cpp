// The title screen: what it sets up when it is made, and how the timer or a mouse press opens the
// menu exactly once.
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>

#include "assets/Resources.h"
#include "screens/frmMenu.h"
#include "screens/frmStart.h"
#include "tests/screens/BrokenSettings.h"
#include "tests/screens/MenusFixture.h"
#include "tests/support/CaseName.h"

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
  ASSERT_EQ(settings().Save("Path", "Path", "/somewhere/else"), SettingsStore::SaveResult::Saved);
  frmStart& start = ShowTitle();
  EXPECT_FALSE(m().GameMusicOn);
  EXPECT_TRUE(m().MusicLoop);
  EXPECT_EQ(QString::fromStdString(m().MusicFile), folder.filePath("start.mid"));
  EXPECT_EQ(settings().Get("Path", "Path"), folder.path()) << "rewritten at every start";
  EXPECT_EQ(StoredProgress(), "5");
  EXPECT_EQ(start.windowTitle(), "Tulie");
  EXPECT_EQ(start.size(), QSize(639, 479));
  EXPECT_FALSE(start.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(start.Timer1.isActive());
  EXPECT_TRUE(start.Timer1.isSingleShot());
  EXPECT_EQ(start.Timer1.interval(), 4500);
}

// Another copy of the game writing the settings file as this one starts: the title shows and
// its timer runs as ever, and the program folder is stored once the other copy has done.
TEST_F(TitleTest, ALockedSettingsFileDoesNotHoldTheTitleBack) {
  QDir().mkpath(SettingsFolder());
  QLockFile other(SettingsFilePath() + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  frmStart& start = ShowTitle();
  EXPECT_TRUE(start.isVisible());
  EXPECT_TRUE(start.Timer1.isActive());
  EXPECT_EQ(SettingsStore().Get("Path", "Path"), "") << "not yet: the lock is held";
  other.unlock();
  QTRY_COMPARE_WITH_TIMEOUT(SettingsStore().Get("Path", "Path"), folder.path(), 5000);
}

TEST_F(TitleTest, TheFirstPaintShowsTheTitlePicture) {
  frmStart& start = ShowTitle();
  // Painted at once: the picture is decoded by the first paint that needs it.
  const QImage shown = start.grab().toImage();
  const QImage picture = LoadScreenPicture(ScreenPicture::Title).toImage();
  ASSERT_FALSE(picture.isNull());
  for (const QPoint at : {QPoint(0, 0), QPoint(320, 240), QPoint(100, 400), QPoint(638, 478)})
    EXPECT_EQ(shown.pixel(at), picture.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(TitleTest, TheTimerOpensTheMenuAndHidesTheTitle) {
  frmStart& start = ShowTitle();
  start.Timer1.setInterval(1);  // the same timer, without the four and a half seconds
  start.Timer1.start();
  QTRY_VERIFY(ShownMenu() != nullptr);
  EXPECT_EQ(screens().active(), ShownMenu());
  EXPECT_FALSE(start.isVisible());
  EXPECT_FALSE(start.Timer1.isActive());
  EXPECT_EQ(ends, 0);
}

struct MouseButton {
  const char* name;
  Qt::MouseButton button;
};
void PrintTo(const MouseButton& button, std::ostream* os) {
  *os << button.name;
}
const MouseButton kMouseButtons[] = {
    {"left", Qt::LeftButton},
    {"right", Qt::RightButton},
    {"middle", Qt::MiddleButton},
};

class MouseOnTheTitle : public TitleTest, public ::testing::WithParamInterface<MouseButton> {};

TEST_P(MouseOnTheTitle, AnyMouseButtonOpensTheMenuAtOnceAndOnlyOnce) {
  const Qt::MouseButton button = GetParam().button;
  frmStart& start = ShowTitle();
  QTest::mousePress(&start, button, {}, QPoint(300, 200));
  frmMenu* menu = ShownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(screens().active(), menu);
  EXPECT_FALSE(start.isVisible());
  EXPECT_FALSE(start.Timer1.isActive()) << "the timer never fires afterwards";
  // The menu's activation would set "menu" again; a second opening must not happen.
  m().NextAction = NextStep::Restart;
  QTest::mousePress(&start, button, {}, QPoint(300, 200));
  start.Timer1_Timer();
  EXPECT_EQ(m().NextAction, NextStep::Restart);
  EXPECT_TRUE(menu->isVisible());
}
INSTANTIATE_TEST_SUITE_P(Title, MouseOnTheTitle, ::testing::ValuesIn(kMouseButtons), NamedCase());

// A key closes the title as a press of the mouse does, once.
class KeyOnTheTitle : public TitleTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(KeyOnTheTitle, AnyKeyOpensTheMenuAtOnceAndOnlyOnce) {
  frmStart& start = ShowTitle();
  QTest::keyClick(&start, GetParam());
  frmMenu* menu = ShownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(screens().active(), menu);
  EXPECT_FALSE(start.isVisible());
  m().NextAction = NextStep::Restart;
  QTest::keyClick(&start, GetParam());
  EXPECT_EQ(m().NextAction, NextStep::Restart) << "the menu opens once";
}
INSTANTIATE_TEST_SUITE_P(Title, KeyOnTheTitle,
                         ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_A,
                                           Qt::Key_Escape));

TEST_F(TitleTest, ClosingTheTitleEndsTheProgramAndTheMenuNeverOpens) {
  frmStart& start = ShowTitle();
  start.close();
  EXPECT_EQ(ends, 1);
  start.Timer1_Timer();
  EXPECT_EQ(ShownMenu(), nullptr);
}

TEST_F(TitleTest, TheStartClearsAwayTemporaryFilesOfWritesThatWereKilled) {
  StoreProgress("4");
  const QString leftover = SettingsFilePath() + ".k1LLed";
  {
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Level]\nLevel=5\n");
    ASSERT_TRUE(file.flush());  // before the time is set, or the write would renew it
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
  }
  ShowTitle();
  EXPECT_FALSE(QFileInfo::exists(leftover));
  EXPECT_EQ(StoredProgress(), "4");
}

TEST_F(TitleTest, AStoreThatCannotBeWrittenDoesNotStopTheStart) {
  QDir().mkpath(SettingsFilePath());
  frmStart& start = ShowTitle();
  EXPECT_TRUE(start.isVisible());
  EXPECT_TRUE(messages.empty())
      << "nothing the player needs to know: the folder entry is never read";
  QTest::mousePress(&start, Qt::LeftButton);
  EXPECT_NE(ShownMenu(), nullptr);
}

// What the start writes to standard error about the settings file: a failure only when a write
// failed, and which one.
struct Case : BrokenSettings {
  const char* line;  // empty: nothing said
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
const Case cases[] = {
    {broken::kGarbage, ""},
    {broken::kDirectoryForFile, "cannot write the settings file"},
    {broken::kLinkToItself, "cannot read the settings file"},
};

class StartsLineAboutTheSettingsFile : public TitleTest,
                                       public ::testing::WithParamInterface<Case> {};

TEST_P(StartsLineAboutTheSettingsFile, SaysWhatReallyFailed) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.name);
  StoreProgress("2");
  c.make(SettingsFilePath());
  QTemporaryFile captured;
  ASSERT_TRUE(captured.open());
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(captured.handle(), STDERR_FILENO);
  ShowTitle();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  captured.seek(0);
  const QString said = QString::fromUtf8(captured.readAll());
  if (*c.line) {
    EXPECT_TRUE(said.contains(c.line)) << said.toStdString();
  } else {
    EXPECT_FALSE(said.contains("settings file")) << said.toStdString();
  }
  QDir(SettingsFilePath()).removeRecursively();
  QFile::remove(SettingsFilePath());
}
INSTANTIATE_TEST_SUITE_P(Title, StartsLineAboutTheSettingsFile, ::testing::ValuesIn(cases),
                         NamedCase());

}  // namespace
}  // namespace tulie::test
