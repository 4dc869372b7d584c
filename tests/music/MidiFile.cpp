// A small Standard MIDI File reader for the music tests: strict about structure, silent about
// content.
#include "MidiFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace midi {
namespace {

// A bounds-checked cursor over a byte span. The span is not copied, so the bytes must outlive the
// Reader and every slice taken from it. Any read past the end, or any call to fail(), throws
// std::runtime_error. The message carries the context name and the offset reached, for example
// "track 2 at byte 5: ...".
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::string where)
      : bytes_(bytes), where_(std::move(where)) {}

  bool atEnd() const { return pos_ == bytes_.size(); }
  std::size_t offset() const { return pos_; }

  std::uint8_t byte() {
    need(1);
    return bytes_[pos_++];
  }
  std::uint8_t peek() {
    need(1);
    return bytes_[pos_];
  }
  std::uint32_t big(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | byte();
    return value;
  }
  std::uint32_t variable() {  // a variable-length quantity: at most four bytes
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      // Each byte adds seven bits, and a set top bit means another byte follows. For example, 0x81
      // 0x48 gives (1 << 7) | 0x48 = 200.
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    // This is reached only when all four bytes have the top bit set, as in FF FF FF FF 7F.
    fail("a variable-length number runs past four bytes");
  }
  std::vector<std::uint8_t> take(std::size_t count) {
    need(count);
    std::vector<std::uint8_t> out(bytes_.begin() + pos_, bytes_.begin() + pos_ + count);
    pos_ += count;
    return out;
  }
  // Unlike take(), this returns a view into the same bytes without copying. parse() uses it to
  // skip bytes and to hand each chunk body to parseTrack().
  std::span<const std::uint8_t> slice(std::size_t count) {
    need(count);
    auto out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(where_ + " at byte " + std::to_string(pos_) + ": " + what);
  }

 private:
  void need(std::size_t count) const {
    // The check is written as a difference, not as pos_ + count > size. A chunk size read straight
    // from the file, up to 2^32 - 1, then cannot wrap the sum. pos_ never passes size, so the
    // subtraction cannot go below zero.
    if (bytes_.size() - pos_ < count) fail("unexpected end of data");
  }
  std::span<const std::uint8_t> bytes_;
  std::string where_;
  std::size_t pos_ = 0;
};

// Delta times are summed into absolute ticks, and events are kept in file order. The index is
// 1-based and appears only in error messages.
Track parseTrack(std::span<const std::uint8_t> bytes, int index) {
  Reader in(bytes, "track " + std::to_string(index));
  Track track;
  std::uint32_t tick = 0;
  std::uint8_t running = 0;  // running status; system exclusive and meta events cancel it
  bool ended = false;
  while (!in.atEnd()) {
    if (ended) in.fail("events after the end-of-track event");
    tick += in.variable();
    Event event;
    event.tick = tick;
    // The byte is only peeked at, because under running status it is the event's first data byte
    // and must stay unread.
    std::uint8_t status = in.peek();
    if (status & 0x80) {
      in.byte();
    } else if (running) {
      status = running;
    } else {
      in.fail("a data byte where a status byte is due");
    }
    event.status = status;
    if (status < 0xF0) {
      running = status;
      // Program change (0xCn) and channel pressure (0xDn) carry one data byte; every other channel
      // message carries two.
      const int count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      for (int i = 0; i < count; ++i) {
        const std::uint8_t value = in.byte();
        if (value & 0x80) in.fail("a channel message's data byte has its top bit set");
        event.data.push_back(value);
      }
    } else if (status == 0xFF) {
      running = 0;
      event.metaType = in.byte();
      if (event.metaType & 0x80) in.fail("bad meta event type");
      // The payload length is itself a variable-length number, and take() copies that many bytes.
      event.data = in.take(in.variable());
      if (event.metaType == 0x2F) {
        if (!event.data.empty()) in.fail("end-of-track event with data");
        // A later event is not rejected here. It is rejected by the check at the top of the next
        // loop pass.
        ended = true;
        track.endTick = tick;
      }
      // secondsAt() reads data[0..2] of every tempo event without checking, so the size is
      // enforced here.
      if (event.metaType == 0x51 && event.data.size() != 3)
        in.fail("tempo event of the wrong size");
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      event.data = in.take(in.variable());
    } else {
      // The remaining system bytes, 0xF1 to 0xFE other than 0xFF, fail here.
      in.fail("status byte not allowed in a file");
    }
    track.events.push_back(std::move(event));
  }
  // An empty track body fails here too.
  if (!ended) in.fail("no end-of-track event");
  return track;
}

}  // namespace

