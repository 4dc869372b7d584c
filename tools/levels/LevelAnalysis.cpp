// Searches a level's positions (pieces plus the heroine's walkable area), each step by the game's
// own move rules, and reads the puzzle figures off the one graph it builds.
#include "tools/levels/LevelAnalysis.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "game/Letters.h"
#include "game/Rules.h"
#include "tools/levels/KeyStore.h"
#include "tools/levels/SearchBoard.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

namespace {

// The rules' positions in the game's table, which name what an edge of the graph did.
constexpr std::uint8_t kWalk = 0, kPushBox = 1, kPushWrench = 2, kClose = 3, kPushMower = 4,
                       kMow = 5, kPick = 6;
static_assert(kMoveRules[kPushBox].target == Letter::Box &&
              kMoveRules[kClose].newBeyond == Letter::ClosedHydrant &&
              kMoveRules[kMow].beyond == Letter::Weed &&
              kMoveRules[kPick].target == Letter::Flower);

// The rules a search without `piece` may not use, one bit per rule.
std::uint8_t ForbiddenRules(std::optional<Piece> without) {
  if (!without) return 0;
  switch (*without) {
    case Piece::Box:
      return 1u << kPushBox;
    case Piece::Wrench:
      return 1u << kPushWrench | 1u << kClose;
    case Piece::Mower:
      return 1u << kPushMower | 1u << kMow;
    case Piece::Closing:
      return 1u << kClose;
    case Piece::Mowing:
      return 1u << kMow;
  }
  return 0;
}

constexpr std::uint32_t kUnknown = KeyStore::kAbsent;
constexpr int kStartMark = 100;  // added to the area's cell index (0..87): the start's own key

// A position's key: its area's mark in the first byte, then four bits per cell a move can
// change. Those cells only ever hold these letters.
constexpr std::array<Cell, 10> kKeyLetters{
    Letter::Grass,  Letter::Box,     Letter::Wrench,        Letter::Mower,   Letter::Weed,
    Letter::Flower, Letter::Hydrant, Letter::ClosedHydrant, Letter::Heroine, Letter::Vacated};
constexpr int kMarkBits = 8, kCodeBits = 4;

int KeyCode(Cell c) {
  for (std::size_t i = 0; i < kKeyLetters.size(); ++i)
    if (kKeyLetters[i] == c) return static_cast<int>(i);
  throw std::logic_error("a position holds an unexpected letter");
}

// Every position reachable from the start, the moves between them and which ones win.
class PositionGraph {
 public:
  PositionGraph(const Module1& started, std::optional<Piece> without,
                const AnalysisControl& control, std::string stage)
      : template_(started.Board),
        quick_(QuickMovesApply(started.Board)),
        forbidden_(ForbiddenRules(without)),
        control_(control),
        stage_(std::move(stage)),
        keys_(Words(started.Board)) {
    for (int row = 1; row <= Rows; ++row) {
      for (int col = 1; col <= Columns; ++col) {
        const Cell c = started.Board(col, row);
        if (CanChange(c)) cells_.push_back(SearchBoard::Index(col, row));
        if (c == Letter::Hydrant) hydrants_.push_back(SearchBoard::Index(col, row));
      }
    }
    // The start has not been judged yet: she may stand in a jet she can only step out of, so
    // its area is walked from her own cell and it never stands for a later position.
    startAt_ = SearchBoard::Index(started.PlayerCol, started.PlayerRow);
    SearchBoard pieces = template_;
    pieces.cells[startAt_] = Letter::Grass;
    start_ = Add(pieces, Region(pieces, startAt_).mark + kStartMark);
  }

  // Explores until done, a win when stopAtWin, the position limit or the cancel flag.
  AnalysisOutcome Explore(bool stopAtWin) {
    for (std::uint32_t next = 0; next < keys_.Size(); ++next) {
      if ((next & 1023) == 0) {
        if (control_.cancel && control_.cancel->load()) return AnalysisOutcome::Cancelled;
        if (control_.progress) control_.progress(stage_, keys_.Size());
      }
      if (keys_.Size() >= control_.maxPositions) return AnalysisOutcome::TooLarge;
      Expand(next);
      if (stopAtWin && anyWin_) return AnalysisOutcome::Done;
    }
    return AnalysisOutcome::Done;
  }

