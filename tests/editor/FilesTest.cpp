// New, Open, Save and Save As: the exact shipping bytes, the title with its modified mark, the
// question before changes are lost, and a refused file shown with its problems and left alone.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/editor/EditorFixture.h"
#include "tests/support/CaseName.h"

namespace tulie::editor::test {
namespace {

using Files = EditorTest;

const std::vector<std::string> kGarden = {
    "XXXXXXXXXXX", "XG   B   FX", "X   XXX   X", "X W  L  M X",
    "X         X", "X  P   F  X", "X         X", "XXXXXXXXXXX",
};

// Save As moves the window's file path to the copy, so the later save() writes the copy and leaves
// the first file as it was.
TEST_F(Files, SaveAndReopenAreByteExact) {
  const QString original = WriteFile(QStringLiteral("lvl5.dat"), LevelText(kGarden));
  ASSERT_TRUE(window->openFile(original));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("lvl5.dat[*] — Tulie Level Editor"));
  EXPECT_FALSE(window->isWindowModified());

  const QString copy = saveFolder.filePath(QStringLiteral("lvl81.dat"));
  ASSERT_TRUE(window->saveTo(copy));
  EXPECT_EQ(Read(copy), LevelText(kGarden));
  EXPECT_EQ(window->filePath(), copy);

  // Columns and rows count from 1 while the strings count from 0, so painting column 6, row 5
  // shows up in the expected text as edited[4][5].
  window->edits().Paint(6, 5, Letter::Box);
  window->edits().EndStroke();
  window->board().setFocus();
  QTest::keyClick(&window->board(), Qt::Key_Right);  // any key: the title follows the edit
  ASSERT_TRUE(window->save());
  std::vector<std::string> edited = kGarden;
  edited[4][5] = 'B';
  EXPECT_EQ(Read(copy), LevelText(edited));
  ASSERT_TRUE(window->openFile(copy));
  EXPECT_EQ(window->edits().at(6, 5), Letter::Box);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("lvl81.dat[*] — Tulie Level Editor"));
  EXPECT_EQ(Read(original), LevelText(kGarden));  // Save As never touched the first file
}

// A fresh window has no file yet, so its title carries "Untitled" until the first save names it.
TEST_F(Files, TitleShowsTheModifiedMarkUntilSaved) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] — Tulie Level Editor"));
  window->board().setFocus();
  // The cursor starts on the heroine at (1, 1). Moving down first puts the flower at (1, 2), so
  // she is not painted over.
  QTest::keyClick(&window->board(), Qt::Key_Down);
  QTest::keyClick(&window->board(), Qt::Key_F);
  EXPECT_TRUE(window->isWindowModified());
  ASSERT_TRUE(window->saveTo(saveFolder.filePath(QStringLiteral("lvl1.dat"))));
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("lvl1.dat[*] — Tulie Level Editor"));
}

TEST_F(Files, UnsavedChangesAreAskedAbout) {
  window->edits().Paint(4, 4, Letter::Stone);
  const LevelRows drawn = window->edits().rows();
  answer = QMessageBox::Cancel;
  // With Cancel as the answer, the check returns false after asking once, and the drawing stays
  // exactly as it was.
  EXPECT_FALSE(window->maybeKeepChanges());
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(window->edits().rows(), drawn);

  // Closing the window asks the same, and Cancel keeps it open.
  window->close();
  // Closing asked a second question, and Cancel kept the window open.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(questions.size(), 2u);

  answer = QMessageBox::Discard;
  // Discard lets the changes go, so the check returns true and the caller may go on.
  EXPECT_TRUE(window->maybeKeepChanges());
  questions.clear();
  window->newLevel();
  EXPECT_TRUE(window->maybeKeepChanges());  // nothing to lose: nothing asked
  EXPECT_TRUE(questions.empty());
}

