// A structural check of a Standard MIDI File, so that a damaged track is refused when it is opened,
// and the instruments it chooses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tulie::audio {

// The length in ticks of the longest track (its end-of-track event included) when the bytes are
// a complete Standard MIDI File whose every chunk and event lies inside the data; nothing when the
// file is damaged or holds no track. A file may still be valid and 0 ticks long.
std::optional<std::uint32_t> MidiLengthInTicks(std::span<const std::uint8_t> bytes);

// A channel message that chooses the instrument a channel plays.
struct PresetChoice {
  enum Kind { kBankHigh, kBankLow, kProgram };
  int channel = 0;  // 0..15
  Kind kind = kProgram;
  int value = 0;  // 0..127
  bool operator==(const PresetChoice&) const = default;
};

// Every bank select and program change of the file, track chunk after track chunk and in order
// within each; nothing when the file is damaged, as for MidiLengthInTicks.
std::optional<std::vector<PresetChoice>> MidiPresetChoices(std::span<const std::uint8_t> bytes);

// The channels (bit n for channel n) on which a note may sound before the channel's first program
// change, so with whatever the channel played before; nothing when the file is damaged. A player
// sends the events of one moment track chunk after track chunk, so a program change in another
// chunk counts as first only when that chunk comes earlier or it is a beat ahead of the note.
std::optional<std::uint16_t> MidiChannelsPlayedUnchosen(std::span<const std::uint8_t> bytes);

}  // namespace tulie::audio