  bool AnyWin() const { return anyWin_; }
  std::size_t Size() const { return keys_.Size(); }
  std::uint32_t Start() const { return start_; }

  // The position of a board with the heroine at (col, row), or kUnknown if never reached.
  std::uint32_t Find(const BoardGrid& board, int col, int row) {
    SearchBoard pieces(board);
    const int at = SearchBoard::Index(col, row);
    pieces.cells[at] = Letter::Grass;
    Pack(pieces, Region(pieces, at).mark);
    return keys_.Find(key_.data());
  }

  // For each position, whether a win can still be reached from it.
  std::vector<char> Winnable() const {
    const std::size_t count = keys_.Size();
    std::vector<std::uint32_t> first(count + 1, 0), from(edgeTo_.size());
    for (const std::uint32_t b : edgeTo_) ++first[b + 1];
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::uint32_t a = 0; a < count; ++a)
      for (std::uint32_t e = edgeFirst_[a]; e < edgeFirst_[a + 1]; ++e)
        from[fill[edgeTo_[e]]++] = a;
    std::vector<char> winnable(count, 0);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (winRules_[i] != 0) {
        winnable[i] = 1;
        queue.push_back(i);
      }
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
      const std::uint32_t b = queue[q];
      for (std::uint32_t e = first[b]; e < first[b + 1]; ++e) {
        if (!winnable[from[e]]) {
          winnable[from[e]] = 1;
          queue.push_back(from[e]);
        }
      }
    }
    return winnable;
  }

  // For each position, whether one of its moves leads to a position in which nothing wins.
  std::vector<char> LeadsToLoss(const std::vector<char>& winnable) const {
    std::vector<char> risky(keys_.Size(), 0);
    for (std::uint32_t a = 0; a < keys_.Size(); ++a)
      for (std::uint32_t e = edgeFirst_[a]; e < edgeFirst_[a + 1]; ++e)
        if (!winnable[edgeTo_[e]]) risky[a] = 1;
    return risky;
  }

  // Whether a win is left from the start when `piece` is frozen, read off the finished graph:
  // freezing a kind only takes moves away, and the area walked never depends on it.
  AnalysisOutcome SolvesWithout(Piece piece, bool& solves) const {
    const std::uint8_t forbidden = ForbiddenRules(piece);
    const std::string stage = std::string("without ") + PieceName(piece);
    std::vector<char> seen(keys_.Size(), 0);
    std::vector<std::uint32_t> queue{start_};
    seen[start_] = 1;
    solves = false;
    for (std::size_t q = 0; q < queue.size(); ++q) {
      if ((q & 1023) == 0) {
        if (control_.cancel && control_.cancel->load()) return AnalysisOutcome::Cancelled;
        if (control_.progress) control_.progress(stage, queue.size());
      }
      const std::uint32_t a = queue[q];
      if ((winRules_[a] & ~forbidden) != 0) {
        solves = true;
        return AnalysisOutcome::Done;
      }
      for (std::uint32_t e = edgeFirst_[a]; e < edgeFirst_[a + 1]; ++e) {
        if ((forbidden >> edgeRule_[e] & 1) != 0 || seen[edgeTo_[e]]) continue;
        seen[edgeTo_[e]] = 1;
        queue.push_back(edgeTo_[e]);
      }
    }
    return AnalysisOutcome::Done;
  }

 private:
  struct Area {
    std::vector<int> cells;  // search board indices
    int mark = 0;            // the picture index of the area's first cell in reading order
  };

  static std::size_t Words(const BoardGrid& board) {
    std::size_t changing = 0;
    for (int row = 1; row <= Rows; ++row)
      for (int col = 1; col <= Columns; ++col) changing += CanChange(board(col, row)) ? 1 : 0;
    return (kMarkBits + changing * kCodeBits + 63) / 64;
  }

  // The grass the heroine walks to from `from` without being drenched; `from` is included even
  // when a jet reaches it, since the level start judges nothing.
  const Area& Region(const SearchBoard& pieces, int from) {
    if (quick_) MarkJets(pieces);
    area_.cells.assign(1, from);
    seen_.fill(0);
    seen_[from] = 1;
    int first = from;
    for (std::size_t i = 0; i < area_.cells.size(); ++i) {
      const int c = area_.cells[i];
      for (const int step : SearchBoard::kSteps) {
        const int t = c + step;
        if (pieces.cells[t] != Letter::Grass || seen_[t] || !CanWalk(pieces, c, step)) continue;
        seen_[t] = 1;
        area_.cells.push_back(t);
        first = std::min(first, t);
      }
    }
    area_.mark = CellIndex(SearchBoard::Column(first), SearchBoard::Row(first));
    return area_;
  }

  // Every cell a spraying hydrant's jet reaches on `pieces`, for the quick walk.
  void MarkJets(const SearchBoard& pieces) {
    jets_.fill(0);
    for (const int hydrant : hydrants_) {
      if (pieces.cells[hydrant] != Letter::Hydrant) continue;
      for (const int step : SearchBoard::kSteps) {
        for (int at = hydrant + step; IsInside(at) && !IsJetBlocker(pieces.cells[at]); at += step)
          jets_[at] = 1;
      }
    }
  }

  static bool IsInside(int at) {
    const int col = SearchBoard::Column(at), row = SearchBoard::Row(at);
    return col >= 1 && col <= Columns && row >= 1 && row <= Rows;
  }

  // Whether a step from `from` onto the grass beyond keeps her dry.
  bool CanWalk(const SearchBoard& pieces, int from, int step) {
    if (quick_) return jets_[from + step] == 0;
    SearchBoard board = pieces;
    board.cells[from] = Letter::Heroine;
    return !mover_.Move(board, from, step).lost;
  }

  void Pack(const SearchBoard& pieces, int mark) {
    std::fill(key_.begin(), key_.end(), 0);
    key_[0] = static_cast<std::uint64_t>(mark);
    std::size_t bit = kMarkBits;
    for (const int at : cells_) {
      key_[bit / 64] |= static_cast<std::uint64_t>(KeyCode(pieces.cells[at])) << (bit % 64);
      bit += kCodeBits;  // four bits never straddle two words
    }
  }

  void Unpack(std::uint32_t id, SearchBoard& pieces, int& mark) const {
    const std::uint64_t* key = keys_.At(id);
    mark = static_cast<int>(key[0] & 0xFF);
    std::size_t bit = kMarkBits;
    for (const int at : cells_) {
      pieces.cells[at] = kKeyLetters[(key[bit / 64] >> (bit % 64)) & 0xF];
      bit += kCodeBits;
    }
  }

  // Adds the position of `pieces` with its area's mark unless known; returns its number.
  std::uint32_t Add(const SearchBoard& pieces, int mark) {
    Pack(pieces, mark);
    const auto [id, added] = keys_.Insert(key_.data());
    if (added) winRules_.push_back(0);
    return id;
  }

  void Expand(std::uint32_t id) {
    SearchBoard pieces = template_;
    int mark = 0;
    Unpack(id, pieces, mark);
    const int flowers = quick_ ? CountFlowers(pieces) : 0;
    const int from =
        id == start_ ? startAt_ : SearchBoard::Index(IndexColumn(mark), IndexRow(mark));
    const std::vector<int> area = Region(pieces, from).cells;
    for (const int c : area) {
      for (const int step : SearchBoard::kSteps) {
        // Walking stays inside, and a move no rule allows is refused.
        const Cell target = pieces.cells[c + step];
        if (target == Letter::Grass || !FiringRule(target, pieces.cells[c + 2 * step])) continue;
        SearchBoard after = pieces;
        after.cells[c] = Letter::Heroine;
        int at = c;
        const MoveOutcome o =
            quick_ ? QuickMove(after, at, step, flowers) : mover_.Move(after, at, step);
        if (o.lost || !o.rule) continue;
        const auto rule = static_cast<std::uint8_t>(o.rule - kMoveRules.data());
        if ((forbidden_ >> rule & 1) != 0) continue;
        if (o.won) {
          winRules_[id] |= static_cast<std::uint8_t>(1u << rule);
          anyWin_ = true;
          continue;
        }
        after.cells[at] = Letter::Grass;
        const std::uint32_t to = Add(after, Region(after, at).mark);
        edgeTo_.push_back(to);
        edgeRule_.push_back(rule);
      }
    }
    edgeFirst_.push_back(static_cast<std::uint32_t>(edgeTo_.size()));
  }

  SearchBoard template_;  // the cells no move changes, stones and all
  bool quick_;
  std::uint8_t forbidden_;
  const AnalysisControl& control_;
  std::string stage_;
  std::vector<int> cells_;     // every cell a move can change, in reading order
  std::vector<int> hydrants_;  // spraying at the start; a closed one stays closed
  KeyStore keys_;
  std::vector<std::uint64_t> key_ = std::vector<std::uint64_t>(keys_.Words());
  std::vector<std::uint8_t> winRules_;  // per position, the rules that win from it
  // Each position's moves, in the order the positions were expanded.
  std::vector<std::uint32_t> edgeFirst_{0};
  std::vector<std::uint32_t> edgeTo_;
  std::vector<std::uint8_t> edgeRule_;
  std::uint32_t start_ = 0;
  int startAt_ = 0;
  bool anyWin_ = false;
  Area area_;
  std::array<char, SearchBoard::kSize> seen_{};
  std::array<char, SearchBoard::kSize> jets_{};
  GameMover mover_;
};

