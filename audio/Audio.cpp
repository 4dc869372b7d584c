// Loading the sound module and driving it: the music control's steps, the loop, the notices.
#include "audio/Audio.h"

#include <dlfcn.h>

#include <QSocketNotifier>
#include <cstdio>

#include "files/MessageName.h"
#include "files/OrdinaryFile.h"

namespace tulie::audio {
namespace {

void SoundOff(const std::string& module, const std::string& why) {
  // One line, written at once, so that it cannot interleave with other output.
  const std::string line = files::MessageName() + ": sound is off: cannot load the sound module " +
                           module + " (" + why + ")\n";
  std::fputs(line.c_str(), stderr);
}

// The module's entry point, or null after one line saying why. Any thread.
SoundModuleEntry OpenModule(const std::string& path) {
  // dlopen would wait for ever on a pipe in the module's place.
  if (!files::IsRegularFile(path)) {
    SoundOff(path, "missing, or not an ordinary file");
    return nullptr;
  }
  // Every symbol resolved now: a module that does not fit its libraries fails here, not later
  // on the audio thread. Never unloaded: the audio libraries keep threads and exit handlers.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    SoundOff(path, error ? error : "unknown error");
    return nullptr;
  }
  auto entry = reinterpret_cast<SoundModuleEntry>(dlsym(handle, kSoundModuleEntry));
  if (!entry) SoundOff(path, std::string("no ") + kSoundModuleEntry + " in it");
  return entry;
}

// The module opened and its device started, or null after one line saying why. Any thread.
SoundModule* MakeModule(const std::string& path,
                        const std::optional<std::vector<std::string>>& soundfonts) {
  if (path.empty()) return nullptr;
  const SoundModuleEntry entry = OpenModule(path);
  if (!entry) return nullptr;
  SoundModule* module = entry(kSoundModuleVersion, soundfonts ? &*soundfonts : nullptr);
  if (!module) SoundOff(path, "it was built for another version of the program");
  return module;
}

}  // namespace

Audio::Audio(std::string module, std::optional<std::vector<std::string>> soundfonts)
    : modulePath_(std::move(module)), soundfonts_(std::move(soundfonts)) {
  control_.Done = [this](int code) { MMControl1_Done(code); };
}

Audio::~Audio() {
  if (loading_.valid()) delete loading_.get();  // waits for the worker
  notifier_.reset();
  control_.AttachDevice(nullptr);
  delete module_;
}

void Audio::SetModule(std::string module) {
  if (!loaded_ && !loading_.valid()) modulePath_ = std::move(module);
}

void Audio::LoadSoon() {
  held_ = false;
  if (loaded_ || loading_.valid()) return;
  // The worker gets its own copies: nothing of this object is touched off the UI thread. Its
  // last act asks the UI thread to take the module; ~Audio waits for it.
  loading_ = std::async(std::launch::async, [this, path = modulePath_, fonts = soundfonts_] {
    SoundModule* module = MakeModule(path, fonts);
    QMetaObject::invokeMethod(
        &context_, [this] { Attach(); }, Qt::QueuedConnection);
    return module;
  });
}

void Audio::Load() {
  LoadSoon();
  Attach();
}

// UI thread: takes the worker's module, once.
void Audio::Attach() {
  if (loaded_) return;
  loaded_ = true;
  module_ = loading_.get();
  if (!module_) return;
  if (module_->NoticeFd() >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(module_->NoticeFd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { TrackNotice(); });
  }
  control_.AttachDevice(module_->Sequencer());
}

void Audio::PlayWave(std::span<const std::uint8_t> wave) {
  Load();
  if (module_) module_->PlayWave(wave);
}

void Audio::PlayMusic(const std::string& file, bool loop) {
  if (!held_) LoadSoon();
  file_ = file;
  loop_ = loop;
  MMControl1& c = control_;
  c.Notify = false;
  c.Command("Close");
  c.Notify = false;
  c.Wait = false;
  c.Shareable = false;
  c.DeviceType = "Sequencer";
  c.FileName = file;
  c.Command("Open");
  c.Command("Play");
  c.Notify = true;
}

void Audio::StopMusic() {
  control_.Notify = false;
  control_.Command("Close");
}

void Audio::MMControl1_Done(int NotifyCode) {
  if (loop_ && NotifyCode == kNotifySuccessful) PlayMusic(file_, loop_);
}

void Audio::TrackNotice() {
  module_->DrainNotice();
  control_.TrackEnded(module_->FinishedGeneration());
}

bool Audio::DeviceOpen() const {
  return module_ && module_->DeviceOpen();
}

MusicProbe Audio::ProbeMusic() const {
  return module_ ? module_->ProbeMusic() : MusicProbe{};
}

EffectsProbe Audio::ProbeEffects() const {
  return module_ ? module_->ProbeEffects() : EffectsProbe{};
}

}  // namespace tulie::audio