TEST_F(Files, SavingAnUnfinishedLevelAsksFirst) {
  // Painting grass over (1, 1) removes the only heroine, and a new garden has no flower, so the
  // level breaks two rules at once.
  window->edits().Paint(1, 1, Letter::Grass);  // no heroine, no flower
  const QString path = saveFolder.filePath(QStringLiteral("lvl2.dat"));
  answer = QMessageBox::Cancel;
  EXPECT_FALSE(window->saveTo(path));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].contains(QStringLiteral("has 0 \"G\", not exactly one")));
  EXPECT_TRUE(questions[0].contains(QStringLiteral("has no \"F\"")));
  // Cancelling the question writes nothing at all, not even an empty file.
  EXPECT_FALSE(QFileInfo::exists(path));
  answer = QMessageBox::Save;
  EXPECT_TRUE(window->saveTo(path));
  // The garden is now all grass, and each grass cell is written as a space: 8 lines of 11 spaces.
  EXPECT_EQ(Read(path), LevelText(std::vector<std::string>(8, "           ")));
}

// One refused file per case; the name labels the test instance.
struct RefusedCase {
  const char* name;
  std::string bytes;
  const char* problem;  // a line the notice must hold
};

class RefusedFiles : public EditorTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused file still opens: one notice lists its problems, and the window is not marked modified
// by the opening.
TEST_P(RefusedFiles, OpenWithTheirProblemsListedAndUnchanged) {
  const QString path = WriteFile(QStringLiteral("lvl9.dat"), GetParam().bytes);
  ASSERT_TRUE(window->openFile(path));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].contains(QString::fromLatin1(GetParam().problem)))
      << notices[0].toStdString();
  EXPECT_FALSE(window->isWindowModified());
  answer = QMessageBox::Discard;
  // Discard lets newLevel and close go ahead without saving, so nothing may be written back over
  // the refused bytes.
  window->newLevel();
  window->close();
  EXPECT_EQ(Read(path), GetParam().bytes);
}

// Builds the given number of copies of a line, each ending in CR LF; for example, Repeated(2, "F")
// gives "F\r\nF\r\n".
std::string Repeated(int lines, const std::string& line) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) bytes += line + "\r\n";
  return bytes;
}

const RefusedCase kRefused[] = {
    {"FiveLines", "XXXXXXXXXXX\r\nXG  F     X\r\nX\r\nX\r\nX\r\n", "has only 5 lines"},
    {"NoHeroine", Repeated(8, "     F     "), "has no heroine"},
    {"LineFeedsOnly", "G\nF\n", "line ends are not all CR LF"},
    {"LongLine", "G          EXTRA\r\n" + std::string(7, 'F') + "\r\n", "characters, not 11"},
    {"StrangeLetter", "Gq         \r\n" + Repeated(7, "FFFFFFFFFFF"), "\"q\" at column 2, line 1"},
};

INSTANTIATE_TEST_SUITE_P(Editor, RefusedFiles, ::testing::ValuesIn(kRefused),
                         ::tulie::test::NamedCase());

// The first line holds only "GF", so cells from column 3 on are missing. The copy in the player's
// folder is what makes the refusal about the short row rather than about where the file lives.
TEST_F(Files, AShortRowMustBePaintedBeforeSaving) {
  const QString path = saveFolder.filePath(QStringLiteral("lvl3.dat"));
  ASSERT_TRUE(QFile::copy(
      WriteFile(QStringLiteral("lvl3.dat"), "GF\r\n" + Repeated(7, "           ")), path));
  ASSERT_TRUE(window->openFile(path));
  EXPECT_EQ(window->edits().at(3, 1), NoLetter);
  notices.clear();
  EXPECT_FALSE(window->saveTo(path));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Line 1 is short from column 3 on")));
}

// A missing file produces a notice and leaves the current drawing untouched.
TEST_F(Files, AMissingFileOpensNothing) {
  window->edits().Paint(2, 2, Letter::Box);
  const LevelRows drawn = window->edits().rows();
  EXPECT_FALSE(window->openFile(folder.filePath(QStringLiteral("lvl77.dat"))));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].contains(QStringLiteral("does not exist")));
  EXPECT_EQ(window->edits().rows(), drawn);
}

