// Music on the real synthesizer (SDL's dummy driver keeps real time): loops, single plays, stops,
// failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QThread>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "EventLoop.h"
#include "Fixtures.h"
#include "audio/Audio.h"
#include "audio/module/TrackPresets.h"
#include "files/OrdinaryFile.h"

namespace tulie::audio {
namespace {

using test::RunFor;
using test::RunUntil;

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tulie-music-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    loop_ = Write("loop.mid", test::MakeTune(400, 100));
    song_ = Write("song.mid", test::MakeTune(3000));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    audio_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    const auto path = (dir_ / name).string();
    test::WriteFile(path, bytes);
    return path;
  }
  // Starts the sound system and records every notice, and the thread it arrived on, before
  // handing it to the program's own completion handler.
  // Makes the sound system, without loading its module yet.
  void Make(std::vector<std::string> soundfonts = SmallSoundfont()) {
    audio_ = std::make_unique<Audio>(test::SoundModulePath(), std::move(soundfonts));
    audio_->Control().Done = [this](int code) {
      codes_.push_back(code);
      onUiThread_ =
          onUiThread_ && QThread::currentThread() == QCoreApplication::instance()->thread();
      audio_->MMControl1_Done(code);
    };
  }
  void Start(std::vector<std::string> soundfonts = SmallSoundfont()) {
    Make(std::move(soundfonts));
    audio_->Load();
    ASSERT_TRUE(audio_->DeviceOpen());
  }
  void Play(const std::string& file, bool loop) { audio_->PlayMusic(file, loop); }
  void StopMusic() { audio_->StopMusic(); }
  MusicProbe ProbeMusic() const { return audio_->ProbeMusic(); }
  // The small General MIDI soundfont the project installs loads in a fraction of a second.
  static std::vector<std::string> SmallSoundfont() {
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};
  }
  bool Silent() const { return ProbeMusic().lastPeak == 0; }
  std::function<bool()> SilentNow() const {
    return [this] { return Silent(); };
  }

  std::filesystem::path dir_;
  std::string loop_, song_;
  std::unique_ptr<Audio> audio_;
  std::vector<int> codes_;
  bool onUiThread_ = true;
};

TEST_F(MusicTest, ALoopingTrackRestartsAgainAndAgainOnTheUiThread) {
  Start();
  Play(loop_, true);
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksStarted >= 4; }, 15000));
  EXPECT_GE(codes_.size(), 3u);
  EXPECT_EQ(codes_, std::vector<int>(codes_.size(), kNotifySuccessful));
  EXPECT_TRUE(onUiThread_);
  EXPECT_FALSE(Silent());
}

// A looping track comes round within a few of the device's periods of its own length, measured
// in frames the music rendered, not in wall time. Noticing the end only once the synthesizer's
// player says it is done (its last notes and reverb faded) would stretch 400 ms to seconds.
TEST_F(MusicTest, ALoopingTrackComesRoundAtItsOwnLength) {
  Start();
  Play(loop_, true);
  // The latest start's frame and the number of starts, read until two readings agree.
  const auto starts = [this] {
    for (;;) {
      const MusicProbe a = ProbeMusic(), b = ProbeMusic();
      if (a.tracksStarted == b.tracksStarted && a.lastStartFrame == b.lastStartFrame)
        return std::pair{a.tracksStarted, a.lastStartFrame};
    }
  };
  ASSERT_TRUE(RunUntil([&] { return starts().first >= 2; }, 15000));
  const auto first = starts();
  ASSERT_TRUE(RunUntil([&] { return starts().first >= first.first + 4; }, 20000));
  const auto last = starts();
  const double period =
      double(last.second - first.second) / (last.first - first.first) / kSampleRate * 1000;
  constexpr double kLength = 400, kDevicePeriod = 1000.0 * kDeviceFrames / kSampleRate;
  EXPECT_GE(period, kLength - 2);
  EXPECT_LE(period, kLength + 4 * kDevicePeriod);
}

