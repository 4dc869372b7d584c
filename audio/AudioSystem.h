// The sound system beyond the screens' entry points: effects from bytes, the music control, a
// probe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/MMControl1.h"
#include "audio/Sequencer.h"
#include "game/Module1.h"

namespace tulie::audio {

// The device's format: every effect and the synthesizer are converted to or rendered at it.
inline constexpr int kSampleRate = 44100;
// 512 frames is 11.6 ms: short enough that an effect follows its move at once and that a
// looping track comes round within one such period.
inline constexpr int kDeviceFrames = 512;

// Init with an explicit soundfont search list instead of SoundfontCandidates(). Must run on
// the UI thread, with a QCoreApplication (or QApplication) already created.
void Init(Module1& m, std::vector<std::string> soundfonts);

// PlayResSound's work once the bytes are in hand.
void PlayWave(std::span<const std::uint8_t> wave);

// The control that plays the music, alive from Init to Shutdown; null outside that time.
MMControl1* Control();

// MMControl1's completion handler: restarts the track when MusicLoop is True and the code is 1.
void MMControl1_Done(int NotifyCode);

// True when Init found a sound device.
bool DeviceOpen();

// What the audio thread has done so far; all zero without a device.
MusicProbe ProbeMusic();

}  // namespace tulie::audio
