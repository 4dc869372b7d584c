// Reads a level's puzzle figures off its position graph and its shortest win.
#include "tools/levels/LevelAnalysis.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/Rules.h"
#include "tools/levels/PositionGraph.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

namespace {

// Only boxes, wrenches and mowers get a number in ReadPath's pieceAt, so only pushes of these
// count as moves, switches or pieces moved.
bool IsPiece(Cell c) {
  return c == Letter::Box || c == Letter::Wrench || c == Letter::Mower;
}

// The start's grass, outside its jets, that `used` leaves out.
std::vector<std::pair<int, int>> DeadLawnOf(const BoardGrid& start, CellMask used) {
  // Built only so InJet can be asked about each cell by search board index; cells are visited in
  // reading order, which gives deadLawn its order.
  const SearchBoard board(start);
  std::vector<std::pair<int, int>> dead;
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col)
      if (start(col, row) == Letter::Grass && (used & CellBit(CellIndex(col, row))) == 0 &&
          !InJet(board, SearchBoard::Index(col, row)))
        dead.emplace_back(col, row);
  return dead;
}

// Stops at the first cell holding the letter; the board's border is never scanned.
bool Holds(const BoardGrid& board, Cell letter) {
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col)
      if (board(col, row) == letter) return true;
  return false;
}

}  // namespace

// Kinds come out in Box, Wrench, Mower, Closing, Mowing order; closing needs both a wrench and a
// hydrant, mowing both a mower and a weed.
std::vector<Piece> KindsIn(const BoardGrid& board) {
  const bool wrench = Holds(board, Letter::Wrench), mower = Holds(board, Letter::Mower);
  std::vector<Piece> kinds;
  if (Holds(board, Letter::Box)) kinds.push_back(Piece::Box);
  if (wrench) kinds.push_back(Piece::Wrench);
  if (mower) kinds.push_back(Piece::Mower);
  if (wrench && Holds(board, Letter::Hydrant)) kinds.push_back(Piece::Closing);
  if (mower && Holds(board, Letter::Weed)) kinds.push_back(Piece::Mowing);
  return kinds;
}

namespace {

// Counts the losing pushes and picks out of `here` that play on (see LevelFigures), each lost
// position once however many positions of the win lead to it.
int CountLiveTraps(const PositionGraph& graph, std::uint32_t here,
                   const std::vector<char>& winnable, std::map<std::uint32_t, int>& progressLeft,
                   int& doomDepth) {
  int traps = 0;
  for (const std::uint32_t next : graph.Successors(here)) {
    // A successor already in progressLeft is skipped, so a lost position reached from several
    // positions of the win, or from the start twice, is counted once.
    if (winnable[next] || progressLeft.count(next) != 0) continue;
    // Recorded even when zero, so a piece shoved dead is never looked at again.
    const int left = progressLeft[next] = graph.ProgressLeft(next);
    if (left == 0) continue;
    ++traps;
    doomDepth = std::max(doomDepth, left);
  }
  return traps;
}

// Walks the shortest win and reads the decisions off the graph.
void ReadPath(const Module1& started, PositionGraph& graph, const std::vector<char>& winnable,
              LevelFigures& figures) {
  // Decisions are counted only at positions this marks; walking onto grass skips the check, since
  // a walk keeps the pieces and so the position.
  const std::vector<char> risky = graph.LeadsToLoss(winnable);
  std::map<std::uint32_t, int> progressLeft;
  Module1 m = started;
  Outside quiet;
  // Which piece stands in each cell, numbered from 1, so that pushes can be told apart.
  std::array<std::array<int, Columns + 1>, Rows + 1> pieceAt{};
  // Pieces are numbered from 1 in reading order and 0 means an empty cell; lastPushed 0 means no
  // push yet, so the first push is never a switch.
  int pieces = 0, lastPushed = 0;
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col)
      if (IsPiece(m.Board(col, row))) pieceAt[row][col] = ++pieces;
  std::set<int> moved;
  std::uint32_t here = graph.Start();
  // The start's traps seed both wrongStarts and liveTraps; when the loop reaches the start again,
  // progressLeft already holds them, so they add nothing.
  figures.firstMoveCanLose = risky[here] != 0;
  figures.wrongStarts = CountLiveTraps(graph, here, winnable, progressLeft, figures.doomDepth);
  figures.liveTraps = figures.wrongStarts;
  int walks = 0;
  for (std::size_t i = 0; i < figures.shortestWin.size(); ++i) {
    const char letter = figures.shortestWin[i];
    // Every letter of shortestWin must be a direction letter; both lookups are dereferenced
    // without a check.
    const DirectionName step = *NameOf(*DirectionOfLetter(letter));
    m.MoveDir = step.direction;
    const int dc = step.dc, dr = step.dr;
    const int col = m.PlayerCol + dc, row = m.PlayerRow + dr;
    // Read before MovePlayer, because the move changes the cell.
    const Cell target = m.Board(col, row);
    MovePlayer(m, quiet);
    if (target == Letter::Grass) {
      ++walks;
      continue;
    }
    if (IsPiece(target)) {
      // The piece goes one cell on, or into the hydrant it closes.
      const int piece = pieceAt[row][col];
      pieceAt[row][col] = 0;
      // The number travels with the piece only if a piece now stands one cell on; a piece that
      // went into a hydrant loses its number.
      if (IsPiece(m.Board(col + dc, row + dr))) pieceAt[row + dr][col + dc] = piece;
      if (lastPushed != 0 && piece != lastPushed) ++figures.switches;
      lastPushed = piece;
      moved.insert(piece);
    }
    if (risky[here]) {
      figures.liveTraps += CountLiveTraps(graph, here, winnable, progressLeft, figures.doomDepth);
      ++figures.losingDecisions;
      // i + 1 because moves are 1-based: the third letter (i = 2) gives 3.
      figures.lastDecisionMove = static_cast<int>(i + 1);
    }
    if (m.LevelWon) break;
    const std::uint32_t next = graph.Find(m.Board, m.PlayerCol, m.PlayerRow);
    // When the new position is not in the graph, here stays on the last known one.
    if (next != kUnknownPosition) here = next;
  }
  figures.piecesMoved = static_cast<int>(moved.size());
  // For example, 6 walks in a 10-move win give 0.6; an empty win leaves the share at 0.
  if (!figures.shortestWin.empty())
    figures.walkingShare =
        static_cast<double>(walks) / static_cast<double>(figures.shortestWin.size());
}

}  // namespace