// From a large soundfont the module keeps only the instruments of the track asked for last,
// reading them on its worker before the track starts: through a game's changes of track the audio
// thread never opens the soundfont, and never more than one track's instruments are pinned.
TEST_F(MusicTest, TrackChangesReadInstrumentsOffTheAudioThreadOneTrackAtATime) {
  const std::string large = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  if (!std::filesystem::is_regular_file(large)) GTEST_SKIP() << large << " is not installed";
  Start({large});
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().synthReady; }, 10000));
  const auto beside = std::filesystem::path(test::SoundModulePath()).parent_path();
  const auto track = [&](const char* name) { return (beside / name).string(); };
  // Title, menu (the title track again), levels, the win and the loss, the menu.
  const std::pair<const char*, bool> changes[] = {
      {"start.mid", true},  {"start.mid", true},  {"tulie2.mid", true}, {"tulie5.mid", true},
      {"win.mid", false},   {"start.mid", true},  {"tulie4.mid", true}, {"end.mid", false},
      {"tulie3.mid", true}, {"tulie6.mid", true}, {"start.mid", true}};
  std::int64_t longestWait = 0;
  for (const auto& [name, loop] : changes) {
    SCOPED_TRACE(name);
    const auto startedBefore = ProbeMusic().tracksStarted;
    Play(track(name), loop);
    ASSERT_TRUE(RunUntil([&, this] { return ProbeMusic().tracksStarted > startedBefore; }, 5000));
    RunFor(300);
    const auto bytes = files::ReadRegularFile(track(name), 1 << 20);
    ASSERT_TRUE(bytes);
    const TrackInstruments instruments = ReadTrackInstruments(*bytes);
    const auto programs =
        std::count_if(instruments.choices.begin(), instruments.choices.end(),
                      [](const auto& c) { return c.kind == PresetChoice::kProgram; });
    const MusicProbe p = ProbeMusic();
    EXPECT_GT(p.presetsPinned, 0);
    EXPECT_LE(p.presetsPinned, programs + std::popcount(instruments.unchosen));
    longestWait = std::max(longestWait, p.lastInstrumentsWaitNanoseconds);
  }
  EXPECT_EQ(ProbeMusic().soundfontOpensOnAudioThread, 0u);
  RecordProperty("longest_instruments_wait_us", std::to_string(longestWait / 1000));
}

TEST_F(MusicTest, AResultTrackPlaysOnceThenSilence) {
  Start();
  Play(loop_, false);
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksFinished == 1; }, 10000));
  RunFor(1000);
  EXPECT_EQ(ProbeMusic().tracksStarted, 1u);
  EXPECT_EQ(codes_, std::vector<int>{kNotifySuccessful});
  EXPECT_TRUE(RunUntil(SilentNow(), 5000));
}

TEST_F(MusicTest, CloseWhileALoopingTrackPlaysNeverRestartsIt) {
  Start();
  Play(loop_, true);
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksStarted == 1; }, 10000));
  RunFor(150);
  StopMusic();  // MusicLoop stays True
  RunFor(1500);
  const auto probe = ProbeMusic();
  EXPECT_EQ(probe.tracksStarted, 1u);
  EXPECT_EQ(probe.tracksFinished, 0u);
  EXPECT_TRUE(codes_.empty());
  EXPECT_TRUE(RunUntil(SilentNow(), 5000));
}

TEST_F(MusicTest, AReplacedTrackRaisesNoNotice) {
  Start();
  Play(song_, true);
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksStarted == 1; }, 10000));
  RunFor(100);
  Play(loop_, false);  // the loss screen's way: replace a looping track with one played once
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksFinished == 1; }, 5000));
  RunFor(3500);  // past the end the replaced track would have had
  EXPECT_EQ(ProbeMusic().tracksStarted, 2u);
  EXPECT_EQ(ProbeMusic().tracksFinished, 1u);
  EXPECT_EQ(codes_, std::vector<int>{kNotifySuccessful});
}

// Players are created and deleted on the audio thread only; a storm of replacements and stops
// from the UI thread, some landing while a block renders, must leave it playing normally.
TEST_F(MusicTest, AStormOfReplacementsAndStopsLeavesTheMusicWorking) {
  Start();
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().synthReady; }, 10000));
  for (int i = 0; i < 300; ++i) {
    if (i % 7 == 3)
      StopMusic();
    else
      Play(i % 2 ? loop_ : song_, true);
    if (i % 5 == 0) RunFor(i % 3);  // some land in the same period, some in the next
  }
  EXPECT_GT(ProbeMusic().tracksStarted, 0u);
  EXPECT_TRUE(codes_.empty());
  const auto finishedBefore = ProbeMusic().tracksFinished;
  Play(loop_, false);
  ASSERT_TRUE(RunUntil([&, this] { return ProbeMusic().tracksFinished > finishedBefore; }, 5000));
  RunFor(100);
  EXPECT_EQ(codes_, std::vector<int>{kNotifySuccessful});
}

