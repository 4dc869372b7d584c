// Pins the presets a track chooses, by letting the synthesizer choose them on spare channels.
#include "audio/module/TrackPresets.h"

#include <fluidsynth.h>

namespace tulie::audio {
namespace {

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;
constexpr int kBankSelect = 0, kBankSelectLow = 32;

// The bank a fresh channel starts on; a track's bank select must not carry into the next track.
void ResetBank(fluid_synth_t* synth, int channel, int trackChannel) {
  fluid_synth_bank_select(synth, channel, trackChannel == kDrumChannel ? kDrumBank : 0);
}

}  // namespace

TrackInstruments ReadTrackInstruments(std::span<const std::uint8_t> midi) {
  auto choices = MidiPresetChoices(midi);
  auto unchosen = MidiChannelsPlayedUnchosen(midi);
  if (!choices || !unchosen) return {};
  return {std::move(*choices), *unchosen};
}

void StartChannels(fluid_synth_t* synth, std::uint16_t unchosen) {
  for (int channel = 0; channel < kTrackChannels; ++channel) {
    ResetBank(synth, channel, channel);
    if (unchosen >> channel & 1)
      fluid_synth_program_change(synth, channel, 0);
    else
      fluid_synth_unset_program(synth, channel);
  }
}

PresetPins::PresetPins(fluid_synth_t* synth) : synth_(synth) {
  fluid_synth_set_channel_type(synth, kTrackChannels + kDrumChannel, CHANNEL_TYPE_DRUM);
  for (int channel = 0; channel < kSynthChannels; ++channel)
    fluid_synth_unset_program(synth, channel);
}

void PresetPins::Pin(int channel) {
  fluid_preset_t* preset = fluid_synth_get_channel_preset(synth_, channel);
  if (!preset) return;  // the soundfont has nothing for it, not even a fallback
  const int soundfont = fluid_sfont_get_id(fluid_preset_get_sfont(preset));
  const std::pair<int, std::pair<int, int>> key{
      soundfont, {fluid_preset_get_banknum(preset), fluid_preset_get_num(preset)}};
  if (pinned_.count(key)) return;
  if (fluid_synth_pin_preset(synth_, soundfont, key.second.first, key.second.second) == FLUID_OK)
    pinned_.insert(key);
}

// The bank and program of each preset `track` asks for, as a fresh channel's bank and bank
// selects of the most-significant byte set it: a guess at what it keeps, made without choosing
// anything, so without reading the disk.
std::set<std::pair<int, int>> PresetPins::Asked(const TrackInstruments& track) {
  std::set<std::pair<int, int>> asked;
  int bank[kTrackChannels];
  for (int channel = 0; channel < kTrackChannels; ++channel) {
    bank[channel] = channel == kDrumChannel ? kDrumBank : 0;
    if (track.unchosen >> channel & 1) asked.insert({bank[channel], 0});
  }
  for (const PresetChoice& c : track.choices) {
    if (c.kind == PresetChoice::kBankHigh && c.channel != kDrumChannel) bank[c.channel] = c.value;
    if (c.kind == PresetChoice::kProgram) asked.insert({bank[c.channel], c.value});
  }
  return asked;
}

void PresetPins::Unpin(const std::set<std::pair<int, int>>& keep) {
  for (auto it = pinned_.begin(); it != pinned_.end();) {
    const auto& [soundfont, preset] = *it;
    if (keep.count(preset)) {
      ++it;
      continue;
    }
    fluid_synth_unpin_preset(synth_, soundfont, preset.first, preset.second);
    it = pinned_.erase(it);
  }
}

void PresetPins::Keep(const TrackInstruments& track) {
  // What the new track will not play is let go of first, so that a change of track never holds
  // two tracks' instruments at once; what the two share stays, and is not read again.
  for (int channel = 0; channel < kTrackChannels; ++channel)
    fluid_synth_unset_program(synth_, channel);
  kept_.reset();
  Unpin(Asked(track));
  std::set<std::pair<int, int>> chosen;
  const auto choose = [&](int spare) {
    if (fluid_preset_t* preset = fluid_synth_get_channel_preset(synth_, spare))
      chosen.insert({fluid_preset_get_banknum(preset), fluid_preset_get_num(preset)});
    Pin(spare);
  };
  for (int channel = 0; channel < kTrackChannels; ++channel) {
    const int spare = kTrackChannels + channel;
    ResetBank(synth_, spare, channel);
    if (track.unchosen >> channel & 1) {
      fluid_synth_program_change(synth_, spare, 0);
      choose(spare);
    } else {
      fluid_synth_unset_program(synth_, spare);
    }
  }
  for (const PresetChoice& c : track.choices) {
    const int spare = kTrackChannels + c.channel;
    switch (c.kind) {
      case PresetChoice::kBankHigh:
        fluid_synth_cc(synth_, spare, kBankSelect, c.value);
        break;
      case PresetChoice::kBankLow:
        fluid_synth_cc(synth_, spare, kBankSelectLow, c.value);
        break;
      case PresetChoice::kProgram:
        fluid_synth_program_change(synth_, spare, c.value);
        choose(spare);
        break;
    }
  }
  for (int channel = kTrackChannels; channel < kSynthChannels; ++channel)
    fluid_synth_unset_program(synth_, channel);
  Unpin(chosen);  // a guess that was wrong: the synthesizer fell back to another preset
  kept_ = track;
}

}  // namespace tulie::audio
