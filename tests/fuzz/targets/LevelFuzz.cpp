// Fuzz target: any bytes as a level file, the level start, then a sequence of moves; every cell
// the rules touch must lie on the board, and the heroine must stay on it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/Board.h"
#include "game/Letters.h"
#include "game/Rules.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_level: %s\n", what);
  std::abort();
}

// Checks every index the rules hand to the play screen's picture cells.
class CheckedOutside : public tulie::Outside {
 public:
  void SetPicture(int index, int) override {
    Require(OnBoard(index), "picture cell off the board");
  }
  void ResetPointer(int index) override { Require(OnBoard(index), "pointer cell off the board"); }

 private:
  static bool OnBoard(int index) { return index >= 0 && index < tulie::CellCount; }
};

// One in-memory file, rewritten for every input: no disk, and its /proc/self/fd path is an
// ordinary file to the level reader.
const std::string& LevelPath() {
  static const std::string path = [] {
    const int fd = memfd_create("level", MFD_CLOEXEC);
    Require(fd >= 0, "memfd_create failed");
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

void WriteLevel(const std::uint8_t* data, std::size_t size) {
  const int fd = std::atoi(LevelPath().c_str() + std::string("/proc/self/fd/").size());
  Require(ftruncate(fd, 0) == 0, "ftruncate failed");
  Require(pwrite(fd, data, size, 0) == static_cast<ssize_t>(size), "pwrite failed");
}

}  // namespace

// Input: one byte n, then n * 2 bytes of level file (at most 510, more than a level has), then
// one move per byte (its low two bits pick up, down, left or right).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t levelSize = std::min<std::size_t>(data[0] * 2u, size - 1);
  WriteLevel(data + 1, levelSize);
  const std::uint8_t* moves = data + 1 + levelSize;
  const std::size_t moveCount = size - 1 - levelSize;

  tulie::Module1 m;
  CheckedOutside out;
  const tulie::LevelStartResult start = tulie::StartLevel(m, out, LevelPath());
  if (!start.loaded) {
    Require(m.LevelOver, "an unloaded level must end the level");
    return 0;
  }
  for (std::size_t i = 0; i < moveCount && !m.LevelOver; ++i) {
    m.MoveDir = tulie::kDirections[moves[i] & 3].direction;
    tulie::MovePlayer(m, out);
    Require(m.PlayerCol >= 1 && m.PlayerCol <= tulie::Columns, "heroine's column off the board");
    Require(m.PlayerRow >= 1 && m.PlayerRow <= tulie::Rows, "heroine's row off the board");
    Require(!(m.LevelWon && m.LevelLost), "won and lost at once");
  }
  return 0;
}