// Levels are saved in the player's own folder, made at the first save; the game's own levels,
// reached directly or through the links an installed program folder holds, are never written.
TEST_F(Files, SavesGoToThePlayersFolderNeverTheGamesOwn) {
  // The level file lives outside both folders, and the program folder reaches it only through a
  // symbolic link.
  QTemporaryDir data;  // where an installed game's level links lead
  const QString shared = data.filePath(QStringLiteral("lvl6.dat"));
  {
    QFile file(shared);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LevelText(kGarden).c_str());
  }
  ASSERT_TRUE(QFile::link(shared, folder.filePath(QStringLiteral("lvl6.dat"))));
  const QString shipped5 = folder.filePath(QStringLiteral("lvl5.dat"));
  ASSERT_TRUE(QFile::copy(shared, shipped5));
  const QString own = saveFolder.filePath(QStringLiteral("lvl1.dat"));
  // Removing the player's folder means the first case starts with no folder there.
  ASSERT_TRUE(QDir(saveFolder.path()).removeRecursively());
  answer = QMessageBox::Save;  // a new garden breaks the rules (no flower): saved all the same

  struct Case {
    const char* name;
    QString open;       // the file opened first, or empty for a new level
    QString suggested;  // where Save As starts
  };
  // Each suggestion keeps the opened file's name but moves it into the player's folder. A new
  // level takes lvl1.dat, or lvl2.dat once lvl1.dat exists.
  const Case cases[] = {
      {"a new level, no folder yet", {}, own},
      {"a new level after lvl1.dat", {}, saveFolder.filePath(QStringLiteral("lvl2.dat"))},
      {"a shipped level", shipped5, saveFolder.filePath(QStringLiteral("lvl5.dat"))},
      {"a shipped level through its link", shared, saveFolder.filePath(QStringLiteral("lvl6.dat"))},
      {"the player's own level", own, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices.clear();
    if (c.open.isEmpty()) {
      window->newLevel();
    } else {
      ASSERT_TRUE(window->openFile(c.open));
    }
    EXPECT_EQ(window->SuggestedPath(), c.suggested);
    EXPECT_TRUE(QFileInfo(saveFolder.path()).isDir()) << "the dialog opens in the folder";
    // A shipped file, opened directly or through its link, is refused as a target. The notice
    // names --levels, and the file keeps the garden's bytes.
    if (!c.open.isEmpty() && c.open != own) {
      window->edits().Paint(2, 3, Letter::Box);
      EXPECT_FALSE(window->saveTo(c.open));
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_TRUE(notices[0].contains(QStringLiteral("--levels"))) << notices[0].toStdString();
      EXPECT_EQ(Read(c.open), LevelText(kGarden)) << "a shipped level was written";
    }
    // The suggested path is always writable, and saving there creates the folder if it is still
    // missing.
    ASSERT_TRUE(window->saveTo(c.suggested));
    EXPECT_TRUE(QFileInfo(c.suggested).isFile());
  }
  EXPECT_EQ(Read(shared), LevelText(kGarden));
  // The link in the program folder is still a link, not replaced by a plain file.
  EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("lvl6.dat"))).isSymLink());
}

TEST_F(Files, AnUnwritableFolderLosesNothing) {
  // No plain file can be created in /proc, so the save fails.
  const QString path = QStringLiteral("/proc/lvl81.dat");
  window->edits().Paint(2, 2, Letter::Flower);
  EXPECT_FALSE(window->saveTo(path));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].contains(QStringLiteral("could not be saved")));
  // Either mark is enough to show the unsaved edit was not taken as saved.
  EXPECT_TRUE(window->isWindowModified() || window->edits().Modified());
  EXPECT_EQ(window->edits().at(2, 2), Letter::Flower);
}

}  // namespace
}  // namespace tulie::editor::test
