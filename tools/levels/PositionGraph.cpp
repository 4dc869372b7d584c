// The position graph's search: each position's pushes and picks, made on a packed board and
// undone, and the figures read off the finished graph.
#include "tools/levels/PositionGraph.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/Letters.h"
#include "game/MoveRules.h"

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

}  // namespace

PositionGraph::PositionGraph(const Module1& started, std::optional<Piece> without,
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

AnalysisOutcome PositionGraph::Explore(bool stopAtWin) {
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

std::uint32_t PositionGraph::Find(const BoardGrid& board, int col, int row) {
  SearchBoard pieces(board);
  const int at = SearchBoard::Index(col, row);
  pieces.cells[at] = Letter::Grass;
  walk_.Find(pieces, at, walk_.GrassOf(pieces));
  Pack(pieces, walk_.Mark());
  return keys_.Find(key_.data());
}

std::vector<char> PositionGraph::Winnable() const {
  const std::size_t count = keys_.Size();
  std::vector<std::uint32_t> first(count + 1, 0), from(edgeTo_.size());
  for (const std::uint32_t b : edgeTo_) ++first[b + 1];
  for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
  std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
  for (std::uint32_t a = 0; a < count; ++a)
    for (std::uint32_t e = edgeFirst_[a]; e < edgeFirst_[a + 1]; ++e) from[fill[edgeTo_[e]]++] = a;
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

std::vector<std::uint32_t> PositionGraph::Successors(std::uint32_t from) const {
  return {edgeTo_.begin() + edgeFirst_[from], edgeTo_.begin() + edgeFirst_[from + 1]};
}

int PositionGraph::ProgressLeft(std::uint32_t from) const {
  // A pick, cut or closing takes one flower, weed or hydrant off the board for good, so every line
  // of play to a position makes the same number of them: the first one found is the only one.
  std::vector<int> made(keys_.Size(), -1);
  std::vector<std::uint32_t> queue{from};
  made[from] = 0;
  int most = 0;
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const std::uint32_t a = queue[q];
    for (std::uint32_t e = edgeFirst_[a]; e < edgeFirst_[a + 1]; ++e) {
      const std::uint32_t b = edgeTo_[e];
      if (made[b] >= 0) continue;
      const int rule = edgeRule_[e];
      made[b] = made[a] + (rule == kClose || rule == kMow || rule == kPick ? 1 : 0);
      most = std::max(most, made[b]);
      queue.push_back(b);
    }
  }
  return most;
}

std::vector<char> PositionGraph::LeadsToLoss(const std::vector<char>& winnable) const {
  std::vector<char> risky(keys_.Size(), 0);
  for (std::uint32_t a = 0; a < keys_.Size(); ++a)
    for (std::uint32_t e = edgeFirst_[a]; e < edgeFirst_[a + 1]; ++e)
      if (!winnable[edgeTo_[e]]) risky[a] = 1;
  return risky;
}

AnalysisOutcome PositionGraph::SolvesWithout(Piece piece, bool& solves) const {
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

void PositionGraph::FindArea(std::uint32_t id, SearchBoard& pieces, CellMask& grass) {
  int mark = 0;
  Unpack(id, pieces, mark);
  grass = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (pieces.cells[cells_[i]] == Letter::Grass) grass |= cellBits_[i];
  const int from = id == start_ ? startAt_ : SearchBoard::Index(IndexColumn(mark), IndexRow(mark));
  walk_.Find(pieces, from, grass);
}

std::size_t PositionGraph::Words(const BoardGrid& board) {
  std::size_t changing = 0;
  for (int row = 1; row <= Rows; ++row)
    for (int col = 1; col <= Columns; ++col) changing += CanChange(board(col, row)) ? 1 : 0;
  return (kMarkBits + changing * kCodeBits + 63) / 64;
}

void PositionGraph::Pack(const SearchBoard& pieces, int mark) {
  std::fill(key_.begin(), key_.end(), 0);
  key_[0] = static_cast<std::uint64_t>(mark);
  std::size_t bit = kMarkBits;
  for (const int at : cells_) {
    key_[bit / 64] |= static_cast<std::uint64_t>(KeyCode(pieces.cells[at])) << (bit % 64);
    bit += kCodeBits;  // four bits never straddle two words
  }
}

void PositionGraph::Unpack(std::uint32_t id, SearchBoard& pieces, int& mark) const {
  const std::uint64_t* key = keys_.At(id);
  mark = static_cast<int>(key[0] & 0xFF);
  std::size_t bit = kMarkBits;
  for (const int at : cells_) {
    pieces.cells[at] = kKeyLetters[(key[bit / 64] >> (bit % 64)) & 0xF];
    bit += kCodeBits;
  }
}

std::uint32_t PositionGraph::Add(const SearchBoard& pieces, int mark) {
  Pack(pieces, mark);
  return AddKey();
}

std::uint32_t PositionGraph::AddKey() {
  const auto [id, added] = keys_.Insert(key_.data());
  if (added) winRules_.push_back(0);
  return id;
}

void PositionGraph::SetCode(int index, Cell letter) {
  const auto bit = static_cast<std::size_t>(bitOf_[index]);
  std::uint64_t& word = key_[bit / 64];
  word = (word & ~(std::uint64_t{0xF} << (bit % 64))) | static_cast<std::uint64_t>(KeyCode(letter))
                                                            << (bit % 64);
}

void PositionGraph::Expand(std::uint32_t id) {
  SearchBoard& pieces = pieces_;  // cells no move changes stay as the template left them
  const std::vector<std::uint64_t> parentKey(keys_.At(id), keys_.At(id) + keys_.Words());
  CellMask grass = 0;
  FindArea(id, pieces, grass);
  const CellMask area = walk_.Cells();
  used_ |= area;
  // The pieces a rule could move or pick, and the flowers left.
  CellMask movable = 0;
  int flowers = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Cell c = pieces.cells[cells_[i]];
    if (IsPushedOrPicked(c)) movable |= cellBits_[i];
    if (c == Letter::Flower) ++flowers;
    if (c == Letter::Box || c == Letter::Wrench || c == Letter::Mower) used_ |= cellBits_[i];
  }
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

void PositionGraph::AddBatch() {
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

}  // namespace tulie::levels
