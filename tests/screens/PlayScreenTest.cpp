// The play screen as a window: layout, level start, drawing, the result delay, its buttons and the
// missing-level message.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include "assets/Resources.h"
#include "tests/screens/PlayFixture.h"
#include "tests/support/CaseName.h"

namespace tulie::test {
namespace {

// Checks the window's fixed geometry. Cell i sits at column i % 11 and row i / 11 on a 64-pixel
// grid; for example, 43 gives (10 * 64, 3 * 64) = (640, 192), and 87, the last of the 8 x 11
// cells, gives (640, 448).
TEST_F(PlayTest, LayoutAsDesigned) {
  frmPlay& p = play();
  EXPECT_EQ(p.size(), QSize(704, 565));  // column 11 and the banner show whole
  EXPECT_EQ(p.windowTitle(), "Tulie");
  EXPECT_EQ(p.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_TRUE(p.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(p.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(p.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(p.minimumSize(), p.maximumSize());  // sizable
  for (int i : {0, 10, 11, 43, 87}) {
    EXPECT_EQ(p.imgBlock[i]->geometry(), QRect((i % 11) * 64, (i / 11) * 64, 64, 64)) << i;
  }
  // The banner starts at y 512, just under the eight rows of cells (8 * 64).
  EXPECT_EQ(p.Image1->geometry(), QRect(0, 512, 533, 53));
  // The two buttons are stacked 24 pixels apart, and their right edge, 528 + 176 = 704, meets the
  // window's width.
  EXPECT_EQ(p.cmdRestart->geometry(), QRect(528, 512, 176, 25));
  EXPECT_EQ(p.cmdMenu->geometry(), QRect(528, 536, 176, 25));
  EXPECT_FALSE(p.Image1->picture().isNull());
  EXPECT_FALSE(p.cmdRestart->picture().isNull());
  EXPECT_FALSE(p.cmdMenu->picture().isNull());
  EXPECT_TRUE(p.cmdRestart->testAttribute(Qt::WA_SetCursor));
  // No result delay is running before a level has been started.
  EXPECT_FALSE(p.Timer1.isActive());
  EXPECT_FALSE(p.windowIcon().isNull());

  // Nothing follows the size.
  p.resize(500, 400);
  // After shrinking to 500 x 400, the last cell and the menu button keep their old rectangles, so
  // the children have fixed positions and are not laid out again.
  EXPECT_EQ(p.imgBlock[87]->geometry(), QRect(640, 448, 64, 64));
  EXPECT_EQ(p.cmdMenu->geometry(), QRect(528, 536, 176, 25));
}

TEST_F(PlayTest, LevelStartFillsTheCellsAndCentres) {
  frmPlay& p = Open(1);
  EXPECT_EQ(p.windowTitle(), "Tulie! Level 1");
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(program().screens().active(), &p);
  EXPECT_EQ(Shown(1, 1), Picture::Stone);
  EXPECT_EQ(Shown(2, 2), Picture::NoPicture);
  EXPECT_EQ(Shown(4, 3), Picture::Heroine);
  EXPECT_EQ(Shown(5, 3), Picture::Box);
  EXPECT_EQ(Shown(4, 4), Picture::Wrench);
  EXPECT_EQ(Shown(4, 5), Picture::Hydrant);
  EXPECT_EQ(Shown(8, 4), Picture::Mower);
  EXPECT_EQ(Shown(8, 5), Picture::Weed);
  EXPECT_EQ(Shown(10, 7), Picture::Flower);
  EXPECT_FALSE(p.imgBlock[CellIndex(4, 3)]->picture().isNull());
  EXPECT_TRUE(p.imgBlock[CellIndex(2, 2)]->picture().isNull());
  EXPECT_EQ(m().PlayerCol, 4);
  EXPECT_EQ(m().PlayerRow, 3);
  EXPECT_FALSE(m().LevelOver);
  EXPECT_TRUE(m().GameMusicOn);
  EXPECT_TRUE(m().MusicLoop);
  EXPECT_TRUE(messages.empty());

  // The frame is centred on its screen: each offset is half the room left over. For a screen 1024
  // wide and a frame 720 wide, x = (1024 - 720) / 2 = 152.
  const QRect area = p.screen()->geometry();
  const QSize outer = p.frameGeometry().size();
  EXPECT_EQ(p.frameGeometry().topLeft(), QPoint(area.x() + (area.width() - outer.width()) / 2,
                                                area.y() + (area.height() - outer.height()) / 2));
}

// One drawing case: a level, the keys pressed in order, and the pictures expected afterwards.
struct DrawCase {
  const char* name;
  int level;
  std::vector<Qt::Key> keys;
  // Each triple is read by the structured binding in MovesShowTheRightPictures as column, row,
  // picture.
  std::vector<std::array<int, 3>> cells;  // column, row, picture
};

// Test names and failure messages show the case by its name.
void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

// All four cases play on kGarden. In mower_onto_weed, four presses of Right push the box from
// column 5 to 9 and bring her to (8, 3). Down then pushes the mower from (8, 4) onto the weed at
// (8, 5).
const std::vector<DrawCase> kDrawCases = {
    {"push_box",
     1,
     {Qt::Key_Right},
     {{4, 3, Picture::NoPicture}, {5, 3, Picture::Heroine}, {6, 3, Picture::Box}}},
    {"wrench_into_hydrant",
     1,
     {Qt::Key_Down},
     {{4, 3, Picture::NoPicture}, {4, 4, Picture::Heroine}, {4, 5, Picture::ClosedHydrant}}},
    {"mower_onto_weed",
     1,
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down},
     {{8, 3, Picture::NoPicture},
      {9, 3, Picture::Box},
      {8, 4, Picture::Heroine},
      {8, 5, Picture::Mower}}},
    {"blocked_by_stone",
     1,
     {Qt::Key_Up, Qt::Key_Up},
     {{4, 2, Picture::Heroine}, {4, 1, Picture::Stone}, {4, 3, Picture::NoPicture}}},
};

class PlayDrawing : public PlayTest, public ::testing::WithParamInterface<DrawCase> {};

// Each case opens its level fresh. None of the moves should end the level, so LevelOver must still
// be false.
TEST_P(PlayDrawing, MovesShowTheRightPictures) {
  Open(GetParam().level);
  for (Qt::Key key : GetParam().keys) Key(key);
  for (const auto& [col, row, picture] : GetParam().cells)
    EXPECT_EQ(Shown(col, row), picture) << col << "," << row;
  EXPECT_FALSE(m().LevelOver);
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, PlayDrawing, ::testing::ValuesIn(kDrawCases), NamedCase());

// Waits for the result screen and says how long it took from the move.
template <class Shown>
qint64 MillisecondsUntil(Shown shown, const QElapsedTimer& since) {
  // If the wait times out, the failure is recorded, but the elapsed time is still returned, so the
  // caller's bound is checked as well.
  EXPECT_TRUE(QTest::qWaitFor(shown, 5000));
  return since.elapsed();
}

// On level 2 she starts at (5, 5), below the hydrant at (6, 2). Stepping to (6, 5) puts her under
// the jet, which fills (6, 3) and (6, 4).
TEST_F(PlayTest, LossShowsJetsAndTheDrenchedHeroineThenTheLossScreenAfterASecond) {
  frmPlay& p = Open(2);
  QElapsedTimer clock;
  clock.start();
  Key(Qt::Key_Right);
  EXPECT_EQ(Shown(6, 5), Picture::Drenched);
  EXPECT_EQ(Shown(6, 4), Picture::JetDown);
  EXPECT_EQ(Shown(6, 3), Picture::JetDown);
  EXPECT_EQ(Shown(6, 2), Picture::Hydrant);
  EXPECT_TRUE(m().LevelOver);
  EXPECT_TRUE(p.Timer1.isActive());
  // A loss waits 1000 ms before its screen; a win waits 300 ms.
  EXPECT_EQ(p.Timer1.interval(), 1000);
  EXPECT_FALSE(SplashShown());

  // The 10 ms of slack below 1000 allows for timer granularity.
  EXPECT_GE(MillisecondsUntil([&] { return SplashShown(); }, clock), 990);
  EXPECT_EQ(program().frmSplash().windowTitle(), "Splash!");
  EXPECT_FALSE(WinShown());
  EXPECT_FALSE(p.Timer1.isActive());
  // Once the splash screen is up, both result flags read false while LevelOver stays true.
  EXPECT_FALSE(m().LevelLost);
  EXPECT_FALSE(m().LevelWon);
  EXPECT_TRUE(m().LevelOver);
  EXPECT_TRUE(p.isVisible());  // the play screen stays behind
  EXPECT_EQ(program().screens().active(), &program().frmSplash());
  EXPECT_EQ(Shown(6, 5), Picture::Drenched);  // the final board stays
}

// On level 3 she starts at (4, 2), with the only flower at (5, 2).
TEST_F(PlayTest, WinShowsTheWinScreenAfter300Milliseconds) {
  frmPlay& p = Open(3);
  QElapsedTimer clock;
  clock.start();
  Key(Qt::Key_Right);
  EXPECT_EQ(Shown(5, 2), Picture::Heroine);
  EXPECT_TRUE(m().LevelOver);
  EXPECT_EQ(p.Timer1.interval(), 300);
  EXPECT_FALSE(WinShown());
  const qint64 waited = MillisecondsUntil([&] { return WinShown(); }, clock);
  EXPECT_GE(waited, 290);
  EXPECT_EQ(program().frmWin().windowTitle(), "You Win!");
  EXPECT_FALSE(SplashShown());
  EXPECT_FALSE(m().LevelWon);
  EXPECT_EQ(program().screens().active(), &program().frmWin());
}

// The effect's whole wave file stays in SoundBuffer until the next effect replaces it.
TEST_F(PlayTest, TheLatestEffectIsKeptInSoundBuffer) {
  // The buffer starts empty, so anything found in it afterwards came from the move.
  Open(2);
  EXPECT_TRUE(m().SoundBuffer.empty());
  Key(Qt::Key_Right);  // a step onto grass, then the jet: the loss's effect is the latest
  // The ASSERT guards against comparing with an empty resource, which could pass with nothing
  // having been played.
  const QByteArray splash = LoadResData(Sound::Splash, "CUSTOM");
  ASSERT_FALSE(splash.isEmpty());
  EXPECT_EQ(m().SoundBuffer, std::vector<std::uint8_t>(splash.begin(), splash.end()));
}

// While LevelOver is set, arrow keys, cell clicks and both buttons must leave the board, her
// column and the visible windows unchanged, and the timer keeps running.
TEST_F(PlayTest, KeysAndButtonsDoNothingDuringTheResultDelay) {
  frmPlay& p = Open(3);
  Key(Qt::Key_Right);
  ASSERT_TRUE(m().LevelOver);
  const auto board = AllPictures();
  Key(Qt::Key_Left);
  Key(Qt::Key_Down);
  ClickCell(4, 2);
  Click(p.cmdRestart);
  Click(p.cmdMenu);
  EXPECT_EQ(AllPictures(), board);
  EXPECT_EQ(m().PlayerCol, 5);
  EXPECT_TRUE(p.isVisible());
  EXPECT_FALSE(program().frmMenu().isVisible());
  EXPECT_TRUE(p.Timer1.isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return WinShown(); }, 5000));
  // Behind the result screen the buttons still do nothing.
  Click(p.cmdRestart);
  Click(p.cmdMenu);
  EXPECT_EQ(AllPictures(), board);
  EXPECT_TRUE(WinShown());
}

// Three moves change the board, closing the hydrant and moving the box. Start Over must then bring
// back every picture and her position.
TEST_F(PlayTest, StartOverMidLevelRestoresTheFilesBoard) {
  frmPlay& p = Open(1);
  const auto fresh = AllPictures();
  Key(Qt::Key_Down);  // the hydrant closes
  Key(Qt::Key_Right);
  Key(Qt::Key_Up);  // the box moves on
  ASSERT_NE(AllPictures(), fresh);
  // Moving the window away makes the re-centring check below meaningful.
  p.move(3, 7);
  Click(p.cmdRestart);
  EXPECT_EQ(AllPictures(), fresh);
  // The model's cell must also hold the file's hydrant again, not just its picture.
  EXPECT_EQ(m().Board(4, 5), 'L');
  EXPECT_EQ(m().PlayerCol, 4);
  EXPECT_EQ(m().PlayerRow, 3);
  EXPECT_NE(p.pos(), QPoint(3, 7));  // centred again
  EXPECT_EQ(program().screens().active(), &p);
}

// Leaving for the menu hides the play screen without ending the program; ends counts program ends
// recorded by the fixture.
TEST_F(PlayTest, MainMenuHidesThePlayScreenAndShowsTheMenu) {
  frmPlay& p = Open(1);
  Key(Qt::Key_Right);
  Click(p.cmdMenu);
  EXPECT_FALSE(p.isVisible());
  EXPECT_TRUE(program().frmMenu().isVisible());
  EXPECT_EQ(program().screens().active(), &program().frmMenu());
  EXPECT_EQ(ends, 0);
}

// Level 5 is never written by the fixture, so opening it has to show the not-available message
// exactly once.
TEST_F(PlayTest, MissingLevelShowsTheMessageAndNoMoveActs) {
  ASSERT_FALSE(QFile::exists(LevelPath(5)));
  frmPlay& p = Open(5);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Tulie");
  EXPECT_EQ(messages[0].text,
            "Level 5 is not available. There may be an error with the levels. Please reinstall "
            "Tulie or the "
            "Expansion Pack.");
  EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(p.windowTitle(), "Tulie! Level 5");

  // No level was ever loaded: the moves must not touch a board that names no heroine.
  const auto empty = AllPictures();
  // With no level loaded there is no heroine, so none of these inputs may change a cell.
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) Key(key);
  ClickCell(1, 1);
  EXPECT_EQ(AllPictures(), empty);
  EXPECT_FALSE(p.Timer1.isActive());
  EXPECT_EQ(messages.size(), 1u);  // the box closing does not start the level again
}

// The file vanishes after a successful load. Start Over reports it and keeps the previous board,
// which no longer answers keys.
TEST_F(PlayTest, LevelThatDisappearsKeepsTheOldBoardFrozenButTheButtonsFree) {
  frmPlay& p = Open(1);
  RemoveLevel(1);
  Click(p.cmdRestart);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith("Level 1 is not available."));
  const auto frozen = AllPictures();
  EXPECT_EQ(Shown(4, 3), Picture::Heroine);
  Key(Qt::Key_Right);
  EXPECT_EQ(AllPictures(), frozen);

