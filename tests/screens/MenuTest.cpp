// The level menu: which buttons the progress and the level files open, the level choice, the
// expansion prompt and the link.
#include <QFile>
#include <QLabel>
#include <QTest>
#include <set>

#include "assets/Resources.h"
#include "screens/PictureButton.h"
#include "screens/frmCredits.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"
#include "screens/frmSplash.h"
#include "tests/screens/MenusFixture.h"

namespace tulie::test {
namespace {

using MenuTest = MenusTest;

// Turns enabled button indexes into level numbers counted from 1: button 0 is level 1.
std::set<int> EnabledLevels(const frmMenu& menu) {
  std::set<int> levels;
  for (int i = 0; i < frmMenu::LevelButtons; ++i) {
    if (menu.cmdLevel[i]->isEnabled()) levels.insert(i + 1);
  }
  return levels;
}

// Inclusive on both ends; empty when first is greater than last.
std::set<int> Range(int first, int last) {
  std::set<int> levels;
  for (int level = first; level <= last; ++level) levels.insert(level);
  return levels;
}

struct ProgressCase {
  const char* progress;   // nullptr: no entry at all
  int lastFile;           // lvl1.dat .. lvl<lastFile>.dat are present
  std::set<int> missing;  // ... except these
  std::set<int> enabled;
};

TEST_F(MenuTest, ProgressAndLevelFilesDecideWhichLevelsCanBeChosen) {
  // From the rows: a progress p opens each present level n with n - 1 below p, and 0 counts as 1.
  // So "2.5" opens 1 to 3, "12" opens 1 to 12, and "-3" opens nothing.
  const ProgressCase cases[] = {
      {nullptr, 20, {}, {1}},  // first run: level 1 only
      {"", 80, {}, {1}},       // empty text counts as 0, and 0 as 1
      {"0", 80, {}, {1}},
      {"abc", 80, {}, {1}},
      {"-3", 80, {}, {}},             // a negative number opens nothing
      {"2.5", 80, {}, {1, 2, 3}},     // 0, 1 and 2 are below 2.5
      {" 12", 80, {}, Range(1, 12)},  // blanks before the number are skipped
      {"12",
       20,
       {5},
       [] {
         // Builds levels 1 to 12 without level 5, whose file is removed.
         auto s = Range(1, 12);
         s.erase(5);
         return s;
       }()},
      {"99", 20, {}, Range(1, 20)},  // files beyond 20 are missing
      {"99", 80, {}, Range(1, 80)},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.progress ? c.progress : "(no entry)");
    // Clears every level file, so each case starts from its own files only.
    for (int level = 1; level <= 80; ++level) QFile::remove(LevelPath(level));
    AddLevels(1, c.lastFile);
    for (int level : c.missing) RemoveLevel(level);
    if (c.progress) {
      StoreProgress(c.progress);
    } else {
      // Removes the settings file entirely for the case with no entry.
      QFile::remove(SettingsFilePath());
    }
    frmMenu& menu = program().frmMenu();
    // Form_Activate is called directly to recompute the buttons without showing the screen.
    menu.Form_Activate();
    EXPECT_EQ(EnabledLevels(menu), c.enabled);
    // Captions stay "Level n" whether a button is enabled or not.
    for (int i = 0; i < frmMenu::LevelButtons; ++i)
      EXPECT_EQ(menu.cmdLevel[i]->text(), QStringLiteral("Level %1").arg(i + 1));
  }
}

// The progress rule applies to the entry's text as it stands in the file, whatever a settings
// library makes of it, and to numbers far beyond any level.
TEST_F(MenuTest, ProgressIsTakenFromTheEntryAsWritten) {
  struct Case {
    const char* entry;
    int levels;
  };
  // The number is taken from the start of the text, so "12,5" and "12 , 5 ,x" both give 12. A huge
  // exponent is capped by the 80 present files, and a vanishing number or an "@" value counts as 0
  // and so opens level 1.
  const Case cases[] = {
      {"Level=12,5", 12},
      {"Level=12 , 5 ,x", 12},
      {"Level=1e9223372036854775807", 80},
      {"Level=9e-9223372036854775808", 1},
      {"Level=@Rect(1 2 3 4)", 1},
      {"Level=@ByteArray(7)", 1},
  };
  AddLevels(1, 80);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Writes the file's bytes directly under the [Level] group, so the entry is read exactly as
    // written.
    WriteSettingsFile(QByteArray("[Level]\n") + c.entry + "\n");
    frmMenu& menu = program().frmMenu();
    menu.Form_Activate();
    EXPECT_EQ(EnabledLevels(menu), Range(1, c.levels));
  }
  // None of these entries raised a message box.
  EXPECT_TRUE(messages.empty());
}

