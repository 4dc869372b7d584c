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
#include "tools/levels/CellMask.h"
#include "tools/levels/KeyStore.h"
#include "tools/levels/SearchBoard.h"
#include "tools/levels/Solver.h"
#include "tools/levels/WalkArea.h"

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

// Whether some rule moves or picks what stands in the cell in front of her.
constexpr bool IsPushedOrPicked(Cell c) {
  for (const MoveRule& rule : kMoveRules)
    if (rule.target == c && c != Letter::Grass) return true;
  return false;
}

constexpr std::uint32_t kUnknown = KeyStore::kAbsent;
constexpr int kStartMark = 100;  // added to the area's cell index (0..87): the start's own key

// A position's key: its area's mark in the first byte, then four bits per cell a move can
// change. Those cells only ever hold these letters.
constexpr std::array<Cell, 10> kKeyLetters{
    Letter::Grass,  Letter::Box,     Letter::Wrench,        Letter::Mower,   Letter::Weed,
    Letter::Flower, Letter::Hydrant, Letter::ClosedHydrant, Letter::Heroine, Letter::Vacated};
constexpr int kMarkBits = 8, kCodeBits = 4;

// The code of each letter a changeable cell can hold; -1 for any other.
constexpr std::array<int, 256> kKeyCodes = [] {
  std::array<int, 256> codes{};
  codes.fill(-1);
  for (std::size_t i = 0; i < kKeyLetters.size(); ++i)
    codes[static_cast<std::size_t>(kKeyLetters[i])] = static_cast<int>(i);
  return codes;
}();

int KeyCode(Cell c) {
  const int code = c >= 0 && c < 256 ? kKeyCodes[static_cast<std::size_t>(c)] : -1;
  if (code < 0) throw std::logic_error("a position holds an unexpected letter");
  return code;
}

// Every position reachable from the start, the moves between them and which ones win.
class PositionGraph {
 public:
  PositionGraph(const Module1& started, std::optional<Piece> without,
                const AnalysisControl& control, std::string stage)
      : template_(started.Board),
        quick_(QuickMovesApply(started.Board)),
        walk_(started.Board),
        forbidden_(ForbiddenRules(without)),
        control_(control),
        stage_(std::move(stage)),
        keys_(Words(started.Board)) {
    for (int row = 1; row <= Rows; ++row)
      for (int col = 1; col <= Columns; ++col)
        if (CanChange(started.Board(col, row))) cells_.push_back(SearchBoard::Index(col, row));
    bitOf_.fill(-1);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      bitOf_[cells_[i]] = static_cast<int>(kMarkBits + i * kCodeBits);
      cellBits_.push_back(CellBit(kPictureOf[static_cast<std::size_t>(cells_[i])]));
    }
    // The start has not been judged yet: she may stand in a jet she can only step out of, so
    // its area is walked from her own cell and it never stands for a later position.
    startAt_ = SearchBoard::Index(started.PlayerCol, started.PlayerRow);
    SearchBoard pieces = template_;
    pieces.cells[startAt_] = Letter::Grass;
    walk_.Find(pieces, startAt_, walk_.GrassOf(pieces));
    start_ = Add(pieces, walk_.Mark() + kStartMark);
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
    walk_.Find(pieces, at, walk_.GrassOf(pieces));
    Pack(pieces, walk_.Mark());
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
  static std::size_t Words(const BoardGrid& board) {
    std::size_t changing = 0;
    for (int row = 1; row <= Rows; ++row)
      for (int col = 1; col <= Columns; ++col) changing += CanChange(board(col, row)) ? 1 : 0;
    return (kMarkBits + changing * kCodeBits + 63) / 64;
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
    return AddKey();
  }

  std::uint32_t AddKey() {
    const auto [id, added] = keys_.Insert(key_.data());
    if (added) winRules_.push_back(0);
    return id;
  }

  // Rewrites one cell of key_.
  void SetCode(int index, Cell letter) {
    const auto bit = static_cast<std::size_t>(bitOf_[index]);
    std::uint64_t& word = key_[bit / 64];
    word = (word & ~(std::uint64_t{0xF} << (bit % 64))) |
           static_cast<std::uint64_t>(KeyCode(letter)) << (bit % 64);
  }

