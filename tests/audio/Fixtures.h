// Small sound fixtures made on the spot: wave files of a pure tone and Standard MIDI Files of a few
// notes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tulie::test {

inline void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes, bool big) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = big ? 8 * (bytes - 1 - i) : 8 * i;
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A RIFF/WAVE file of `frames` frames whose sample on `channel` at `seconds` is
// sample(channel, seconds), in -1..1.
inline std::vector<std::uint8_t> MakeWaveOf(int channels, int bits, int rate, int frames,
                                            const std::function<double(int, double)>& sample) {
  const int bytesPerSample = bits / 8;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
  std::vector<std::uint8_t> w;
  PutTag(w, "RIFF");
  Put(w, 36 + dataBytes, 4, false);
  PutTag(w, "WAVE");
  PutTag(w, "fmt ");
  Put(w, 16, 4, false);
  Put(w, 1, 2, false);  // PCM
  Put(w, channels, 2, false);
  Put(w, rate, 4, false);
  Put(w, rate * channels * bytesPerSample, 4, false);
  Put(w, channels * bytesPerSample, 2, false);
  Put(w, bits, 2, false);
  PutTag(w, "data");
  Put(w, dataBytes, 4, false);
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      const double v = sample(c, double(f) / rate);
      if (bits == 8)
        w.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * v)));
      else
        Put(w, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * v))), 2,
            false);
    }
  }
  return w;
}

// A RIFF/WAVE file of `frames` frames of sine tones at half full scale: `leftHz` on the first
// channel and `rightHz` on the second (when there is one).
inline std::vector<std::uint8_t> MakeWave(int channels, int bits, int rate, int frames,
                                          double leftHz, double rightHz = 0) {
  return MakeWaveOf(channels, bits, rate, frames, [&](int channel, double t) {
    return 0.5 * std::sin(2 * M_PI * (channel == 0 ? leftHz : rightHz) * t);
  });
}

struct MidiNote {
  std::uint32_t start;   // ticks
  std::uint32_t length;  // ticks
  std::uint8_t key;
  std::uint8_t channel = 0;
};

inline void PutVlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = value & 0x7F;
    value >>= 7;
  } while (value);
  while (n--) out.push_back(static_cast<std::uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

// A format-0 file at 500 ticks per quarter note and 120 beats per minute, so one tick is one
// millisecond. Every channel used plays `program`; the end-of-track event sits at `endTick`.
// `atStart` holds further channel messages (controllers) sent at tick 0, before any note.
inline std::vector<std::uint8_t> MakeMidi(
    const std::vector<MidiNote>& notes, std::uint32_t endTick, std::uint8_t program = 0,
    const std::vector<std::vector<std::uint8_t>>& atStart = {}) {
  struct Event {
    std::uint32_t tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Event> events;
  events.push_back({0, -2, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}});  // 500000 us per quarter
  bool used[16] = {};
  for (const auto& n : notes) used[n.channel] = true;
  for (std::uint8_t c = 0; c < 16; ++c)
    if (used[c] && c != 9)
      events.push_back({0, -1, {static_cast<std::uint8_t>(0xC0 | c), program}});
  for (const auto& message : atStart) events.push_back({0, -1, message});
  for (const auto& n : notes) {
    events.push_back({n.start, 1, {static_cast<std::uint8_t>(0x90 | n.channel), n.key, 100}});
    events.push_back(
        {n.start + n.length, 0, {static_cast<std::uint8_t>(0x80 | n.channel), n.key, 0}});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> track;
  std::uint32_t now = 0;
  for (const auto& e : events) {
    PutVlq(track, e.tick - now);
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  PutVlq(track, endTick > now ? endTick - now : 0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> file;
  PutTag(file, "MThd");
  Put(file, 6, 4, true);
  Put(file, 0, 2, true);
  Put(file, 1, 2, true);
  Put(file, 500, 2, true);
  PutTag(file, "MTrk");
  Put(file, static_cast<std::uint32_t>(track.size()), 4, true);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

// A short tune of `lengthMs` milliseconds: one note every `stepMs` on each of `voices` channels.
inline std::vector<std::uint8_t> MakeTune(std::uint32_t lengthMs, std::uint32_t stepMs = 250,
                                          int voices = 1, std::uint8_t program = 0) {
  std::vector<MidiNote> notes;
  static constexpr std::uint8_t kScale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (std::uint32_t t = 0, i = 0; t + stepMs / 2 <= lengthMs; t += stepMs, ++i)
    for (int v = 0; v < voices; ++v)
      notes.push_back({t, std::min(stepMs * 9 / 10, lengthMs - t),
                       static_cast<std::uint8_t>(kScale[(i + 2 * v) % 8] - 12 * v),
                       static_cast<std::uint8_t>(v)});
  return MakeMidi(notes, lengthMs, program);
}

// The sound module the build puts beside the program.
inline std::string SoundModulePath() {
  return TULIE_SOUND_MODULE;
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tulie::test
