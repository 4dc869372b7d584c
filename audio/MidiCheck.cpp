// Walks a Standard MIDI File chunk by chunk and event by event, never reading past its end.
#include "audio/MidiCheck.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tulie::audio {
namespace {

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool Byte(std::uint8_t& out) {
    if (AtEnd()) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool Big(int count, std::uint32_t& out) {
    if (Left() < static_cast<std::size_t>(count)) return false;
    out = 0;
    for (int i = 0; i < count; ++i) out = (out << 8) | bytes_[pos_++];
    return true;
  }
  // A variable-length quantity: at most four bytes, seven bits each.
  bool Vlq(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      out = (out << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Skip(std::uint32_t count) {
    if (Left() < count) return false;
    pos_ += count;
    return true;
  }
  bool Tag(const char* tag) {
    if (Left() < 4 || std::memcmp(bytes_.data() + pos_, tag, 4) != 0) return false;
    pos_ += 4;
    return true;
  }
  std::span<const std::uint8_t> Take(std::uint32_t count) {
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Where a channel's first program change or first sounding note lies in the file.
struct Place {
  std::uint64_t tick = UINT64_MAX;  // UINT64_MAX: none
  std::uint32_t chunk = 0;
  std::uint32_t event = 0;  // its number within its chunk
};

// What Walk gathers besides the length; each part may be null.
struct Gathered {
  std::vector<PresetChoice>* choices = nullptr;
  std::array<Place, 16>* firstProgram = nullptr;
  std::array<Place, 16>* firstNote = nullptr;
};

// Data bytes that follow a channel message's status byte.
int DataBytes(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    default:
      return 2;
  }
}

// Keeps a channel message that picks an instrument: a bank select (either half) or a program.
void Note(std::uint8_t status, std::uint8_t first, std::uint8_t second,
          std::vector<PresetChoice>& choices) {
  const int channel = status & 0x0F;
  if ((status & 0xF0) == 0xC0)
    choices.push_back({channel, PresetChoice::kProgram, first});
  else if ((status & 0xF0) == 0xB0 && (first == 0 || first == 32))
    choices.push_back(
        {channel, first == 0 ? PresetChoice::kBankHigh : PresetChoice::kBankLow, second});
}

// Keeps the first program change and the first sounding note of each channel, over all chunks.
void Mark(std::uint8_t status, std::uint8_t second, Place here, const Gathered& out) {
  if (!out.firstProgram) return;
  const int channel = status & 0x0F;
  auto& first = (status & 0xF0) == 0xC0 ? *out.firstProgram : *out.firstNote;
  const bool sounds = (status & 0xF0) == 0x90 && second > 0;
  if (((status & 0xF0) == 0xC0 || sounds) && here.tick < first[channel].tick) first[channel] = here;
}

// Walks chunk number `index`, a track chunk, into `out`.
std::optional<std::uint32_t> TrackTicks(std::span<const std::uint8_t> chunk, std::uint32_t index,
                                        const Gathered& out) {
  Reader r(chunk);
  std::uint64_t ticks = 0;
  std::uint8_t running = 0;
  std::uint32_t events = 0;
  while (!r.AtEnd()) {
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    if (!r.Vlq(delta) || !r.Byte(status)) return std::nullopt;
    ticks += delta;
    if (status == 0xFF) {
      std::uint8_t type = 0;
      std::uint32_t length = 0;
      if (!r.Byte(type) || !r.Vlq(length) || !r.Skip(length)) return std::nullopt;
      if (type == 0x2F) break;  // end of track
    } else if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length = 0;
      if (!r.Vlq(length) || !r.Skip(length)) return std::nullopt;
      running = 0;
    } else {
      std::uint8_t first = status;
      if (status & 0x80) {
        if (status > 0xEF) return std::nullopt;  // no other system message belongs in a file
        running = status;
        if (!r.Byte(first)) return std::nullopt;
      } else if (!running) {
        return std::nullopt;  // running status with nothing to run on
      }
      // `first` is the message's first data byte now, in both forms.
      std::uint8_t second = 0;
      if (DataBytes(running) == 2 && !r.Byte(second)) return std::nullopt;
      if (out.choices) Note(running, first, second, *out.choices);
      Mark(running, second, {ticks, index, events++}, out);
    }
  }
  if (ticks > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(ticks);
}

// The longest track's length, and what `out` asks for, track chunk after track chunk; `division`
// (may be null) gets the ticks per quarter note, 0 for a file timed in frames.
std::optional<std::uint32_t> Walk(std::span<const std::uint8_t> bytes, const Gathered& out,
                                  std::uint32_t* ticksPerBeat = nullptr) {
  Reader r(bytes);
  std::uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
  if (!r.Tag("MThd") || !r.Big(4, headerLength) || headerLength < 6) return std::nullopt;
  if (!r.Big(2, format) || !r.Big(2, tracks) || !r.Big(2, division) || !r.Skip(headerLength - 6))
    return std::nullopt;
  if (format > 2 || tracks == 0 || division == 0) return std::nullopt;
  if (ticksPerBeat) *ticksPerBeat = division & 0x8000 ? 0 : division;

  std::uint32_t longest = 0;
  std::uint32_t seen = 0;
  while (seen < tracks) {
    if (r.Left() < 8) return std::nullopt;
    const bool isTrack = r.Tag("MTrk");
    if (!isTrack) r.Skip(4);  // a chunk of a kind we do not know: skipped whole
    std::uint32_t length = 0;
    if (!r.Big(4, length) || r.Left() < length) return std::nullopt;
    auto chunk = r.Take(length);
    if (!isTrack) continue;
    auto ticks = TrackTicks(chunk, seen, out);
    if (!ticks) return std::nullopt;
    longest = std::max(longest, *ticks);
    ++seen;
  }
  return longest;
}

}  // namespace

std::optional<std::uint32_t> MidiLengthInTicks(std::span<const std::uint8_t> bytes) {
  return Walk(bytes, {});
}

std::optional<std::vector<PresetChoice>> MidiPresetChoices(std::span<const std::uint8_t> bytes) {
  std::vector<PresetChoice> choices;
  if (!Walk(bytes, {.choices = &choices})) return std::nullopt;
  return choices;
}

std::optional<std::uint16_t> MidiChannelsPlayedUnchosen(std::span<const std::uint8_t> bytes) {
  std::array<Place, 16> program, note;
  std::uint32_t beat = 0;
  if (!Walk(bytes, {.firstProgram = &program, .firstNote = &note}, &beat)) return std::nullopt;
  std::uint16_t unchosen = 0;
  for (int channel = 0; channel < 16; ++channel) {
    const Place p = program[channel], n = note[channel];
    if (n.tick == UINT64_MAX) continue;  // never sounds
    // Within one chunk the events go in order.
    const bool chosenFirst =
        p.tick != UINT64_MAX && (p.chunk == n.chunk ? p.event < n.event
                                                    : (p.chunk < n.chunk && p.tick <= n.tick) ||
                                                          (beat && p.tick + beat < n.tick));
    if (!chosenFirst) unchosen |= 1u << channel;
  }
  return unchosen;
}

}  // namespace tulie::audio
