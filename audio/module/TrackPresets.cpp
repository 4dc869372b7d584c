// Pins the presets the tracks choose, by letting the synthesizer choose them.
#include "audio/module/TrackPresets.h"

#include <fluidsynth.h>

#include <set>
#include <utility>

#include "audio/MidiCheck.h"
#include "files/OrdinaryFile.h"

namespace tulie::audio {
namespace {

constexpr int kChannels = 16;
constexpr std::size_t kLargestTrack = 1 << 20;
constexpr int kBankSelect = 0, kBankSelectLow = 32;

// Pins the preset `channel` plays now, once.
void PinChannel(fluid_synth_t* synth, int channel, std::set<std::pair<int, int>>& pinned) {
  fluid_preset_t* preset = fluid_synth_get_channel_preset(synth, channel);
  if (!preset) return;  // the soundfont has nothing for it, not even a fallback
  const int bank = fluid_preset_get_banknum(preset), number = fluid_preset_get_num(preset);
  if (pinned.count({bank, number})) return;
  const int soundfont = fluid_sfont_get_id(fluid_preset_get_sfont(preset));
  if (fluid_synth_pin_preset(synth, soundfont, bank, number) == FLUID_OK)
    pinned.insert({bank, number});
}

}  // namespace

int PinTrackPresets(fluid_synth_t* synth, const std::vector<std::string>& tracks) {
  std::set<std::pair<int, int>> pinned;
  // What every channel plays before a track chooses, and again whenever a track starts.
  for (int channel = 0; channel < kChannels; ++channel) PinChannel(synth, channel, pinned);
  for (const auto& track : tracks) {
    const auto bytes = files::ReadRegularFile(track, kLargestTrack);
    const auto choices = bytes ? MidiPresetChoices(*bytes) : std::nullopt;
    if (!choices) continue;
    fluid_synth_system_reset(synth);  // each track starts from the defaults, as it plays
    for (const PresetChoice& c : *choices) {
      switch (c.kind) {
        case PresetChoice::kBankHigh:
          fluid_synth_cc(synth, c.channel, kBankSelect, c.value);
          break;
        case PresetChoice::kBankLow:
          fluid_synth_cc(synth, c.channel, kBankSelectLow, c.value);
          break;
        case PresetChoice::kProgram:
          fluid_synth_program_change(synth, c.channel, c.value);
          PinChannel(synth, c.channel, pinned);
          break;
      }
    }
  }
  fluid_synth_system_reset(synth);
  return static_cast<int>(pinned.size());
}

}  // namespace tulie::audio
