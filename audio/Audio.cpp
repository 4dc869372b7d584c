// The sound system's life from Init to Shutdown, and the music steps the screens call.
#include "audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "audio/AudioSystem.h"
#include "audio/Effects.h"
#include "audio/Soundfont.h"

namespace tulie::audio {
namespace {

struct System {
  Module1* m = nullptr;
  bool deviceOpen = false;
  std::unique_ptr<EffectChannel> effects;
  std::unique_ptr<Sequencer> sequencer;
  std::unique_ptr<MMControl1> control;
  std::unique_ptr<QSocketNotifier> notifier;  // brings the end of a track to the UI thread
};
System* sys = nullptr;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts for the hardware, and the music hook can rely on
  // signed 16-bit stereo at kSampleRate.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  Mix_ReserveChannels(1);
  return true;
}

// FluidSynth would otherwise report every soundfont it could not read; the search reports once.
void QuietSynthesizerLog() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

void Init(Module1& m) {
  Init(m, SoundfontCandidates());
}

void Init(Module1& m, std::vector<std::string> soundfonts) {
  Shutdown();
  QuietSynthesizerLog();
  sys = new System;
  sys->m = &m;
  sys->deviceOpen = OpenDevice();
  sys->effects = std::make_unique<EffectChannel>(sys->deviceOpen);
  if (sys->deviceOpen) {
    sys->sequencer = std::make_unique<Sequencer>(kSampleRate, std::move(soundfonts));
    sys->notifier =
        std::make_unique<QSocketNotifier>(sys->sequencer->NoticeFd(), QSocketNotifier::Read);
    QObject::connect(sys->notifier.get(), &QSocketNotifier::activated, [] {
      sys->sequencer->DrainNotice();
      sys->control->TrackEnded(sys->sequencer->FinishedGeneration());
    });
  }
  sys->control = std::make_unique<MMControl1>(sys->sequencer.get());
  sys->control->Done = MMControl1_Done;
}

void Shutdown() {
  if (!sys) return;
  sys->notifier.reset();
  sys->control.reset();
  sys->sequencer.reset();
  sys->effects.reset();
  if (sys->deviceOpen) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  delete sys;
  sys = nullptr;
}

void PlayWave(std::span<const std::uint8_t> wave) {
  if (sys) sys->effects->Play(*sys->m, wave);
}

void PlayMusic() {
  if (!sys) return;
  MMControl1& c = *sys->control;
  c.Notify = false;
  c.Command("Close");
  c.Notify = false;
  c.Wait = false;
  c.Shareable = false;
  c.DeviceType = "Sequencer";
  c.FileName = sys->m->MusicFile;
  c.Command("Open");
  c.Command("Play");
  c.Notify = true;
}

void StopMusic() {
  if (!sys) return;
  sys->control->Notify = false;
  sys->control->Command("Close");
}

void MMControl1_Done(int NotifyCode) {
  if (sys && sys->m->MusicLoop && NotifyCode == kNotifySuccessful) PlayMusic();
}

MMControl1* Control() {
  return sys ? sys->control.get() : nullptr;
}

bool DeviceOpen() {
  return sys && sys->deviceOpen;
}

MusicProbe ProbeMusic() {
  return sys && sys->sequencer ? sys->sequencer->Probe() : MusicProbe{};
}

}  // namespace tulie::audio
