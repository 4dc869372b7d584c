// The one FluidSynth synthesizer of the run, rendered in SDL2_mixer's music hook, with one track
// player on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundModule.h"
#include "audio/module/TrackPresets.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_player_t fluid_player_t;

namespace tulie::audio {

class TrimmedSoundfont;

// A soundfont up to this size is held whole: it costs little, and FluidSynth's loading sample by
// sample takes 46 words after each sample as its own, which in a soundfont that packs its samples
// closer than that (the small TimGM6mb does) adds a blip of the next sample to the end of a note.
// A larger one holds only the samples of the presets the playing track chooses.
inline constexpr std::uint64_t kLoadWholeUpTo = 16 << 20;

// The synthesizer's settings for the game's music at `sampleRate`: its gain, voices and effects;
// null when out of memory.
fluid_settings_t* NewMusicSettings(int sampleRate);

// Threads: Play, Stop, Probe and FinishedGeneration are called on the UI thread; the hook runs on
// SDL's audio thread; a worker thread loads the soundfont, then passes each request on to the
// audio thread, first making a track's instruments ready when the soundfont is loaded by preset.
// The UI thread and the worker meet in a one-slot queue under a mutex; the worker and the audio
// thread only in atomics (a one-slot mailbox for the latest request, and counters), so the audio
// thread takes no lock of ours. The synthesizer is called by one thread at a time: the worker
// while the audio thread is held (it then only renders what still sounds, which takes no lock of
// the synthesizer's), the audio thread otherwise; the audio thread never reads the soundfont. A
// sample still sounding when the worker lets go of its instrument is freed by the synthesizer at
// its first call after that voice has ended, which may be the audio thread's: a free, not a read.
// Starting or stopping a track does allocate and free on the audio thread (the player, the track's
// bytes), where the C library's allocator may wait briefly on its own lock; rendering a track that
// plays allocates nothing.
class Sequencer final : public SequencerDevice {
 public:
  // Needs an open SDL2_mixer device at `sampleRate`, S16 stereo. Installs the music hook and
  // loads the first usable soundfont of `soundfonts` (nothing: SoundfontCandidates) on the
  // worker thread. A large soundfont then holds in memory only the samples of the instruments of
  // the track asked for last: a track that needs others starts once they are read, after the
  // track before it has stopped.
  Sequencer(int sampleRate, std::optional<std::vector<std::string>> soundfonts);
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
    // kHold: stop the track that plays and leave the synthesizer to the worker until the next
    // request.
    enum Kind { kStop, kPlay, kHold } kind = kStop;
    std::uint32_t generation = 0;
    std::vector<std::uint8_t> midi;
    std::uint32_t lengthTicks = 0;  // the tick of the track's end-of-track event
    TrackInstruments instruments;
    std::uint64_t number = 0;  // counts the requests the worker hands to the audio thread
  };

  static void Hook(void* self, std::uint8_t* stream, int bytes);
  static int OnTick(void* self, int tick);
  void Render(std::int16_t* out, int frames);
  void Apply(Request& request);
  void StopPlayer();
  void FinishPlayer(std::uint64_t frame);
  void Submit(std::unique_ptr<Request> request);
  void Work(std::optional<std::vector<std::string>> soundfonts);
  void LoadSoundfont(std::optional<std::vector<std::string>> soundfonts);
  void Handle(std::unique_ptr<Request> request);
  void Hand(Request* request);
  void WaitUntilApplied(std::uint64_t number);
  bool NewerRequestWaits();

  const int sampleRate_;
  int noticeFd_ = -1;
  std::thread worker_;
  std::mutex requestsMutex_;
  std::condition_variable requestsReady_;
  std::unique_ptr<Request> pending_;  // the UI thread's latest request, under requestsMutex_
  std::atomic<bool> quit_{false};
  // Written by the worker before synth_ is published.
  fluid_settings_t* settings_ = nullptr;
  int soundfontFd_ = -1;  // the synthesizer reads its samples through it
  bool whole_ = true;     // all the soundfont's samples are in memory
  // The cut-down copy of a large soundfont the synthesizer reads instead, if any.
  std::shared_ptr<const TrimmedSoundfont> trimmed_;
  std::atomic<fluid_synth_t*> synth_{nullptr};
  std::atomic<bool> searchDone_{false};
  std::atomic<Request*> mailbox_{nullptr};
  std::atomic<std::uint32_t> finished_{0};

  // Worker only.
  std::unique_ptr<PresetPins> pins_;  // null when the soundfont is held whole
  std::uint64_t handed_ = 0;
  // Written by the worker, read anywhere.
  std::atomic<int> presetsPinned_{0};
  std::atomic<std::int64_t> instrumentsWait_{0};
  // Written by the audio thread: the number of the latest request it has carried out.
  std::atomic<std::uint64_t> applied_{0};

  // Audio thread only.
  bool held_ = false;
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
  int reverbDefault_ = -1, chorusDefault_ = -1;  // written by the worker before synth_ is published
};

}  // namespace tulie::audio
