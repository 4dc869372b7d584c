// Walks a Standard MIDI File chunk by chunk and event by event, never reading past its end.
#include "audio/MidiCheck.h"

#include <algorithm>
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

std::optional<std::uint32_t> TrackTicks(std::span<const std::uint8_t> chunk) {
  Reader r(chunk);
  std::uint64_t ticks = 0;
  std::uint8_t running = 0;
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
    } else if (status & 0x80) {
      if (status > 0xEF) return std::nullopt;  // no other system message belongs in a file
      running = status;
      if (!r.Skip(DataBytes(status))) return std::nullopt;
    } else {
      // Running status: this byte is already the first data byte.
      if (!running) return std::nullopt;
      if (!r.Skip(DataBytes(running) - 1)) return std::nullopt;
    }
  }
  if (ticks > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(ticks);
}

}  // namespace

std::optional<std::uint32_t> MidiLengthInTicks(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  std::uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
  if (!r.Tag("MThd") || !r.Big(4, headerLength) || headerLength < 6) return std::nullopt;
  if (!r.Big(2, format) || !r.Big(2, tracks) || !r.Big(2, division) || !r.Skip(headerLength - 6))
    return std::nullopt;
  if (format > 2 || tracks == 0 || division == 0) return std::nullopt;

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
    auto ticks = TrackTicks(chunk);
    if (!ticks) return std::nullopt;
    longest = std::max(longest, *ticks);
    ++seen;
  }
  return longest;
}

}  // namespace tulie::audio
