// Loading the sound module: a missing or broken one is silence and one line, never a failed
// start; a loaded one leaves the program's signal handling alone.
#include <dlfcn.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "EventLoop.h"
#include "Fixtures.h"
#include "audio/Audio.h"

namespace tulie::audio {
namespace {

// A shared object that is not our module: the synthesizer's own library.
std::string ForeignLibrary() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&fluid_version_str), &info);
  return info.dli_fname ? info.dli_fname : "";
}

TEST(SoundModule, AMissingOrBrokenModuleIsOneLineAndSilence) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tulie-module-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto junk = (dir / "junk.so").string();
  test::WriteFile(junk, {'n', 'o', 't', ' ', 'e', 'l', 'f'});
  const auto fifo = (dir / "fifo.so").string();  // would hold the load for ever
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto tune = (dir / "tune.mid").string();
  test::WriteFile(tune, test::MakeTune(200, 100));
  ASSERT_FALSE(ForeignLibrary().empty());

  for (const std::string& module :
       {(dir / "missing.so").string(), dir.string(), fifo, junk, ForeignLibrary()}) {
    ::testing::internal::CaptureStderr();
    Audio audio(module);
    audio.PlayMusic(tune, true);
    audio.PlayWave(test::MakeWave(1, 16, 11025, 100, 441));  // loads at once
    audio.StopMusic();
    audio.PlayMusic(tune, false);
    EXPECT_TRUE(audio.Loaded());
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_EQ(audio.ProbeMusic().tracksStarted, 0u);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("tulie: sound is off: cannot load the sound module " + module, 0), 0u)
        << err;
  }
  std::filesystem::remove_all(dir);
}

// SDL turns SIGINT and SIGTERM into quit events nobody reads unless told not to.
TEST(SoundModule, LeavesSignalHandlingToTheProgram) {
  struct sigaction before[2] = {}, after[2] = {};
  const int kSignals[2] = {SIGINT, SIGTERM};
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], nullptr, &before[i]);
  ASSERT_EQ(before[0].sa_handler, SIG_DFL);
  Audio audio(test::SoundModulePath(), std::vector<std::string>{});
  audio.Load();
  ASSERT_TRUE(audio.DeviceOpen());
  for (int i = 0; i < 2; ++i) {
    sigaction(kSignals[i], nullptr, &after[i]);
    EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << kSignals[i];
  }
}

}  // namespace
}  // namespace tulie::audio
