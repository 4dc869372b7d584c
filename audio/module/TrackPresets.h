// Keeping in memory the samples of the instruments the game's tracks play, and only those.
#pragma once

#include <string>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;

namespace tulie::audio {

// For a synthesizer that loads samples on demand, on the thread that loaded the soundfont and
// before the synthesizer renders anything: makes each bank select and program change of every
// track in `tracks` (Standard MIDI Files; one that cannot be read is passed over) on the
// synthesizer, and pins each preset so chosen, as well as those a fresh channel plays. The
// synthesizer's own choice is pinned, so a soundfont without the preset a track asks for keeps
// the one it falls back to. A pinned preset's samples stay in memory and are never read again,
// so playing these tracks reads nothing from disk; the soundfont's other presets cost nothing.
// Leaves the synthesizer as after a reset. Returns how many presets are pinned.
int PinTrackPresets(fluid_synth_t* synth, const std::vector<std::string>& tracks);

}  // namespace tulie::audio
