// tulie-levels analyze: runs the level analysis on one file and prints its figures.
#include "tools/levels/AnalyzeCommand.h"

#include <cstdio>

#include "tools/levels/SolveCommand.h"

namespace tulie::levels {

namespace {

// Formats the share with three decimals, so 0.25 becomes "0.250". The 16-byte buffer is enough for
// a share between 0 and 1.
std::string Fixed(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", share);
  return text;
}

}  // namespace

// An unsolvable level prints only the optimal, positions and lost lines. Otherwise it prints the
// win's length and moves, then every other figure. Dead-lawn prints its count followed by one
// "col,row" pair per cell, and each piece need gets a line of its own.
void PrintFigures(const LevelFigures& f, std::ostream& out) {
  if (f.outcome == AnalysisOutcome::Unsolvable) {
    out << "optimal unsolvable\n";
  } else {
    out << "optimal " << f.shortestWin.size() << ' ' << f.shortestWin << '\n';
  }
  out << "positions " << f.positions << '\n';
  out << "lost " << f.lostPositions << ' ' << Fixed(f.lostShare) << '\n';
  if (f.outcome == AnalysisOutcome::Unsolvable) return;
  out << "decisions " << f.losingDecisions << '\n';
  out << "last-decision " << f.lastDecisionMove << '\n';
  out << "first-move-can-lose " << (f.firstMoveCanLose ? "yes" : "no") << '\n';
  out << "walking " << Fixed(f.walkingShare) << '\n';
  out << "pieces-moved " << f.piecesMoved << '\n';
  out << "switches " << f.switches << '\n';
  out << "wrong-starts " << f.wrongStarts << '\n';
  out << "live-traps " << f.liveTraps << '\n';
  out << "doom-depth " << f.doomDepth << '\n';
  out << "dead-lawn " << f.deadLawn.size();
  for (const auto& [col, row] : f.deadLawn) out << ' ' << col << ',' << row;
  out << '\n';
  for (const PieceNeed& need : f.needs)
    out << "without " << PieceName(need.piece) << ' '
        << (need.solvesWithout ? "solves" : "unsolvable") << '\n';
}

// Returns 0 when the analysis is done and 1 when the level is unsolvable, and prints the figures
// in both cases. A bad call returns UsageError before any analysis runs.
int Analyze(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Module1 m;
  if (!StartOneLevelFile("analyze", args, m, err)) return UsageError;
  const LevelFigures figures = AnalyzeLevel(m);
  switch (figures.outcome) {
    case AnalysisOutcome::Done:
      PrintFigures(figures, out);
      return 0;
    case AnalysisOutcome::Unsolvable:
      PrintFigures(figures, out);
      return 1;
    case AnalysisOutcome::TooLarge:
    // Too large and cancelled both fall through to the same message and UsageError, with nothing
    // written to out.
    case AnalysisOutcome::Cancelled:
      break;
  }
  err << "tulie-levels analyze: the level is too large to analyse\n";
  return UsageError;
}

}  // namespace tulie::levels
