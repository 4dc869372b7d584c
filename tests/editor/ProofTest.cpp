// The live proof: the panel shows what `tulie-levels analyze` prints for the same file, a newer
// board cancels a long search, and a board the game would not start is not searched.
#include <QLabel>
#include <QSignalSpy>
#include <algorithm>
#include <sstream>

#include "editor/ProofPanel.h"
#include "editor/ProofWorker.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/CaseName.h"
#include "tools/levels/AnalyzeCommand.h"

namespace tulie::editor::test {
namespace {

// "name value..." lines of tulie-levels analyze, in their order; "without KIND" keeps the kind
// in its name.
using Lines = std::vector<std::pair<std::string, std::string>>;
// Runs the analyze command in-process into string streams and splits each printed line at its
// first space into name and value. For a line that starts with "without ", the split moves to the
// second space, so "without KIND unsolvable" gives ("without KIND", "unsolvable"). status receives
// Analyze's return code, and the error stream is dropped.
Lines AnalyzeLines(const QString& path, int& status) {
  std::ostringstream out, err;
  status = levels::Analyze({path.toStdString()}, out, err);
  Lines lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    std::size_t split = line.find(' ');
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (line.rfind("without ", 0) == 0) split = line.find(' ', split + 1);
    lines.emplace_back(line.substr(0, split), line.substr(split + 1));
  }
  return lines;
}

// Returns the first value whose name matches, or an empty string when no line has that name, so an
// absent line never equals "unsolvable", "0" or "yes".
std::string Value(const Lines& lines, const std::string& name) {
  for (const auto& [key, value] : lines)
    if (key == name) return value;
  return {};
}

struct Board {
  const char* name;
  std::vector<std::string> rows;  // empty: the shipped level file of that name
};

// The four shipped levels are read from TULIE_LEVELS_DIR. The three drawn boards are written to a
// temporary lvl1.dat first.
const Board kBoards[] = {
    {"lvl1", {}},
    {"lvl10", {}},
    {"lvl30", {}},
    {"lvl57", {}},
    {"SpareMower",
     {"XXXXXXXXXXX", "XG  B    FX", "X         X", "X  M      X", "X         X", "X  W  L   X",
      "X         X", "XXXXXXXXXXX"}},
    {"BoxedIn",
     {"XXXXXXXXXXX", "XG B      X", "XXXX      X", "X   F     X", "X         X", "X         X",
      "X         X", "XXXXXXXXXXX"}},
    {"FlowerBehindAJet",
     {"XXXXXXXXXXX", "XG      F X", "X  XXXXXXXX", "X  P M    X", "X       L X", "X W       X",
      "XF        X", "XXXXXXXXXXX"}},
};

class PanelAgrees : public EditorTest, public ::testing::WithParamInterface<Board> {};

TEST_P(PanelAgrees, WithTulieLevelsAnalyze) {
  const Board& board = GetParam();
  QString path;
  if (board.rows.empty()) {
    path = QStringLiteral(TULIE_LEVELS_DIR "/%1.dat").arg(QString::fromLatin1(board.name));
  } else {
    path = WriteFile(QStringLiteral("lvl1.dat"), LevelText(board.rows));
  }
  int status = 0;
  const Lines analyzed = AnalyzeLines(path, status);
  // Status 2 is taken as analyze failing to search, which stops this case before any figure is
  // compared.
  ASSERT_NE(status, 2) << "analyze could not search " << board.name;
  ASSERT_TRUE(window->openFile(path));
  ASSERT_TRUE(WaitForProof());
  const ProofPanel& panel = window->panel();

  // The panel groups the position count with commas and analyze prints it bare, so the commas are
  // stripped: "1,234" compares as "1234".
  EXPECT_EQ(panel.figure("positions").remove(QLatin1Char(',')).toStdString(),
            Value(analyzed, "positions"));
  // The lost value is a count followed by a fraction. A fraction of 0.125 must appear on the panel
  // as "(12.5%)": multiplied by 100 and given one decimal.
  std::istringstream lost(Value(analyzed, "lost"));
  std::string lostCount, share;
  lost >> lostCount >> share;
  EXPECT_EQ(panel.figure("lost").toStdString(),
            Grouped(std::stoull(lostCount)).toStdString() + " (" +
                QString::number(std::stod(share) * 100, 'f', 1).toStdString() + "%)");
  // An unsolvable level has no length, so the panel shows a dash, and the move, decision and needs
  // figures are not checked.
  if (Value(analyzed, "optimal") == "unsolvable") {
    EXPECT_TRUE(panel.figure("verdict").startsWith(QStringLiteral("UNSOLVABLE")));
    EXPECT_EQ(panel.figure("length").toStdString(), "—");
    return;
  }
  // The optimal value is the length and then the moves, e.g. "1 R" must show as "1 moves" and "R"
  // under this formula.
  std::istringstream optimal(Value(analyzed, "optimal"));
  std::string length, moves;
  optimal >> length >> moves;
  EXPECT_EQ(panel.figure("verdict").toStdString(), "solvable");
  EXPECT_EQ(panel.figure("length").toStdString(), length + " moves");
  EXPECT_EQ(panel.figure("moves").toStdString(), moves);

  // A last-decision of "0" leaves out the "the last at move" clause. Only an exact "yes" adds the
  // first-move warning.
  std::string decisions = Value(analyzed, "decisions") + " on the shortest win";
  if (Value(analyzed, "last-decision") != "0")
    decisions += ", the last at move " + Value(analyzed, "last-decision");
  if (Value(analyzed, "first-move-can-lose") == "yes")
    decisions += "; the first move can already lose";
  EXPECT_EQ(panel.figure("decisions").toStdString(), decisions);

  // Each "without KIND" line puts KIND, which follows the 8-character prefix, into needed when
  // removing it makes the level unsolvable, and into spare otherwise.
  QStringList needed, spare;
  for (const auto& [name, value] : analyzed) {
    if (name.rfind("without ", 0) != 0) continue;
    (value == "unsolvable" ? needed : spare) << QString::fromStdString(name.substr(8));
  }
  QString needs = needed.isEmpty() ? QStringLiteral("none") : needed.join(QStringLiteral(", "));
  if (!spare.isEmpty())
    needs += QStringLiteral("; not needed: ") + spare.join(QStringLiteral(", "));
  // With no "without" lines at all, the panel shows a dash rather than "none".
  if (needed.isEmpty() && spare.isEmpty()) needs = QStringLiteral("—");
  EXPECT_EQ(panel.figure("needs").toStdString(), needs.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Editor, PanelAgrees, ::testing::ValuesIn(kBoards),
                         ::tulie::test::NamedCase());

// Twenty boxes in an open garden: far more positions than a drawn level should have.
const std::vector<std::string> kCrowded = {
    "XXXXXXXXXXX", "XG B  B  FX", "X  B  B   X", "X B  M  B X",
    "X  B P  B X", "X B  W  B X", "XF B  B  LX", "XXXXXXXXXXX",
};
// The heroine stands right beside the flower in a one-row corridor, so the shortest win is the
// single move "R".
const std::vector<std::string> kSmall = {
    "XXXXXXXXXXX", "XGF       X", "XXXXXXXXXXX", "XXXXXXXXXXX",
    "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX",
};

// Every proof a worker delivers: its job and whether it was the whole proof.
struct Delivered {
  // Records every proof the worker emits, partial ones included, with the job id that Prove
  // returned.
  explicit Delivered(ProofWorker& worker) {
    QObject::connect(&worker, &ProofWorker::proven, [this](std::uint64_t job, const Proof& p) {
      all.push_back({job, p});
    });
  }
  // Counts only proofs marked complete, so a partial first answer does not end a wait.
  int Whole() const {
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const auto& d) { return d.second.complete; }));
  }
  std::vector<std::pair<std::uint64_t, Proof>> all;
};

