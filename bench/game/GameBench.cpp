// Speed of a move request with its redraw (what a solver pays per step) and of reading level files,
// with peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/Rules.h"

namespace {

using namespace tulie;

const char* const kLevel =
    "XXXXXXXXXXX\r\nX G  B   FX\r\nX WX  M P X\r\nX  L  F   X\r\nX B  XX F X\r\n"
    "X   W   L X\r\nXF  P  M  X\r\nXXXXXXXXXXX\r\n";

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("tulie-bench-" + std::to_string(getpid()) + name);
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Walks right and left on a board with hydrants, boxes and flowers: one rule and one full
// redraw per request, the outside doing nothing.
void BM_MoveRequest(benchmark::State& state) {
  const auto path = TempFile("-move.dat");
  std::ofstream(path, std::ios::binary) << kLevel;
  Module1 m;
  Outside quiet;
  StartLevel(m, quiet, path.string());
  const Direction dirs[] = {Direction::Right, Direction::Left};
  int i = 0;
  for (auto _ : state) {
    m.MoveDir = dirs[i++ & 1];
    MovePlayer(m, quiet);
    benchmark::DoNotOptimize(m.PlayerCol);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_MoveRequest);

void BM_ReadLevelFile(benchmark::State& state) {
  const auto path = TempFile("-read.dat");
  std::ofstream(path, std::ios::binary) << kLevel;
  for (auto _ : state) benchmark::DoNotOptimize(ReadLevelFile(path.string()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLevelFile);

// A first line of state.range(0) MB that must be scanned to its end (a sparse file: no disk).
void BM_ReadEndlessLine(benchmark::State& state) {
  const auto path = TempFile("-endless.dat");
  std::ofstream(path, std::ios::binary) << "G";
  const off_t hole = static_cast<off_t>(state.range(0)) << 20;
  const int fd = open(path.c_str(), O_WRONLY);
  const std::string tail = "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
  if (fd < 0 || lseek(fd, 1 + hole, SEEK_SET) < 0 ||
      write(fd, tail.data(), tail.size()) != static_cast<ssize_t>(tail.size())) {
    state.SkipWithError("cannot write the sparse file");
  }
  if (fd >= 0) close(fd);
  const long before = PeakResidentKilobytes();
  for (auto _ : state) benchmark::DoNotOptimize(ReadLevelFile(path.string()));
  state.counters["peak_growth_kB"] = static_cast<double>(PeakResidentKilobytes() - before);
  state.SetBytesProcessed(state.iterations() * (hole + 1));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadEndlessLine)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
