// Searches a level's positions (pieces plus the heroine's walkable area), each step one call of
// the game's own MovePlayer, and reads the puzzle figures off the graph.
#include "tools/levels/LevelAnalysis.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

#include "game/Rules.h"
#include "tools/levels/Solver.h"

namespace tulie::levels {

namespace {

// What one move request did, told by the sound the move engine chose and the cell it entered.
enum class Action { Blocked, Walk, Pick, PushBox, PushWrench, PushMower, Close, Mow };

class LastSound : public Outside {
 public:
  void PlayResSound(int id) override { last = id; }
  int last = 0;
};

struct Direction {
  int dc, dr;
  const char* word;
};
constexpr std::array<Direction, 4> kDirections{
    {{0, -1, "up"}, {0, 1, "down"}, {-1, 0, "left"}, {1, 0, "right"}}};

struct Outcome {
  Action action = Action::Blocked;
  bool lost = false;
  bool won = false;
};

// Runs single moves on a scratch copy of the shared state.
class Mover {
 public:
  // `pieces` holds no heroine; she stands at (col, row).
  Outcome Try(const BoardGrid& pieces, int col, int row, const Direction& d) {
    const Cell target = pieces(col + d.dc, row + d.dr);
    work_.Board = pieces;
    work_.Board.Set(col, row, Letter::Heroine);
    work_.PlayerCol = col;
    work_.PlayerRow = row;
    work_.LevelOver = false;
    work_.MoveDir = d.word;
    sound_.last = 0;
    MovePlayer(work_, sound_);
    return {Classify(sound_.last, target), work_.LevelLost, work_.LevelWon};
  }
  const Module1& After() const { return work_; }

 private:
  static Action Classify(int sound, Cell target) {
    switch (sound) {
      case Sound::Step:
        return Action::Walk;
      case Sound::PickFlower:
        return Action::Pick;
      case Sound::CloseHydrant:
        return Action::Close;
      case Sound::MowWeed:
        return Action::Mow;
      case Sound::Push:
        return target == Letter::Box      ? Action::PushBox
               : target == Letter::Wrench ? Action::PushWrench
                                          : Action::PushMower;
      default:
        return Action::Blocked;
    }
  }
  Module1 work_;
  LastSound sound_;
};

bool Forbidden(Action a, std::optional<Piece> without) {
  if (!without) return false;
  switch (*without) {
    case Piece::Box:
      return a == Action::PushBox;
    case Piece::Wrench:
      return a == Action::PushWrench || a == Action::Close;
    case Piece::Mower:
      return a == Action::PushMower || a == Action::Mow;
    case Piece::Closing:
      return a == Action::Close;
    case Piece::Mowing:
      return a == Action::Mow;
  }
  return false;
}

constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;
constexpr char kStartMark = 100;  // after the area's cell index (0..87): the start's own key

// Every position reachable from the start, the moves between them and which ones win.
class PositionGraph {
 public:
  PositionGraph(const Module1& started, std::optional<Piece> without,
                const AnalysisControl& control, std::string stage)
      : template_(started.Board), without_(without), control_(control), stage_(std::move(stage)) {
    for (int row = 1; row <= Rows; ++row)
      for (int col = 1; col <= Columns; ++col)
        if (started.Board(col, row) != Letter::Stone) cells_.push_back({col, row});
    // The start has not been judged yet: she may stand in a jet she can only step out of, so
    // its area is walked from her own cell and it never stands for a later position.
    startCol_ = started.PlayerCol;
    startRow_ = started.PlayerRow;
    BoardGrid pieces = started.Board;
    pieces.Set(startCol_, startRow_, Letter::Grass);
    start_ = Add(Key(pieces, Region(pieces, startCol_, startRow_)) + kStartMark);
  }

  // Explores until done, a win when stopAtWin, the position limit or the cancel flag.
  AnalysisOutcome Explore(bool stopAtWin) {
    for (std::uint32_t next = 0; next < keys_.size(); ++next) {
      if ((next & 1023) == 0) {
        if (control_.cancel && control_.cancel->load()) return AnalysisOutcome::Cancelled;
        if (control_.progress) control_.progress(stage_, keys_.size());
      }
      if (keys_.size() >= control_.maxPositions) return AnalysisOutcome::TooLarge;
      Expand(next);
      if (stopAtWin && anyWin_) return AnalysisOutcome::Done;
    }
    return AnalysisOutcome::Done;
  }

  bool AnyWin() const { return anyWin_; }
  std::size_t Size() const { return keys_.size(); }
  std::uint32_t Start() const { return start_; }

  // The position of a board with the heroine at (col, row), or kUnknown if never reached.
  std::uint32_t Find(const BoardGrid& board, int col, int row) {
    BoardGrid pieces = board;
    pieces.Set(col, row, Letter::Grass);
    const auto found = index_.find(Key(pieces, Region(pieces, col, row)));
    return found == index_.end() ? kUnknown : found->second;
  }

