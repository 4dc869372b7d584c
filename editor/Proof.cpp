// The live proof: the shipping checks on the bytes the level would be saved as, then the search.
#include "editor/Proof.h"

#include "editor/LevelEdits.h"
#include "tools/levels/LevelAnalysis.h"
#include "tools/levels/LevelFormat.h"
#include "tools/levels/Solver.h"

namespace tulie::editor {

namespace {
// Bounds for a board drawn by hand: a search this large would hold a few hundred megabytes.
constexpr std::uint64_t kMaxSolveStates = 10'000'000;
constexpr std::uint64_t kMaxPositions = 2'000'000;

Verdict VerdictOf(levels::AnalysisOutcome outcome) {
  switch (outcome) {
    case levels::AnalysisOutcome::Done:
      return Verdict::Solvable;
    case levels::AnalysisOutcome::Unsolvable:
      return Verdict::Unsolvable;
    case levels::AnalysisOutcome::TooLarge:
      return Verdict::TooLarge;
    case levels::AnalysisOutcome::Cancelled:
      break;
  }
  return Verdict::Cancelled;
}
}  // namespace

bool StartedBoard(const LevelRows& rows, Module1& started) {
  for (int r = 1; r <= Rows; ++r)
    for (int c = 1; c <= Columns; ++c) started.Board.Set(c, r, rows[r - 1][c - 1]);
  started.LevelOver = false;
  return FindHeroine(rows, started.PlayerCol, started.PlayerRow);
}

Proof ProveLevel(const LevelRows& rows, const ProofControl& control) {
  Proof proof;
  proof.formatProblems = levels::LevelFormatProblems(LevelBytes(rows));
  Module1 started;
  if (!StartedBoard(rows, started)) {
    proof.refusal = "the game will not start a level without a heroine \"G\"";
    return proof;
  }
  // The shortest win alone takes milliseconds where the positions can take seconds: the panel
  // shows it at once and fills in the rest when it comes.
  if (control.partial) {
    levels::SolveLimits limits;
    limits.maxStates = kMaxSolveStates;
    limits.cancel = control.cancel;
    if (control.progress)
      limits.progress = [&](std::uint64_t states) { control.progress("shortest win", states); };
    const levels::SolveResult solved = levels::SolveLevel(started, limits);
    Proof first = proof;
    first.complete = false;
    switch (solved.outcome) {
      case levels::SolveOutcome::Solved:
        first.verdict = Verdict::Solvable;
        first.shortestWin = solved.moves;
        break;
      case levels::SolveOutcome::Unsolvable:
        first.verdict = Verdict::Unsolvable;
        break;
      case levels::SolveOutcome::TooLarge:
        proof.verdict = Verdict::TooLarge;  // the analysis would stop at the same limit
        return proof;
      case levels::SolveOutcome::Cancelled:
        proof.verdict = Verdict::Cancelled;
        return proof;
    }
    control.partial(first);
  }
  levels::AnalysisControl analysis;
  analysis.cancel = control.cancel;
  analysis.progress = control.progress;
  analysis.maxPositions = kMaxPositions;
  analysis.maxSolveStates = kMaxSolveStates;
  const levels::LevelFigures figures = levels::AnalyzeLevel(started, analysis);
  proof.verdict = VerdictOf(figures.outcome);
  proof.shortestWin = figures.shortestWin;  // a search cut short may still have found it
  if (proof.verdict != Verdict::Solvable && proof.verdict != Verdict::Unsolvable) return proof;
  proof.positions = figures.positions;
  proof.lostPositions = figures.lostPositions;
  proof.lostShare = figures.lostShare;
  if (proof.verdict == Verdict::Unsolvable) return proof;
  proof.losingDecisions = figures.losingDecisions;
  proof.lastDecisionMove = figures.lastDecisionMove;
  proof.firstMoveCanLose = figures.firstMoveCanLose;
  for (const levels::PieceNeed& need : figures.needs)
    proof.needs.push_back({levels::PieceName(need.piece), !need.solvesWithout});
  return proof;
}

}  // namespace tulie::editor
