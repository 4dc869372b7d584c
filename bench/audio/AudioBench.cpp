// Starting a level track: our PlayMusic against the plain mixer's way, and the gap when a track
// loops.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "EventLoop.h"
#include "Fixtures.h"
#include "audio/Audio.h"

namespace {

using namespace tulie;

// The soundfont both ways load: the one the project installs.
const char* const kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A level track: a shipped one beside the benchmark when there is one, otherwise 90 seconds of
// four voices, about the size of one.
std::string LevelTrack() {
  const auto shipped =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "tulie2.mid";
  if (std::filesystem::exists(shipped)) return shipped.string();
  const auto made = std::filesystem::temp_directory_path() / "tulie-bench-level.mid";
  test::WriteFile(made.string(), test::MakeTune(90000, 250, 4));
  return made.string();
}

// Short looping tracks whose lengths fall at different points of the device's period, so that
// the gaps measured cover every phase of the track's end against the mixer's callbacks.
std::string LoopTrack(int which) {
  const auto made = std::filesystem::temp_directory_path() /
                    ("tulie-bench-loop" + std::to_string(which) + ".mid");
  if (!std::filesystem::exists(made))
    test::WriteFile(made.string(), test::MakeTune(300 + 3 * which, 100));
  return made.string();
}

// Our sound system, started once and kept for the benchmarks that use it; gone before the
// application whose event loop it uses.
std::unique_ptr<audio::Audio> ours;
audio::Audio& Ours() {
  if (!ours) {
    ours = std::make_unique<audio::Audio>(test::SoundModulePath(),
                                          std::vector<std::string>{kSoundfont});
    ours->Load();
    test::RunUntil([] { return ours->ProbeMusic().synthReady; }, 10000);
  }
  return *ours;
}

void PlainMixer_LoadAndPlay(benchmark::State& state) {
  const std::string track = LevelTrack();
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudioDevice(audio::kSampleRate, AUDIO_S16SYS, 2, audio::kDeviceFrames, nullptr, 0) !=
      0) {
    state.SkipWithError("no audio device");
    return;
  }
  Mix_SetSoundFonts(kSoundfont);
  for (auto _ : state) {
    Mix_Music* music = Mix_LoadMUS(track.c_str());
    Mix_PlayMusic(music, 0);
    state.PauseTiming();
    if (!music) state.SkipWithError(Mix_GetError());
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    state.ResumeTiming();
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Tulie_PlayMusic(benchmark::State& state) {
  audio::Audio& sound = Ours();
  const std::string track = LevelTrack();
  for (auto _ : state) sound.PlayMusic(track, true);
  // What the audio thread then spends to start the track, off the UI thread.
  test::RunFor(50);
  state.counters["audio_thread_start_us"] = sound.ProbeMusic().lastStartNanoseconds / 1000.0;
  sound.StopMusic();
}

// Each repetition waits for one more restart of a short looping track and reports the time in
// the mix between the track's last tick and the first frame of its restart.
void Tulie_LoopGap(benchmark::State& state) {
  audio::Audio& sound = Ours();
  static int repetition = 0;
  // Each repetition starts a looping track of its own length and waits for its first restart.
  const std::string track = LoopTrack(repetition++ % 8);
  const auto started = sound.ProbeMusic().tracksStarted;
  sound.PlayMusic(track, true);
  test::RunUntil([&] { return sound.ProbeMusic().tracksStarted > started; }, 5000);
  for (auto _ : state) {
    const auto before = sound.ProbeMusic();
    // A restart that never comes shows as the whole wait.
    const bool cameRound = test::RunUntil(
        [&] {
          const auto now = sound.ProbeMusic();
          return now.tracksStarted > before.tracksStarted &&
                 now.tracksFinished > before.tracksFinished;
        },
        5000);
    const auto p = sound.ProbeMusic();
    state.SetIterationTime(cameRound ? double(p.lastStartFrame - p.lastFinishFrame) / p.sampleRate
                                     : 5.0);
  }
}

BENCHMARK(PlainMixer_LoadAndPlay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Tulie_PlayMusic)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Tulie_LoopGap)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ours.reset();
  benchmark::Shutdown();
  return 0;
}
