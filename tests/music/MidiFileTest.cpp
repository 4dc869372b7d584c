// The test reader itself, and the track checks, on small hand-made files with known faults.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MidiBytes.h"
#include "MidiFile.h"
#include "TrackChecks.h"

namespace midi {
namespace {

using test::Bytes;
using test::ended;
using test::header;
using test::join;
using test::track;

// clang-format off
// 96 ticks a quarter: one quarter at 120 a minute, then one at 60 a minute.
// Notes use running status, and note-on with velocity 0 as the note-off.
const Bytes kTwoTempos = join({header(0, 1, 96), track({
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000 us
    0x00, 0x91, 60, 100,                        // note on, channel 2
    0x00, 64, 90,                               // running status
    0x60, 60, 0,                                // 96 ticks later: velocity 0 ends it
    0x00, 64, 0,
    0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // tempo 1000000 us at tick 96
    0x60, 0xFF, 0x2F, 0x00,                     // end at tick 192
})});
// clang-format on

TEST(MidiFile, ReadsRunningStatusAndFollowsEveryTempoChange) {
  // 96 ticks a quarter, one track. The notes end at tick 96, and the end-of-track comes 96 ticks
  // later.
  const File file = parse(kTwoTempos);
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_EQ(file.division, 96);
  EXPECT_EQ(file.endTick(), 192u);
  // 96 ticks at 500000 us with 96 ticks a quarter gives 0.5 s.
  EXPECT_DOUBLE_EQ(file.secondsAt(96), 0.5);
  // The second quarter runs at 1000000 us, so 0.5 + 1.0 = 1.5 s.
  EXPECT_DOUBLE_EQ(file.seconds(), 1.5);
  const auto& events = file.tracks[0].events;
  // Tempo, two note-ons, two velocity-0 note-offs, tempo and end-of-track make seven events.
  ASSERT_EQ(events.size(), 7u);
  EXPECT_TRUE(events[2].isNoteOn());
  // Status 0x91 is channel 1 when counted from zero.
  EXPECT_EQ(events[2].channel(), 1);
  // events[2] is the running-status note-on, so its status is taken from the one before it.
  EXPECT_EQ(events[2].data[0], 64);
  // A note-on with velocity 0 counts as a note-off.
  EXPECT_TRUE(events[3].isNoteOff());
  EXPECT_EQ(events[3].tick, 96u);
  EXPECT_TRUE(noteBalanceFaults(file).empty());
  // The expected value is the tick of the velocity-0 events, 96, not the end-of-track tick, 192.
  EXPECT_EQ(lastNoteOff(file), 96u);
}

// clang-format off
TEST(MidiFile, TimeSignatureSetsTheBar) {
  // With 480 ticks a quarter, a 6/8 bar is 480 × 4 × 6 >> 3 = 1440 ticks.
  const File sixEight = parse(join({header(0, 1, 480), track({
      0x00, 0xFF, 0x58, 0x04, 6, 3, 24, 8,  // 6/8
      0x00, 0xFF, 0x2F, 0x00,
  })}));
  EXPECT_EQ(sixEight.barTicks(), 1440u);
  const File none = parse(join({header(0, 1, 480), track({0x00, 0xFF, 0x2F, 0x00})}));
  // With no time signature, 4/4 gives 480 × 4 = 1920.
  EXPECT_EQ(none.barTicks(), 1920u);
  // The only event is an end-of-track at tick 0, so no time passes.
  EXPECT_DOUBLE_EQ(none.seconds(), 0.0);
}

TEST(MidiFile, EndIsTheLastEndOfTrackOverAllTracks) {
  // Format 1 with two tracks. The delta 0x81 0x48 is 200 ticks, so the second track ends later and
  // sets the file's end.
  const File file = parse(join({header(1, 2, 100),
                                track({0x00, 0xFF, 0x2F, 0x00}),
                                track({0x81, 0x48, 0xFF, 0x2F, 0x00})}));  // 200 ticks
  EXPECT_EQ(file.endTick(), 200u);
  // 200 ticks at 100 a quarter is two quarters, and at the default 500000 us each that makes 1.0
  // s.
  EXPECT_DOUBLE_EQ(file.seconds(), 1.0);
}

// clang-format on

struct Broken {
  const char* name;
  Bytes bytes;
  const char* message;
};

// Each case must throw std::runtime_error whose text contains the expected phrase. "track cut
// short" claims nine body bytes but supplies two. "track missing" announces two tracks and has
// none. 0xE728 sets the time-code bit.
TEST(MidiFile, RejectsBrokenFilesWithTheReason) {
  // clang-format off
  const Broken cases[] = {
      {"not a MIDI file", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96},
       "not a Standard MIDI File"},
      {"empty", Bytes{}, "unexpected end"},
      {"track cut short", join({header(0, 1, 96), Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0x90}}),
       "unexpected end"},
      {"track missing", header(1, 2, 96), "unexpected end"},
      {"no end of track", join({header(0, 1, 96), track({0x00, 0x90, 60, 100})}),
       "no end-of-track"},
      {"events after the end",
       join({header(0, 1, 96), track({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x80, 60, 0})}),
       "after the end-of-track"},
      {"data byte first", join({header(0, 1, 96), ended({0x00, 60, 100})}),
       "data byte where a status byte"},
      {"meta cancels running status",
       join({header(0, 1, 96), ended({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x00, 0x00, 60, 0})}),
       "data byte where a status byte"},
      {"endless length", join({header(0, 1, 96), track({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})}),
       "four bytes"},
      {"time code timing", join({header(0, 1, 0xE728), ended({})}), "time-code"},
      {"format 2", join({header(2, 1, 96), ended({})}), "format 2"},
      {"short tempo", join({header(0, 1, 96), ended({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})}),
       "tempo event"},
  };
  // clang-format on
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.name);
    try {
      parse(broken.bytes);
      // This is reached only if parse() returned instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(broken.message), std::string::npos) << error.what();
    }
  }
}

