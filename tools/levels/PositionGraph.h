// The graph of a level's positions (pieces plus the area the heroine walks to without moving one)
// and the moves between them, built by one search on the game's own rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Module1.h"
#include "tools/levels/CellMask.h"
#include "tools/levels/KeyStore.h"
#include "tools/levels/LevelAnalysis.h"
#include "tools/levels/SearchBoard.h"
#include "tools/levels/WalkArea.h"

namespace tulie::levels {

inline constexpr std::uint32_t kUnknownPosition = KeyStore::kAbsent;

// Every position reachable from the start, the moves between them and which ones win.
class PositionGraph {
 public:
  PositionGraph(const Module1& started, std::optional<Piece> without,
                const AnalysisControl& control, std::string stage);

  // Explores until done, a win when stopAtWin, the position limit or the cancel flag.
  AnalysisOutcome Explore(bool stopAtWin);

  bool AnyWin() const { return anyWin_; }
  std::size_t Size() const { return keys_.Size(); }
  std::uint32_t Start() const { return start_; }

  // The position of a board with the heroine at (col, row), or kUnknownPosition if never reached.
  std::uint32_t Find(const BoardGrid& board, int col, int row);

  // For each position, whether a win can still be reached from it.
  std::vector<char> Winnable() const;

  // For each position, whether one of its moves leads to a position in which nothing wins.
  std::vector<char> LeadsToLoss(const std::vector<char>& winnable) const;

  // The positions the pushes and picks out of `from` lead to (a drenching step leads nowhere).
  std::vector<std::uint32_t> Successors(std::uint32_t from) const;

  // The most picks, cuts and closings a line of play can still make from `from`. None of them can
  // be undone, so each one left makes a lost position look alive a little longer.
  int ProgressLeft(std::uint32_t from) const;

  // Whether a win is left from the start when `piece` is frozen, read off the finished graph:
  // freezing a kind only takes moves away, and the area walked never depends on it.
  AnalysisOutcome SolvesWithout(Piece piece, bool& solves) const;

  // Every cell some explored position lets her walk on or holds a box, wrench or mower on, in
  // picture index order: gathered as the positions are expanded.
  CellMask UsedCells() const { return used_; }

 private:
  static std::size_t Words(const BoardGrid& board);

  void Pack(const SearchBoard& pieces, int mark);

  void Unpack(std::uint32_t id, SearchBoard& pieces, int& mark) const;

  // Adds the position of `pieces` with its area's mark unless known; returns its number.
  std::uint32_t Add(const SearchBoard& pieces, int mark);

  std::uint32_t AddKey();

  // Rewrites one cell of key_.
  void SetCode(int index, Cell letter);

  // Unpacks position `id` into `pieces`, sets `grass` to its grass and walk_ to its area.
  void FindArea(std::uint32_t id, SearchBoard& pieces, CellMask& grass);

  void Expand(std::uint32_t id);

  // Adds the positions the last expansion reached, in order. Their table slots are fetched
  // from memory all together first: finding them one by one would wait on each in turn.
  void AddBatch();

  SearchBoard template_;  // the cells no move changes, stones and all
  SearchBoard pieces_ = template_;
  SearchBoard scratch_ = template_;
  bool quick_;
  WalkArea walk_;
  std::uint8_t forbidden_;
  const AnalysisControl& control_;
  std::string stage_;
  std::vector<int> cells_;                       // every cell a move can change, in reading order
  std::array<int, SearchBoard::kSize> bitOf_{};  // each of those cells' first key bit, or -1
  std::vector<CellMask> cellBits_;               // and each one's bit in a cell mask
  KeyStore keys_;
  std::vector<std::uint64_t> key_ = std::vector<std::uint64_t>(keys_.Words());
  std::vector<std::uint8_t> winRules_;  // per position, the rules that win from it
  // Each position's moves, in the order the positions were expanded.
  std::vector<std::uint32_t> edgeFirst_{0};
  std::vector<std::uint32_t> edgeTo_;
  std::vector<std::uint8_t> edgeRule_;
  std::vector<std::uint64_t> batch_;  // keys of the positions one expansion reached
  std::vector<std::uint64_t> hashes_;
  std::uint32_t start_ = 0;
  int startAt_ = 0;
  bool anyWin_ = false;
  CellMask used_ = 0;
  GameMover mover_;
};

}  // namespace tulie::levels