TEST(ProofWorker, ANewerBoardCancelsTheLongSearch) {
  ProofWorker worker;
  Delivered delivered(worker);
  QSignalSpy cancelled(&worker, &ProofWorker::cancelled);
  QSignalSpy progressed(&worker, &ProofWorker::progressed);
  const std::uint64_t crowded = worker.Prove(RowsOf(kCrowded));
  // Wait until the long search is well under way, then draw something else.
  ASSERT_TRUE(QTest::qWaitFor([&] { return progressed.count() > 0; }, 60000));
  const std::uint64_t small = worker.Prove(RowsOf(kSmall));
  ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.Whole() > 0; }, 60000));
  // There is exactly one cancellation, and it is for the crowded job. No proof from that job is
  // ever delivered, not even a partial one.
  ASSERT_EQ(cancelled.count(), 1);
  EXPECT_EQ(cancelled[0][0].value<std::uint64_t>(), crowded);
  for (const auto& [job, proof] : delivered.all) EXPECT_EQ(job, small);
  EXPECT_EQ(worker.jobsStarted(), 2u);
}

TEST(ProofWorker, OnlyTheNewestOfQuickEditsIsDelivered) {
  ProofWorker worker;
  Delivered delivered(worker);
  std::uint64_t last = 0;
  // Each edit is a fresh copy of kSmall with one cell of row 1 walled, at index col-1. Col 3
  // covers the flower at index 2. The last edit, col 10, walls index 9 and keeps the flower, so
  // the only delivered win is "R".
  for (int col = 3; col <= 10; ++col) {
    std::vector<std::string> rows = kSmall;
    rows[1][col - 1] = 'X';
    last = worker.Prove(RowsOf(rows));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.Whole() > 0; }, 60000));
  // Gives any signal already queued time to arrive before the count, so a stray second delivery
  // would fail the check.
  QTest::qWait(50);  // anything still on its way arrives now
  ASSERT_EQ(delivered.Whole(), 1);
  for (const auto& [job, proof] : delivered.all) EXPECT_EQ(job, last);
  EXPECT_EQ(delivered.all.back().second.shortestWin, "R");
}