// A fault counts as mentioned if any message in the list contains the text as a substring.
bool mentions(const std::vector<std::string>& faults, const char* text) {
  for (const auto& fault : faults) {
    if (fault.find(text) != std::string::npos) return true;
  }
  return false;
}

struct Fault {
  const char* name;
  Bytes body;               // the track's events; its end-of-track is added
  const char* generalMidi;  // expected fault text, or "" for none
  // This is the expected text for the note-balance check, using the same convention as
  // generalMidi.
  const char* balance;
};

// Each body is wrapped in a one-track format 0 file at 96 ticks a quarter, with an end-of-track
// added. A General MIDI case must yield exactly one fault. A balance case only needs one message
// among possibly several to mention its text.
TEST(TrackChecks, FindTheFaultsThatWouldSpoilATrack) {
  // clang-format off
  const Fault cases[] = {
      {"clean", {0x00, 0xC0, 73, 0x00, 0x99, 36, 90, 0x10, 0x89, 36, 0}, "", ""},
      {"program on percussion", {0x00, 0xC9, 40}, "program change on the percussion", ""},
      {"bank select", {0x00, 0xB0, 0, 1}, "bank select 1", ""},
      {"drum below the set", {0x00, 0x99, 34, 90, 0x10, 0x89, 34, 0}, "drum note 34", ""},
      {"drum above the set", {0x00, 0x99, 82, 90, 0x10, 0x89, 82, 0}, "drum note 82", ""},
      {"high melodic note", {0x00, 0x90, 100, 90, 0x10, 0x80, 100, 0}, "", ""},
      {"never released", {0x00, 0x90, 60, 90}, "", "never released"},
      {"struck twice", {0x00, 0x90, 60, 90, 0x08, 60, 90, 0x08, 0x80, 60, 0}, "", "struck again"},
      {"stray note-off", {0x00, 0x80, 60, 0}, "", "not sounding"},
      {"same key, other channel", {0x00, 0x90, 60, 90, 0x00, 0x81, 60, 0}, "", "never released"},
  };
  // clang-format on
  for (const auto& fault : cases) {
    SCOPED_TRACE(fault.name);
    const File file = parse(join({header(0, 1, 96), ended(fault.body)}));
    const auto gm = generalMidiFaults(file);
    const auto notes = noteBalanceFaults(file);
    if (*fault.generalMidi) {
      ASSERT_EQ(gm.size(), 1u);
      EXPECT_NE(gm[0].find(fault.generalMidi), std::string::npos) << gm[0];
    } else {
      // The streamed front() is evaluated only when the expectation fails, which is only when the
      // list is not empty.
      EXPECT_TRUE(gm.empty()) << gm.front();
    }
    if (*fault.balance) {
      EXPECT_TRUE(mentions(notes, fault.balance))
          << (notes.empty() ? "no fault found" : notes.front());
    } else {
      EXPECT_TRUE(notes.empty()) << notes.front();
    }
  }
}