TEST_F(MenuTest, OnlyOrdinaryFilesCountAsLevels) {
  AddLevels(1, 3);
  QDir(folder.path()).mkdir("lvl4.dat");                    // a folder
  QFile::link(LevelPath(1), LevelPath(5));                  // a link to a level counts as the level
  QFile::copy(LevelPath(1), folder.filePath("lvl07.dat"));  // not the name of level 7
  StoreProgress("99");
  frmMenu& menu = program().frmMenu();
  menu.Form_Activate();
  // Progress 99 leaves the files to decide. The folder named lvl4.dat and lvl07.dat add nothing,
  // while the link adds level 5.
  EXPECT_EQ(EnabledLevels(menu), (std::set<int>{1, 2, 3, 5}));
}

TEST_F(MenuTest, ButtonsStandInEightColumnsOfTenNumberedDownTheColumns) {
  frmMenu& menu = program().frmMenu();
  EXPECT_EQ(menu.size(), QSize(710, 512));
  for (int i = 0; i < frmMenu::LevelButtons; ++i) {
    // Column is i / 10 and row is i % 10. For example, i = 23 gives column 2 and row 3, at x 184
    // and y 176.
    EXPECT_EQ(menu.cmdLevel[i]->geometry(), QRect(8 + 88 * (i / 10), 80 + 32 * (i % 10), 81, 25))
        << i;
    EXPECT_FALSE(menu.cmdLevel[i]->isEnabled()) << "disabled until the first activation";
  }
  EXPECT_EQ(menu.cmdCredits->geometry(), QRect(472, 416, 113, 25));
  EXPECT_EQ(menu.cmdCredits->text(), "Credits");
  EXPECT_EQ(menu.cmdQuit->geometry(), QRect(592, 416, 113, 25));
  EXPECT_EQ(menu.cmdQuit->text(), "Exit");
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MenuTest, TabVisitsLevelsOneToFiftyThenExitAndCreditsThenTheRest) {
  AddLevels(1, 80);
  StoreProgress("80");
  frmMenu& menu = program().frmMenu();
  menu.Form_Activate();
  // Disabled after activation, because activation sets every button's state again.
  menu.cmdLevel[3]->setEnabled(false);  // a disabled button is skipped
  std::vector<QWidget*> expected;
  for (int i = 0; i < 50; ++i) {
    if (i != 3) expected.push_back(menu.cmdLevel[i]);
  }
  expected.push_back(menu.cmdQuit);
  expected.push_back(menu.cmdCredits);
  for (int i = 50; i < 80; ++i) expected.push_back(menu.cmdLevel[i]);
  std::vector<QWidget*> visited;
  // Walks the focus chain once around from level 1, keeping the enabled widgets that take Tab
  // focus. The cap of 200 stops the loop if the chain never returns to level 1.
  QWidget* widget = menu.cmdLevel[0];
  do {
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) visited.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != menu.cmdLevel[0] && visited.size() < 200);
  EXPECT_EQ(visited, expected);
}

// A returning player goes on where they left off: the focus starts on the highest open level.
TEST_F(MenuTest, TheFocusStartsOnTheHighestOpenLevel) {
  struct Case {
    const char* progress;
    int lastFile;
    int focused;  // level number
  };
  // The focus goes to the highest enabled level: "" gives 1, "99" with 80 files gives 80, and "12"
  // with only 9 files gives 9.
  const Case cases[] = {{"", 80, 1}, {"7", 80, 7}, {"80", 80, 80}, {"99", 80, 80}, {"12", 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "progress " << c.progress << ", files to " << c.lastFile);
    for (int i = 1; i <= 80; ++i)
      QFile::remove(folder.filePath(QStringLiteral("lvl%1.dat").arg(i)));
    AddLevels(1, c.lastFile);
    StoreProgress(c.progress);
    frmMenu& menu = program().frmMenu();
    screens().show(menu);
    menu.Form_Activate();  // afresh each round: the progress and the files changed
    EXPECT_EQ(menu.focusWidget(), menu.cmdLevel[c.focused - 1]);
  }
}

TEST_F(MenuTest, ActivationSetsMenuAsNextActionHidesResultsAndRestartsTitleMusicOnlyAfterPlay) {
  AddLevels(1, 2);
  frmMenu& menu = program().frmMenu();
  screens().show(program().frmSplash());
  // Both values are set before the menu is shown, so the checks below see what activation changes
  // and what it leaves alone.
  m().NextAction = NextStep::Restart;
  m().MusicFile = "untouched";
  screens().show(menu);
  EXPECT_EQ(m().NextAction, NextStep::Menu);
  EXPECT_FALSE(program().frmSplash().isVisible());
  EXPECT_EQ(m().MusicFile, "untouched") << "no level played yet: the title music plays on";
  EXPECT_EQ(m().MaxLevel, 1);

  // With GameMusicOn set, the next activation points MusicFile at start.mid in the level folder
  // and turns looping on.
  m().GameMusicOn = true;
  m().MusicLoop = false;
  menu.Form_Activate();
  EXPECT_TRUE(m().MusicLoop);
  EXPECT_EQ(QString::fromStdString(m().MusicFile), folder.filePath("start.mid"));
  EXPECT_TRUE(m().GameMusicOn);
}

