// The soundfont search order: the program's own variable, SDL's list, then the system's soundfonts.
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "audio/module/Soundfont.h"

namespace tulie::audio {
namespace {

TEST(Soundfont, SearchOrder) {
  const std::vector<std::string> system = {
      "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
      "/usr/share/sounds/sf3/default-GM.sf3"};
  unsetenv("TULIE_SOUNDFONT");
  unsetenv("SDL_SOUNDFONTS");
  EXPECT_EQ(SoundfontCandidates(""), system);

  // The synthesizer's own default comes last, and a path already listed is not tried again.
  auto withDefault = system;
  withDefault.push_back("/opt/fluid/default.sf2");
  EXPECT_EQ(SoundfontCandidates("/opt/fluid/default.sf2"), withDefault);
  EXPECT_EQ(SoundfontCandidates("/usr/share/soundfonts/default.sf2"), system);

  setenv("TULIE_SOUNDFONT", "/a/own.sf2", 1);
  setenv("SDL_SOUNDFONTS", "/b/one.sf2;;/c/two.sf2;/a/own.sf2", 1);
  auto expected = std::vector<std::string>{"/a/own.sf2", "/b/one.sf2", "/c/two.sf2"};
  expected.insert(expected.end(), system.begin(), system.end());
  EXPECT_EQ(SoundfontCandidates(""), expected);
  unsetenv("TULIE_SOUNDFONT");
  unsetenv("SDL_SOUNDFONTS");
}

// A soundfont the player named that cannot be used is said in one line, and the search goes on.
TEST(Soundfont, AnUnusableOwnSoundfontIsNamedAndPassedOver) {
  const std::string system = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = new_fluid_synth(settings);
  const std::string own = ::testing::TempDir() + "not-a-soundfont.sf2";
  std::FILE* file = std::fopen(own.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("RIFF but not a soundfont", file);
  std::fclose(file);
  setenv("TULIE_SOUNDFONT", own.c_str(), 1);
  testing::internal::CaptureStderr();
  const LoadedSoundfont loaded = LoadFirstSoundfont(synth, {own, system}, UINT64_MAX);
  const std::string said = testing::internal::GetCapturedStderr();
  unsetenv("TULIE_SOUNDFONT");
  std::remove(own.c_str());
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  ::close(loaded.fd);
  EXPECT_EQ(said, "tulie: TULIE_SOUNDFONT names " + own +
                      ", which is not a usable soundfont; looking for another\n");
  EXPECT_EQ(loaded.path, system);
}

}  // namespace
}  // namespace tulie::audio