// Reverb is controller 91 and chorus is controller 93, and both must come on the note's own
// channel before its first note. In "sent on another channel" they go to channel 1 while the note
// plays on channel 0.
TEST(TrackChecks, EveryChannelSetsItsEffectSendsBeforeItsFirstNote) {
  struct Case {
    const char* name;
    Bytes body;
    std::vector<const char*> faults;
  };
  // clang-format off
  const Case cases[] = {
      {"both sent", {0x00, 0xB0, 91, 40, 0x00, 0xB0, 93, 0, 0x00, 0x90, 60, 90, 0x10, 0x80, 60, 0}, {}},
      {"chorus missing", {0x00, 0xB0, 91, 40, 0x00, 0x90, 60, 90, 0x10, 0x80, 60, 0},
       {"before any chorus"}},
      {"both missing", {0x00, 0x99, 36, 90, 0x10, 0x89, 36, 0},
       {"before any reverb", "before any chorus"}},
      {"sent after the note", {0x00, 0x90, 60, 90, 0x00, 0xB0, 91, 40, 0x00, 0xB0, 93, 0,
                               0x10, 0x80, 60, 0}, {"before any reverb", "before any chorus"}},
      {"sent on another channel", {0x00, 0xB1, 91, 40, 0x00, 0xB1, 93, 0, 0x00, 0x90, 60, 90,
                                   0x10, 0x80, 60, 0}, {"before any reverb", "before any chorus"}},
      {"no notes, nothing needed", {0x00, 0xC0, 73}, {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto faults = effectSendFaults(parse(join({header(0, 1, 96), ended(c.body)})));
    // The count must match exactly, so a fault beyond the expected ones also fails the case.
    ASSERT_EQ(faults.size(), c.faults.size()) << (faults.empty() ? "" : faults.front());
    for (const char* text : c.faults) EXPECT_TRUE(mentions(faults, text)) << text;
  }
}

// Key 60 sounds from 0 to 96 in the first track and from 96 to 192 in the second. merged() must
// release the first before the second strikes.
TEST(TrackChecks, ANoteEndingWhereTheSameKeyStartsInAnotherTrackIsBalanced) {
  // Legato repeats split over two tracks: the note-off must be taken first.
  // clang-format off
  const File file = parse(join({header(1, 2, 96),
                                ended({0x00, 0x90, 60, 90, 0x60, 0x80, 60, 0}),
                                ended({0x60, 0x90, 60, 90, 0x60, 0x80, 60, 0})}));
  // clang-format on
  EXPECT_TRUE(noteBalanceFaults(file).empty());
  // The later track's release at tick 192 is the last note-off.
  EXPECT_EQ(lastNoteOff(file), 192u);
}

}  // namespace
}  // namespace midi
