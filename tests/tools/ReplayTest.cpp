// tulie-levels replay: its output on small boards worked out by hand from the rules, and its
// refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/game/Boards.h"
#include "tools/levels/ReplayCommand.h"

namespace tulie::levels {
namespace {

using test::LevelBytes;
using test::TempFolder;

// Holds what a single Replay call produced: its exit status and the full text written to each of
// its two streams.
struct ReplayRun {
  int status;
  std::string out;
  std::string err;
};

// Runs Replay against string streams so each test can compare the whole output at once. The
// arguments are passed on unchanged: the level file path comes first, then the move letters.
ReplayRun RunReplay(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = levels::Replay(args, out, err);
  return {status, out.str(), err.str()};
}

// Joins the lines and ends every one with "\n", the last one too. For example, Lines({"a", "b"})
// gives "a\nb\n", which matches output where each printed line ends with a newline.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// Expected printed rows of eleven cells each. kGrassRow is a board row of all spaces between bars,
// kClearedRow is a picture row of all 000, and kUnsetRow is a picture row for cells that have no
// letter.
const char* const kGrassRow = "|           |";
const char* const kClearedRow = "000 000 000 000 000 000 000 000 000 000 000";
const char* const kUnsetRow = "--- --- --- --- --- --- --- --- --- --- ---";

// The heroine starts at column 1 of row 1 with the only flower just to her right. The first R
// picks it and wins. The second R comes after the level is over, so it is reported as ignored and
// changes nothing. She ends at "player 2 1".
TEST(Replay, PickingTheLastFlowerWinsAndLaterRequestsAreIgnored) {
  TempFolder dir;
  const std::string path = dir.Write(
      "lvl1.dat", LevelBytes({"GF         ", "           ", "           ", "           ",
                              "           ", "           ", "           ", "           "}));
  const ReplayRun run = RunReplay({path, "RR"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Lines({"move 1 R sounds 107",
                            "move 2 R ignored",
                            "outcome won 1",
                            "player 2 1",
                            "board",
                            "| G         |",
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            "pictures",
                            "000 103 000 000 000 000 000 000 000 000 000",
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow}));
}

// A blocked first request in an open jet: drenched. Short lines leave cells with no letter,
// which print as "?" and whose pictures were never set.
TEST(Replay, BlockedRequestInJetIsLost) {
  TempFolder dir;
  const std::string path =
      dir.Write("lvl1.dat", LevelBytes({"G  L", "X", "", "", "", "", "", "F"}));
  // Below her is an X, so D is refused. The L on her row keeps her in its jet, so that first
  // refusal loses the level. She stays at "player 1 1", and the following U is ignored.
  const ReplayRun run = RunReplay({path, "DU"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Lines({"move 1 D sounds 104",
                            "move 2 U ignored",
                            "outcome lost 1",
                            "player 1 1",
                            "board",
                            "|G  L???????|",
                            "|X??????????|",
                            "|???????????|",
                            "|???????????|",
                            "|???????????|",
                            "|???????????|",
                            "|???????????|",
                            "|F??????????|",
                            "pictures",
                            "112 108 108 104 --- --- --- --- --- --- ---",
                            "110 --- --- --- --- --- --- --- --- --- ---",
                            kUnsetRow,
                            kUnsetRow,
                            kUnsetRow,
                            kUnsetRow,
                            kUnsetRow,
                            "102 --- --- --- --- --- --- --- --- --- ---"}));
}

// A wrench closes the hydrant, the closed hydrant then blocks silently, and a walk back; a
// byte outside printable ASCII prints as "?" and keeps no picture.
TEST(Replay, WrenchClosesHydrantThenGameGoesOn) {
  TempFolder dir;
  const std::string grass(11, ' ');
  const std::string path = dir.Write(
      "lvl1.dat", LevelBytes({"GWLF\x01      ", grass, grass, grass, grass, grass, grass, grass}));
  // Move 1 steps her to column 2 and closes the hydrant with the wrench, which leaves "Z" in the
  // hydrant's cell. Move 2 walks into that cell and is blocked with no sound id. Move 3 goes back
  // to column 1. The flower is still unpicked, so the outcome stays "playing".
  const ReplayRun run = RunReplay({path, "RRL"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Lines({"move 1 R sounds 106",
                            "move 2 R sounds",
                            "move 3 L sounds 105",
                            "outcome playing",
                            "player 1 1",
                            "board",
                            "|G ZF?      |",
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            kGrassRow,
                            "pictures",
                            "103 000 111 102 --- 000 000 000 000 000 000",
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow,
                            kClearedRow}));
}

TEST(Replay, NoMovesPrintsTheStartedLevel) {
  TempFolder dir;
  const std::string path = dir.Write("lvl1.dat", LevelBytes({"G", "", "", "", "", "", "", "F"}));
  // An empty move string is accepted, and no "move" lines are printed. The prefix is 33 characters
  // long: "outcome playing\n" is 16, "player 1 1\n" is 11 and "board\n" is 6.
  const ReplayRun run = RunReplay({path, ""});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, 33), "outcome playing\nplayer 1 1\nboard\n");
}

TEST(Replay, RefusesBadArgumentsAndLevelsNotAvailable) {
  TempFolder dir;
  const std::string good = dir.Write("lvl1.dat", LevelBytes({"GF"}));
  // Holds a single CR LF line, so loading it fails with "has only 1 line".
  const std::string shortFile = dir.Write("lvl2.dat", "GF\r\n");
  const std::string missing = (dir.path() / "lvl3.dat").string();
  struct Case {
    std::vector<std::string> args;
    std::string errorPart;
  };
  // A bad letter is reported by its 1-based position, so in "RxL" the "x" is at position 2. A
  // lowercase "r" is refused as well. Both too few and too many arguments give the same usage
  // message.
  const Case cases[] = {
      {{good, "RxL"}, "bad move at position 2"},
      {{good, "r"}, "bad move at position 1"},
      {{good}, "expected LEVEL-FILE MOVES"},
      {{good, "R", "L"}, "expected LEVEL-FILE MOVES"},
      {{missing, "R"}, missing + " does not exist"},
      {{shortFile, "R"}, shortFile + " has only 1 line"},
  };
  // Every refusal must return UsageError, leave stdout empty, and write exactly one line to the
  // error stream.
  for (const Case& c : cases) {
    const ReplayRun run = RunReplay(c.args);
    EXPECT_EQ(run.status, UsageError) << c.errorPart;
    EXPECT_EQ(run.out, "") << c.errorPart;
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace tulie::levels
