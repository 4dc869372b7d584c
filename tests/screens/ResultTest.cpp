// The result screens: progress, pictures, music, and every way NextAction and the focus move the
// player on.
#include <sys/stat.h>

#include <QAccessible>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include "assets/Resources.h"
#include "game/Progress.h"
#include "game/Random.h"
#include "screens/PictureButton.h"
#include "screens/frmCredits.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"
#include "screens/frmSplash.h"
#include "screens/frmWin.h"
#include "tests/screens/BrokenSettings.h"
#include "tests/screens/MenusFixture.h"
#include "tests/support/CaseName.h"

namespace tulie::test {
namespace {

class ResultTest : public MenusTest {
 protected:
  frmMenu& menu() { return program().frmMenu(); }
  frmPlay& play() { return program().frmPlay(); }

  // From the menu, as a player does: the menu's activation, then the level's button.
  void StartFromMenu(int level) {
    if (frmPlay* shown = program().frmPlayIfMade()) screens().hide(*shown);
    screens().show(menu());
    menu().cmdLevel_Click(level - 1);
    ASSERT_EQ(screens().active(), &play());
    ASSERT_EQ(m().CurrentLevel, level);
  }
  // One key press on the fixture level, then the result delay's tick without the wait.
  void Press(Qt::Key key) {
    QTest::keyClick(&play(), key);
    ASSERT_TRUE(m().LevelOver);
    play().Timer1_Timer();
  }
  void Win() {
    Press(Qt::Key_Right);
    ASSERT_EQ(screens().active(), &program().frmWin());
  }
  void Lose() {
    Press(Qt::Key_Down);
    ASSERT_EQ(screens().active(), &program().frmSplash());
  }
  // Each level start draws the level track from the generator exactly once, so the generator
  // tells how many level starts ran since this snapshot.
  Random Snapshot() { return m().Rng; }
  int LevelStartsSince(Random before) {
    const Random now = m().Rng;
    for (int starts = 0; starts <= 3; ++starts, before.Rnd()) {
      Random a = before, b = now;
      if (a.Rnd() == b.Rnd() && a.Rnd() == b.Rnd()) return starts;
    }
    return -1;
  }
  // The player clicks the play screen behind the result screen. The window manager's report
  // that the result screen became active (when it was shown) comes first, as it does on a desktop.
  void ClickPlayBehind(Screen& result) {
    screens().windowManagerActivated(result);
    screens().windowManagerActivated(play());
  }
  // The level is back as its file has it: the flower stands, the heroine is at her start.
  void ExpectFreshLevel() {
    EXPECT_FALSE(m().LevelOver);
    EXPECT_EQ(m().Board(2, 1), 'F');
    EXPECT_EQ(m().PlayerCol, 1);
    EXPECT_EQ(m().PlayerRow, 1);
  }
};

TEST_F(ResultTest, LayoutsAndWindows) {
  AddLevels(1, 1);
  StartFromMenu(1);
  Win();
  frmWin& win = program().frmWin();
  EXPECT_EQ(win.windowTitle(), "You Win!");
  EXPECT_EQ(win.size(), QSize(461, 306));
  EXPECT_EQ(win.Image1->geometry(), QRect(16, 8, 432, 227));
  EXPECT_EQ(win.Image2->geometry(), QRect(16, 16, 432, 227));
  EXPECT_EQ(win.cmdRestart->geometry(), QRect(8, 256, 204, 33));
  EXPECT_EQ(win.cmdMenu->geometry(), QRect(240, 256, 209, 33));
  StartFromMenu(1);
  Lose();
  frmSplash& splash = program().frmSplash();
  EXPECT_EQ(splash.windowTitle(), "Splash!");
  EXPECT_EQ(splash.size(), QSize(461, 308));
  EXPECT_EQ(splash.Image1->geometry(), QRect(16, 16, 432, 217));
  EXPECT_EQ(splash.cmdRestart->geometry(), QRect(16, 256, 204, 33));
  EXPECT_EQ(splash.cmdMenu->geometry(), QRect(240, 256, 209, 33));
  for (QWidget* screen : {static_cast<QWidget*>(&win), static_cast<QWidget*>(&splash)}) {
    EXPECT_EQ(screen->windowType(), Qt::Dialog);
    EXPECT_FALSE(screen->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    for (auto* button : screen->findChildren<PictureButton*>()) {
      EXPECT_EQ(button->cursor().shape(), HandCursor().shape());
      EXPECT_EQ(button->cursor().hotSpot(), HandCursor().hotSpot());
    }
  }
}

TEST_F(ResultTest, EachResultPlaysItsOwnMusicOnce) {
  AddLevels(1, 1);
  StartFromMenu(1);
  Win();
  EXPECT_FALSE(m().MusicLoop);
  EXPECT_EQ(QString::fromStdString(m().MusicFile), folder.filePath("win.mid"));
  QTest::mouseClick(program().frmWin().cmdRestart, Qt::LeftButton);
  Lose();
  EXPECT_FALSE(m().MusicLoop);
  EXPECT_EQ(QString::fromStdString(m().MusicFile), folder.filePath("end.mid"));
}

struct ProgressCase {
  const char* stored;  // nullptr: no entry yet
  int won;
  const char* after;
};

TEST_F(ResultTest, AWinStoresTheNextLevelWhenItPassesWhatTheMenuRead) {
  AddLevels(1, 80);
  const ProgressCase cases[] = {
      {nullptr, 1, "2"}, {"12", 12, "13"}, {"12", 5, "12"}, {"12", 11, "12"}, {"2.5", 2, "3"},
      {"2.5", 3, "4"},   {"-3", 1, "2"},   {"", 80, "81"},  {"81", 80, "81"}, {"100", 80, "100"},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.stored ? c.stored : "(none)") << " won " << c.won);
    QFile::remove(SettingsFilePath());
    if (c.stored) StoreProgress(c.stored);
    screens().show(menu());
    menu().Form_Activate();  // reads the progress afresh
    menu().cmdLevel_Click(c.won -
                          1);  // the level may be closed on the menu; the rule does not care
    Win();
    EXPECT_EQ(StoredProgress(), c.after);
    EXPECT_TRUE(messages.empty());
    QTest::mouseClick(program().frmWin().cmdMenu, Qt::LeftButton);
  }
}

TEST_F(ResultTest, WinsAlongTheNextLevelPictureStoreEachNewLevel) {
  AddLevels(1, 4);
  StoreProgress("2");
  StartFromMenu(2);
  for (int level = 2; level <= 4; ++level) {
    Win();
    EXPECT_EQ(StoredProgress(), QString::number(level + 1));
    if (level < 4) QTest::mouseClick(program().frmWin().Image1, Qt::LeftButton);
  }
}

// A level set of the player's own ("--levels DIR") keeps its progress under its own key: the
// shipped progress neither opens its levels nor is raised or lowered by winning them, and back on
// the shipped levels the menu opens what it did before.
TEST_F(ResultTest, ALevelSetOfItsOwnKeepsItsProgressApart) {
  AddLevels(1, 3);
  QTemporaryDir own;
  for (int level = 1; level <= 3; ++level) {
    QFile file(own.filePath(QStringLiteral("lvl%1.dat").arg(level)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFixtureLevel);
  }
  const ProgressEntry entry = ProgressEntryFor(own.path().toStdString());
  const auto ownProgress = [&] {
    return settings().Get(QString::fromStdString(entry.section), QString::fromStdString(entry.key));
  };
  StoreProgress("3");
  m().LevelFolder = own.path().toStdString();
  screens().show(menu());
  menu().Form_Activate();
  EXPECT_TRUE(menu().cmdLevel[0]->isEnabled());
  EXPECT_FALSE(menu().cmdLevel[1]->isEnabled()) << "the shipped progress opened an own level";

  StartFromMenu(1);
  Win();
  EXPECT_EQ(ownProgress(), QStringLiteral("2"));
  EXPECT_EQ(StoredProgress(), QStringLiteral("3"));
  QTest::mouseClick(program().frmWin().cmdMenu, Qt::LeftButton);
  EXPECT_TRUE(menu().cmdLevel[1]->isEnabled());
  EXPECT_FALSE(menu().cmdLevel[2]->isEnabled());

  m().LevelFolder.clear();
  menu().Form_Activate();
  EXPECT_TRUE(menu().cmdLevel[2]->isEnabled()) << "the shipped levels lost their progress";
  StartFromMenu(1);
  Win();
  EXPECT_EQ(StoredProgress(), QStringLiteral("3"));
  EXPECT_EQ(ownProgress(), QStringLiteral("2"));
}

TEST_F(ResultTest, TheWinnerPictureShowsForLevelEightyOnlyAtEveryWin) {
  AddLevels(1, 80);
  StoreProgress("99");
  StartFromMenu(80);
  Win();
  frmWin& win = program().frmWin();
  EXPECT_FALSE(win.Image1->isVisible());
  EXPECT_TRUE(win.Image2->isVisible());
  QTest::mouseClick(win.cmdMenu, Qt::LeftButton);
  StartFromMenu(3);
  Win();
  EXPECT_TRUE(win.Image1->isVisible()) << "level 3 leads on to level 4";
  EXPECT_FALSE(win.Image2->isVisible());
  EXPECT_EQ(&program().frmWin(), &win) << "the same win screen, not a fresh one";
}

TEST_F(ResultTest, TheNextLevelPictureStartsTheNextLevelThroughTheMenusChoice) {
  AddLevels(1, 2);
  StartFromMenu(1);
  m().NextAction =
      NextStep::Restart;  // left from an earlier start over; the picture does not change it
  Win();
  const Random before = Snapshot();
  QTest::mouseClick(program().frmWin().Image1, Qt::LeftButton);
  EXPECT_EQ(m().CurrentLevel, 2);
  EXPECT_EQ(play().windowTitle(), "Tulie! Level 2");
  EXPECT_EQ(screens().active(), &play());
  EXPECT_FALSE(program().frmWin().isVisible());
  EXPECT_FALSE(menu().isVisible());
  EXPECT_EQ(m().NextAction, NextStep::Restart);
  EXPECT_EQ(LevelStartsSince(before), 1);
  ExpectFreshLevel();
}

TEST_F(ResultTest, NextLevelAfterTheLastFileAsksAboutTheExpansionInFrontOfTheWinScreen) {
  AddLevels(1, 20);
  StoreProgress("20");
  StartFromMenu(20);
  Win();
  frmWin& win = program().frmWin();
  answer = QMessageBox::No;
  QTest::mouseClick(win.Image1, Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith("Level 21 can be found on the Expansion Pack."));
  EXPECT_EQ(m().CurrentLevel, 20);
  EXPECT_TRUE(win.isVisible());
  EXPECT_EQ(screens().active(), &win);
  EXPECT_TRUE(pages.opened.empty());

  const Random before = Snapshot();
  QTest::mouseClick(win.cmdRestart, Qt::LeftButton);
  EXPECT_EQ(screens().active(), &play());
  EXPECT_EQ(m().CurrentLevel, 20);
  EXPECT_EQ(play().windowTitle(), "Tulie! Level 20");
  EXPECT_FALSE(win.isVisible());
  EXPECT_EQ(LevelStartsSince(before), 1);
  ExpectFreshLevel();
}

TEST_F(ResultTest, EveryButtonMovesOnExactlyOnce) {
  AddLevels(1, 1);
  struct Case {
    const char* name;
    bool win;
    PictureButton* (*button)(Program&);
    bool toMenu;
  };
  const Case cases[] = {
      {"win, Start Over", true, [](Program& p) { return p.frmWin().cmdRestart; }, false},
      {"win, Main Menu", true, [](Program& p) { return p.frmWin().cmdMenu; }, true},
      {"loss, Start Over", false, [](Program& p) { return p.frmSplash().cmdRestart; }, false},
      {"loss, the picture", false, [](Program& p) { return p.frmSplash().Image1; }, false},
      {"loss, Main Menu", false, [](Program& p) { return p.frmSplash().cmdMenu; }, true},
  };
  for (const NextStep leftOver : {NextStep::Menu, NextStep::Restart}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", NextAction was "
                                        << (leftOver == NextStep::Menu ? "menu" : "restart"));
      StartFromMenu(1);
      m().NextAction = leftOver;
      c.win ? Win() : Lose();
      Screen* result = screens().active();
      const Random before = Snapshot();
      m().GameMusicOn = false;
      m().MusicFile = "result";
      QTest::mouseClick(c.button(program()), Qt::LeftButton);
      EXPECT_FALSE(result->isVisible());
      EXPECT_EQ(m().NextAction, c.toMenu ? NextStep::Menu : NextStep::Restart);
      if (c.toMenu) {
        EXPECT_EQ(screens().active(), &menu());
        EXPECT_FALSE(play().isVisible());
      } else {
        EXPECT_EQ(screens().active(), &play());
        EXPECT_FALSE(menu().isVisible());
        EXPECT_EQ(LevelStartsSince(before), 1);
        ExpectFreshLevel();
      }
    }
  }
}

