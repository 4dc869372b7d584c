// A soundfont loaded with only the playing track's instruments sounds as one loaded whole, within
// the precision of its 16-bit samples; playing the track then reads nothing more from it, and the
// instruments of the track before are let go of.
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "Fixtures.h"
#include "audio/SoundModule.h"
#include "audio/module/Sequencer.h"
#include "audio/module/Soundfont.h"
#include "audio/module/TrackPresets.h"
#include "files/OrdinaryFile.h"

namespace tulie::audio {
namespace {

constexpr const char* kTimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr const char* kFluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kBlock = 64;  // as the game renders
constexpr std::uint64_t kAlwaysWhole = UINT64_MAX;

std::vector<std::string> ShippedTracks() {
  std::vector<std::string> tracks;
  for (const auto& entry : std::filesystem::directory_iterator(TULIE_MUSIC_DIR))
    if (entry.path().extension() == ".mid") tracks.push_back(entry.path().string());
  std::sort(tracks.begin(), tracks.end());
  return tracks;
}

TrackInstruments InstrumentsOf(const std::string& track) {
  const auto bytes = files::ReadRegularFile(track, 1 << 20);
  EXPECT_TRUE(bytes) << track;
  return bytes ? ReadTrackInstruments(*bytes) : TrackInstruments{};
}

struct Rendering {
  std::vector<float> samples;  // interleaved stereo
  std::uint32_t soundfontOpens = 0;
  bool whole = false;  // the soundfont's samples were all loaded
};

// The first `seconds` of `track` on a synthesizer set up as the game's. With `keptFor`, the
// soundfont is loaded as the game loads it, and the instruments of each of those tracks are kept
// in turn, as a change of track keeps them, before `track` starts; otherwise it is loaded whole
// and plays on fresh channels, as the game played every track before.
Rendering Render(const std::string& soundfont, const std::string& track, double seconds,
                 const std::vector<std::string>* keptFor) {
  fluid_settings_t* settings = NewMusicSettings(kSampleRate);
  fluid_synth_t* synth = new_fluid_synth(settings);
  CountSoundfontOpens(synth, settings);
  const LoadedSoundfont loaded =
      LoadFirstSoundfont(synth, {soundfont}, keptFor ? kLoadWholeUpTo : kAlwaysWhole);
  EXPECT_EQ(loaded.path, soundfont);
  if (keptFor && !loaded.whole) {
    PresetPins pins(synth);
    for (const auto& kept : *keptFor) pins.Keep(InstrumentsOf(kept));
    StartChannels(synth, InstrumentsOf(track).unchosen);
  }
  const std::uint32_t opensBefore = SoundfontOpens();
  fluid_player_t* player = new_fluid_player(synth);
  fluid_player_add(player, track.c_str());
  fluid_player_play(player);
  const int frames = static_cast<int>(seconds * kSampleRate) / kBlock * kBlock;
  Rendering out;
  out.whole = loaded.whole;
  out.samples.resize(2 * frames);
  for (int done = 0; done < frames; done += kBlock)
    fluid_synth_write_float(synth, kBlock, out.samples.data(), 2 * done, 2, out.samples.data(),
                            2 * done + 1, 2);
  out.soundfontOpens = SoundfontOpens() - opensBefore;
  delete_fluid_player(player);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  ::close(loaded.fd);
  return out;
}

class TrackPresets : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);  // the fallbacks below are expected
    if (!std::filesystem::is_regular_file(GetParam()))
      GTEST_SKIP() << GetParam() << " is not installed";
  }
};

