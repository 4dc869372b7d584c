// Shortest winning sequence of move requests for a started level, by breadth-first search on the
// game's own rules.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "game/Module1.h"

namespace tulie::levels {

enum class SolveOutcome {
  Solved,      // moves holds a shortest win
  Unsolvable,  // every reachable board was explored and none is won
  TooLarge,    // the search stopped at SolveLimits::maxStates without an answer
  Cancelled,   // the cancel flag was raised before an answer
};

struct SolveLimits {
  std::uint64_t maxStates = 40'000'000;
  // An editor proving a board as it is drawn stops a search that a newer board made stale.
  const std::atomic<bool>* cancel = nullptr;
  // Called now and then with the boards reached so far.
  std::function<void(std::uint64_t states)> progress;
};

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::Unsolvable;
  std::string moves;         // replay letters U, D, L, R
  std::uint64_t states = 0;  // distinct boards reached, the start included
};

// Searches from the board a level start left in `started` (Board, PlayerCol, PlayerRow).
// Every move is the game's: its rule table and its jet judgement (MovePlayer itself on the
// start and on boards where a quick move would differ): a move that leaves the heroine in a
// jet, refused or not, is a loss and leads nowhere. Neighbours are tried in the order
// U, D, L, R, so the same level always gives the same answer.
SolveResult SolveLevel(const Module1& started, const SolveLimits& limits = {});

}  // namespace tulie::levels