TEST_F(MenuTest, ChoosingALevelOpensThePlayScreenWithItsCaption) {
  AddLevels(1, 3);
  StoreProgress("3");
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  QTest::mouseClick(menu.cmdLevel[2], Qt::LeftButton);
  EXPECT_EQ(m().CurrentLevel, 3);
  frmPlay& play = program().frmPlay();
  EXPECT_EQ(play.windowTitle(), "Tulie! Level 3");
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(play.isVisible());
  EXPECT_EQ(screens().active(), &play);
  EXPECT_EQ(m().PlayerCol, 1);  // the level start has read the file
  EXPECT_TRUE(messages.empty());
}

TEST_F(MenuTest, ALevelWhoseFileVanishedAsksAboutTheExpansionAndStaysOnTheMenu) {
  AddLevels(1, 3);
  StoreProgress("3");
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  // The file is removed after the menu is shown, so level 2's button is still enabled when
  // clicked.
  RemoveLevel(2);
  // Both answers give the same prompt and keep the menu; only Yes opens the page.
  for (const auto given : {QMessageBox::No, QMessageBox::Yes}) {
    messages.clear();
    pages.opened.clear();
    answer = given;
    QTest::mouseClick(menu.cmdLevel[1], Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    const MessageRequest& box = messages[0];
    EXPECT_EQ(box.title, "Tulie");
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(box.text,
              "Level 2 can be found on the Expansion Pack. Would you like to connect to "
              "https://tulie.example.org/ "
              "to purchase it now?");
    EXPECT_EQ(pages.opened.size(), given == QMessageBox::Yes ? 1u : 0u);
    EXPECT_EQ(m().CurrentLevel, 1) << "the chosen level's number minus one";
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(screens().active(), &menu);
  }
  // pages.opened is cleared each round, so it holds only the page opened by the final Yes round.
  EXPECT_EQ(pages.opened.at(0), QUrl("https://tulie.example.org/"));
}

TEST_F(MenuTest, InstructionAndAddressLabels) {
  frmMenu& menu = program().frmMenu();
  EXPECT_EQ(menu.Label1->text(),
            "Click the level you wish to play. You may play additional levels with the Tulie "
            "Expansion Pack. Click "
            "below to connect to tulie.example.org for more information.");
  EXPECT_EQ(menu.Label1->geometry(), QRect(8, 408, 457, 65));
  EXPECT_TRUE(menu.Label1->wordWrap());
  EXPECT_TRUE(menu.Label1->font().bold());
  EXPECT_EQ(menu.Label2->geometry(), QRect(112, 472, 241, 25));
  EXPECT_EQ(menu.Label2->text(), "https://tulie.example.org/");
  // The address reads as a link: pure blue and underlined.
  EXPECT_EQ(menu.Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(menu.Label2->font().underline());
  EXPECT_FALSE(menu.Label2->font().bold());
  EXPECT_TRUE(menu.Label2->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(menu.Label2->cursor().shape(), HandCursor().shape());
  EXPECT_EQ(menu.Label2->cursor().hotSpot(), HandCursor().hotSpot());
}

TEST_F(MenuTest, TheAddressLabelOpensTheMakersPageAndLeavesTheMenuAsItWas) {
  AddLevels(1, 1);
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  QTest::mouseClick(menu.Label2, Qt::LeftButton);
  // ASSERT_EQ guards the indexing of pages.opened below.
  ASSERT_EQ(pages.opened.size(), 1u);
  EXPECT_EQ(pages.opened[0], QUrl("https://tulie.example.org/"));
  EXPECT_EQ(screens().active(), &menu);
  // Level 1 stays enabled, so the click left the buttons as they were.
  EXPECT_TRUE(menu.cmdLevel[0]->isEnabled());
}

TEST_F(MenuTest, CreditsReplaceTheMenuAndExitOrClosingEndsTheProgram) {
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  QTest::mouseClick(menu.cmdCredits, Qt::LeftButton);
  EXPECT_EQ(screens().active(), &program().frmCredits());
  EXPECT_TRUE(program().frmCredits().isVisible());
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(ends, 0);

  QTest::mouseClick(program().frmCredits().cmdMenu, Qt::LeftButton);
  EXPECT_EQ(screens().active(), &menu);
  EXPECT_FALSE(program().frmCredits().isVisible());
  QTest::mouseClick(menu.cmdQuit, Qt::LeftButton);
  // Exit ends the program once, on top of the ends count that stood at 0 before credits.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(menu.isVisible());
}

TEST_F(MenuTest, ClosingTheMenuEndsTheProgram) {
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  // Closing the shown menu ends the program exactly once.
  menu.close();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tulie::test
