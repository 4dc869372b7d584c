// The track check refuses damaged files, measures good ones and finds the instruments they choose.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "audio/MidiCheck.h"

namespace tulie::audio {
namespace {

using test::MakeMidi;
using Bytes = std::vector<std::uint8_t>;

Bytes Header(std::uint16_t tracks = 1, std::uint16_t division = 96) {
  return {'M',
          'T',
          'h',
          'd',
          0,
          0,
          0,
          6,
          0,
          1,
          static_cast<std::uint8_t>(tracks >> 8),
          static_cast<std::uint8_t>(tracks),
          static_cast<std::uint8_t>(division >> 8),
          static_cast<std::uint8_t>(division)};
}

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes out(tag, tag + 4);
  test::Put(out, static_cast<std::uint32_t>(body.size()), 4, true);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MidiCheck, MeasuresTheLongestTrackUpToItsEnd) {
  EXPECT_EQ(MidiLengthInTicks(MakeMidi({{0, 100, 60}}, 400)), 400u);
  // Running status, a sysex and a two-byte delta; the end-of-track event's own delta counts.
  const Bytes track = {0x00, 0x90, 60,   100,  0x81, 0x00, 60,   0,    0x00, 0xF0,
                       0x02, 0x7E, 0xF7, 0x10, 0xC0, 5,    0x20, 0xFF, 0x2F, 0x00};
  const Bytes shortTrack = {0x05, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(
      MidiLengthInTicks(Join(Join(Header(2), Chunk("MTrk", track)), Chunk("MTrk", shortTrack))),
      128u + 16 + 32);
  // Chunks of other kinds are skipped whole.
  EXPECT_EQ(
      MidiLengthInTicks(Join(Join(Header(), Chunk("XFIH", {1, 2, 3})), Chunk("MTrk", shortTrack))),
      5u);
}

TEST(MidiCheck, RefusesDamagedFiles) {
  const Bytes good = MakeMidi({{0, 100, 60}}, 400);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'}},
      {"header only", Header()},
      {"cut in the header", Bytes(good.begin(), good.begin() + 10)},
      {"cut in the track", Bytes(good.begin(), good.end() - 5)},
      {"no tracks", Header(0)},
      {"division 0", Join(Header(1, 0), Chunk("MTrk", {0x00, 0xFF, 0x2F, 0x00}))},
      {"data byte with no status", Join(Header(), Chunk("MTrk", {0x00, 0x40, 0x40}))},
      {"five-byte delta",
       Join(Header(), Chunk("MTrk", {0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00}))},
      {"meta longer than its track", Join(Header(), Chunk("MTrk", {0x00, 0xFF, 0x01, 0x20, 'a'}))},
      {"fewer tracks than announced", Join(Header(2), Chunk("MTrk", {0x00, 0xFF, 0x2F, 0x00}))},
  };
  for (const auto& c : cases) EXPECT_FALSE(MidiLengthInTicks(c.bytes)) << c.what;
}

// Every way a file chooses an instrument, in order: the program changes, both halves of a bank
// select, running status, and the choices of a second track chunk after the first's.
TEST(MidiCheck, FindsTheInstrumentsAFileChooses) {
  using C = PresetChoice;
  const Bytes first = {0x00, 0xC0, 5,    0x00, 0xB1, 0,   8,    0x00, 32,   1,   0x00,
                       0xC1, 40,   0x00, 0xB1, 7,    100, 0x00, 0x99, 36,   100, 0x00,
                       0xC9, 0x19, 0x00, 0xE0, 0,    64,  0x00, 0xFF, 0x2F, 0x00};
  const Bytes second = {0x00, 0xC2, 73, 0x10, 0xC2, 74, 0x00, 0xFF, 0x2F, 0x00};
  const auto choices =
      MidiPresetChoices(Join(Join(Header(2), Chunk("MTrk", first)), Chunk("MTrk", second)));
  const std::vector<C> expected = {{0, C::kProgram, 5},  {1, C::kBankHigh, 8}, {1, C::kBankLow, 1},
                                   {1, C::kProgram, 40}, {9, C::kProgram, 25}, {2, C::kProgram, 73},
                                   {2, C::kProgram, 74}};
  EXPECT_EQ(choices, expected);
  // A damaged file chooses nothing, as it measures nothing.
  Bytes cut = Join(Header(2), Chunk("MTrk", first));
  EXPECT_FALSE(MidiPresetChoices(cut));
  EXPECT_EQ(MidiPresetChoices(MakeMidi({}, 0)), std::vector<C>{});
}

// Which channels may sound before they choose an instrument, and so play what a fresh channel
// plays: the player sends one moment's events chunk after chunk, so a program change in a later
// chunk counts only when it is more than a beat (96 ticks here) ahead of the note.
TEST(MidiCheck, FindsTheChannelsThatPlayBeforeChoosing) {
  const Bytes end = {0x00, 0xFF, 0x2F, 0x00};
  const Bytes program = {0x00, 0xC0, 5}, note = {0x00, 0x90, 60, 100};
  struct Case {
    const char* what;
    std::vector<Bytes> chunks;
    std::uint16_t unchosen;
  };
  const Case cases[] = {
      {"program, then a note at the same tick", {Join(Join(program, note), end)}, 0},
      {"a note, then a program at the same tick", {Join(Join(note, program), end)}, 1},
      {"drums that never choose", {Join({0x00, 0x99, 36, 100}, end)}, 1 << 9},
      {"a released key before the program",
       {Join(Join({0x00, 0x90, 60, 0}, program), Join(note, end))},
       0},
      {"no note at all", {Join(program, end)}, 0},
      {"program in an earlier chunk", {Join(program, end), Join(note, end)}, 0},
      {"program in a later chunk, same tick", {Join(note, end), Join(program, end)}, 1},
      {"program in a later chunk, a beat and more ahead",
       {Join({0x81, 0x00, 0x90, 60, 100}, end), Join(program, end)},
       0},
      {"program in a later chunk, less than a beat ahead",
       {Join({0x50, 0x90, 60, 100}, end), Join(program, end)},
       1},
  };
  for (const Case& c : cases) {
    Bytes file = Header(static_cast<std::uint16_t>(c.chunks.size()));
    for (const Bytes& chunk : c.chunks) file = Join(file, Chunk("MTrk", chunk));
    EXPECT_EQ(MidiChannelsPlayedUnchosen(file), c.unchosen) << c.what;
  }
  Bytes cut = Header(2);
  cut = Join(cut, Chunk("MTrk", Join(note, end)));
  EXPECT_FALSE(MidiChannelsPlayedUnchosen(cut));
}

}  // namespace
}  // namespace tulie::audio
