// The sound module's entry point: the audio device, the effects player and the synthesizer
// behind the program's sound contract.
#include "audio/SoundModule.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "audio/module/Effects.h"
#include "audio/module/Sequencer.h"
#include "files/MessageName.h"

namespace tulie::audio {
namespace {

// FluidSynth would otherwise report every soundfont it could not read; the search reports once.
void QuietSynthesizerLog() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
}

bool OpenDevice() {
  // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads, and the
  // game could no longer be stopped from a terminal or by its session.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts for the hardware, and the music hook and the
  // effects' fade can rely on signed 16-bit stereo at kSampleRate.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(EffectChannels::kChannels);
  Mix_ReserveChannels(EffectChannels::kChannels);
  return true;
}

class Sound final : public SoundModule {
 public:
  explicit Sound(std::optional<std::vector<std::string>> soundfonts) {
    QuietSynthesizerLog();
    deviceOpen_ = OpenDevice();
    if (!deviceOpen_) {
      const std::string line = files::MessageName() + ": no audio device (" + SDL_GetError() +
                               "): playing without sound\n";
      std::fputs(line.c_str(), stderr);
    }
    effects_ = std::make_unique<EffectChannels>(deviceOpen_);
    if (deviceOpen_)
      sequencer_ = std::make_unique<tulie::audio::Sequencer>(kSampleRate, std::move(soundfonts));
  }
  ~Sound() override {
    sequencer_.reset();
    effects_.reset();
    if (deviceOpen_) {
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  bool DeviceOpen() const override { return deviceOpen_; }
  void PlayWave(std::span<const std::uint8_t> wave) override { effects_->Play(wave); }
  EffectsProbe ProbeEffects() const override { return effects_->Probe(); }
  SequencerDevice* Sequencer() override { return sequencer_.get(); }
  int NoticeFd() const override { return sequencer_ ? sequencer_->NoticeFd() : -1; }
  void DrainNotice() override {
    if (sequencer_) sequencer_->DrainNotice();
  }
  std::uint32_t FinishedGeneration() const override {
    return sequencer_ ? sequencer_->FinishedGeneration() : 0;
  }
  MusicProbe ProbeMusic() const override { return sequencer_ ? sequencer_->Probe() : MusicProbe{}; }

 private:
  bool deviceOpen_ = false;
  std::unique_ptr<EffectChannels> effects_;
  std::unique_ptr<tulie::audio::Sequencer> sequencer_;
};

}  // namespace
}  // namespace tulie::audio

extern "C" __attribute__((visibility("default"))) tulie::audio::SoundModule* tulie_sound_open(
    int version, const std::vector<std::string>* soundfonts) {
  if (version != tulie::audio::kSoundModuleVersion) return nullptr;
  std::optional<std::vector<std::string>> list;
  if (soundfonts) list = *soundfonts;
  return new tulie::audio::Sound(std::move(list));
}
