// The one FluidSynth synthesizer of the run, rendered in SDL2_mixer's music hook, with one track
// player on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundModule.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_player_t fluid_player_t;

namespace tulie::audio {

// A soundfont up to this size is held whole: it costs little, and FluidSynth's loading sample by
// sample takes 46 words after each sample as its own, which in a soundfont that packs its samples
// closer than that (the small TimGM6mb does) adds a blip of the next sample to the end of a note.
// A larger one holds only the samples of the presets the tracks choose.
inline constexpr std::uint64_t kLoadWholeUpTo = 16 << 20;

// The synthesizer's settings for the game's music at `sampleRate`: its gain, voices and effects;
// null when out of memory.
fluid_settings_t* NewMusicSettings(int sampleRate);

// Threads: Play, Stop, Probe and FinishedGeneration are called on the UI thread; the hook runs on
// SDL's audio thread. They meet only in atomics: a one-slot mailbox for the latest request and the
// counters, so the audio thread takes no lock of ours. Every FluidSynth call after the soundfont
// has loaded (player creation and deletion included) happens on the audio thread, so nothing
// touches the synthesizer while it renders. Starting or stopping a track does allocate and free
// on the audio thread (the player, the track's bytes), where the C library's allocator may wait
// briefly on its own lock; rendering a track that plays allocates nothing.
class Sequencer final : public SequencerDevice {
 public:
  // Needs an open SDL2_mixer device at `sampleRate`, S16 stereo. Installs the music hook and
  // loads the first usable soundfont of `soundfonts` (nothing: SoundfontCandidates) on a
  // background thread, holding in memory only the samples of the instruments `tracks` (the
  // game's MIDI files) play.
  Sequencer(int sampleRate, std::optional<std::vector<std::string>> soundfonts,
            std::vector<std::string> tracks);
  ~Sequencer() override;
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  void Play(std::uint32_t generation, std::vector<std::uint8_t> midi,
            std::uint32_t lengthTicks) override;
  void Stop() override;

  // A descriptor that becomes readable each time a track reaches its own end; read it empty,
  // then ask FinishedGeneration which track it was (the latest one wins).
  int NoticeFd() const { return noticeFd_; }
  void DrainNotice() const;
  std::uint32_t FinishedGeneration() const { return finished_.load(std::memory_order_acquire); }

  MusicProbe Probe() const;

 private:
  struct Request {
    bool play = false;
    std::uint32_t generation = 0;
    std::vector<std::uint8_t> midi;
    std::uint32_t lengthTicks = 0;  // the tick of the track's end-of-track event
  };

  static void Hook(void* self, std::uint8_t* stream, int bytes);
  static int OnTick(void* self, int tick);
  void Render(std::int16_t* out, int frames);
  void Apply(Request& request);
  void StopPlayer();
  void FinishPlayer(std::uint64_t frame);
  void Post(Request* request);
  void LoadSoundfont(std::optional<std::vector<std::string>> soundfonts,
                     const std::vector<std::string>& tracks);

  const int sampleRate_;
  int noticeFd_ = -1;
  std::thread loader_;
  // Written by the loader before synth_ is published.
  fluid_settings_t* settings_ = nullptr;
  int soundfontFd_ = -1;  // the synthesizer reads its samples through it
  int presetsPinned_ = 0;
  std::uint32_t opensBeforeReady_ = 0;
  std::atomic<fluid_synth_t*> synth_{nullptr};
  std::atomic<bool> searchDone_{false};
  std::atomic<Request*> mailbox_{nullptr};
  std::atomic<std::uint32_t> finished_{0};

  // Audio thread only.
  fluid_player_t* player_ = nullptr;
  std::uint32_t playing_ = 0;
  std::uint32_t endTick_ = 0;
  bool reachedEnd_ = false;
  std::uint64_t idleFrames_ = 0;

  // Written by the audio thread, read anywhere.
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<std::uint32_t> started_{0};
  std::atomic<std::uint32_t> finishedCount_{0};
  std::atomic<std::uint64_t> startFrame_{0};
  std::atomic<std::uint64_t> finishFrame_{0};
  std::atomic<int> peak_{0};
  std::atomic<std::int64_t> startCost_{0};
  std::atomic<int> reverbAtStart_{-1}, chorusAtStart_{-1};
  int reverbDefault_ = -1, chorusDefault_ = -1;  // written by the loader before synth_ is published
};

}  // namespace tulie::audio
