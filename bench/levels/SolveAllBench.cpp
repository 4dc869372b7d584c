// Solving all shipped levels (one benchmark per level, one for the whole set, then the total and
// the slowest) and analysing the slowest of them and an open garden of nearly 100,000 positions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Rules.h"
#include "tools/levels/LevelAnalysis.h"
#include "tools/levels/SolveCommand.h"
#include "tools/levels/Solver.h"

namespace {

using namespace tulie;

struct Level {
  std::string name;
  Module1 started;
};

// Tries level numbers 1 to LevelCount in `folder`; a file StartForSearch rejects is skipped and
// its problem dropped, so the vector may be shorter and names keep the file number (lvl6 may be
// followed by lvl8).
std::vector<Level> LoadLevels(const std::string& folder) {
  std::vector<Level> levels;
  for (int n = 1; n <= LevelCount; ++n) {
    const std::string path = LevelFilePath(folder, n);
    Level level{"lvl" + std::to_string(n), {}};
    std::string problem;
    if (levels::StartForSearch(path, level.started, problem)) levels.push_back(std::move(level));
  }
  return levels;
}

void SolveOne(benchmark::State& state, const Level* level) {
  // The counters are overwritten on each iteration, so they report the move count and states of
  // the last solve.
  for (auto _ : state) {
    const levels::SolveResult result = levels::SolveLevel(level->started);
    benchmark::DoNotOptimize(result.states);
    state.counters["moves"] = static_cast<double>(result.moves.size());
    state.counters["states"] = static_cast<double>(result.states);
  }
}

void SolveAll(benchmark::State& state, const std::vector<Level>* all) {
  for (auto _ : state) {
    for (const Level& level : *all)
      benchmark::DoNotOptimize(levels::SolveLevel(level.started).states);
  }
  // With the single iteration main asks for, this times one pass over the whole set.
  state.counters["levels"] = static_cast<double>(all->size());
}

// The whole analysis an editor runs on every edit; positions per second as a rate.
void Analyze(benchmark::State& state, const Level* level) {
  // Kept across iterations so that the counters set after the loop carry the last analysis's
  // figures.
  std::uint64_t positions = 0;
  for (auto _ : state) {
    const levels::LevelFigures figures = levels::AnalyzeLevel(level->started);
    // An unfinished analysis stops the benchmark before the label and counters are set.
    if (figures.outcome != levels::AnalysisOutcome::Done) {
      state.SkipWithError("the analysis did not finish");
      return;
    }
    positions = figures.positions;
  }
  state.SetLabel(level->name);
  state.counters["positions"] = static_cast<double>(positions);
  // An iteration-invariant rate is multiplied by the iteration count and divided by the elapsed
  // time, giving positions per second.
  state.counters["positions_per_s"] = benchmark::Counter(
      static_cast<double>(positions), benchmark::Counter::kIsIterationInvariantRate);
}

// The shipped level whose analysis takes longest, by one timed run of each.
const Level* SlowestToAnalyze(const std::vector<Level>& all) {
  // Needs a non-empty list, which main ensures; the strict comparison below keeps the earlier
  // level on a tie.
  const Level* slowest = &all.front();
  double longest = 0;
  for (const Level& level : all) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(levels::AnalyzeLevel(level.started).positions);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > longest) longest = seconds, slowest = &level;
  }
  return slowest;
}

}  // namespace

int main(int argc, char** argv) {
  // The TULIE_LEVELS environment variable, when set, replaces the built-in levels folder.
  const std::string folder =
      std::getenv("TULIE_LEVELS") ? std::getenv("TULIE_LEVELS") : TULIE_LEVELS_DIR;
  const std::vector<Level> all = LoadLevels(folder);
  // Leaving here also keeps SlowestToAnalyze from reading the front of an empty list.
  if (all.empty()) {
    std::fprintf(stderr, "levels_bench: no level files in %s\n", folder.c_str());
    return 1;
  }
  for (const Level& level : all) {
    // The benchmark keeps a pointer into `all`, which lives until main returns, after the run.
    benchmark::RegisterBenchmark(("Solve/" + level.name).c_str(), SolveOne, &level)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("SolveAll", SolveAll, &all)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  // Picked before any benchmark runs, from one untimed-by-the-library analysis of each level.
  const Level* slowestToAnalyze = SlowestToAnalyze(all);
  benchmark::RegisterBenchmark("AnalyzeSlowest", Analyze, slowestToAnalyze)
      ->Unit(benchmark::kMillisecond);
  // Local to main, so the pointer given to AnalyzeGarden stays valid through the run.
  Level garden{"open_garden", {}};
  std::string problem;
  if (!levels::StartForSearch(TULIE_BENCH_GARDEN, garden.started, problem)) {
    std::fprintf(stderr, "levels_bench: %s\n", problem.c_str());
    return 1;
  }
  benchmark::RegisterBenchmark("AnalyzeGarden", Analyze, &garden)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // One plain pass for the closing summary.
  double total = 0, slowest = 0;
  std::string slowestName;
  // Timed by the clock outside the benchmark library; on a tie the first level stays the slowest.
  for (const Level& level : all) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(levels::SolveLevel(level.started).states);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += seconds;
    if (seconds > slowest) slowest = seconds, slowestName = level.name;
  }
  std::printf("%zu levels solved in %.3f s; slowest %s, %.3f s\n", all.size(), total,
              slowestName.c_str(), slowest);
  benchmark::Shutdown();
  return 0;
}
