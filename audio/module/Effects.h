// The effects player: one effect heard at a time, a cut-off one faded out instead of clicking.
#pragma once

#include <cstdint>
#include <span>

#include "audio/SoundModule.h"

struct Mix_Chunk;

namespace tulie::audio {

// Two mixer channels used in turn: a new effect starts on one while the effect it cuts off
// fades out over kFadeFrames on the other, and is halted soon after.
class EffectChannels {
 public:
  explicit EffectChannels(bool deviceOpen);
  ~EffectChannels();
  EffectChannels(const EffectChannels&) = delete;
  EffectChannels& operator=(const EffectChannels&) = delete;

  // Starts `wave` (a whole RIFF/WAVE file, converted into the mixer's own copy) from its
  // beginning and fades out the effect still sounding; returns at once. Data the mixer cannot
  // read, or no device, leaves it silent.
  void Play(std::span<const std::uint8_t> wave);

  EffectsProbe Probe() const;

  // The mixer channels reserved for effects; the mixer is opened with these two.
  static constexpr int kChannels = 2;
  // About 5 ms at the device's rate: short enough that the cut still sounds like one, long
  // enough that it puts no click into the mix.
  static constexpr int kFadeFrames = kSampleRate / 200;

 private:
  struct Fade {
    int frame = 0;  // frames of the fade already applied; the audio thread's alone once started
  };
  static void FadeOut(int channel, void* stream, int bytes, void* fade);

  bool deviceOpen_;
  int current_ = 0;  // the channel of the latest effect
  Mix_Chunk* chunks_[kChannels] = {};
  Fade fades_[kChannels];
  std::size_t lastFrames_ = 0;
};

}  // namespace tulie::audio