bool Holds(const BoardGrid& board, Cell letter) {
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col)
      if (board(col, row) == letter) return true;
  return false;
}

}  // namespace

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

// Walks the shortest win and reads the decisions off the graph.
void ReadPath(const Module1& started, PositionGraph& graph, const std::vector<char>& risky,
              LevelFigures& figures) {
  Module1 m = started;
  Outside quiet;
  std::uint32_t here = graph.Start();
  figures.firstMoveCanLose = risky[here] != 0;
  int walks = 0;
  for (std::size_t i = 0; i < figures.shortestWin.size(); ++i) {
    const char letter = figures.shortestWin[i];
    m.MoveDir = letter == 'U' ? "up" : letter == 'D' ? "down" : letter == 'L' ? "left" : "right";
    const Cell target = m.Board(m.PlayerCol + (letter == 'L'   ? -1
                                               : letter == 'R' ? 1
                                                               : 0),
                                m.PlayerRow + (letter == 'U'   ? -1
                                               : letter == 'D' ? 1
                                                               : 0));
    MovePlayer(m, quiet);
    if (target == Letter::Grass) {
      ++walks;
      continue;
    }
    if (risky[here]) {
      ++figures.losingDecisions;
      figures.lastDecisionMove = static_cast<int>(i + 1);
    }
    if (m.LevelWon) break;
    const std::uint32_t next = graph.Find(m.Board, m.PlayerCol, m.PlayerRow);
    if (next != kUnknown) here = next;
  }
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
  return "?";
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
  auto cancelled = [&] { return control.cancel && control.cancel->load(); };

  if (control.progress) control.progress("shortest win", 0);
  SolveLimits limits;
  limits.maxStates = control.maxSolveStates;
  limits.cancel = control.cancel;
  if (control.progress)
    limits.progress = [&](std::uint64_t states) { control.progress("shortest win", states); };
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
  for (char w : winnable) figures.lostPositions += w ? 0 : 1;
  figures.lostShare = figures.positions == 0 ? 0.0
                                             : static_cast<double>(figures.lostPositions) /
                                                   static_cast<double>(figures.positions);
  if (solved.outcome == SolveOutcome::Unsolvable) {
    figures.outcome = AnalysisOutcome::Unsolvable;
    return figures;
  }
  ReadPath(started, graph, graph.LeadsToLoss(winnable), figures);

  for (Piece piece : KindsIn(started.Board)) {
    bool solves = false;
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