// The partial callback fires once with the shortest win alone. It is not complete and carries no
// position count. The returned proof has the same win plus the counts.
TEST(ProveLevel, TheShortestWinComesFirstThenTheWholeProof) {
  std::vector<Proof> firsts;
  ProofControl control;
  control.partial = [&](const Proof& first) { firsts.push_back(first); };
  const LevelReadResult read = ReadLevelFile(TULIE_LEVELS_DIR "/lvl12.dat");
  ASSERT_EQ(read.problem, LevelProblem::None);
  const Proof whole = ProveLevel(read.rows, control);
  ASSERT_EQ(firsts.size(), 1u);
  EXPECT_FALSE(firsts[0].complete);
  EXPECT_EQ(firsts[0].verdict, Verdict::Solvable);
  EXPECT_FALSE(firsts[0].positions.has_value());
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(firsts[0].shortestWin, whole.shortestWin);
  EXPECT_TRUE(whole.positions.has_value());
}

TEST(ProveLevel, ABoardWithoutHeroineIsNotSearched) {
  std::vector<std::string> rows = kSmall;
  // Blanking cell (1, 1) removes the heroine, so the board is refused before any search and the
  // reasons are filled in.
  rows[1][1] = ' ';
  const Proof proof = ProveLevel(RowsOf(rows));
  EXPECT_EQ(proof.verdict, Verdict::NotSearched);
  EXPECT_FALSE(proof.refusal.empty());
  EXPECT_FALSE(proof.formatProblems.empty());
}

using LivePanel = EditorTest;

TEST_F(LivePanel, ALongSearchSaysItIsStillSearching) {
  ASSERT_TRUE(window->openFile(WriteFile(QStringLiteral("lvl1.dat"), LevelText(kCrowded))));
  // The crowded board must still be searching within five seconds for the panel to show its
  // notice.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->panel().stillSearching(); }, 5000));
  EXPECT_TRUE(window->panel()
                  .findChild<QLabel*>(QStringLiteral("searching"))
                  ->text()
                  .startsWith(QStringLiteral("still searching")));
  // An edit that makes it small replaces the long search.
  window->edits().Reset(RowsOf(kSmall));
  // Set before opening another file, so that any question box raised by the changed edits is
  // answered with Discard.
  answer = QMessageBox::Discard;
  ASSERT_TRUE(window->openFile(WriteFile(QStringLiteral("lvl2.dat"), LevelText(kSmall))));
  ASSERT_TRUE(WaitForProof(60000));
  EXPECT_FALSE(window->panel().stillSearching());
  // A length of one is shown in the singular.
  EXPECT_EQ(window->panel().figure("length").toStdString(), "1 move");
}

}  // namespace
}  // namespace tulie::editor::test
