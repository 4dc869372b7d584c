// The one effects channel: a wave file from memory, the effect before it cut off.
#pragma once

#include <cstdint>
#include <span>

#include "game/Module1.h"

struct Mix_Chunk;

namespace tulie::audio {

class EffectChannel {
 public:
  explicit EffectChannel(bool deviceOpen) : deviceOpen_(deviceOpen) {}
  ~EffectChannel();
  EffectChannel(const EffectChannel&) = delete;
  EffectChannel& operator=(const EffectChannel&) = delete;

  // Stops the effect still sounding, then puts `wave` (a whole RIFF/WAVE file) into
  // m.SoundBuffer and starts it from its beginning; returns at once. Data the mixer cannot
  // read, or no device, leaves it silent.
  void Play(Module1& m, std::span<const std::uint8_t> wave);

 private:
  bool deviceOpen_;
  Mix_Chunk* chunk_ = nullptr;  // the mixer's copy of SoundBuffer, converted for the device
};

// The channel reserved for effects; the mixer is opened with this one channel.
inline constexpr int kEffectsChannel = 0;

}  // namespace tulie::audio
