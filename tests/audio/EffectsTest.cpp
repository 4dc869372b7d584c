// Effects in the real mix (SDL's disk driver writes it to a file): length, pitch, and cut-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "EventLoop.h"
#include "Fixtures.h"
#include "assets/Resources.h"
#include "audio/Audio.h"

namespace tulie::audio {
namespace {

using test::MakeWave;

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
  // Energy above 7 kHz of the mono sum in 1 ms windows, in dB against full scale: a fourth-order
  // Butterworth high-pass, as two biquads.
  std::vector<double> HighBandDb() const {
    struct Biquad {
      double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
      double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
      }
    };
    auto highPass = [](double q) {
      const double w = 2 * M_PI * 7000.0 / kSampleRate, c = std::cos(w);
      const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
      return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0,
                    (1 - alpha) / a0};
    };
    Biquad first = highPass(0.5412), second = highPass(1.3066);
    const std::size_t window = kSampleRate / 1000;
    std::vector<double> db;
    double sum = 0;
    for (std::size_t f = 0; f < Frames(); ++f) {
      const double x = (At(f, 0) + At(f, 1)) / 65536.0;
      const double y = second.Run(first.Run(x));
      sum += y * y;
      if ((f + 1) % window == 0) {
        db.push_back(10 * std::log10(sum / window + 1e-20));
        sum = 0;
      }
    }
    return db;
  }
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
    // No soundfont: the music stays out of the mix.
    audio_ = std::make_unique<Audio>(test::SoundModulePath(), std::vector<std::string>{});
    audio_->Load();
    ASSERT_TRUE(audio_->DeviceOpen());
  }
  void TearDown() override {
    audio_.reset();
    std::filesystem::remove(file_);
  }
  // Waits until the effects channel has played out, however slowly a loaded machine runs the
  // audio thread, then closes the device so that the whole mix is in the file.
  Mix Finish() {
    for (int i = 0; i < 1000 && audio_->ProbeEffects().sounding; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio_.reset();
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
  std::unique_ptr<Audio> audio_;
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
  audio_->PlayWave(wave);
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
  audio_->PlayWave(longOne);
  // Wait for the mix itself rather than the clock: on a loaded machine the audio thread may
  // not have run at all during a fixed sleep.
  WaitUntilMixedMs(150);
  audio_->PlayWave(shortOne);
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
  audio_->PlayWave(junk);
  audio_->PlayWave({});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  audio_->PlayWave(MakeWave(1, 16, 11025, 1103, 441));
  const Mix mix = Finish();
  const auto [first, last] = mix.Span();
  EXPECT_NEAR(mix.Ms(last - first), 100, 4.0);
}

// Cutting a loud effect dead puts a click into the mix, heard as a full-band tick. The cut-off
// effect fades out instead: at the cut the mix holds no more energy above 7 kHz than the effects
// themselves (a faint high tone under each), and after the fade only the new effect sounds.
TEST_F(EffectsTest, ACutOffEffectFadesOutWithoutAClick) {
  const int rate = kSampleRate;  // no resampling: the high tones stay clean
  auto loudWithBed = [](double lowHz, double bedHz) {
    return [=](int, double t) {
      return 0.5 * std::sin(2 * M_PI * lowHz * t) + 0.003 * std::sin(2 * M_PI * bedHz * t);
    };
  };
  audio_->PlayWave(test::MakeWaveOf(1, 16, rate, rate, loudWithBed(441, 9000)));
  WaitUntilMixedMs(300);
  const std::size_t callFrame = ReadMix().Frames();
  audio_->PlayWave(test::MakeWaveOf(1, 16, rate, rate / 2, loudWithBed(220, 11000)));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const int soundingAfterFade = audio_->ProbeEffects().sounding;
  const Mix mix = Finish();

  const std::vector<double> high = mix.HighBandDb();  // 1 ms windows
  const std::size_t ms = kSampleRate / 1000;
  const std::size_t callWindow = callFrame / ms;
  ASSERT_GT(callWindow, 100u);
  ASSERT_GT(high.size(), callWindow + 300);
  auto at = [&](std::size_t window) { return high.begin() + static_cast<long>(window); };
  std::vector<double> around(at(callWindow - 100), at(callWindow + 100));
  std::nth_element(around.begin(), around.begin() + 100, around.end());
  const double median = around[100];
  // The cut lands in one of the next device periods, however late the audio thread runs.
  const double atCut = *std::max_element(at(callWindow), at(callWindow + 60));
  EXPECT_LE(atCut, median + 6.0) << "a click at the cut; median " << median;
  // The first effect is gone: the low tone left is the second one's alone.
  const std::size_t later = (callWindow + 100) * ms;
  EXPECT_NEAR(mix.Hz(0, later, later + 200 * ms), 220, 3);
  EXPECT_EQ(soundingAfterFade, 1);
}

TEST(NoDevice, IsOneLineThenSilenceAndTheGameGoesOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // A good track: one that cannot be read would earn a line of its own.
  const std::string track = ::testing::TempDir() + "no-device-start.mid";
  test::WriteFile(track, test::MakeMidi({{0, 100, 60}}, 300));
  ::testing::internal::CaptureStderr();
  Audio audio(test::SoundModulePath(), std::vector<std::string>{});
  audio.Load();
  EXPECT_FALSE(audio.DeviceOpen());
  const auto wave = MakeWave(1, 16, 11025, 100, 441);
  audio.PlayWave(wave);
  audio.PlayMusic(track, true);
  audio.StopMusic();
  audio.PlayWave(wave);
  EXPECT_EQ(audio.ProbeMusic().tracksStarted, 0u);
  EXPECT_EQ(audio.ProbeEffects().sounding, 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("tulie: no audio device (", 0), 0u) << err;
  EXPECT_NE(err.find("): playing without sound\n"), std::string::npos) << err;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::remove(track);
}

}  // namespace
}  // namespace tulie::audio
