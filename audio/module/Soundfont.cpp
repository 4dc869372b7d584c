// Soundfont search: environment first, then the system's General MIDI soundfonts.
#include "audio/module/Soundfont.h"

#include <fluidsynth.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <string_view>

#include "audio/module/SoundfontTrim.h"
#include "files/MessageName.h"
#include "files/OrdinaryFile.h"

namespace tulie::audio {
namespace {

void Add(std::vector<std::string>& out, std::string_view path) {
  if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.emplace_back(path);
}

void AddList(std::vector<std::string>& out, const char* value) {
  if (!value) return;
  std::string_view rest(value);
  while (!rest.empty()) {
    const auto cut = rest.find(';');
    Add(out, rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
}

// A whole SoundFont file (.sf2, or .sf3 with compressed samples) starts with a RIFF chunk of
// form "sfbk" that fits in the file. The synthesizer's own test reads only the first bytes, and
// a cut file sends its loaders astray.
bool LooksWhole(int fd) {
  struct stat st {};
  unsigned char head[12] = {};
  if (::fstat(fd, &st) != 0 || ::pread(fd, head, sizeof head, 0) != sizeof head) return false;
  const std::uint64_t riff = head[4] | head[5] << 8 | head[6] << 16 | std::uint64_t(head[7]) << 24;
  return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0 && riff >= 4 &&
         riff + 8 <= static_cast<std::uint64_t>(st.st_size);
}

// Trimmed soundfonts the synthesizer opens by name, as "tulie-trimmed:N".
constexpr std::string_view kTrimmedPrefix = "tulie-trimmed:";
std::mutex trimmedMutex;
// Held by their LoadedSoundfont: one let go of can no longer be opened.
std::map<std::string, std::weak_ptr<const TrimmedSoundfont>> trimmedFonts;
std::uint64_t trimmedCount = 0;

std::string Register(const std::shared_ptr<const TrimmedSoundfont>& font) {
  std::lock_guard lock(trimmedMutex);
  std::erase_if(trimmedFonts, [](const auto& entry) { return entry.second.expired(); });
  std::string name = std::string(kTrimmedPrefix) + std::to_string(++trimmedCount);
  trimmedFonts[name] = font;
  return name;
}

// The soundfont cut down to `needs`, loaded by name; -1 when it cannot be, said in one line.
int LoadTrimmed(fluid_synth_t* synth, int fd, const std::string& path, const SoundfontNeeds& needs,
                std::shared_ptr<const TrimmedSoundfont>& trimmed) {
  std::string why;
  try {
    trimmed = TrimSoundfont(fd, needs, why);
  } catch (const std::exception& error) {  // out of memory: the whole file is tried as before
    why = error.what();
  }
  const int id = trimmed ? fluid_synth_sfload(synth, Register(trimmed).c_str(), 1) : FLUID_FAILED;
  if (id == FLUID_FAILED) {
    if (why.empty()) why = "the synthesizer refused the cut-down copy";
    const std::string line = files::MessageName() + ": loading all of " + path + " (" + why + ")\n";
    std::fputs(line.c_str(), stderr);
    trimmed.reset();
  }
  return id;
}

LoadedSoundfont Load(fluid_synth_t* synth, const std::string& path, std::uint64_t loadWholeUpTo,
                     const SoundfontNeeds* needs) {
  const int fd = files::OpenRegularFile(path);
  if (fd < 0) return {};
  struct stat st {};
  const bool whole =
      ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) <= loadWholeUpTo;
  fluid_settings_setint(fluid_synth_get_settings(synth), "synth.dynamic-sample-loading", !whole);
  // The synthesizer opens the file by name itself, now and whenever it loads samples later.
  // Naming it through our descriptor means it reads the very file just checked, even if a pipe
  // has taken its place since.
  std::string name = "/proc/self/fd/" + std::to_string(fd);
  if (!files::IsRegularFile(name)) name = path;  // no /proc: the check above has to do
  const bool usable = LooksWhole(fd) && fluid_is_soundfont(name.c_str());
  std::shared_ptr<const TrimmedSoundfont> trimmed;
  int id = usable && !whole && needs ? LoadTrimmed(synth, fd, path, *needs, trimmed) : FLUID_FAILED;
  if (usable && id == FLUID_FAILED) id = fluid_synth_sfload(synth, name.c_str(), 1);
  if (id == FLUID_FAILED) {
    ::close(fd);
    return {};
  }
  return {path, id, fd, whole, std::move(trimmed)};
}

std::atomic<std::uint32_t> opens{0}, audioThreadOpens{0};
std::atomic<pthread_t> audioThread{};

// An open soundfont: a file, or a trimmed soundfont and where in it the reader is.
struct OpenFont {
  FILE* file = nullptr;
  std::shared_ptr<const TrimmedSoundfont> trimmed;
  std::uint64_t position = 0;
};

// The synthesizer's own way of reading a soundfont, with each open counted, and trimmed
// soundfonts read through their pieces.
void* CountedOpen(const char* path) {
  opens.fetch_add(1, std::memory_order_relaxed);
  if (pthread_equal(pthread_self(), audioThread.load(std::memory_order_relaxed)))
    audioThreadOpens.fetch_add(1, std::memory_order_relaxed);
  auto font = std::make_unique<OpenFont>();
  if (std::string_view(path).starts_with(kTrimmedPrefix)) {
    std::lock_guard lock(trimmedMutex);
    const auto it = trimmedFonts.find(path);
    if (it == trimmedFonts.end()) return nullptr;
    if (!(font->trimmed = it->second.lock())) return nullptr;
  } else if (!(font->file = std::fopen(path, "rb"))) {
    return nullptr;
  }
  return font.release();
}
int CountedRead(void* buffer, fluid_long_long_t count, void* handle) {
  auto* font = static_cast<OpenFont*>(handle);
  if (count < 0) return FLUID_FAILED;
  if (font->file)
    return std::fread(buffer, static_cast<std::size_t>(count), 1, font->file) == 1 ? FLUID_OK
                                                                                   : FLUID_FAILED;
  if (!font->trimmed->Read(font->position, static_cast<std::uint8_t*>(buffer),
                           static_cast<std::uint64_t>(count)))
    return FLUID_FAILED;
  font->position += static_cast<std::uint64_t>(count);
  return FLUID_OK;
}
int CountedSeek(void* handle, fluid_long_long_t offset, int origin) {
  auto* font = static_cast<OpenFont*>(handle);
  if (font->file) return ::fseeko(font->file, offset, origin) == 0 ? FLUID_OK : FLUID_FAILED;
  const auto base = origin == SEEK_SET   ? fluid_long_long_t{0}
                    : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(font->position)
                                         : static_cast<fluid_long_long_t>(font->trimmed->Size());
  if (base + offset < 0 || static_cast<std::uint64_t>(base + offset) > font->trimmed->Size())
    return FLUID_FAILED;
  font->position = static_cast<std::uint64_t>(base + offset);
  return FLUID_OK;
}
fluid_long_long_t CountedTell(void* handle) {
  auto* font = static_cast<OpenFont*>(handle);
  return font->file ? ::ftello(font->file) : static_cast<fluid_long_long_t>(font->position);
}
int CountedClose(void* handle) {
  std::unique_ptr<OpenFont> font(static_cast<OpenFont*>(handle));
  return !font->file || std::fclose(font->file) == 0 ? FLUID_OK : FLUID_FAILED;
}

}  // namespace

std::vector<std::string> SoundfontCandidates(const std::string& synthesizerDefault) {
  std::vector<std::string> out;
  if (const char* own = std::getenv("TULIE_SOUNDFONT"); own && *own) Add(out, own);
  AddList(out, std::getenv("SDL_SOUNDFONTS"));
  for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"})
    Add(out, std::string("/usr/share/sounds/sf2/") + name);
  // Arch, Fedora and FluidSynth's own builds, and the compressed General MIDI soundfont.
  Add(out, "/usr/share/soundfonts/default.sf2");
  Add(out, "/usr/share/sounds/sf3/default-GM.sf3");
  Add(out, synthesizerDefault);
  return out;
}

std::string SynthesizerDefaultSoundfont(fluid_settings_t* settings) {
  char* value = nullptr;
  if (!settings || fluid_settings_dupstr(settings, "synth.default-soundfont", &value) != FLUID_OK ||
      !value)
    return {};
  std::string path(value);
  fluid_free(value);
  return path;
}

LoadedSoundfont LoadFirstSoundfont(fluid_synth_t* synth, const std::vector<std::string>& candidates,
                                   std::uint64_t loadWholeUpTo, const SoundfontNeeds* needs) {
  std::string tried;
  const char* own = std::getenv("TULIE_SOUNDFONT");
  for (const auto& path : candidates) {
    if (auto loaded = Load(synth, path, loadWholeUpTo, needs); loaded.fd >= 0) return loaded;
    // The player asked for this one by name: passing it over in silence would leave them
    // listening for a soundfont that is not playing.
    if (own && path == own) {
      const std::string line = "tulie: TULIE_SOUNDFONT names " + path +
                               ", which is not a usable soundfont; looking for another\n";
      std::fputs(line.c_str(), stderr);
    }
    tried += (tried.empty() ? "" : ", ") + path;
  }
  // One line, written at once, so that it cannot interleave with other output.
  const std::string line = files::MessageName() +
                           ": music is off: no usable General MIDI soundfont (tried " + tried +
                           "); set TULIE_SOUNDFONT to a .sf2 file, or install timgm6mb-soundfont\n";
  std::fputs(line.c_str(), stderr);
  return {};
}

void CountSoundfontOpens(fluid_synth_t* synth, fluid_settings_t* settings) {
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
  if (!loader) return;
  fluid_sfloader_set_callbacks(loader, CountedOpen, CountedRead, CountedSeek, CountedTell,
                               CountedClose);
  fluid_synth_add_sfloader(synth, loader);  // tried before the synthesizer's own
}

std::uint32_t SoundfontOpens() {
  return opens.load(std::memory_order_relaxed);
}

std::uint32_t SoundfontOpensOnAudioThread() {
  return audioThreadOpens.load(std::memory_order_relaxed);
}

void MarkAudioThread() {
  audioThread.store(pthread_self(), std::memory_order_relaxed);
}

}  // namespace tulie::audio
