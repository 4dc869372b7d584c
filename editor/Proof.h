// The live proof of a level being drawn: its format problems and its puzzle figures, computed on
// the game's own rules. Toolkit-free, so it runs on a worker thread and in plain tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/LevelFile.h"
#include "game/Module1.h"

namespace tulie::editor {

enum class Verdict {
  NotSearched,  // the game would not start the level, so there is nothing to search
  Solvable,
  Unsolvable,
  TooLarge,   // the search hit its limit before an answer
  Cancelled,  // a newer board took over
};

struct PieceNeedFigure {
  std::string piece;  // "box", "wrench", "mower", "closing", "mowing"
  bool needed = false;
};

struct Proof {
  std::vector<std::string> formatProblems;  // shipping rules the bytes break, one sentence each
  std::string refusal;                      // why the game would not start it; empty if it would
  Verdict verdict = Verdict::NotSearched;
  std::string shortestWin;  // U, D, L, R when solvable
  // Filled in when the search got that far.
  std::optional<std::uint64_t> positions;
  std::optional<double> lostShare;      // 0..1
  std::optional<int> losingDecisions;   // on the shortest win
  std::optional<int> lastDecisionMove;  // 1-based; 0 when there is none
  std::vector<PieceNeedFigure> needs;   // one per piece kind the level holds
};

struct ProofControl {
  const std::atomic<bool>* cancel = nullptr;  // raised from another thread by a newer board
  // Called from the proving thread now and then: the stage and how far it has got.
  std::function<void(const std::string& stage, std::uint64_t reached)> progress;
};

// The board the level start would leave for these rows (no music, no pictures): Board filled,
// the heroine from the last "G". False when the rows hold no "G".
bool StartedBoard(const LevelRows& rows, Module1& started);

Proof ProveLevel(const LevelRows& rows, const ProofControl& control = {});

}  // namespace tulie::editor