// A keyboard player: the result screen gives the focus to its way forward, Tab moves it along the
// buttons, and Return or Space presses the focused one, with the click's handler, exactly once.
TEST_F(ResultTest, KeysMoveOnFromEveryButtonExactlyOnce) {
  AddLevels(1, 1);
  struct Case {
    const char* name;
    bool win;
    int tabs;
    Qt::Key key;
    PictureButton* (*focused)(Program&);
    bool toMenu;
  };
  const Case cases[] = {
      {"win, Tab to Start Over, Return", true, 1, Qt::Key_Return,
       [](Program& p) { return p.frmWin().cmdRestart; }, false},
      {"win, Tab twice to Main Menu, Space", true, 2, Qt::Key_Space,
       [](Program& p) { return p.frmWin().cmdMenu; }, true},
      {"loss, the picture, Return", false, 0, Qt::Key_Return,
       [](Program& p) { return p.frmSplash().Image1; }, false},
      {"loss, Tab to Start Over, Space", false, 1, Qt::Key_Space,
       [](Program& p) { return p.frmSplash().cmdRestart; }, false},
      {"loss, Tab twice to Main Menu, Return", false, 2, Qt::Key_Return,
       [](Program& p) { return p.frmSplash().cmdMenu; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFromMenu(1);
    c.win ? Win() : Lose();
    Screen* result = screens().active();
    EXPECT_EQ(result->focusWidget(), c.win ? static_cast<QWidget*>(program().frmWin().Image1)
                                           : static_cast<QWidget*>(program().frmSplash().Image1))
        << "the way forward has the focus as the screen shows";
    for (int i = 0; i < c.tabs; ++i) QTest::keyClick(result->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(result->focusWidget(), c.focused(program()));
    const Random before = Snapshot();
    QTest::keyClick(result->focusWidget(), c.key);
    EXPECT_FALSE(result->isVisible());
    EXPECT_EQ(m().NextAction, c.toMenu ? NextStep::Menu : NextStep::Restart);
    if (c.toMenu) {
      EXPECT_EQ(screens().active(), &menu());
    } else {
      EXPECT_EQ(screens().active(), &play());
      EXPECT_EQ(LevelStartsSince(before), 1);
      ExpectFreshLevel();
    }
  }
}

// What a screen reader finds: each window's role and what has just happened in it, the board in
// words after a move, and a name for every picture button, whose words are painted.
TEST_F(ResultTest, ScreenReadersHearRolesNamesAndWhatHappened) {
  AddLevels(1, 1);
  const auto role = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->role(); };
  const auto said = [](QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
  };
  const auto name = [](QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
  };
  StartFromMenu(1);
  EXPECT_EQ(role(&menu()), QAccessible::Window);
  EXPECT_EQ(role(&play()), QAccessible::Window);
  EXPECT_TRUE(said(&play()).startsWith("Tulie at column 1, row 1. Up: edge. Right: flower."))
      << said(&play()).toStdString();
  Win();
  frmWin& win = program().frmWin();
  EXPECT_EQ(role(&win), QAccessible::Dialog);
  EXPECT_EQ(said(&win), "Level 1 won");
  EXPECT_TRUE(said(&play()).endsWith("0 flowers left.")) << "said after the winning move";
  EXPECT_EQ(name(win.Image1), "Hooray! Click Here for the Next Level");
  for (QWidget* button : {win.Image2, win.cmdRestart, win.cmdMenu})
    EXPECT_FALSE(name(button).isEmpty());
  QTest::mouseClick(win.cmdRestart, Qt::LeftButton);
  Lose();
  frmSplash& splash = program().frmSplash();
  EXPECT_EQ(role(&splash), QAccessible::Dialog);
  EXPECT_EQ(said(&splash), "Level 1 lost: Tulie was drenched");
  for (QWidget* button : {splash.Image1, splash.cmdRestart, splash.cmdMenu})
    EXPECT_FALSE(name(button).isEmpty());
  QTest::mouseClick(splash.cmdMenu, Qt::LeftButton);
  EXPECT_EQ(said(&menu()), "Level menu");
  frmCredits& credits = program().frmCredits();
  screens().show(credits);
  EXPECT_EQ(role(&credits), QAccessible::Window);
  EXPECT_EQ(name(credits.cmdMenu), "Main Menu");
}

// After the last level the winner picture shows and no next level is offered: the keyboard starts
// on "Main Menu".
TEST_F(ResultTest, AfterTheLastLevelTheKeyboardStartsOnMainMenu) {
  AddLevels(80, 80);
  StoreProgress("80");
  StartFromMenu(80);
  Win();
  EXPECT_EQ(program().frmWin().focusWidget(), program().frmWin().cmdMenu);
}

TEST_F(ResultTest, ClickingThePlayScreenBehindAResultScreen) {
  AddLevels(1, 1);
  struct Case {
    const char* name;
    bool win;
    NextStep nextAction;
    bool toMenu;
  };
  const Case cases[] = {
      {"win from the menu", true, NextStep::Menu, false},
      {"win after a start over", true, NextStep::Restart, false},
      {"loss from the menu", false, NextStep::Menu, true},
      {"loss after a start over", false, NextStep::Restart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFromMenu(1);
    m().NextAction = c.nextAction;
    c.win ? Win() : Lose();
    Screen* result = screens().active();
    const Random before = Snapshot();
    ClickPlayBehind(*result);
    EXPECT_FALSE(result->isVisible());
    EXPECT_EQ(m().NextAction, c.nextAction);
    if (c.toMenu) {
      EXPECT_EQ(screens().active(), &menu());
      EXPECT_FALSE(play().isVisible());
    } else {
      EXPECT_EQ(screens().active(), &play());
      EXPECT_FALSE(menu().isVisible());
      EXPECT_EQ(LevelStartsSince(before), 1) << "the level starts over once";
      ExpectFreshLevel();
    }
  }
}

TEST_F(ResultTest, StartOverThenLoseAgainThenClickThePlayScreen) {
  AddLevels(1, 1);
  StartFromMenu(1);
  Lose();
  QTest::mouseClick(program().frmSplash().cmdRestart, Qt::LeftButton);
  Lose();
  const Random before = Snapshot();
  ClickPlayBehind(program().frmSplash());
  EXPECT_EQ(screens().active(), &play());
  EXPECT_FALSE(program().frmSplash().isVisible());
  EXPECT_FALSE(menu().isVisible());
  EXPECT_EQ(LevelStartsSince(before), 1);
  ExpectFreshLevel();
}

TEST_F(ResultTest, ClosingAResultScreenClosesOnlyItAndTheLevelStartsOver) {
  AddLevels(1, 1);
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    StartFromMenu(1);
    m().NextAction = NextStep::Menu;
    win ? Win() : Lose();
    const Random before = Snapshot();
    screens().active()->close();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(screens().active(), &play());
    EXPECT_TRUE(play().isVisible());
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(LevelStartsSince(before), 1);
    ExpectFreshLevel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  StartFromMenu(1);
  Win();
  EXPECT_TRUE(program().frmWin().Image1->isVisible()) << "a closed win screen comes back afresh";
}

// Another copy of the game (or a second window of the player's) may save between this run's menu
// read and its win: the win adds to what the file holds then, and never takes progress back.
TEST_F(ResultTest, AWinNeverLowersProgressAnotherCopySavedMeanwhile) {
  AddLevels(1, 80);
  struct Case {
    const char* menuRead;
    const char* savedMeanwhile;
    int won;
    const char* after;
  };
  const Case cases[] = {
      {"1", "3", 1, "3"},
      {"2", "2", 2, "3"},
      {"1", "12,5", 1, "12,5"},
      {"5", "1", 5, "6"},  // lowered by hand meanwhile: the win still opens the next level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.menuRead << ", then " << c.savedMeanwhile << ", won " << c.won);
    QFile::remove(SettingsFilePath());
    StoreProgress(c.menuRead);
    screens().show(menu());
    menu().Form_Activate();
    menu().cmdLevel_Click(c.won - 1);
    ASSERT_EQ(SettingsStore().Save("Level", "Level", c.savedMeanwhile),
              SettingsStore::SaveResult::Saved);
    Win();
    EXPECT_EQ(SettingsStore().Get("Level", "Level"), c.after) << "on disk";
    EXPECT_TRUE(messages.empty());
    QTest::mouseClick(program().frmWin().cmdMenu, Qt::LeftButton);
  }
}

// A win while another copy holds the settings file's lock does not keep the player waiting and
// is not reported as a failure: the save goes through once the lock is free.
TEST_F(ResultTest, AWinWhileAnotherCopyWritesIsSavedWhenItHasDone) {
  AddLevels(1, 3);
  StoreProgress("1");
  StartFromMenu(1);
  QLockFile other(SettingsFilePath() + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  Win();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(SettingsStore().Get("Level", "Level"), "1") << "not yet: the lock is held";
  EXPECT_EQ(StoredProgress(), "2") << "but this run already counts it";
  other.unlock();
  QTest::qWait(2500);  // the store tries again every two seconds
  EXPECT_EQ(SettingsStore().Get("Level", "Level"), "2");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ResultTest, AProgressThatCannotBeSavedIsToldOnceAndTheGameGoesOn) {
  AddLevels(1, 3);
  StartFromMenu(1);
  QFile::remove(SettingsFilePath());
  QDir().mkpath(SettingsFilePath());  // a directory where the file belongs
  Win();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
  EXPECT_EQ(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(messages[0].text.contains("could not be saved"));
  EXPECT_TRUE(program().frmWin().isVisible());
  EXPECT_EQ(ends, 0);

  QTest::mouseClick(program().frmWin().Image1, Qt::LeftButton);
  Win();
  EXPECT_EQ(messages.size(), 1u) << "told once per run";
  QTest::mouseClick(program().frmWin().cmdMenu, Qt::LeftButton);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(menu().cmdLevel[i]->isEnabled()) << "open for the rest of this run";
}

// Saved progress that cannot be read is neither shown nor lost: the player hears once, on the
// menu, why only level 1 is open, and no win writes over the file.
class UnreadableProgress : public ResultTest,
                           public ::testing::WithParamInterface<BrokenSettings> {};

TEST_P(UnreadableProgress, IsToldOnceOnTheMenuAndNeverOverwritten) {
  const BrokenSettings& kind = GetParam();
  SCOPED_TRACE(kind.name);
  messages.clear();
  AddLevels(1, 3);
  StoreProgress("3");
  kind.make(SettingsFilePath());
  const QFileInfo before(SettingsFilePath());

  screens().show(menu());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(messages[0].text.contains("could not be read")) << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains("will not be overwritten"));
  EXPECT_TRUE(menu().cmdLevel[0]->isEnabled());
  EXPECT_FALSE(menu().cmdLevel[1]->isEnabled());
  menu().Form_Activate();
  EXPECT_EQ(messages.size(), 1u) << "once per run";

  StartFromMenu(1);
  Win();
  EXPECT_EQ(messages.size(), 1u) << "the player already knows";
  QTest::mouseClick(program().frmWin().cmdMenu, Qt::LeftButton);
  EXPECT_TRUE(menu().cmdLevel[1]->isEnabled()) << "open for the rest of this run";
  const QFileInfo after(SettingsFilePath());
  EXPECT_EQ(after.isSymLink(), before.isSymLink());
  EXPECT_EQ(after.isFile(), before.isFile());
  EXPECT_EQ(after.lastModified(), before.lastModified());
  QFile::remove(SettingsFilePath());
}
INSTANTIATE_TEST_SUITE_P(ResultScreens, UnreadableProgress,
                         ::testing::Values(broken::kLinkToItself, broken::kNamedPipe), NamedCase());

}  // namespace
}  // namespace tulie::test
