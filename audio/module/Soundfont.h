// Where the General MIDI soundfont is looked for, and loading the first usable one into the
// synthesizer.
#pragma once

#include <string>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace tulie::audio {

// The places tried in order: TULIE_SOUNDFONT, then each entry of SDL_SOUNDFONTS (separated by
// ';'), then the soundfonts Debian installs under /usr/share/sounds/sf2, then where other
// distributions put theirs, then `synthesizerDefault` (FluidSynth's own default soundfont, ""
// for none). A path already in the list is not tried twice.
std::vector<std::string> SoundfontCandidates(const std::string& synthesizerDefault);

// FluidSynth's "synth.default-soundfont" setting, or "".
std::string SynthesizerDefaultSoundfont(fluid_settings_t* settings);

// Loads the first candidate that is a readable soundfont the synthesizer accepts and returns
// its path; returns "" and prints one line on standard error, naming what was tried and how to
// point the program at a soundfont, when none is usable. A pipe or a device in a candidate's
// place is passed over without waiting on it.
std::string LoadFirstSoundfont(fluid_synth_t* synth, const std::vector<std::string>& candidates);

}  // namespace tulie::audio
