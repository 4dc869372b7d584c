// A small Standard MIDI File reader for the music tests: chunks, events on absolute ticks, tempo
// map.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace midi {

struct Event {
  std::uint32_t tick = 0;     // absolute, in the file's ticks
  std::uint8_t status = 0;    // 0x80..0xEF channel message, 0xF0 / 0xF7 system exclusive, 0xFF meta
  std::uint8_t metaType = 0;  // meta events only
  std::vector<std::uint8_t>
      data;  // channel message: its one or two data bytes; otherwise the payload

  int kind() const { return status & 0xF0; }
  int channel() const {
    return status & 0x0F;
  }  // 0-based: General MIDI's percussion channel 10 is 9
  bool isChannelMessage() const { return status < 0xF0; }
  bool isNoteOn() const { return kind() == 0x90 && data[1] > 0; }
  bool isNoteOff() const { return kind() == 0x80 || (kind() == 0x90 && data[1] == 0); }
  bool isMeta(std::uint8_t type) const { return status == 0xFF && metaType == type; }
};

struct Track {
  std::vector<Event> events;  // in file order, the closing end-of-track event included
  std::uint32_t endTick = 0;  // tick of the end-of-track event
};

struct File {
  int format = 0;
  int division = 0;  // ticks per quarter note
  std::vector<Track> tracks;

  // The tick at which a player reaches the end: the last end-of-track over all tracks.
  std::uint32_t endTick() const;
  // Seconds from the start to `tick`, through every tempo change of every track (120 a minute until
  // the first).
  double secondsAt(std::uint32_t tick) const;
  double seconds() const { return secondsAt(endTick()); }
  // Ticks in one bar by the time signature at tick 0 (4/4 when there is none).
  std::uint32_t barTicks() const;
  // Every event of every track, ordered by tick; at one tick note-offs come before everything else.
  std::vector<Event> merged() const;
};

// Parses a whole file. Throws std::runtime_error naming the first fault found.
File parse(std::span<const std::uint8_t> bytes);
File load(const std::filesystem::path& path);

}  // namespace midi