const char* PieceName(Piece piece) {
  switch (piece) {
    case Piece::Box:
      return "box";
    case Piece::Wrench:
      return "wrench";
    case Piece::Mower:
      return "mower";
    case Piece::Closing:
      return "closing";
    case Piece::Mowing:
      return "mowing";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::vector<std::pair<int, int>> FindDeadLawn(const Module1& started,
                                              const AnalysisControl& control,
                                              AnalysisOutcome& outcome) {
  PositionGraph graph(started, std::nullopt, control, "positions");
  outcome = graph.Explore(false);
  if (outcome != AnalysisOutcome::Done) return {};
  return DeadLawnOf(started.Board, graph.UsedCells());
}

bool SolvesWithout(const Module1& started, Piece piece, const AnalysisControl& control,
                   AnalysisOutcome& outcome) {
  PositionGraph graph(started, piece, control, std::string("without ") + PieceName(piece));
  outcome = graph.Explore(true);
  if (outcome != AnalysisOutcome::Done) return false;
  return graph.AnyWin();
}

LevelFigures AnalyzeLevel(const Module1& started, const AnalysisControl& control) {
  LevelFigures figures;
  // With no cancel flag, the analysis is never cancelled.
  auto cancelled = [&] { return control.cancel && control.cancel->load(); };

  if (control.progress) control.progress("shortest win", 0);
  SolveLimits limits;
  limits.maxStates = control.maxSolveStates;
  limits.cancel = control.cancel;
  if (control.progress)
    limits.progress = [&](std::uint64_t states) { control.progress("shortest win", states); };
  // The cancel flag is checked only after the solve returns, so an early stop of the solve is
  // reported as Cancelled and not as TooLarge.
  const SolveResult solved = SolveLevel(started, limits);
  if (cancelled()) {
    figures.outcome = AnalysisOutcome::Cancelled;
    return figures;
  }
  if (solved.outcome == SolveOutcome::TooLarge) {
    figures.outcome = AnalysisOutcome::TooLarge;
    return figures;
  }
  figures.shortestWin = solved.moves;

  PositionGraph graph(started, std::nullopt, control, "positions");
  const AnalysisOutcome explored = graph.Explore(false);
  if (explored != AnalysisOutcome::Done) {
    figures.outcome = explored;
    return figures;
  }
  const std::vector<char> winnable = graph.Winnable();
  figures.positions = graph.Size();
  figures.deadLawn = DeadLawnOf(started.Board, graph.UsedCells());
  for (char w : winnable) figures.lostPositions += w ? 0 : 1;
  // A graph with no positions gives a share of 0 and not a division by zero.
  figures.lostShare = figures.positions == 0 ? 0.0
                                             : static_cast<double>(figures.lostPositions) /
                                                   static_cast<double>(figures.positions);
  // Unsolvable still returns with positions, lost share and dead lawn filled in, but skips the
  // path reading and the needs.
  if (solved.outcome == SolveOutcome::Unsolvable) {
    figures.outcome = AnalysisOutcome::Unsolvable;
    return figures;
  }
  ReadPath(started, graph, winnable, figures);

  for (Piece piece : KindsIn(started.Board)) {
    bool solves = false;
    // Each kind is searched on the graph already explored; the first search that does not finish
    // ends the analysis with that outcome, and the needs found before it are kept.
    const AnalysisOutcome outcome = graph.SolvesWithout(piece, solves);
    if (outcome != AnalysisOutcome::Done) {
      figures.outcome = outcome;
      return figures;
    }
    figures.needs.push_back({piece, solves});
  }
  figures.outcome = AnalysisOutcome::Done;
  return figures;
}

}  // namespace tulie::levels
