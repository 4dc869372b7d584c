// A level's puzzle figures on the game's own rules: positions, lost share, losing decisions on
// the shortest win, and which pieces the level needs. Toolkit-free; safe to run on a worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/Module1.h"

namespace tulie::levels {

// What a level can be searched without: a piece kind frozen in place (it still stops jets), or
// one action of a piece forbidden while its pushes stay allowed.
enum class Piece { Box, Wrench, Mower, Closing, Mowing };

// "box", "wrench", "mower", "closing", "mowing".
const char* PieceName(Piece piece);

struct PieceNeed {
  Piece piece;
  bool solvesWithout = false;  // the level can still be won with this piece frozen or action barred
};

enum class AnalysisOutcome {
  Done,        // every figure below is filled in
  Unsolvable,  // nothing wins; positions and lost share are still filled in
  TooLarge,    // a search hit its limit; only what was finished is filled in
  Cancelled,   // the cancel flag was raised
};

struct LevelFigures {
  AnalysisOutcome outcome = AnalysisOutcome::Unsolvable;
  std::string shortestWin;  // U, D, L, R; empty unless solved
  // A position is the pieces plus the area the heroine can walk to without moving one.
  std::uint64_t positions = 0;
  std::uint64_t lostPositions = 0;  // positions from which no win is left
  double lostShare = 0;             // lostPositions / positions
  // Positions on the shortest win where some push or pick leads to a lost position (a drenching
  // step is not counted: the level ends in plain sight).
  int losingDecisions = 0;
  int lastDecisionMove = 0;       // 1-based move that leaves the last such position; 0 when none
  bool firstMoveCanLose = false;  // the start itself is such a position
  double walkingShare = 0;        // share of the shortest win's moves that only walk onto grass
  int piecesMoved = 0;            // distinct boxes, wrenches and mowers the shortest win pushes
  int switches = 0;  // pushes on the shortest win of another piece than the push before
  // What a careful reader must see through. A losing push or pick "plays on" when a pick, cut or
  // closing is still open after it, so the garden keeps looking alive; a piece shoved dead with
  // nothing left to take shows the loss at once.
  int wrongStarts = 0;  // the start's losing pushes or picks that play on
  int liveTraps = 0;    // losing pushes or picks that play on, at the shortest win's positions
  int doomDepth = 0;    // the most picks, cuts and closings still open after one of those
  // Grass outside the start's jets that no position lets her walk on or holds a piece on:
  // lawn that looks like a place to go and is not. (column, row), in reading order.
  std::vector<std::pair<int, int>> deadLawn;
  std::vector<PieceNeed> needs;  // one entry per kind the level holds (closing: wrench and hydrant)
};

struct AnalysisControl {
  const std::atomic<bool>* cancel = nullptr;  // raised from another thread to stop early
  // Called now and then from the analysing thread with the stage ("shortest win", "positions",
  // "without box", ...) and the positions that stage has reached so far.
  std::function<void(const std::string& stage, std::uint64_t reached)> progress;
  std::uint64_t maxPositions = 2'000'000;     // per position search
  std::uint64_t maxSolveStates = 40'000'000;  // for the shortest win
};

// The kinds `board` could be searched without: boxes, wrenches and mowers it holds, closing when
// it holds a wrench and a spraying hydrant, mowing when a mower and a weed.
std::vector<Piece> KindsIn(const BoardGrid& board);

// Analyses the board a level start left in `started`.
LevelFigures AnalyzeLevel(const Module1& started, const AnalysisControl& control = {});

// The dead lawn of the level (see LevelFigures). Sets `outcome` to Done when the search finished,
// otherwise to TooLarge or Cancelled and returns what was found so far.
std::vector<std::pair<int, int>> FindDeadLawn(const Module1& started,
                                              const AnalysisControl& control,
                                              AnalysisOutcome& outcome);

// Whether the level can still be won without `piece`. Sets `outcome` to Done when the search
// finished (either answer), otherwise to TooLarge or Cancelled and returns false.
bool SolvesWithout(const Module1& started, Piece piece, const AnalysisControl& control,
                   AnalysisOutcome& outcome);

}  // namespace tulie::levels
