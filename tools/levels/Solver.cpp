// Breadth-first search over packed boards, each step by the game's own move rules.
#include "tools/levels/Solver.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "game/Rules.h"
#include "tools/levels/KeyStore.h"
#include "tools/levels/SearchBoard.h"

namespace tulie::levels {

namespace {

// How one level's boards are packed: the cells that can change, in reading order, each a
// small code into the alphabet those cells can hold after a move has been drawn.
class Packing {
 public:
  explicit Packing(const BoardGrid& board) {
    bool present[256] = {};
    for (int row = 1; row <= Rows; ++row) {
      for (int col = 1; col <= Columns; ++col) {
        const Cell c = board(col, row);
        if (!CanChange(c)) continue;
        cells_.push_back(SearchBoard::Index(col, row));
        present[c] = true;
      }
    }
    // Grass and the heroine always; "!" never survives a drawn move; a spraying hydrant
    // may become a closed one.
    alphabet_ = {Letter::Grass, Letter::Heroine};
    for (Cell c : {Letter::Box, Letter::Wrench, Letter::Mower, Letter::Weed, Letter::Flower,
                   Letter::Hydrant}) {
      if (present[c]) alphabet_.push_back(c);
    }
    if (present[Letter::Hydrant]) alphabet_.push_back(Letter::ClosedHydrant);
    codeOf_.fill(-1);
    for (std::size_t i = 0; i < alphabet_.size(); ++i) codeOf_[alphabet_[i]] = static_cast<int>(i);
    while ((1u << bits_) < alphabet_.size()) ++bits_;
    words_ = std::max<std::size_t>(1, (cells_.size() * bits_ + 63) / 64);
    bitOf_.fill(-1);
    for (std::size_t i = 0; i < cells_.size(); ++i) bitOf_[cells_[i]] = static_cast<int>(i * bits_);
  }

  std::size_t Words() const { return words_; }

  // False when a cell holds a letter outside the alphabet (only "!" of an undrawn start).
  bool Pack(const SearchBoard& board, std::uint64_t* out) const {
    std::fill(out, out + words_, 0);
    std::size_t bit = 0;
    for (const int at : cells_) {
      const Cell c = board.cells[at];
      const int code = c >= 0 && c < 256 ? codeOf_[c] : -1;
      if (code < 0) return false;
      const std::size_t word = bit / 64, shift = bit % 64;
      out[word] |= static_cast<std::uint64_t>(code) << shift;
      if (shift + bits_ > 64)
        out[word + 1] |= static_cast<std::uint64_t>(code) >> (64 - shift);  // straddles
      bit += bits_;
    }
    return true;
  }

  // Rewrites one cell of a packed board; a cell no move changes is not packed and left alone.
  void Set(std::uint64_t* key, int index, Cell letter) const {
    if (bitOf_[index] < 0) return;
    const auto bit = static_cast<std::size_t>(bitOf_[index]);
    const std::size_t word = bit / 64, shift = bit % 64;
    const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
    const auto code = static_cast<std::uint64_t>(codeOf_[letter]);
    key[word] = (key[word] & ~(mask << shift)) | code << shift;
    if (shift + bits_ > 64) {  // straddles
      key[word + 1] = (key[word + 1] & ~(mask >> (64 - shift))) | code >> (64 - shift);
    }
  }

  // Writes the packed cells into board and returns the heroine the redraw pass would
  // find (the last "G" in reading order) and the flowers left.
  void Unpack(const std::uint64_t* in, SearchBoard& board, int& heroine, int& flowers) const {
    const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
    std::size_t bit = 0;
    flowers = 0;
    for (const int at : cells_) {
      const std::size_t word = bit / 64, shift = bit % 64;
      std::uint64_t code = in[word] >> shift;
      if (shift + bits_ > 64) code |= in[word + 1] << (64 - shift);
      const Cell c = alphabet_[code & mask];
      board.cells[at] = c;
      if (c == Letter::Heroine) heroine = at;
      if (c == Letter::Flower) ++flowers;
      bit += bits_;
    }
  }

 private:
  std::vector<int> cells_;                       // search board indices
  std::array<int, SearchBoard::kSize> bitOf_{};  // each cell's first bit, or -1
  std::vector<Cell> alphabet_;
  std::array<int, 256> codeOf_{};
  std::size_t bits_ = 1;
  std::size_t words_ = 1;
};

// Every board reached, with the move that first reached it.
class StateStore {
 public:
  explicit StateStore(std::size_t words) : keys_(words) {}

  std::size_t Size() const { return keys_.Size(); }
  const std::uint64_t* At(std::size_t index) const { return keys_.At(index); }
  std::uint32_t Parent(std::size_t index) const { return parent_[index]; }
  char Move(std::size_t index) const { return move_[index]; }