File parse(std::span<const std::uint8_t> bytes) {
  Reader in(bytes, "header");
  const auto id = in.take(4);
  if (std::string(id.begin(), id.end()) != "MThd") in.fail("not a Standard MIDI File");
  const std::uint32_t length = in.big(4);
  if (length < 6) in.fail("header chunk too short");
  File file;
  file.format = static_cast<int>(in.big(2));
  const std::uint32_t count = in.big(2);
  const std::uint32_t division = in.big(2);
  // Header bytes beyond the six read are skipped. A length that claims more bytes than the data
  // holds fails with "unexpected end".
  in.slice(length - 6);
  if (file.format > 1) in.fail("format " + std::to_string(file.format) + " is not played");
  if (file.format == 0 && count != 1) in.fail("a format 0 file has one track");
  // A set top bit means SMPTE time-code division, not ticks per quarter note.
  if (division & 0x8000) in.fail("time-code timing is not supported");
  if (division == 0) in.fail("zero ticks per quarter note");
  file.division = static_cast<int>(division);
  // Only MTrk chunks count toward the header's track count. If the data runs out first, take()
  // throws "unexpected end". Bytes after the last counted track are never read.
  while (file.tracks.size() < count) {
    const auto chunk = in.take(4);
    const std::uint32_t size = in.big(4);
    const auto body = in.slice(size);
    if (std::string(chunk.begin(), chunk.end()) == "MTrk") {
      file.tracks.push_back(parseTrack(body, static_cast<int>(file.tracks.size()) + 1));
    }  // chunks of other kinds are skipped, as the format asks
  }
  return file;
}

File load(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot open " + path.string());
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
  try {
    return parse(bytes);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(path.filename().string() + ": " + error.what());
  }
}

// The result is zero when there are no tracks.
std::uint32_t File::endTick() const {
  std::uint32_t end = 0;
  for (const auto& track : tracks) end = std::max(end, track.endTick);
  return end;
}

double File::secondsAt(std::uint32_t tick) const {
  // The default 120 a minute at tick 0 is overwritten if any track sets a tempo at tick 0. When
  // several tempo events share a tick, the last one met in track order wins.
  std::map<std::uint32_t, std::uint32_t> tempo{{0, 500000}};  // microseconds a quarter note
  for (const auto& track : tracks) {
    for (const auto& event : track.events) {
      if (event.isMeta(0x51)) {
        // The first byte is widened to 32 bits before the shift. The other two are promoted to
        // int, which holds a 16-bit shift.
        tempo[event.tick] = std::uint32_t{event.data[0]} << 16 | event.data[1] << 8 | event.data[2];
      }
    }
  }
  double micros = 0;
  // Each map entry times the span up to the next change or up to `tick`, whichever comes first.
  // For a tick of 0 the loop does not run and the result is 0.
  for (auto it = tempo.begin(); it != tempo.end() && it->first < tick; ++it) {
    const auto next = std::next(it);
    const std::uint32_t until = next == tempo.end() ? tick : std::min(tick, next->first);
    // Microseconds = ticks × microseconds per quarter / ticks per quarter. For example, 96 ×
    // 500000 / 96 = 500000, which is 0.5 s.
    micros += static_cast<double>(until - it->first) * it->second / division;
  }
  return micros / 1e6;
}

std::uint32_t File::barTicks() const {
  for (const auto& track : tracks) {
    for (const auto& event : track.events) {
      if (event.tick == 0 && event.isMeta(0x58) && event.data.size() == 4) {
        // data[0] is the numerator and data[1] the power of two of the denominator. For 6/8 at
        // 480: 480 × 4 × 6 >> 3 = 1440.
        return static_cast<std::uint32_t>(division) * 4 * event.data[0] >> event.data[1];
      }
    }
  }
  return static_cast<std::uint32_t>(division) * 4;
}

std::vector<Event> File::merged() const {
  std::vector<Event> all;
  for (const auto& track : tracks) all.insert(all.end(), track.events.begin(), track.events.end());
  // The stable sort keeps track order, then file order, among equal keys. Putting note-offs first
  // lets a key released in one track be struck again at the same tick in another without looking
  // doubled.
  std::stable_sort(all.begin(), all.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return a.isNoteOff() && !b.isNoteOff();
  });
  return all;
}

}  // namespace midi
