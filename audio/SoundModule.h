// The contract between the program and its sound module: what the module offers, and the one
// symbol the program looks up in it. Both sides are built from this header in the same tree.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/SequencerDevice.h"

namespace tulie::audio {

// The device's format: every effect and the synthesizer are converted to or rendered at it.
inline constexpr int kSampleRate = 44100;
// 512 frames is 11.6 ms: short enough that an effect follows its move at once and that a
// looping track comes round within one such period.
inline constexpr int kDeviceFrames = 512;

// A snapshot of what the audio thread has done, for tests and benchmarks. Frames count the
// music hook's output at the device's rate since the hook was installed.
struct MusicProbe {
  int sampleRate = 0;
  bool soundfontSearchDone = false;  // the background load has finished, well or badly
  bool synthReady = false;           // a soundfont is loaded and the synthesizer renders
  std::uint64_t framesRendered = 0;
  std::uint32_t tracksStarted = 0;
  std::uint32_t tracksFinished = 0;  // tracks that reached their last tick by themselves
  std::uint64_t lastStartFrame = 0;
  std::uint64_t lastFinishFrame = 0;
  int lastPeak = 0;  // largest |sample| of the music in the hook's latest call
  // Audio-thread time spent starting the latest track: player creation and its first block,
  // in which the player reads the file.
  std::int64_t lastStartNanoseconds = 0;
  // Channel 1's reverb (CC91) and chorus (CC93) sends as the latest track began, before its own
  // events, and a fresh synthesizer's values for them; -1 before the first track.
  int reverbAtStart = -1, chorusAtStart = -1;
  int reverbDefault = -1, chorusDefault = -1;
  // Presets whose samples stay in memory (the instruments of the track asked for last, from a
  // soundfont loaded by preset), and how often the audio thread has opened the soundfont file:
  // with every instrument a track plays held before it starts, that stays 0, and the audio
  // thread never waits on the disk.
  int presetsPinned = 0;
  std::uint32_t soundfontOpensOnAudioThread = 0;
  // How long the latest track that needed other instruments waited for them before it was handed
  // to the audio thread: stopping the track before it and reading the samples.
  std::int64_t lastInstrumentsWaitNanoseconds = 0;
};

struct EffectsProbe {
  int sounding = 0;            // effects channels still playing, a fading one included
  std::size_t lastFrames = 0;  // length of the latest effect at the device's rate
};

class SoundModule {
 public:
  virtual ~SoundModule() = default;

  // False when no audio device could be opened: everything below is then silent.
  virtual bool DeviceOpen() const = 0;

  // Starts `wave` (a whole RIFF/WAVE file, copied) from its beginning; the effect still sounding
  // fades out within a few milliseconds, so only one is heard. Bad data is silent.
  virtual void PlayWave(std::span<const std::uint8_t> wave) = 0;
  virtual EffectsProbe ProbeEffects() const = 0;

  // The music device; null without an audio device.
  virtual SequencerDevice* Sequencer() = 0;
  // A descriptor that becomes readable each time a track reaches its own end (-1 without a
  // device); read it empty with DrainNotice, then ask FinishedGeneration which track it was.
  virtual int NoticeFd() const = 0;
  virtual void DrainNotice() = 0;
  virtual std::uint32_t FinishedGeneration() const = 0;
  virtual MusicProbe ProbeMusic() const = 0;
};

// The module's entry point, looked up by this name: opens the audio device (printing one line
// on standard error when there is none) and starts loading the first usable soundfont of
// `soundfonts` (null: the usual search) on a background thread. Returns null when `version` is
// not the module's own kSoundModuleVersion.
inline constexpr int kSoundModuleVersion = 3;
inline constexpr const char* kSoundModuleEntry = "tulie_sound_open";
using SoundModuleEntry = SoundModule* (*)(int version, const std::vector<std::string>* soundfonts);

// The module's file name, beside the program.
inline constexpr const char* kSoundModuleFile = "tulie-sound.so";

}  // namespace tulie::audio