  void Insert(const std::uint64_t* key, std::uint32_t parent, char move) {
    if (!keys_.Insert(key).second) return;
    parent_.push_back(parent);
    move_.push_back(move);
  }

 private:
  KeyStore keys_;
  std::vector<std::uint32_t> parent_;
  std::vector<char> move_;
};

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

std::string PathTo(const StateStore& store, std::uint32_t index, char lastMove) {
  std::string moves(1, lastMove);
  for (std::uint32_t i = index; i != kNoParent && store.Move(i) != 0; i = store.Parent(i))
    moves += store.Move(i);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace

SolveResult SolveLevel(const Module1& started, const SolveLimits& limits) {
  const Packing packing(started.Board);
  StateStore store(packing.Words());
  GameMover mover;  // the start, and every board when the quick move does not apply
  const bool quick = QuickMovesApply(started.Board);
  std::vector<std::uint64_t> key(packing.Words());
  SolveResult result;

  // Tries the four moves from `from` (board and heroine); returns true on a win.
  auto expand = [&](const SearchBoard& from, int at, int flowers, bool byGame,
                    std::uint32_t parent) {
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
      SearchBoard board = from;
      int here = at;
      const int step = SearchBoard::kSteps[i];
      const MoveOutcome moved =
          byGame ? mover.Move(board, here, step) : QuickMove(board, here, step, flowers);
      if (moved.lost) continue;
      const char letter = kDirections[i].letter;
      if (moved.won) {
        result.outcome = SolveOutcome::Solved;
        result.moves = parent == kNoParent ? std::string(1, letter) : PathTo(store, parent, letter);
        return true;
      }
      if (!packing.Pack(board, key.data()))
        throw std::logic_error("a drawn board holds an unexpected letter");
      store.Insert(key.data(), parent, letter);
    }
    return false;
  };

  // The same on a board the quick move applies to: each move is made in place and undone, and
  // only the cells it touched are packed again.
  std::vector<std::uint64_t> parentKey(packing.Words());
  auto expandQuick = [&](SearchBoard& board, int at, int flowers, std::uint32_t parent) {
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
      const int step = SearchBoard::kSteps[i];
      const std::array<int, 3> touched{at, at + step, at + 2 * step};
      std::array<Cell, 3> before{};
      for (std::size_t k = 0; k < touched.size(); ++k) before[k] = board.cells[touched[k]];
      int here = at;
      const MoveOutcome moved = QuickMove(board, here, step, flowers);
      if (moved.won) {
        result.outcome = SolveOutcome::Solved;
        result.moves = PathTo(store, parent, kDirections[i].letter);
        return true;
      }
      // A refused move leaves the board as it was, and that board is known already.
      if (!moved.lost && moved.rule) {
        std::copy(parentKey.begin(), parentKey.end(), key.begin());
        for (const int cell : touched) packing.Set(key.data(), cell, board.cells[cell]);
        store.Insert(key.data(), parent, kDirections[i].letter);
      }
      for (std::size_t k = 0; k < touched.size(); ++k) board.cells[touched[k]] = before[k];
    }
    return false;
  };

  // The start is special: it has not been judged yet, and it may hold "!" that the first
  // drawing turns into grass, so it is expanded from the real board by the game itself. It is
  // remembered only when it can be packed, which is exactly when a later board could equal it.
  SearchBoard board(started.Board);  // static cells stay as the level start left them
  const int startAt = SearchBoard::Index(started.PlayerCol, started.PlayerRow);
  bool found = false;
  const bool startStored = packing.Pack(board, key.data());
  if (startStored) {
    store.Insert(key.data(), kNoParent, 0);
    found = expand(board, startAt, 0, true, 0);
  } else {
    found = expand(board, startAt, 0, true, kNoParent);
  }

  constexpr std::size_t kCheckEvery = 4096;  // boards expanded between cancel checks
  for (std::size_t next = startStored ? 1 : 0; !found && next < store.Size(); ++next) {
    if (store.Size() >= limits.maxStates) {
      result.outcome = SolveOutcome::TooLarge;
      result.states = store.Size();
      return result;
    }
    if (next % kCheckEvery == 0) {
      if (limits.cancel && limits.cancel->load()) {
        result.outcome = SolveOutcome::Cancelled;
        result.states = store.Size();
        return result;
      }
      if (limits.progress) limits.progress(store.Size());
    }
    int at = 0, flowers = 0;
    packing.Unpack(store.At(next), board, at, flowers);
    if (quick) {
      std::copy(store.At(next), store.At(next) + packing.Words(), parentKey.begin());
      found = expandQuick(board, at, flowers, static_cast<std::uint32_t>(next));
    } else {
      found = expand(board, at, flowers, true, static_cast<std::uint32_t>(next));
    }
  }
  result.states = store.Size();
  if (!found) result.outcome = SolveOutcome::Unsolvable;
  return result;
}

}  // namespace tulie::levels
