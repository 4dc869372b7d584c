// Plays effects on two reserved mixer channels in turn, fading out the one cut off.
#include "audio/module/Effects.h"

#include <SDL_mixer.h>

#include <cmath>

namespace tulie::audio {
namespace {

// The faded channel is halted once this has passed; by then it only carries silence. The mixer
// checks it once per device period.
constexpr int kHaltAfterMs = 20;

// Gains of a raised-cosine fade from 1 to 0: its slope starts and ends at zero, so the fade
// itself adds nothing high to the mix.
struct FadeCurve {
  float gain[EffectChannels::kFadeFrames];
  FadeCurve() {
    for (int i = 0; i < EffectChannels::kFadeFrames; ++i)
      gain[i] = static_cast<float>(0.5 + 0.5 * std::cos(M_PI * i / EffectChannels::kFadeFrames));
  }
};
const FadeCurve kCurve;

}  // namespace

EffectChannels::EffectChannels(bool deviceOpen) : deviceOpen_(deviceOpen) {}

EffectChannels::~EffectChannels() {
  if (!deviceOpen_) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    Mix_HaltChannel(channel);
    if (chunks_[channel]) Mix_FreeChunk(chunks_[channel]);
  }
}

// Audio thread, on the channel's own samples before they are mixed: signed 16-bit stereo, as the
// device was opened with no format changes allowed.
void EffectChannels::FadeOut(int, void* stream, int bytes, void* data) {
  auto* fade = static_cast<Fade*>(data);
  auto* samples = static_cast<std::int16_t*>(stream);
  const int frames = bytes / 4;
  for (int f = 0; f < frames; ++f, ++fade->frame) {
    const float gain = fade->frame < kFadeFrames ? kCurve.gain[fade->frame] : 0.0f;
    samples[2 * f] = static_cast<std::int16_t>(std::lround(samples[2 * f] * gain));
    samples[2 * f + 1] = static_cast<std::int16_t>(std::lround(samples[2 * f + 1] * gain));
  }
}

void EffectChannels::Play(std::span<const std::uint8_t> wave) {
  if (!deviceOpen_) return;
  const int cut = current_;
  const int next = 1 - cut;
  if (Mix_Playing(cut)) {
    // Registered under the mixer's lock: the fade starts with the next period, the same one in
    // which the new effect starts. The mixer drops the fade when the channel halts.
    fades_[cut].frame = 0;
    Mix_RegisterEffect(cut, &EffectChannels::FadeOut, nullptr, &fades_[cut]);
    Mix_ExpireChannel(cut, kHaltAfterMs);
  }
  // The channel taken over held the effect before last: it is halted (the mixer no longer reads
  // it once this returns) before the memory it played from is released.
  Mix_HaltChannel(next);
  // A fade registered just as the channel ran out by itself stays registered: it must not
  // silence the next effect there.
  Mix_UnregisterAllEffects(next);
  if (chunks_[next]) {
    Mix_FreeChunk(chunks_[next]);
    chunks_[next] = nullptr;
  }
  current_ = next;
  lastFrames_ = 0;
  if (wave.empty()) return;
  // The loader converts any PCM layout (8-bit, stereo, 11025 Hz) to the device's format, so
  // every effect keeps its pitch and length.
  SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
  if (!rw) return;
  chunks_[next] = Mix_LoadWAV_RW(rw, 1);
  if (!chunks_[next]) return;
  lastFrames_ = chunks_[next]->alen / 4;
  Mix_PlayChannel(next, chunks_[next], 0);
}

EffectsProbe EffectChannels::Probe() const {
  EffectsProbe p;
  if (deviceOpen_)
    for (int channel = 0; channel < kChannels; ++channel) p.sounding += Mix_Playing(channel);
  p.lastFrames = lastFrames_;
  return p;
}

}  // namespace tulie::audio