  void Expand(std::uint32_t id) {
    SearchBoard& pieces = pieces_;  // cells no move changes stay as the template left them
    int mark = 0;
    Unpack(id, pieces, mark);
    const std::vector<std::uint64_t> parentKey(keys_.At(id), keys_.At(id) + keys_.Words());
    // The grass, the pieces a rule could move or pick, and the flowers left.
    CellMask grass = 0, movable = 0;
    int flowers = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const Cell c = pieces.cells[cells_[i]];
      if (c == Letter::Grass) grass |= cellBits_[i];
      if (IsPushedOrPicked(c)) movable |= cellBits_[i];
      if (c == Letter::Flower) ++flowers;
    }
    const int from =
        id == start_ ? startAt_ : SearchBoard::Index(IndexColumn(mark), IndexRow(mark));
    walk_.Find(pieces, from, grass);
    const CellMask area = walk_.Cells();
    for (int direction = 0; direction < 4; ++direction) {
      const int step = SearchBoard::kSteps[static_cast<std::size_t>(direction)];
      // Walking stays inside; only a piece next to the area can be pushed or picked.
      for (CellMask targets = Toward(area, direction) & movable; targets != 0;
           targets &= targets - 1) {
        const int c = kIndexOf[static_cast<std::size_t>(LowestCell(targets))] - step;
        if (!FiringRule(pieces.cells[c + step], pieces.cells[c + 2 * step])) continue;
        // The quick move is made on the position itself and undone; the game's own move may
        // redraw any cell, so it gets a copy.
        SearchBoard& after = quick_ ? pieces : (scratch_ = pieces);
        const std::array<int, 3> touched{c, c + step, c + 2 * step};
        std::array<Cell, 3> before{};
        for (std::size_t k = 0; k < touched.size(); ++k) before[k] = pieces.cells[touched[k]];
        after.cells[c] = Letter::Heroine;
        int at = c;
        const MoveOutcome o =
            quick_ ? QuickMove(after, at, step, flowers) : mover_.Move(after, at, step);
        const auto rule = static_cast<std::uint8_t>(o.rule ? o.rule - kMoveRules.data() : 0);
        if (o.lost || !o.rule || (forbidden_ >> rule & 1) != 0) {
          // refused, drenched, or a move the search may not make
        } else if (o.won) {
          winRules_[id] |= static_cast<std::uint8_t>(1u << rule);
          anyWin_ = true;
        } else {
          after.cells[at] = Letter::Grass;
          CellMask afterGrass = grass;
          for (const int cell : touched) afterGrass = walk_.WithCell(afterGrass, after, cell);
          walk_.Find(after, at, afterGrass);
          if (quick_) {
            std::copy(parentKey.begin(), parentKey.end(), key_.begin());
            key_[0] = (key_[0] & ~std::uint64_t{0xFF}) | static_cast<std::uint64_t>(walk_.Mark());
            for (const int cell : touched)
              if (bitOf_[cell] >= 0) SetCode(cell, after.cells[cell]);
          } else {
            Pack(after, walk_.Mark());
          }
          batch_.insert(batch_.end(), key_.begin(), key_.end());
          edgeRule_.push_back(rule);
        }
        if (quick_)
          for (std::size_t k = 0; k < touched.size(); ++k) pieces.cells[touched[k]] = before[k];
      }
    }
    AddBatch();
    edgeFirst_.push_back(static_cast<std::uint32_t>(edgeTo_.size()));
  }

  // Adds the positions the last expansion reached, in order. Their table slots are fetched
  // from memory all together first: finding them one by one would wait on each in turn.
  void AddBatch() {
    const std::size_t words = keys_.Words(), count = batch_.size() / words;
    hashes_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      hashes_[i] = keys_.Hash(&batch_[i * words]);
      keys_.Prefetch(hashes_[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const auto [to, added] = keys_.Insert(&batch_[i * words], hashes_[i]);
      if (added) winRules_.push_back(0);
      edgeTo_.push_back(to);
    }
    batch_.clear();
  }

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
