// The program's own effects through PlayResSound: the catalogue's bytes, converted to the device at
// full length.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/Resources.h"
#include "audio/Audio.h"
#include "audio/AudioSystem.h"
#include "audio/Effects.h"

namespace tulie::audio {
namespace {

TEST(ResourceEffects, EveryEffectPlaysWholeAtItsOwnPitch) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Module1 m;
  Init(m, {});
  ASSERT_TRUE(DeviceOpen());
  // Sample frames at 11025 Hz; 104 is 8-bit, 107 stereo, the rest 16-bit mono.
  const struct {
    int id, frames;
  } effects[] = {{101, 4976}, {102, 11738}, {103, 1488}, {104, 3407},
                 {105, 2624}, {106, 19200}, {107, 12480}};
  for (const auto& e : effects) {
    PlayResSound(e.id, "CUSTOM");
    const QByteArray bytes = LoadResData(e.id, "CUSTOM");
    EXPECT_EQ(m.SoundBuffer, std::vector<std::uint8_t>(bytes.begin(), bytes.end())) << e.id;
    const Mix_Chunk* chunk = Mix_GetChunk(kEffectsChannel);
    ASSERT_NE(chunk, nullptr) << e.id;
    EXPECT_TRUE(Mix_Playing(kEffectsChannel)) << e.id;
    // Converted to signed 16-bit stereo at kSampleRate: a wrong rate or layout changes the
    // length, and with it the pitch.
    const double playedMs = 1000.0 * chunk->alen / 4 / kSampleRate;
    EXPECT_NEAR(playedMs, 1000.0 * e.frames / 11025, 0.5) << e.id;
  }
  Shutdown();
}

}  // namespace
}  // namespace tulie::audio
