// Soundfont search: environment first, then the system's General MIDI soundfonts.
#include "audio/Soundfont.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace tulie::audio {
namespace {

void AddList(std::vector<std::string>& out, const char* value) {
  if (!value) return;
  std::string_view rest(value);
  while (!rest.empty()) {
    const auto cut = rest.find(';');
    const auto part = rest.substr(0, cut);
    if (!part.empty()) out.emplace_back(part);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
}

// A whole SoundFont 2 file starts with a RIFF chunk of form "sfbk" that fits in the file. The
// synthesizer's own test reads only the first bytes, and a cut file sends its loaders astray.
bool LooksWhole(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto size = std::filesystem::file_size(path, error);
  unsigned char head[12] = {};
  std::ifstream in(path, std::ios::binary);
  if (error || !in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  const std::uint64_t riff = head[4] | head[5] << 8 | head[6] << 16 | std::uint64_t(head[7]) << 24;
  return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0 && riff >= 4 &&
         riff + 8 <= size;
}

bool Usable(fluid_synth_t* synth, const std::string& path) {
  if (!LooksWhole(path) || !fluid_is_soundfont(path.c_str())) return false;
  return fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED;
}

}  // namespace

std::vector<std::string> SoundfontCandidates() {
  std::vector<std::string> out;
  if (const char* own = std::getenv("TULIE_SOUNDFONT"); own && *own) out.emplace_back(own);
  AddList(out, std::getenv("SDL_SOUNDFONTS"));
  for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"})
    out.push_back(std::string("/usr/share/sounds/sf2/") + name);
  return out;
}

std::string LoadFirstSoundfont(fluid_synth_t* synth, const std::vector<std::string>& candidates) {
  std::string tried;
  for (const auto& path : candidates) {
    if (Usable(synth, path)) return path;
    tried += (tried.empty() ? "" : ", ") + path;
  }
  // One line, written at once, so that it cannot interleave with other output.
  const std::string line = "tulie: music is off: no usable General MIDI soundfont (tried " + tried +
                           "); set TULIE_SOUNDFONT to a .sf2 file, or install timgm6mb-soundfont\n";
  std::fputs(line.c_str(), stderr);
  return {};
}

}  // namespace tulie::audio
