// The eight shipped tracks: each parses, lasts as long as its screen needs, speaks only General
// MIDI, releases every note, and (when it loops) ends exactly on a bar line with no silent tail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "MidiFile.h"
#include "TrackChecks.h"

namespace midi {
namespace {

struct Expected {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

const Expected kTracks[] = {
    {"start.mid", 60, 90, true},   {"tulie2.mid", 60, 120, true}, {"tulie3.mid", 60, 120, true},
    {"tulie4.mid", 60, 120, true}, {"tulie5.mid", 60, 120, true}, {"tulie6.mid", 60, 120, true},
    {"win.mid", 3, 8, false},      {"end.mid", 3, 8, false},
};

void PrintTo(const Expected& track, std::ostream* out) {
  *out << track.name;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "\n  " + line;
  return out;
}

std::vector<char> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Track : public testing::TestWithParam<Expected> {
 protected:
  std::filesystem::path source() const {
    return std::filesystem::path(TULIE_MUSIC_DIR) / GetParam().name;
  }
};

TEST_P(Track, ParsesAndLastsAsLongAsItsScreenNeeds) {
  const File file = load(source());
  EXPECT_GE(file.seconds(), GetParam().minSeconds);
  EXPECT_LE(file.seconds(), GetParam().maxSeconds);
}

TEST_P(Track, UsesOnlyGeneralMidiAndReleasesEveryNote) {
  const File file = load(source());
  const auto gm = generalMidiFaults(file);
  EXPECT_TRUE(gm.empty()) << joinLines(gm);
  const auto notes = noteBalanceFaults(file);
  EXPECT_TRUE(notes.empty()) << joinLines(notes);
}

TEST_P(Track, EndsRightAfterItsLastNote) {
  // The player restarts a looping track at its last tick; a track that ran on past its music
  // would leave a hole at every turn, and one that stopped on half a bar would stumble.
  const File file = load(source());
  const std::uint32_t end = file.endTick();
  ASSERT_GT(lastNoteOff(file), 0u);
  EXPECT_LE(end - lastNoteOff(file), static_cast<std::uint32_t>(file.division)) << "silent tail";
  if (GetParam().loops) {
    EXPECT_EQ(end % file.barTicks(), 0u) << "does not end on a bar line";
  }
}

TEST_P(Track, IsCopiedBesideTheProgram) {
  const auto copy = std::filesystem::path(TULIE_DATA_DIR) / GetParam().name;
  ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
  EXPECT_EQ(bytesOf(copy), bytesOf(source()));
}

TEST_P(Track, SetsReverbAndChorusOnEveryChannelBeforeItPlays) {
  // The synthesizer keeps a channel's effect sends from one track to the next.
  const auto faults = effectSendFaults(load(source()));
  EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

INSTANTIATE_TEST_SUITE_P(Music, Track, testing::ValuesIn(kTracks),
                         [](const testing::TestParamInfo<Expected>& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace midi
