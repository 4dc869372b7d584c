// The soundfont search order: the program's own variable, SDL's list, then the system's soundfonts.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tulie::audio
