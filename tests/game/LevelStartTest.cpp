// The level start: its order of calls to the outside, the board and pictures it sets, and a level
// that is not available.
#include <gtest/gtest.h>

#include <set>

#include "game/Rules.h"
#include "tests/game/Boards.h"

namespace tulie {
namespace {

using test::BoardText;
using test::LevelBytes;
using test::TempFolder;

// Notes, when the music starts, what the track is and whether the board was read yet.
class MusicWitness : public Recorder {
 public:
  explicit MusicWitness(const Module1& m) : Recorder(true), m_(m) {}
  void PlayMusic() override {
    Recorder::PlayMusic();
    fileAtPlay = m_.MusicFile;
    loopAtPlay = m_.MusicLoop;
    cornerAtPlay = m_.Board(1, 1);
  }
  std::string fileAtPlay;
  bool loopAtPlay = false;
  Cell cornerAtPlay = 0;

 private:
  const Module1& m_;
};

const std::vector<std::string> kLevel = {"XBWPMGLF f~", "", "", "", "", "", "", "          G"};

TEST(StartLevel, CallsTheOutsideInItsDocumentedOrder) {
  TempFolder dir;
  dir.Write("lvl3.dat", LevelBytes(kLevel));
  Module1 m;
  m.ProgramFolder = dir.path().string();
  m.CurrentLevel = 3;
  m.LevelOver = true;
  Random expectedRng = m.Rng;
  const int track = LevelTrackNumber(expectedRng.Rnd());
  MusicWitness rec(m);

  const LevelStartResult result = StartLevel(m, rec);

  ASSERT_TRUE(result.loaded) << result.message;
  std::vector<std::string> expected = {"HideResultScreens", "PlayMusic"};
  // Pictures by the letter table: none for "f", for a cell with no letter, or past a short line.
  const int firstRow[] = {110, 101, 107, 106, 105, 103, 104, 102, 0, -1, -1};
  for (int i = 0; i < CellCount; ++i) {
    expected.push_back("ResetPointer " + std::to_string(i));
    const bool lastRow = i >= CellCount - Columns;
    const int picture = i < Columns ? firstRow[i] : !lastRow ? -1 : i == CellCount - 1 ? 103 : 0;
    if (picture >= 0)
      expected.push_back("SetPicture " + std::to_string(i) + " " + std::to_string(picture));
  }
  EXPECT_EQ(rec.log, expected);
  EXPECT_EQ(rec.fileAtPlay, dir.path().string() + "/tulie" + std::to_string(track) + ".mid");
  EXPECT_TRUE(rec.loopAtPlay);
  EXPECT_EQ(rec.cornerAtPlay, NoLetter);  // the track starts before the file is read
  EXPECT_FALSE(m.LevelOver);
  EXPECT_TRUE(m.GameMusicOn);
  EXPECT_EQ(m.MusicFile, rec.fileAtPlay);
  // The last "G" in reading order is the heroine; the first stays an obstacle.
  EXPECT_EQ(m.PlayerCol, 11);
  EXPECT_EQ(m.PlayerRow, 8);
  EXPECT_EQ(BoardText(m), test::Padded(kLevel, test::NoLetterMark));
}

TEST(StartLevel, RestartRestoresTheFileAndDrawsTrackAfresh) {
  TempFolder dir;
  const std::string path = dir.Write("lvl1.dat", LevelBytes({"GFF", "", "", "", "", "", "", ""}));
  Module1 m;
  Recorder rec;
  ASSERT_TRUE(StartLevel(m, rec, path).loaded);
  const auto fresh = BoardText(m);
  m.MoveDir = Direction::Right;
  MovePlayer(m, rec);
  ASSERT_NE(BoardText(m), fresh);
  const std::string firstTrack = m.MusicFile;
  std::set<std::string> tracks{firstTrack};
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(StartLevel(m, rec, path).loaded);
    tracks.insert(m.MusicFile);
  }
  EXPECT_EQ(BoardText(m), fresh);
  EXPECT_EQ(m.PlayerCol, 1);
  EXPECT_GT(tracks.size(), 1u);
}

// A file that is missing, has too few lines or has no heroine: nothing of the board or the
// pictures changes, the music still starts, and no move acts until a level loads.
TEST(StartLevel, NotAvailableLeavesBoardAndEndsTheLevel) {
  TempFolder dir;
  const std::string previous = dir.Write("lvl1.dat", LevelBytes({"G F"}));
  const std::string cases[] = {(dir.path() / "lvl2.dat").string(), dir.Write("lvl3.dat", "G\r\n"),
                               dir.Write("lvl4.dat", LevelBytes({"g F"}))};
  const LevelProblem problems[] = {LevelProblem::Missing, LevelProblem::TooFewLines,
                                   LevelProblem::NoHeroine};
  for (int i = 0; i < 3; ++i) {
    Module1 m;
    Recorder setup;
    ASSERT_TRUE(StartLevel(m, setup, previous).loaded);
    const auto board = BoardText(m);
    Recorder rec(true);
    const LevelStartResult result = StartLevel(m, rec, cases[i]);
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.problem, problems[i]);
    EXPECT_NE(result.message.find(cases[i]), std::string::npos) << result.message;
    EXPECT_EQ(rec.log, (std::vector<std::string>{"HideResultScreens", "PlayMusic"}));
    EXPECT_TRUE(m.LevelOver);
    EXPECT_EQ(BoardText(m), board);
    m.MoveDir = Direction::Right;
    MovePlayer(m, rec);
    EXPECT_EQ(BoardText(m), board) << "a move acted on a level that did not load";
  }
}