// Every shipped track, and a track asking for instruments the soundfont lacks (a drum kit and a
// bank variation the small soundfont does not have): the synthesizer falls back to others, and
// those are the ones kept. Each starts after another track's instruments were kept, as in the
// game, where a change of track lets go of them.
TEST_P(TrackPresets, KeptInstrumentsSoundAsTheWholeSoundfontAndReadNothingMore) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tulie-presets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string lacking = (dir / "lacking.mid").string();
  test::WriteFile(lacking,
                  test::MakeMidi({{0, 400, 60, 0}, {0, 400, 36, 9}, {500, 400, 64, 1}}, 1000, 0,
                                 {{0xC9, 1}, {0xB0, 0, 8}, {0xC0, 120}, {0xC1, 0x7F}}));
  auto tracks = ShippedTracks();
  ASSERT_EQ(tracks.size(), 8u);
  tracks.push_back(lacking);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string& track = tracks[i];
    SCOPED_TRACE(track);
    const Rendering whole = Render(GetParam(), track, 6.0, nullptr);
    const std::vector<std::string> keptFor = {tracks[(i + 1) % tracks.size()], track};
    const Rendering kept = Render(GetParam(), track, 6.0, &keptFor);
    EXPECT_EQ(kept.soundfontOpens, 0u);
    ASSERT_EQ(kept.samples.size(), whole.samples.size());
    double signal = 0, difference = 0;
    for (std::size_t s = 0; s < whole.samples.size(); ++s) {
      signal += double(whole.samples[s]) * whole.samples[s];
      difference += std::pow(double(kept.samples[s]) - whole.samples[s], 2);
    }
    EXPECT_GT(signal, 0);
    // 16-bit samples hold 96 dB; FluidSynth's rounding of a voice's end differs a little.
    EXPECT_LE(difference, signal * 1e-9)
        << "the difference is " << 10 * std::log10(difference / signal) << " dB";
  }
  std::filesystem::remove_all(dir);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapIsMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapIsMeasured = false;
#else
constexpr bool kHeapIsMeasured = true;
#endif
#else
constexpr bool kHeapIsMeasured = true;
#endif

// The fault this guards against: a track whose instruments were let go of, or never kept, reads
// them from disk as it plays; and one change of track must leave one track's samples in memory.
TEST(TrackPresetsOfFluidR3, AChangeOfTrackLetsGoOfTheInstrumentsBeforeIt) {
  if (!std::filesystem::is_regular_file(kFluidR3)) GTEST_SKIP() << kFluidR3 << " is not installed";
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  const std::string title = std::string(TULIE_MUSIC_DIR) + "/start.mid";
  const std::string level = std::string(TULIE_MUSIC_DIR) + "/tulie5.mid";
  const std::vector<std::string> none, levelAfterTitle = {title, level};
  const Rendering unkept = Render(kFluidR3, title, 1.0, &none);
  ASSERT_FALSE(unkept.whole);
  EXPECT_GT(unkept.soundfontOpens, 0u);
  EXPECT_GT(Render(kFluidR3, title, 1.0, &levelAfterTitle).soundfontOpens, 0u);
  // AddressSanitizer's allocator keeps its own books, and mallinfo2 reports nothing of them.
  if (!kHeapIsMeasured) return;

  // The heap after keeping the level's instruments, alone and after the title's.
  const auto heapFor = [&](const std::vector<std::string>& keptFor) {
    fluid_settings_t* settings = NewMusicSettings(kSampleRate);
    fluid_synth_t* synth = new_fluid_synth(settings);
    const LoadedSoundfont loaded = LoadFirstSoundfont(synth, {kFluidR3}, kLoadWholeUpTo);
    PresetPins pins(synth);
    const auto heap = [] {
      const struct mallinfo2 m = mallinfo2();
      return double(m.uordblks + m.hblkhd) / (1 << 20);
    };
    const double before = heap();
    for (const auto& track : keptFor) pins.Keep(InstrumentsOf(track));
    const double held = heap() - before;
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    ::close(loaded.fd);
    return held;
  };
  const double levelAlone = heapFor({level}), afterTitle = heapFor(levelAfterTitle);
  EXPECT_GT(levelAlone, 1.0);  // megabytes of samples, or nothing was kept at all
  EXPECT_NEAR(afterTitle, levelAlone, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Soundfonts, TrackPresets, ::testing::Values(kTimGM6mb, kFluidR3),
                         [](const auto& info) {
                           return std::string(info.param == kTimGM6mb ? "TimGM6mb" : "FluidR3");
                         });

}  // namespace
}  // namespace tulie::audio
