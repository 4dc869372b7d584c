// Keeping in memory the samples of the instruments the playing track chooses, and only those.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "audio/MidiCheck.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace tulie::audio {

// The channels a track plays on, and as many spare ones beside them on which the instruments a
// track will choose are found out without touching the channels that sound.
inline constexpr int kTrackChannels = 16;
inline constexpr int kSynthChannels = 2 * kTrackChannels;

// What a track makes the synthesizer choose, read from its bytes.
struct TrackInstruments {
  std::vector<PresetChoice> choices;  // its bank selects and program changes, in file order
  // Channels that may sound before they choose, and so play what a fresh channel plays.
  std::uint16_t unchosen = 0xFFFF;
  bool operator==(const TrackInstruments&) const = default;
};

// A damaged file chooses nothing and may play on every channel.
TrackInstruments ReadTrackInstruments(std::span<const std::uint8_t> midi);

// Sets the track channels as a track starts: the General MIDI bank, what a fresh channel plays on
// `unchosen`, and nothing on the others, so that no instrument stays chosen (and its samples held)
// by a channel the track does not play before choosing.
void StartChannels(fluid_synth_t* synth, std::uint16_t unchosen);

// The presets whose samples a synthesizer that loads samples on demand (kSynthChannels channels)
// keeps: those of one track. Call only while nothing else calls the synthesizer: choosing a preset
// reads its samples from disk under the synthesizer's lock.
class PresetPins {
 public:
  // Leaves every channel with nothing chosen, so that nothing but pinned presets holds samples.
  explicit PresetPins(fluid_synth_t* synth);

  // Leaves the track channels with nothing chosen and unpins what `track` does not ask for, then
  // lets spare channels make each of `track`'s choices, starting from a fresh channel's bank and
  // preset, and pins each preset so chosen: the synthesizer's own choice, so a soundfont without
  // the preset asked for keeps the one it falls back to. A sample a sounding voice still plays
  // stays until that voice ends (the synthesizer frees it at its next call after); the others are
  // freed now.
  void Keep(const TrackInstruments& track);
  // Whether the presets kept are those of `track`: it then plays without reading the disk.
  bool Keeps(const TrackInstruments& track) const { return kept_ && *kept_ == track; }
  int Pinned() const { return static_cast<int>(pinned_.size()); }

 private:
  static std::set<std::pair<int, int>> Asked(const TrackInstruments& track);
  void Pin(int channel);
  void Unpin(const std::set<std::pair<int, int>>& keep);  // all but these banks and programs

  fluid_synth_t* synth_;
  std::set<std::pair<int, std::pair<int, int>>> pinned_;  // soundfont id, bank, program
  std::optional<TrackInstruments> kept_;
};

}  // namespace tulie::audio