TEST(StartLevel, FirstLevelMissingLeavesNothingToMove) {
  TempFolder dir;
  Module1 m;
  m.ProgramFolder = dir.path().string();
  m.CurrentLevel = 1;
  Recorder rec;
  const LevelStartResult result = StartLevel(m, rec);
  EXPECT_EQ(result.problem, LevelProblem::Missing);
  EXPECT_EQ(result.message, dir.path().string() + "/lvl1.dat does not exist");
  m.MoveDir = Direction::Down;
  MovePlayer(m, rec);
  EXPECT_EQ(rec.resultDelay, Recorder::DelayOff);
  EXPECT_EQ(m.PlayerCol, 0);
}

// A level folder of the player's own: the level comes from it alone, even when the program folder
// holds a level of that number; the track still comes from the program folder.
TEST(StartLevel, ReadsLevelsFromTheLevelFolderAndMusicFromTheProgramFolder) {
  const std::vector<std::string> shipped = {"G F"};
  const std::vector<std::string> own = {"F G"};
  struct Case {
    bool ownFileThere;
    bool loaded;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.ownFileThere ? "own level there" : "own level missing");
    TempFolder program, levels;
    program.Write("lvl4.dat", LevelBytes(shipped));
    if (c.ownFileThere) levels.Write("lvl4.dat", LevelBytes(own));
    Module1 m;
    m.ProgramFolder = program.path().string();
    m.LevelFolder = levels.path().string();
    m.CurrentLevel = 4;
    Recorder rec;
    const LevelStartResult result = StartLevel(m, rec);
    EXPECT_EQ(result.loaded, c.loaded) << result.message;
    EXPECT_EQ(m.MusicFile.rfind(program.path().string() + "/tulie", 0), 0u) << m.MusicFile;
    if (c.loaded) {
      EXPECT_EQ(m.PlayerCol, 3);
    } else {
      EXPECT_EQ(result.problem, LevelProblem::Missing);
      EXPECT_EQ(result.message, levels.path().string() + "/lvl4.dat does not exist");
    }
  }
}

// The level start does not judge: a heroine in a jet is drenched by her first request.
TEST(StartLevel, LevelStartingInJetIsLostAtFirstBlockedRequest) {
  TempFolder dir;
  const std::string path =
      dir.Write("lvl1.dat", LevelBytes({"G  L", "X", "", "", "", "", "", "F"}));
  Module1 m;
  Recorder rec;
  ASSERT_TRUE(StartLevel(m, rec, path).loaded);
  EXPECT_FALSE(m.LevelOver);
  EXPECT_TRUE(rec.sounds.empty());
  m.MoveDir = Direction::Down;
  MovePlayer(m, rec);
  EXPECT_TRUE(m.LevelLost);
  EXPECT_EQ(rec.sounds, std::vector<int>{Sound::Splash});
}

TEST(LevelTrackNumber, CoversTwoToSix) {
  const std::pair<double, int> cases[] = {{0.0, 2},  {0.19999, 2}, {0.2, 3},       {0.5, 4},
                                          {0.79, 5}, {0.8, 6},     {0.99999999, 6}};
  for (const auto& [r, n] : cases) EXPECT_EQ(LevelTrackNumber(r), n) << r;
}

}  // namespace
}  // namespace tulie
