// How long the editor's panel waits for a board's proof: ProveLevel on every shipped level, then
// the slowest level and its positions (the panel promises its figures within 200 ms below 100,000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/Proof.h"

namespace {

using namespace tulie;

struct Level {
  std::string name;
  LevelRows rows;
};

std::vector<Level> LoadLevels() {
  std::vector<Level> levels;
  for (int n = 1; n <= 80; ++n) {
    const LevelReadResult read = ReadLevelFile(LevelFilePath(TULIE_LEVELS_DIR, n));
    if (read.problem == LevelProblem::None)
      levels.push_back({"lvl" + std::to_string(n), read.rows});
  }
  return levels;
}

void ProveOne(benchmark::State& state, const Level* level) {
  for (auto _ : state) {
    const editor::Proof proof = editor::ProveLevel(level->rows);
    benchmark::DoNotOptimize(proof.positions);
    state.counters["positions"] = static_cast<double>(proof.positions.value_or(0));
  }
}

// Once through all levels by the clock: the slowest first part (verdict and shortest win, what the
// panel shows at once) and the slowest whole proof.
void PrintSlowest(const std::vector<Level>& levels) {
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  double worstFirst = 0, worstWhole = 0;
  std::string firstName, wholeName;
  std::uint64_t wholePositions = 0;
  for (const Level& level : levels) {
    const auto start = Clock::now();
    Clock::time_point firstAt = start;
    editor::ProofControl control;
    control.partial = [&](const editor::Proof&) { firstAt = Clock::now(); };
    const editor::Proof proof = editor::ProveLevel(level.rows, control);
    const auto end = Clock::now();
    if (ms(start, firstAt) > worstFirst) {
      worstFirst = ms(start, firstAt);
      firstName = level.name;
    }
    if (ms(start, end) > worstWhole) {
      worstWhole = ms(start, end);
      wholeName = level.name;
      wholePositions = proof.positions.value_or(0);
    }
  }
  std::printf("slowest first part: %s, %.1f ms\n", firstName.c_str(), worstFirst);
  std::printf("slowest whole proof: %s, %.1f ms, %llu positions\n", wholeName.c_str(), worstWhole,
              static_cast<unsigned long long>(wholePositions));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Level> levels = LoadLevels();
  for (const Level& level : levels)
    benchmark::RegisterBenchmark(("Prove/" + level.name).c_str(), ProveOne, &level)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSlowest(levels);
  return 0;
}
