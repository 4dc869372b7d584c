// The control's rules: code 1 only for the playing track's own end, nothing for a closed or
// replaced one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Fixtures.h"
#include "audio/MMControl1.h"

namespace tulie::audio {
namespace {

struct FakeDevice : SequencerDevice {
  std::vector<std::uint32_t> played;
  std::vector<std::uint32_t> lengths;
  int stops = 0;
  void Play(std::uint32_t generation, std::vector<std::uint8_t>, std::uint32_t ticks) override {
    played.push_back(generation);
    lengths.push_back(ticks);
  }
  void Stop() override { ++stops; }
};

class MMControl1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("tulie-mmcontrol-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    good_ = (dir_ / "good.mid").string();
    test::WriteFile(good_, test::MakeMidi({{0, 100, 60}}, 300));
    control_.Done = [this](int code) { codes_.push_back(code); };
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // PlayMusic's steps, on this control.
  void Start(const std::string& file) {
    control_.Notify = false;
    control_.Command("Close");
    control_.DeviceType = "Sequencer";
    control_.FileName = file;
    control_.Command("Open");
    control_.Command("Play");
    control_.Notify = true;
  }

  std::filesystem::path dir_;
  std::string good_;
  FakeDevice device_;
  MMControl1 control_{&device_};
  std::vector<int> codes_;
};

TEST_F(MMControl1Test, TheTracksOwnEndRaisesCodeOneOnce) {
  Start(good_);
  ASSERT_EQ(device_.played.size(), 1u);
  EXPECT_EQ(device_.lengths, std::vector<std::uint32_t>{300});
  control_.TrackEnded(device_.played.back());
  EXPECT_EQ(codes_, std::vector<int>{kNotifySuccessful});
  control_.TrackEnded(device_.played.back());  // a repeated report is stale
  EXPECT_EQ(codes_.size(), 1u);
  EXPECT_FALSE(control_.IsPlaying());
}

TEST_F(MMControl1Test, ClosedOrReplacedTracksRaiseNothing) {
  Start(good_);
  const auto first = device_.played.back();
  Start(good_);  // replaced: the device is told to stop the first
  EXPECT_EQ(device_.stops, 1);
  control_.TrackEnded(first);
  EXPECT_TRUE(codes_.empty());

  const auto second = device_.played.back();
  control_.Notify = false;
  control_.Command("Close");
  EXPECT_EQ(device_.stops, 2);
  control_.TrackEnded(second);
  EXPECT_TRUE(codes_.empty());
}

TEST_F(MMControl1Test, NoNoticeWhileNotifyIsOff) {
  Start(good_);
  control_.Notify = false;
  control_.TrackEnded(device_.played.back());
  EXPECT_TRUE(codes_.empty());
}

TEST_F(MMControl1Test, AnOpenThatFailsPlaysNothing) {
  const auto corrupt = (dir_ / "corrupt.mid").string();
  auto bytes = test::MakeMidi({{0, 100, 60}}, 300);
  bytes.resize(bytes.size() - 6);
  test::WriteFile(corrupt, bytes);
  // A pipe with no writer would hold the open for ever; a device would never end.
  const auto fifo = (dir_ / "fifo.mid").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& file :
       {(dir_ / "missing.mid").string(), corrupt, dir_.string(), fifo, std::string("/dev/zero")}) {
    Start(file);
    EXPECT_FALSE(control_.IsOpen()) << file;
  }
  control_.DeviceType = "WaveAudio";
  control_.FileName = good_;
  control_.Command("Open");
  control_.Command("Play");
  EXPECT_FALSE(control_.IsOpen());
  EXPECT_TRUE(device_.played.empty());
}

// Each track that cannot be played is named once on standard error, however often it is asked
// for (the title music loops); a good track says nothing.
TEST_F(MMControl1Test, AnUnplayableTrackIsNamedOnceARun) {
  const auto corrupt = (dir_ / "corrupt.mid").string();
  auto bytes = test::MakeMidi({{0, 100, 60}}, 300);
  bytes.resize(bytes.size() - 6);
  test::WriteFile(corrupt, bytes);
  const auto missing = (dir_ / "missing.mid").string();
  testing::internal::CaptureStderr();
  for (int round = 0; round < 3; ++round) {
    Start(corrupt);
    Start(missing);
    Start(good_);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "tulie: the music file " + corrupt +
                      " is not a complete MIDI file; playing on without it\n"
                      "tulie: the music file " +
                      missing +
                      " cannot be read (missing, not an ordinary file, or larger than any track); "
                      "playing on without it\n");
}

// Without a device (none yet, or none at all) the commands still open, play and close, and a
// track playing when the device arrives starts on it.
class MMControl1NoDevice : public MMControl1Test {};

TEST_F(MMControl1NoDevice, CommandsKeepTheirStateAndReturn) {
  MMControl1 control;
  control.Command("Play");
  EXPECT_FALSE(control.IsOpen()) << "nothing opened, nothing to play";
  control.DeviceType = "Sequencer";
  control.FileName = good_;
  control.Command("Open");
  EXPECT_TRUE(control.IsOpen());
  EXPECT_FALSE(control.IsPlaying());
  control.Command("Play");
  EXPECT_TRUE(control.IsPlaying());
  control.Command("Bogus");
  EXPECT_TRUE(control.IsPlaying());

  control.AttachDevice(&device_);
  ASSERT_EQ(device_.played.size(), 1u);
  EXPECT_EQ(device_.lengths, std::vector<std::uint32_t>{300});
  control.Command("Close");
  EXPECT_FALSE(control.IsOpen());
  EXPECT_EQ(device_.stops, 1);
  control.AttachDevice(nullptr);
  control.Command("Open");
  EXPECT_TRUE(control.IsOpen());
}

}  // namespace
}  // namespace tulie::audio
