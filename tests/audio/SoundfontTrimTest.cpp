// A soundfont cut down to what the tracks play: what stays, what goes, and faults that keep the
// whole soundfont.
#include <fcntl.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

#include "audio/module/Soundfont.h"
#include "audio/module/SoundfontTrim.h"
#include "tests/audio/Sf2Fixture.h"

namespace tulie::audio {
namespace {

// Presets: (0,0) and (0,5) each their own instrument, a drum kit (128,0) of keys 36, 38 and 42,
// and (0,7), which plays the drum kit's instrument too.
test::Sf2Font Font() {
  test::Sf2Font font;
  font.samples = 6;
  // Samples 2, 3 and 4 each sound one drum key; no zone links sample 1; instrument 2 is the one
  // the kit (128,0) and the melodic preset (0,7) share.
  font.instruments = {{{0, 127, 0}}, {{0, 127, 5}}, {{36, 36, 2}, {38, 38, 3}, {42, 42, 4}}};
  font.presets = {
      {0, 0, {{0, 127, 0}}}, {0, 5, {{0, 127, 1}}}, {128, 0, {{0, 127, 2}}}, {0, 7, {{0, 127, 2}}}};
  return font;
}

// Overwrites the file on every call, so cases that reuse a name each start from fresh bytes.
std::string WriteTemp(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// Offset of the first four-byte id, or bytes.size() when it is absent; the tests add 4 to reach
// the size field and 8 to reach the body.
std::size_t Find(const std::vector<std::uint8_t>& bytes, const char* id) {
  const auto it = std::search(bytes.begin(), bytes.end(), id, id + 4);
  return std::size_t(it - bytes.begin());
}

// A synthesizer with the soundfont loaded through the module's own loader.
struct Synth {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = nullptr;
  LoadedSoundfont loaded;
  Synth(const std::string& path, const SoundfontNeeds* needs) {
    // Every log level is silenced so that captured standard error holds only the module's own
    // lines.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    synth = new_fluid_synth(settings);
    CountSoundfontOpens(synth, settings);
    loaded = LoadFirstSoundfont(synth, {path}, 0, needs);
  }
  ~Synth() {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    // The descriptor is closed only when the loader left one open.
    if (loaded.fd >= 0) ::close(loaded.fd);
  }
  std::vector<std::pair<int, int>> Presets() const {
    std::vector<std::pair<int, int>> out;
    // Empty when no soundfont has loaded.id; otherwise (bank, program) pairs, sorted so they
    // compare with the cases' ascending lists.
    fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth, loaded.id);
    if (!sfont) return out;
    fluid_sfont_iteration_start(sfont);
    while (fluid_preset_t* p = fluid_sfont_iteration_next(sfont))
      out.push_back({fluid_preset_get_banknum(p), fluid_preset_get_num(p)});
    std::sort(out.begin(), out.end());
    return out;
  }
  // Whether `key` on preset (bank, program) starts a voice.
  bool Sounds(int bank, int program, int key) {
    // The drum kit is probed on channel 9, the synthesizer's default percussion channel, and
    // melodic presets on channel 0.
    const int channel = bank == 128 ? 9 : 0;
    // A preset that the trim dropped cannot be selected, and that counts as silence.
    if (fluid_synth_program_select(synth, channel, loaded.id, bank, program) != FLUID_OK)
      return false;
    fluid_synth_noteon(synth, channel, key, 100);
    // Counted straight after the note-on: a key outside every zone of the selected preset starts
    // no voice.
    const bool sounds = fluid_synth_get_active_voice_count(synth) > 0;
    // Stopping every voice and rendering one 64-frame block clears this probe's voices before the
    // next probe counts.
    fluid_synth_all_sounds_off(synth, -1);
    float left[64], right[64];
    fluid_synth_write_float(synth, 64, left, 0, 1, right, 0, 1);
    return sounds;
  }
};

// One trim case: the presets and struck drum keys asked for, the sorted presets expected to
// remain, and the probes per key.
struct Kept {
  const char* what;
  std::set<std::pair<int, int>> presets;
  std::vector<int> keys;
  std::vector<std::pair<int, int>> expected;
  // Probes: bank, program, key, whether it sounds.
  std::vector<std::tuple<int, int, int, bool>> probes;
};

TEST(SoundfontTrim, KeepsWhatIsPlayedAndDropsTheRest) {
  const std::string path = WriteTemp(test::MakeSf2(Font()), "trim.sf2");
  // In the second case the kit loses its key-42 zone, yet (0,0) still sounds at 42 through its
  // full-range instrument; in the third, key 42 stays on the kit because (0,7) plays the same
  // instrument.
  const Kept cases[] = {
      {"a preset kept, one dropped", {{0, 0}}, {}, {{0, 0}}, {{0, 0, 60, true}}},
      {"a drum zone outside the struck keys dropped",
       {{0, 0}, {128, 0}},
       {36, 38},
       {{0, 0}, {128, 0}},
       {{128, 0, 36, true}, {128, 0, 38, true}, {128, 0, 42, false}, {0, 0, 42, true}}},
      {"an instrument the drum kit shares with a melodic preset stays whole",
       {{128, 0}, {0, 7}},
       {36},
       {{0, 7}, {128, 0}},
       {{128, 0, 36, true}, {128, 0, 42, true}, {0, 7, 38, true}}},
      {"no struck key leaves the drum kit silent",
       {{128, 0}},
       {},
       {{128, 0}},
       {{128, 0, 36, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SoundfontNeeds needs{c.presets, {}};
    // drumKeys is indexed by MIDI key number.
    for (int key : c.keys) needs.drumKeys.set(std::size_t(key));
    testing::internal::CaptureStderr();
    Synth s(path, &needs);
    // A cut that succeeds prints nothing, unlike the fallback to the whole file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_GE(s.loaded.id, 0);
    EXPECT_EQ(s.Presets(), c.expected);
    for (const auto& [bank, program, key, sounds] : c.probes)
      EXPECT_EQ(s.Sounds(bank, program, key), sounds) << bank << ":" << program << " key " << key;
  }
  std::remove(path.c_str());
}

// A way to damage a freshly built font, and the reason TrimSoundfont must give when it refuses it.
struct Broken {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> damage;
  const char* why;
};

TEST(SoundfontTrim, RefusesAnInconsistentSoundfont) {
  // Offsets follow the fixture's layout: pgen + 5 is the second size byte, pgen + 8 the first
  // generator's operator and + 14 the low byte of the zone's link; phdr + 8 + 38 + 24 is the
  // second preset's bag index; ibag + 4 turns a size of 24 into 26; the last 100 bytes lie inside
  // shdr.
  const Broken cases[] = {
      {"a chunk cut short", [](auto& b) { b[Find(b, "pgen") + 5] = 0x7F; },
       "a preset chunk runs past its list"},
      {"an instrument index out of range",
       [](auto& b) { b[Find(b, "pgen") + 8 + 6] = 99; },  // the first zone's instrument
       "a preset zone names no instrument"},
      {"an instrument named before a zone's end",
       [](auto& b) { b[Find(b, "pgen") + 8] = 41; },  // the first zone's key range
       "an instrument named before a zone's end"},
      {"a sample index out of range", [](auto& b) { b[Find(b, "igen") + 8 + 6] = 99; },
       "an instrument zone names no sample"},
      {"bags out of order", [](auto& b) { b[Find(b, "phdr") + 8 + 38 + 24] = 40; },
       "a preset's zones out of range"},
      {"a record of odd size", [](auto& b) { b[Find(b, "ibag") + 4] += 2; },
       "the ibag chunk holds no whole records"},
      {"the file cut short", [](auto& b) { b.erase(b.end() - 100, b.end()); },
       "the file is cut short"},
      {"no preset list", [](auto& b) { std::memcpy(&b[Find(b, "pdta")], "pdtx", 4); },
       "no preset list of a sane size"},
  };
  // The same needs serve every case; each copy is rebuilt from Font() before it is damaged.
  SoundfontNeeds needs{{{0, 0}, {128, 0}}, {}};
  needs.drumKeys.set(36);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = test::MakeSf2(Font());
    c.damage(bytes);
    const std::string path = WriteTemp(bytes, "broken.sf2");
    // TrimSoundfont reads through this descriptor, and the test closes it after each case.
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::string why;
    EXPECT_EQ(TrimSoundfont(fd, needs, why), nullptr);
    EXPECT_EQ(why, c.why);
    ::close(fd);
    std::remove(path.c_str());
  }
}

// When the cut fails, the soundfont is loaded whole, as without it, and one line says so.
TEST(SoundfontTrim, AFailedCutLoadsTheWholeSoundfont) {
  const std::string path = WriteTemp(test::MakeSf2(Font()), "whole.sf2");
  // Font() has no preset (3,3), so the cut would keep nothing, and the loader falls back to the
  // whole file with the one line checked below.
  const SoundfontNeeds needs{{{3, 3}}, {}};
  testing::internal::CaptureStderr();
  Synth s(path, &needs);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tulie: loading all of " + path + " (none of the presets the tracks play)\n");
  EXPECT_EQ(s.Presets(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {0, 7}, {128, 0}}));
  // Key 42 still sounds on the kit, so no drum zone was cut either.
  EXPECT_TRUE(s.Sounds(128, 0, 42));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace tulie::audio

namespace tulie::audio {
namespace {

// Every track rendered from the cut-down FluidR3 and from the whole of it, both loaded sample by
// sample as the game loads a large soundfont.
std::vector<std::int16_t> Render(const std::string& soundfont, const SoundfontNeeds* needs,
                                 const std::string& track) {
  Synth s(soundfont, needs);
  EXPECT_EQ(s.loaded.whole, false);
  // FluidR3 has 189 presets; the tracks' own and those the synthesizer would fall back to are 34.
  if (needs) {
    EXPECT_LT(s.Presets().size(), 40u);
  }
  fluid_player_t* player = new_fluid_player(s.synth);
  fluid_player_add(player, track.c_str());
  fluid_player_play(player);
  std::vector<std::int16_t> out;
  // Output is interleaved stereo int16, 2 values a frame; rendering stops after 90 s at 44100
  // frames a second, which is 7938000 values, even if the player never finishes.
  constexpr int kBlock = 512, kMostFrames = 44100 * 90;
  while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && out.size() < 2 * kMostFrames) {
    out.resize(out.size() + 2 * kBlock);
    // Left goes to offset 0 and right to offset 1, both with stride 2, inside the block just
    // appended.
    fluid_synth_write_s16(s.synth, kBlock, out.data() + out.size() - 2 * kBlock, 0, 2,
                          out.data() + out.size() - 2 * kBlock, 1, 2);
  }
  delete_fluid_player(player);
  return out;
}

TEST(SoundfontTrim, TracksRenderBitForBitFromTheCutFluidR3) {
  const std::string fluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  if (::access(fluidR3.c_str(), R_OK) != 0) GTEST_SKIP() << "fluid-soundfont-gm is not installed";
  std::vector<std::string> paths;
  std::vector<std::vector<std::uint8_t>> tracks;
  // Each .mid is kept both as a path, for the player, and as bytes, for NeedsOfTracks.
  for (const auto& entry : std::filesystem::directory_iterator(TULIE_MUSIC_DIR))
    if (entry.path().extension() == ".mid") {
      paths.push_back(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      tracks.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  ASSERT_EQ(paths.size(), 8u);
  // One set of needs comes from all eight tracks together, so the same cut serves every track.
  const auto needs = NeedsOfTracks(tracks);
  ASSERT_TRUE(needs);
  for (const auto& track : paths) {
    SCOPED_TRACE(track);
    const auto whole = Render(fluidR3, nullptr, track);
    const auto cut = Render(fluidR3, &*needs, track);
    // More than 44100 values is over half a second of stereo at 44100 frames a second, so a track
    // that ends at once fails here.
    ASSERT_GT(whole.size(), 44100u);
    EXPECT_EQ(cut.size(), whole.size());
    EXPECT_TRUE(cut == whole);
    // Not all zeros, so the equality above cannot come from two silences.
    EXPECT_NE(std::count(whole.begin(), whole.end(), 0), std::ptrdiff_t(whole.size()));
  }
}

}  // namespace
}  // namespace tulie::audio
