// Where the General MIDI soundfont is looked for, and loading the first usable one into the
// synthesizer.
#pragma once

#include <string>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;

namespace tulie::audio {

// The places tried in order: TULIE_SOUNDFONT, then each entry of SDL_SOUNDFONTS (separated by
// ';'), then the soundfonts Debian installs under /usr/share/sounds/sf2.
std::vector<std::string> SoundfontCandidates();

// Loads the first candidate that is a readable soundfont the synthesizer accepts and returns
// its path; returns "" and prints one line on standard error, naming what was tried and how to
// point the program at a soundfont, when none is usable.
std::string LoadFirstSoundfont(fluid_synth_t* synth, const std::vector<std::string>& candidates);

}  // namespace tulie::audio
