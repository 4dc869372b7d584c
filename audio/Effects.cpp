// Plays effects on the reserved mixer channel, one at a time.
#include "audio/Effects.h"

#include <SDL_mixer.h>

namespace tulie::audio {

EffectChannel::~EffectChannel() {
  if (!deviceOpen_) return;
  Mix_HaltChannel(kEffectsChannel);
  if (chunk_) Mix_FreeChunk(chunk_);
}

void EffectChannel::Play(Module1& m, std::span<const std::uint8_t> wave) {
  // The sounding effect is halted (the mixer no longer reads it once this returns) before the
  // memory it plays from is released.
  if (deviceOpen_) Mix_HaltChannel(kEffectsChannel);
  if (chunk_) {
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
  m.SoundBuffer.assign(wave.begin(), wave.end());
  if (!deviceOpen_ || m.SoundBuffer.empty()) return;
  // The loader converts any PCM layout (8-bit, stereo, 11025 Hz) to the device's format, so
  // every effect keeps its pitch and length.
  SDL_RWops* rw = SDL_RWFromConstMem(m.SoundBuffer.data(), static_cast<int>(m.SoundBuffer.size()));
  if (!rw) return;
  chunk_ = Mix_LoadWAV_RW(rw, 1);
  if (chunk_) Mix_PlayChannel(kEffectsChannel, chunk_, 0);
}

}  // namespace tulie::audio