// The same with tracks on other instruments, from a large soundfont: most changes now go through
// the worker, which stops the track before, reads the samples and hands the track on.
TEST_F(MusicTest, AStormOfChangesOfInstrumentFromALargeSoundfontLeavesTheMusicWorking) {
  const std::string large = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  if (!std::filesystem::is_regular_file(large)) GTEST_SKIP() << large << " is not installed";
  const std::string tunes[] = {Write("piano.mid", test::MakeTune(400, 100, 1, 0)),
                               Write("strings.mid", test::MakeTune(3000, 250, 2, 48)),
                               Write("flute.mid", test::MakeTune(400, 100, 1, 73))};
  Start({large});
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().synthReady; }, 10000));
  for (int i = 0; i < 60; ++i) {
    if (i % 7 == 3)
      StopMusic();
    else
      Play(tunes[i % 3], true);
    RunFor(i % 4 * 5);  // some land while the worker reads, some once the track plays
  }
  EXPECT_TRUE(codes_.empty());
  const auto finishedBefore = ProbeMusic().tracksFinished;
  Play(tunes[2], false);
  ASSERT_TRUE(RunUntil([&, this] { return ProbeMusic().tracksFinished > finishedBefore; }, 5000));
  RunFor(100);
  EXPECT_EQ(codes_, std::vector<int>{kNotifySuccessful});
  EXPECT_EQ(ProbeMusic().presetsPinned, 1);
  EXPECT_EQ(ProbeMusic().soundfontOpensOnAudioThread, 0u);
}

TEST_F(MusicTest, ATrackAskedForBeforeTheSoundfontIsReadyStartsWhenItIs) {
  Start();
  Play(loop_, false);  // at once: the soundfont is still loading on its thread
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksStarted == 1; }, 10000));
  EXPECT_TRUE(ProbeMusic().synthReady);
}

TEST_F(MusicTest, MissingOrDamagedTracksAreSilentAndTheNextTrackPlays) {
  auto cut = test::MakeTune(400, 100);
  cut.resize(cut.size() / 2);
  const std::string files[] = {(dir_ / "missing.mid").string(), Write("cut.mid", cut),
                               Write("text.mid", {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'}),
                               Write("empty.mid", {}), Write("zero.mid", test::MakeMidi({}, 0))};
  Start();
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().synthReady; }, 10000));
  for (const auto& file : files) {
    Play(file, true);
    RunFor(300);
  }
  EXPECT_EQ(ProbeMusic().tracksStarted, 0u);
  EXPECT_TRUE(codes_.empty());
  Play(loop_, false);
  EXPECT_TRUE(RunUntil([this] { return ProbeMusic().tracksFinished == 1; }, 5000));
}

TEST_F(MusicTest, NoUsableSoundfontIsOneLineOnStandardErrorAndSilence) {
  const auto damaged = Write("damaged.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 's', 'f', 'b', 'k'});
  const auto missing = (dir_ / "missing.sf2").string();
  const auto fifo = (dir_ / "fifo.sf2").string();  // passed over, never waited on
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  Start({missing, damaged, fifo, "/dev/zero"});
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().soundfontSearchDone; }, 10000));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(missing), std::string::npos) << err;
  EXPECT_NE(err.find(damaged), std::string::npos) << err;
  EXPECT_NE(err.find(fifo), std::string::npos) << err;
  EXPECT_NE(err.find("TULIE_SOUNDFONT"), std::string::npos) << err;

  Play(loop_, true);
  RunFor(800);
  EXPECT_FALSE(ProbeMusic().synthReady);
  EXPECT_EQ(ProbeMusic().tracksStarted, 0u);
  EXPECT_TRUE(Silent());
  EXPECT_TRUE(codes_.empty());
  audio_->PlayWave(test::MakeWave(1, 16, 11025, 100, 441));  // the effects go on
  EXPECT_EQ(audio_->ProbeEffects().lastFrames, 400u);
}

// The title asks for its music before its first paint, when the module is not loaded yet: the
// track starts once it is, whether the paint or the latest-load timer brings it.
TEST_F(MusicTest, ATrackAskedForBeforeTheModuleLoadsStartsOnceItHas) {
  Make();
  Play(loop_, true);
  EXPECT_FALSE(audio_->Loaded());
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksStarted >= 2; }, 15000));
  EXPECT_TRUE(audio_->Loaded());
  EXPECT_EQ(codes_, std::vector<int>(codes_.size(), kNotifySuccessful));
}

// One track's reverb and chorus must not carry over into the next: each starts as on a fresh
// synthesizer.
TEST_F(MusicTest, EachTrackStartsWithTheDefaultReverbAndChorus) {
  const auto wet =
      Write("wet.mid", test::MakeMidi({{0, 100, 60}}, 300, 0, {{0xB0, 91, 127}, {0xB0, 93, 127}}));
  Start();
  Play(wet, false);
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksFinished == 1; }, 10000));
  Play(loop_, false);
  ASSERT_TRUE(RunUntil([this] { return ProbeMusic().tracksStarted == 2; }, 5000));
  const MusicProbe p = ProbeMusic();
  EXPECT_NE(p.reverbDefault, 127);
  EXPECT_EQ(p.reverbAtStart, p.reverbDefault);
  EXPECT_NE(p.chorusDefault, 127);
  EXPECT_EQ(p.chorusAtStart, p.chorusDefault);
}

}  // namespace
}  // namespace tulie::audio