  // For each position, whether a win can still be reached from it.
  std::vector<char> Winnable() const {
    std::vector<std::uint32_t> first(keys_.size() + 1, 0), from;
    for (const auto& [a, b] : edges_) ++first[b + 1];
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    from.resize(edges_.size());
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (const auto& [a, b] : edges_) from[fill[b]++] = a;
    std::vector<char> winnable(win_.begin(), win_.end());
    std::vector<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < win_.size(); ++i)
      if (win_[i]) queue.push_back(i);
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
    std::vector<char> risky(keys_.size(), 0);
    for (const auto& [a, b] : edges_)
      if (!winnable[b]) risky[a] = 1;
    return risky;
  }

 private:
  struct Area {
    std::vector<std::pair<int, int>> cells;
    int canonical = 0;  // smallest picture index in the area
  };

  // The grass the heroine walks to from (col, row) without being drenched; the start cell is
  // included even when a jet reaches it, since the level start judges nothing.
  Area Region(const BoardGrid& pieces, int col, int row) {
    Area area;
    std::array<bool, CellCount> seen{};
    area.cells.push_back({col, row});
    seen[CellIndex(col, row)] = true;
    area.canonical = CellIndex(col, row);
    for (std::size_t i = 0; i < area.cells.size(); ++i) {
      const auto [c, r] = area.cells[i];
      for (const Direction& d : kDirections) {
        const int tc = c + d.dc, tr = r + d.dr;
        if (pieces(tc, tr) != Letter::Grass || seen[CellIndex(tc, tr)]) continue;
        const Outcome o = mover_.Try(pieces, c, r, d);
        if (o.lost || o.action != Action::Walk) continue;
        seen[CellIndex(tc, tr)] = true;
        area.cells.push_back({tc, tr});
        area.canonical = std::min(area.canonical, CellIndex(tc, tr));
      }
    }
    return area;
  }

  std::string Key(const BoardGrid& pieces, const Area& area) const {
    std::string key;
    key.reserve(cells_.size() + 1);
    for (const auto& [c, r] : cells_) key += static_cast<char>(pieces(c, r));
    key += static_cast<char>(area.canonical);
    return key;
  }

  // Adds the position of `board` (heroine at col, row) unless known; returns its number.
  std::uint32_t Canonical(const BoardGrid& board, int col, int row) {
    BoardGrid pieces = board;
    pieces.Set(col, row, Letter::Grass);
    return Add(Key(pieces, Region(pieces, col, row)));
  }

  std::uint32_t Add(std::string key) {
    const auto [it, added] =
        index_.try_emplace(std::move(key), static_cast<std::uint32_t>(keys_.size()));
    if (added) {
      keys_.push_back(&it->first);
      win_.push_back(0);
    }
    return it->second;
  }

  void Expand(std::uint32_t id) {
    const std::string& key = *keys_[id];
    BoardGrid pieces = template_;
    for (std::size_t i = 0; i < cells_.size(); ++i)
      pieces.Set(cells_[i].first, cells_[i].second, static_cast<unsigned char>(key[i]));
    const int at = static_cast<unsigned char>(key[cells_.size()]);
    const Area area = id == start_ ? Region(pieces, startCol_, startRow_)
                                   : Region(pieces, IndexColumn(at), IndexRow(at));
    for (const auto& [c, r] : area.cells) {
      for (const Direction& d : kDirections) {
        if (pieces(c + d.dc, r + d.dr) == Letter::Grass) continue;  // walking stays inside
        const Outcome o = mover_.Try(pieces, c, r, d);
        if (o.lost || o.action == Action::Blocked || Forbidden(o.action, without_)) continue;
        if (o.won) {
          win_[id] = 1;
          anyWin_ = true;
          continue;
        }
        const Module1& after = mover_.After();
        const BoardGrid board = after.Board;
        const std::uint32_t to = Canonical(board, after.PlayerCol, after.PlayerRow);
        edges_.push_back({id, to});
      }
    }
  }

  BoardGrid template_;  // the stones, which never change
  std::optional<Piece> without_;
  const AnalysisControl& control_;
  std::string stage_;
  std::vector<std::pair<int, int>> cells_;  // every cell that is not a stone, in reading order
  std::unordered_map<std::string, std::uint32_t> index_;
  std::vector<const std::string*> keys_;
  std::vector<char> win_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges_;
  std::uint32_t start_ = 0;
  int startCol_ = 0, startRow_ = 0;
  bool anyWin_ = false;
  Mover mover_;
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
    AnalysisOutcome outcome = AnalysisOutcome::Done;
    const bool solves = SolvesWithout(started, piece, control, outcome);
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
