// Effects in the real mix (SDL's disk driver writes it to a file): length, pitch, and cut-off.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EventLoop.h"
#include "Fixtures.h"
#include "audio/Audio.h"
#include "audio/AudioSystem.h"
#include "audio/Effects.h"

namespace tulie::audio {
namespace {

using testing::MakeWave;

// The mixed output: signed 16-bit stereo at kSampleRate.
struct Mix {
  std::vector<std::int16_t> samples;
  std::size_t Frames() const { return samples.size() / 2; }
  int At(std::size_t frame, int channel) const { return samples[2 * frame + channel]; }
  // First and one-past-last frame louder than a whisper.
  std::pair<std::size_t, std::size_t> Span() const {
    std::size_t first = Frames(), last = 0;
    for (std::size_t f = 0; f < Frames(); ++f)
      if (std::abs(At(f, 0)) > 300 || std::abs(At(f, 1)) > 300) {
        first = std::min(first, f);
        last = f + 1;
      }
    return {first, std::max(first, last)};
  }
  double Ms(std::size_t frames) const { return 1000.0 * frames / kSampleRate; }
  // Frequency from the rising zero crossings of one channel between two frames.
  double Hz(int channel, std::size_t from, std::size_t to) const {
    int crossings = 0;
    std::size_t firstCross = 0, lastCross = 0;
    for (std::size_t f = from + 1; f < to; ++f)
      if (At(f - 1, channel) < 0 && At(f, channel) >= 0) {
        if (!crossings++) firstCross = f;
        lastCross = f;
      }
    return crossings < 2 ? 0
                         : (crossings - 1) * double(kSampleRate) / double(lastCross - firstCross);
  }
};

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("tulie-effects-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    Init(m_, {});  // no soundfont: the music stays out of the mix
    ASSERT_TRUE(DeviceOpen());
  }
  void TearDown() override {
    Shutdown();
    std::filesystem::remove(file_);
  }
  // Waits until the effects channel has played out, however slowly a loaded machine runs the
  // audio thread, then closes the device so that the whole mix is in the file.
  Mix Finish() {
    for (int i = 0; i < 1000 && Mix_Playing(kEffectsChannel); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Shutdown();
    return ReadMix();
  }
  Mix ReadMix() const {
    Mix mix;
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    mix.samples.resize(raw.size() / 2);
    std::memcpy(mix.samples.data(), raw.data(), mix.samples.size() * 2);
    return mix;
  }

  // Waits (at most 10 s) until the file holds the given length of sound after its first
  // audible frame.
  void WaitUntilMixedMs(double ms) {
    for (int i = 0; i < 2000; ++i) {
      const Mix mix = ReadMix();
      const auto [first, last] = mix.Span();
      if (last > first && mix.Ms(mix.Frames() - first) >= ms) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::filesystem::path file_;
  Module1 m_;
};

// The layouts of the program's effects: 16-bit mono, 8-bit mono, 16-bit stereo at 11025 Hz.
struct Layout {
  int channels, bits, frames;
  double leftHz, rightHz;
};
void PrintTo(const Layout& l, std::ostream* os) {
  *os << l.channels << " channel(s), " << l.bits << " bits, " << l.frames << " frames";
}
class EffectLayoutTest : public EffectsTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(EffectLayoutTest, KeepsItsLengthAndPitch) {
  const Layout c = GetParam();
  const auto wave = MakeWave(c.channels, c.bits, 11025, c.frames, c.leftHz, c.rightHz);
  PlayWave(wave);
  EXPECT_EQ(m_.SoundBuffer, wave);
  const Mix mix = Finish();
  const auto [first, last] = mix.Span();
  EXPECT_NEAR(mix.Ms(last - first), 1000.0 * c.frames / 11025, 4.0);
  EXPECT_NEAR(mix.Hz(0, first, last), c.leftHz, c.leftHz * 0.01);
  EXPECT_NEAR(mix.Hz(1, first, last), c.rightHz, c.rightHz * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectLayoutTest,
                         ::testing::Values(Layout{1, 16, 2624, 441, 441},
                                           Layout{1, 8, 3407, 551.25, 551.25},
                                           Layout{2, 16, 4410, 441, 735}),
                         [](const auto& info) {
                           return std::to_string(info.param.channels) + "ch" +
                                  std::to_string(info.param.bits) + "bit";
                         });

TEST_F(EffectsTest, ASecondEffectCutsOffTheFirst) {
  const auto longOne = MakeWave(1, 16, 11025, 11025, 441, 441);  // 1 s
  const auto shortOne = MakeWave(1, 16, 11025, 2205, 882, 882);  // 200 ms
  PlayWave(longOne);
  // Wait for the mix itself rather than the clock: on a loaded machine the audio thread may
  // not have run at all during a fixed sleep.
  WaitUntilMixedMs(150);
  PlayWave(shortOne);
  EXPECT_EQ(m_.SoundBuffer, shortOne);
  const Mix mix = Finish();
  const auto [first, last] = mix.Span();
  // The first tone sounds until the second starts; the second plays whole from its beginning,
  // and nothing of the first comes after it.
  EXPECT_GT(mix.Ms(last - first), 250);
  EXPECT_LT(mix.Ms(last - first), 900);
  const std::size_t tail = static_cast<std::size_t>(0.19 * kSampleRate);
  EXPECT_NEAR(mix.Hz(0, last - tail, last), 882, 9);
  EXPECT_NEAR(mix.Hz(0, first, first + 4410), 441, 5);
}

TEST_F(EffectsTest, BadDataIsSilentAndTheNextEffectPlays) {
  const std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 9, 9};
  PlayWave(junk);
  EXPECT_EQ(m_.SoundBuffer, junk);
  PlayWave({});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  PlayWave(MakeWave(1, 16, 11025, 1103, 441));
  const Mix mix = Finish();
  const auto [first, last] = mix.Span();
  EXPECT_NEAR(mix.Ms(last - first), 100, 4.0);
}

TEST(NoDevice, EverythingIsSilentAndTheGameGoesOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Module1 m;
  Init(m, {});
  EXPECT_FALSE(DeviceOpen());
  const auto wave = MakeWave(1, 16, 11025, 100, 441);
  PlayWave(wave);
  EXPECT_EQ(m.SoundBuffer, wave);
  m.MusicFile = "/nowhere/start.mid";
  m.MusicLoop = true;
  PlayMusic();
  StopMusic();
  EXPECT_EQ(ProbeMusic().tracksStarted, 0u);
  Shutdown();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace tulie::audio
