// The program's own effects: the catalogue's bytes, converted to the device at full length.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Fixtures.h"
#include "assets/Resources.h"
#include "audio/Audio.h"

namespace tulie::audio {
namespace {

TEST(ResourceEffects, EveryEffectPlaysWholeAtItsOwnPitch) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio audio(test::SoundModulePath(), std::vector<std::string>{});
  audio.Load();
  ASSERT_TRUE(audio.DeviceOpen());
  // Sample frames at 11025 Hz; 104 is 8-bit, 107 stereo, the rest 16-bit mono.
  const struct {
    int id, frames;
  } effects[] = {{101, 4976}, {102, 11738}, {103, 1488}, {104, 3407},
                 {105, 2624}, {106, 19200}, {107, 12480}};
  for (const auto& e : effects) {
    const QByteArray bytes = LoadResData(e.id, "CUSTOM");
    audio.PlayWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())));
    const EffectsProbe probe = audio.ProbeEffects();
    EXPECT_GE(probe.sounding, 1) << e.id;
    // Converted to signed 16-bit stereo at kSampleRate: a wrong rate or layout changes the
    // length, and with it the pitch.
    const double playedMs = 1000.0 * probe.lastFrames / kSampleRate;
    EXPECT_NEAR(playedMs, 1000.0 * e.frames / 11025, 0.5) << e.id;
  }
}

}  // namespace
}  // namespace tulie::audio
