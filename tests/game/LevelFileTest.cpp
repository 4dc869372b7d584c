// The level file reader, byte for byte, its not-available cases, and its bounded memory on huge
// files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/LevelFile.h"
#include "tests/game/Boards.h"
#include "tests/support/CaseName.h"

namespace tulie {
namespace {

using test::TempFolder;

// Each cell becomes one character, with NoLetter shown as NoLetterMark, so the result compares
// directly with Padded rows.
std::vector<std::string> RowsText(const LevelRows& rows) {
  std::vector<std::string> text;
  for (const auto& row : rows) {
    std::string line;
    for (Cell c : row) line += c == NoLetter ? test::NoLetterMark : static_cast<char>(c);
    text.push_back(line);
  }
  return text;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;  // padded with no-letter cells
};

// Seven CRLF-ended lines, "1" to "7", 21 bytes in all; its first 15 bytes are the lines "1" to
// "5".
const std::string k7 = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";

// Rules the cases pin down: CR ends a line, and CR followed by LF is one ending. An LF anywhere
// else is a stored character. The eighth line may end at the end of the file, and columns past 11
// and lines past 8 are dropped. "G\r\r\n" is "G" followed by an empty line.
const ReadCase kReadCases[] = {
    {"CrLfLines", k7 + "G\r\n", {"1", "2", "3", "4", "5", "6", "7", "G"}},
    {"LoneCrEndsLine", "1\r2\r3\r4\r5\r6\r7\rG\r", {"1", "2", "3", "4", "5", "6", "7", "G"}},
    {"LfAloneIsACharacter", "G\nX\r\n" + k7, {"G\nX", "1", "2", "3", "4", "5", "6", "7"}},
    {"CrCrLfIsLineAndEmptyLine", "G\r\r\n" + k7, {"G", "", "1", "2", "3", "4", "5", "6"}},
    {"LfAtLineStartIsACharacter",
     "G\r\nX\r" + k7.substr(0, 15) + "\n8\r\n",
     {"G", "X", "1", "2", "3", "4", "5", "\n8"}},
    {"EighthLineEndsAtEndOfFile", k7 + "G", {"1", "2", "3", "4", "5", "6", "7", "G"}},
    {"CharactersPastEleventhIgnored",
     "GXXXXXXXXXF12\r\n" + k7,
     {"GXXXXXXXXXF", "1", "2", "3", "4", "5", "6", "7"}},
    {"ShortLineLeavesNoLetter", "G    \r\n" + k7, {"G    ", "1", "2", "3", "4", "5", "6", "7"}},
    {"LinesAfterEighthNeverRead",
     k7 + "G\r\nthis is line nine\r\n",
     {"1", "2", "3", "4", "5", "6", "7", "G"}},
    {"TwoHeroinesBothStored", "G G\r\n" + k7, {"G G", "1", "2", "3", "4", "5", "6", "7"}},
    {"EveryByteStored",
     std::string("G\0\xff\x7f", 4) + "\r\n" + k7,
     {std::string("G\0\xff\x7f", 4), "1", "2", "3", "4", "5", "6", "7"}},
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadLevel : public testing::TestWithParam<ReadCase> {};

// Each case is written to a fresh folder and read back; a loaded file reports no problem and an
// empty message.
TEST_P(ReadLevel, StoresEachCharacterInItsCell) {
  TempFolder dir;
  const LevelReadResult result = ReadLevelFile(dir.Write("lvl1.dat", GetParam().bytes));
  ASSERT_EQ(result.problem, LevelProblem::None) << result.message;
  EXPECT_EQ(RowsText(result.rows), test::Padded(GetParam().rows, test::NoLetterMark));
  EXPECT_EQ(result.message, "");
}

INSTANTIATE_TEST_SUITE_P(LineRules, ReadLevel, testing::ValuesIn(kReadCases), test::NamedCase());

TEST(ReadLevel, BytesAreCellsNotSignedChars) {
  TempFolder dir;
  // 0xe9 compares as 233, so cells hold the byte's unsigned value.
  const auto result = ReadLevelFile(dir.Write("lvl1.dat", "G\xe9\r\n" + k7));
  EXPECT_EQ(result.rows[0][1], 0xe9);
}

struct ProblemCase {
  const char* name;
  std::string bytes;
  LevelProblem problem;
  const char* messageEnd;
};

// A last line without an ending still counts: "G" is 1 line and "1\r2\r3\r4\r5\r6\rG" is 7. The
// message says "1 line" but "0 lines". Only an upper-case "G" within the first 8 lines and 11
// columns counts as the heroine.
const ProblemCase kProblemCases[] = {
    {"EmptyFile", "", LevelProblem::TooFewLines, " has only 0 lines"},
    {"SevenLines", k7, LevelProblem::TooFewLines, " has only 7 lines"},
    {"OneUnendedLine", "G", LevelProblem::TooFewLines, " has only 1 line"},
    {"SevenLinesLastUnended", "1\r2\r3\r4\r5\r6\rG", LevelProblem::TooFewLines,
     " has only 7 lines"},
    {"NoHeroine", k7 + "g\r\n", LevelProblem::NoHeroine, " has no heroine \"G\""},
    {"HeroineOnlyOnNinthLine", k7 + "8\r\nG\r\n", LevelProblem::NoHeroine, " has no heroine \"G\""},
    {"HeroinePastEleventhColumn", k7 + "XXXXXXXXXXXG\r\n", LevelProblem::NoHeroine,
     " has no heroine \"G\""},
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadLevelProblem : public testing::TestWithParam<ProblemCase> {};

TEST_P(ReadLevelProblem, IsNotAvailableWithAReason) {
  TempFolder dir;
  const std::string path = dir.Write("lvl1.dat", GetParam().bytes);
  const LevelReadResult result = ReadLevelFile(path);
  EXPECT_EQ(result.problem, GetParam().problem);
  EXPECT_EQ(result.message, path + GetParam().messageEnd);
}

// A refused file still returns the cells read before the refusal, and every cell not read holds
// NoLetter.
TEST(ReadLevelProblem, RefusedFileKeepsWhatWasRead) {
  TempFolder dir;
  // Three lines, the second short: the rest of the board holds no letter.
  const auto shortFile = ReadLevelFile(dir.Write("lvl1.dat", "XGF\r\nB\r\nW"));
  ASSERT_EQ(shortFile.problem, LevelProblem::TooFewLines);
  EXPECT_EQ(shortFile.rows[0][1], 'G');
  EXPECT_EQ(shortFile.rows[1][0], 'B');
  EXPECT_EQ(shortFile.rows[1][1], NoLetter);
  EXPECT_EQ(shortFile.rows[2][0], 'W');
  EXPECT_EQ(shortFile.rows[7][10], NoLetter);

  // This file has all eight lines, and the lower-case 'g' is kept in row 8 even though it is no
  // heroine.
  const auto noHeroine = ReadLevelFile(dir.Write("lvl2.dat", k7 + "g\r\n"));
  ASSERT_EQ(noHeroine.problem, LevelProblem::NoHeroine);
  EXPECT_EQ(noHeroine.rows[7][0], 'g');
}

INSTANTIATE_TEST_SUITE_P(NotAvailable, ReadLevelProblem, testing::ValuesIn(kProblemCases),
                         test::NamedCase());

// A missing name, a folder, a name starting with a dot and a FIFO all count as missing, while a
// symbolic link to an ordinary file counts as ordinary.
TEST(ReadLevel, MissingFolderHiddenAndSpecialFilesAreMissing) {
  TempFolder dir;
  const std::string good = dir.Write("lvl2.dat", k7 + "G\r\n");
  std::filesystem::create_directory(dir.path() / "lvl3.dat");
  const std::string hidden = dir.Write(".lvl4.dat", k7 + "G\r\n");
  const std::string fifo = (dir.path() / "lvl5.dat").string();
  // Opening this FIFO for reading would block with no writer, so the loop below would hang if the
  // reader opened it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(good, dir.path() / "lvl6.dat");
  for (const std::string& path :
       {(dir.path() / "lvl1.dat").string(), (dir.path() / "lvl3.dat").string(), hidden, fifo}) {
    EXPECT_FALSE(IsOrdinaryFile(path)) << path;
    EXPECT_EQ(ReadLevelFile(path).problem, LevelProblem::Missing) << path;
  }
  EXPECT_TRUE(IsOrdinaryFile(good));
  EXPECT_TRUE(IsOrdinaryFile((dir.path() / "lvl6.dat").string()));  // links are followed
}

TEST(ReadLevel, ReadErrorIsUnreadable) {
  // An ordinary-looking file whose first read fails.
  const LevelReadResult result = ReadLevelFile("/proc/self/mem");
  // Unreadable rather than Missing: the file passes as ordinary, but reading it fails.
  EXPECT_EQ(result.problem, LevelProblem::Unreadable);
  EXPECT_EQ(result.message, "/proc/self/mem cannot be read");
}

TEST(ReadLevel, FileWithoutReadPermissionIsUnreadable) {
  // Root ignores permission bits, so the open would succeed and this case could not arise.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder dir;
  const std::string path = dir.Write("lvl1.dat", k7 + "G\r\n");
  // perms::none takes away every permission: the file exists but cannot be opened.
  std::filesystem::permissions(path, std::filesystem::perms::none);
  EXPECT_EQ(ReadLevelFile(path).problem, LevelProblem::Unreadable);
}

TEST(LevelFilePath, NumberInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(LevelFilePath("/opt/tulie", 7), "/opt/tulie/lvl7.dat");
  EXPECT_EQ(LevelFilePath("/opt/tulie", 12), "/opt/tulie/lvl12.dat");
  EXPECT_EQ(LevelFilePath("/opt/tulie", 80), "/opt/tulie/lvl80.dat");
}

long PeakResidentKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is the peak resident size in kilobytes. Because it is a peak, a later
  // difference shows only growth past the highest point so far.
  return usage.ru_maxrss;
}

// Writes head, a hole of holeBytes (read back as NUL bytes, costing no disk), then tail.
std::string SparseFile(const TempFolder& dir, const std::string& head, off_t holeBytes,
                       const std::string& tail) {
  const std::string path = dir.Write("lvl1.dat", head);
  // Opened without O_TRUNC, so the head stays in place.
  const int fd = ::open(path.c_str(), O_WRONLY);
  EXPECT_GE(fd, 0);
  // Seeking past the head's end and then writing leaves a hole that reads back as NUL bytes; the
  // file's size is head + hole + tail.
  EXPECT_EQ(::lseek(fd, static_cast<off_t>(head.size()) + holeBytes, SEEK_SET),
            static_cast<off_t>(head.size()) + holeBytes);
  EXPECT_EQ(::write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
  ::close(fd);
  return path;
}

// Nothing past the most a level file can hold is read: a line that has not ended by then is
// the file's end, however far off its real end is. The time and memory a huge file costs are
// those of a small one (the reader's budget is what keeps them so).
TEST(ReadLevelBounded, AHugeFileIsJudgedFromItsFirstBytes) {
  struct Case {
    const char* name;
    std::string head;
    off_t hole;
    std::string tail;
    LevelProblem problem;
    const char* messageEnd;
  };
  // In "EndlessFirstLine" a 1 GiB run of NULs follows "G", so no line ends within 4096 bytes and
  // only 1 line counts. "EndlessFourthLine" ends three lines before the fourth runs on, so 4.
  // "LongLineWithinTheBudget" totals 1 + 4000 + 2 + 21 = 4024 bytes, under 4096, so all 8 lines
  // are read.
  const Case cases[] = {
      {"EndlessFirstLine", "G", off_t{1} << 30, "\r\n" + k7, LevelProblem::TooFewLines,
       " has only 1 line in its first 4096 bytes"},
      {"EndlessFourthLine", "G\r\n1\r\n2\r\n3", off_t{1} << 30, "\r\n" + k7,
       LevelProblem::TooFewLines, " has only 4 lines in its first 4096 bytes"},
      {"LongLineWithinTheBudget", "G", 4000, "\r\n" + k7, LevelProblem::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = SparseFile(dir, c.head, c.hole, c.tail);
    const LevelReadResult result = ReadLevelFile(path);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(result.message, c.problem == LevelProblem::None ? "" : path + c.messageEnd);
    // In every case the heroine in the first cell is kept, whether or not the file is refused.
    EXPECT_EQ(result.rows[0][0], Letter::Heroine) << "what was read is kept";
  }
}

// A 2 GB file whose eighth line never ends is read as fast as a small one.
TEST(ReadLevelMemory, TwoGigabyteFileReadsOnlyEightLines) {
  TempFolder dir;
  // k7's 21 bytes, the eighth line's "G", a 2 GiB hole, then "end". The eighth line has not ended
  // when the reader's budget runs out, so it ends there and the file loads.
  const std::string path = SparseFile(dir, k7 + "G", off_t{2} << 30, "end");
  // The size shows the hole really reaches past 2 GiB.
  ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{2} << 30);
  const long before = PeakResidentKilobytes();
  const LevelReadResult result = ReadLevelFile(path);
  ASSERT_EQ(result.problem, LevelProblem::None) << result.message;
  EXPECT_EQ(result.rows[7][0], Letter::Heroine);
  // The second cell holds the NUL byte read from the hole, stored as 0 like any other byte.
  EXPECT_EQ(result.rows[7][1], 0);
  // The peak may grow by less than 16 MiB, far below what reading the whole 2 GiB would need.
  EXPECT_LT(PeakResidentKilobytes() - before, 16 * 1024);
}

}  // namespace
}  // namespace tulie