  // The file comes back: "Start Over" loads it, and moves act again.
  WriteLevel(1, kGarden);
  Click(p.cmdRestart);
  // Once the file is back, a restart loads it with no further message.
  EXPECT_EQ(messages.size(), 1u);
  Key(Qt::Key_Right);
  EXPECT_EQ(Shown(6, 3), Picture::Box);

  // "Main Menu" also still leaves a level that could not be loaded.
  RemoveLevel(1);
  Click(p.cmdRestart);
  Click(p.cmdMenu);
  EXPECT_TRUE(program().frmMenu().isVisible());
  EXPECT_FALSE(p.isVisible());
}

// A file with two rows of three characters, shorter than the eight rows of eleven used elsewhere,
// is reported like a missing file.
TEST_F(PlayTest, ShortLevelFileIsTreatedAsNotAvailable) {
  WriteLevel(6, {"G F", "   "});
  Open(6);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith("Level 6 is not available."));
}

// Closing the play window while the splash screen shows ends the program exactly once and hides
// the splash screen too.
TEST_F(PlayTest, ClosingThePlayWindowEndsTheProgram) {
  frmPlay& p = Open(2);
  Key(Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return SplashShown(); }, 5000));
  p.close();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(p.isVisible());
  EXPECT_FALSE(SplashShown());
}

