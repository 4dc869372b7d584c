// The live proof: the shipping checks on the bytes the level would be saved as, then the search.
#include "editor/Proof.h"

#include "editor/LevelEdits.h"
#include "tools/levels/LevelFormat.h"
#include "tools/levels/Solver.h"

namespace tulie::editor {

namespace {
// The shortest-win search alone cannot be interrupted; this bounds how long a stale one runs.
constexpr std::uint64_t kSolveLimit = 3'000'000;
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
  auto cancelled = [&] { return control.cancel && control.cancel->load(); };
  if (cancelled()) {
    proof.verdict = Verdict::Cancelled;
    return proof;
  }
  if (control.progress) control.progress("shortest win", 0);
  const levels::SolveResult solved = levels::SolveLevel(started, {kSolveLimit});
  if (cancelled()) {
    proof.verdict = Verdict::Cancelled;
    return proof;
  }
  switch (solved.outcome) {
    case levels::SolveOutcome::Solved:
      proof.verdict = Verdict::Solvable;
      proof.shortestWin = solved.moves;
      break;
    case levels::SolveOutcome::Unsolvable:
      proof.verdict = Verdict::Unsolvable;
      break;
    case levels::SolveOutcome::TooLarge:
      proof.verdict = Verdict::TooLarge;
      break;
  }
  return proof;
}

}  // namespace tulie::editor
