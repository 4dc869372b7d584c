// Where the General MIDI soundfont is looked for, and loading the first usable one into the
// synthesizer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace tulie::audio {

struct SoundfontNeeds;
class TrimmedSoundfont;

// The places tried in order: TULIE_SOUNDFONT, then each entry of SDL_SOUNDFONTS (separated by
// ';'), then the soundfonts Debian installs under /usr/share/sounds/sf2, then where other
// distributions put theirs, then `synthesizerDefault` (FluidSynth's own default soundfont, ""
// for none). A path already in the list is not tried twice.
std::vector<std::string> SoundfontCandidates(const std::string& synthesizerDefault);

// FluidSynth's "synth.default-soundfont" setting, or "".
std::string SynthesizerDefaultSoundfont(fluid_settings_t* settings);

// A soundfont in the synthesizer. The synthesizer reads it through `fd`, which stays open as long
// as the synthesizer lives: with its samples loaded on demand it goes back to the file later, and
// must find the very file that was checked.
struct LoadedSoundfont {
  std::string path;    // "" when none was usable
  int id = -1;         // the synthesizer's id for it
  int fd = -1;         // to close after the synthesizer is deleted
  bool whole = false;  // all its samples are in memory; otherwise only those of chosen presets
  // The cut-down copy the synthesizer reads instead of the file, if any: keep it as long as `fd`.
  std::shared_ptr<const TrimmedSoundfont> trimmed;
};

// Loads the first candidate that is a readable soundfont the synthesizer accepts: all its samples
// when the file is at most `loadWholeUpTo` bytes, otherwise none until their presets are chosen
// or pinned. Such a large one is first cut down to `needs` (when given) in memory, its samples
// read from the file: on any fault in it the whole file is loaded, with one line on standard
// error. The cut-down copy is read only through the loader CountSoundfontOpens installs. When
// none is usable, prints one line on standard error, naming what was tried and how to point the
// program at a soundfont, and returns an empty path. A pipe or a device in a
// candidate's place is passed over without waiting on it.
LoadedSoundfont LoadFirstSoundfont(fluid_synth_t* synth, const std::vector<std::string>& candidates,
                                   std::uint64_t loadWholeUpTo,
                                   const SoundfontNeeds* needs = nullptr);

// Makes the synthesizer open soundfont files through a loader that counts every open, so that a
// sample read from disk after loading can be noticed. Call before loading a soundfont.
void CountSoundfontOpens(fluid_synth_t* synth, fluid_settings_t* settings);
// Opens counted in this process so far, and those of them made on the thread last named by
// MarkAudioThread.
std::uint32_t SoundfontOpens();
std::uint32_t SoundfontOpensOnAudioThread();
// Names the calling thread as the one that must never wait on the disk.
void MarkAudioThread();

}  // namespace tulie::audio