// Closing the win screen does not end the program. It discards the screen, so frmWinIfMade returns
// null, restarts the level, and a second win still opens a new result screen.
TEST_F(PlayTest, ClosingAResultScreenStartsTheLevelOverAndMakesItAfreshNextTime) {
  frmPlay& p = Open(3);
  Key(Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return WinShown(); }, 5000));
  program().frmWin().close();
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(program().frmWinIfMade(), nullptr);
  EXPECT_EQ(program().screens().active(), &p);
  EXPECT_FALSE(m().LevelOver);
  EXPECT_EQ(Shown(5, 2), Picture::Flower);  // started over
  QApplication::processEvents();            // the closed screen goes away safely
  Key(Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return WinShown(); }, 5000));
}

// Activating the play window through the screen manager while the splash screen shows hides the
// splash screen and restarts level 2. That puts her back at (5, 5) with the jets cleared.
TEST_F(PlayTest, ClickOnThePlayScreenBehindAResultScreenStartsTheLevelOver) {
  frmPlay& p = Open(2);
  Key(Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SplashShown(); }, 5000));
  QApplication::processEvents();
  program().screens().windowManagerActivated(p);
  EXPECT_EQ(program().screens().active(), &p);
  EXPECT_FALSE(SplashShown());
  EXPECT_FALSE(m().LevelOver);
  EXPECT_EQ(Shown(5, 5), Picture::Heroine);
  EXPECT_EQ(Shown(6, 4), Picture::NoPicture);  // the jets are gone
}

}  // namespace
}  // namespace tulie::test
