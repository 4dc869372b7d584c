// Breadth-first search over packed boards; each step is one call of the game's own MovePlayer.
#include "tools/levels/Solver.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "game/Rules.h"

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
        cells_.push_back({static_cast<std::int8_t>(col), static_cast<std::int8_t>(row)});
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
  }

  std::size_t Words() const { return words_; }

  // False when a cell holds a letter outside the alphabet (only "!" of an undrawn start).
  bool Pack(const BoardGrid& board, std::uint64_t* out) const {
    std::fill(out, out + words_, 0);
    std::size_t bit = 0;
    for (const auto& [col, row] : cells_) {
      const Cell c = board(col, row);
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

  // Writes the packed cells into board and returns the heroine the redraw pass would
  // find: the last "G" in reading order.
  void Unpack(const std::uint64_t* in, BoardGrid& board, int& playerCol, int& playerRow) const {
    const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
    std::size_t bit = 0;
    for (const auto& [col, row] : cells_) {
      const std::size_t word = bit / 64, shift = bit % 64;
      std::uint64_t code = in[word] >> shift;
      if (shift + bits_ > 64) code |= in[word + 1] << (64 - shift);
      const Cell c = alphabet_[code & mask];
      board.Set(col, row, c);
      if (c == Letter::Heroine) {
        playerCol = col;
        playerRow = row;
      }
      bit += bits_;
    }
  }

 private:
  std::vector<std::array<std::int8_t, 2>> cells_;
  std::vector<Cell> alphabet_;
  std::array<int, 256> codeOf_{};
  std::size_t bits_ = 1;
  std::size_t words_ = 1;
};

// Every board reached, packed side by side, with the move that first reached it; an open
// addressing table of indices finds a board again.
class StateStore {
 public:
  explicit StateStore(std::size_t words) : words_(words), slots_(1u << 16, 0) {}

  std::size_t Size() const { return parent_.size(); }
  const std::uint64_t* At(std::size_t index) const { return &packed_[index * words_]; }
  std::uint32_t Parent(std::size_t index) const { return parent_[index]; }
  char Move(std::size_t index) const { return move_[index]; }

  // Adds the board unless it is already known; true when it was new.
  bool Insert(const std::uint64_t* key, std::uint32_t parent, char move) {
    if ((Size() + 1) * 2 > slots_.size()) Grow();
    std::size_t slot = Hash(key) & (slots_.size() - 1);
    while (slots_[slot] != 0) {
      if (std::equal(key, key + words_, At(slots_[slot] - 1))) return false;
      slot = (slot + 1) & (slots_.size() - 1);
    }
    packed_.insert(packed_.end(), key, key + words_);
    parent_.push_back(parent);
    move_.push_back(move);
    slots_[slot] = static_cast<std::uint32_t>(Size());
    return true;
  }

 private:
  std::uint64_t Hash(const std::uint64_t* key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < words_; ++i) {
      h ^= key[i];
      h *= 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    return h ^ (h >> 29);
  }

  void Grow() {
    std::vector<std::uint32_t> bigger(slots_.size() * 2, 0);
    for (std::uint32_t index = 1; index <= Size(); ++index) {
      std::size_t slot = Hash(At(index - 1)) & (bigger.size() - 1);
      while (bigger[slot] != 0) slot = (slot + 1) & (bigger.size() - 1);
      bigger[slot] = index;
    }
    slots_.swap(bigger);
  }

  std::size_t words_;
  std::vector<std::uint64_t> packed_;
  std::vector<std::uint32_t> parent_;
  std::vector<char> move_;
  std::vector<std::uint32_t> slots_;  // index + 1, or 0 for an empty slot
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
  Outside quiet;  // the search needs no pictures, sounds or timers

  // The working state: only the variables a move reads or writes.
  Module1 work;
  std::vector<std::uint64_t> key(packing.Words());
  SolveResult result;

  // Tries the four moves from `from` (board and heroine); returns true on a win.
  auto expand = [&](const BoardGrid& board, int col, int row, std::uint32_t parent) {
    for (const Direction& d : kDirections) {
      work.Board = board;
      work.PlayerCol = col;
      work.PlayerRow = row;
      work.LevelOver = false;
      work.MoveDir = d.word;
      MovePlayer(work, quiet);
      if (work.LevelLost) continue;
      if (work.LevelWon) {
        result.outcome = SolveOutcome::Solved;
        result.moves =
            parent == kNoParent ? std::string(1, d.letter) : PathTo(store, parent, d.letter);
        return true;
      }
      if (!packing.Pack(work.Board, key.data()))
        throw std::logic_error("a drawn board holds an unexpected letter");
      store.Insert(key.data(), parent, d.letter);
    }
    return false;
  };

  // The start is special: it has not been judged yet, and it may hold "!" that the first
  // drawing turns into grass, so it is expanded from the real board. It is remembered
  // only when it can be packed, which is exactly when a later board could equal it.
  bool found = false;
  const bool startStored = packing.Pack(started.Board, key.data());
  if (startStored) {
    store.Insert(key.data(), kNoParent, 0);
    found = expand(started.Board, started.PlayerCol, started.PlayerRow, 0);
  } else {
    found = expand(started.Board, started.PlayerCol, started.PlayerRow, kNoParent);
  }

  BoardGrid board = started.Board;  // static cells stay as the level start left them
  for (std::size_t next = startStored ? 1 : 0; !found && next < store.Size(); ++next) {
    if (store.Size() >= limits.maxStates) {
      result.outcome = SolveOutcome::TooLarge;
      result.states = store.Size();
      return result;
    }
    int col = 0, row = 0;
    packing.Unpack(store.At(next), board, col, row);
    found = expand(board, col, row, static_cast<std::uint32_t>(next));
  }
  result.states = store.Size();
  if (!found) result.outcome = SolveOutcome::Unsolvable;
  return result;
}

}  // namespace tulie::levels
