// Builds small Standard MIDI Files byte by byte for the reader's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace midi::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes header(int format, int tracks, int division) {
  return {'M',
          'T',
          'h',
          'd',
          0,
          0,
          0,
          6,
          0,
          static_cast<std::uint8_t>(format),
          0,
          static_cast<std::uint8_t>(tracks),
          static_cast<std::uint8_t>(division >> 8),
          static_cast<std::uint8_t>(division & 0xFF)};
}

// An MTrk chunk around `body` (delta times and events exactly as given). The chunk is sized once
// and filled in place: growing an eight-byte vector by insert() trips GCC 12's -Warray-bounds at
// -O3 with a false alarm inside the library's reallocation.
inline Bytes track(const Bytes& body) {
  const auto size = static_cast<std::uint32_t>(body.size());
  const std::uint8_t head[] = {'M',
                               'T',
                               'r',
                               'k',
                               static_cast<std::uint8_t>(size >> 24),
                               static_cast<std::uint8_t>(size >> 16),
                               static_cast<std::uint8_t>(size >> 8),
                               static_cast<std::uint8_t>(size)};
  Bytes out(sizeof head + body.size());
  std::copy(std::begin(head), std::end(head), out.begin());
  std::copy(body.begin(), body.end(), out.begin() + sizeof head);
  return out;
}

// A track chunk whose events are followed by the end-of-track event.
inline Bytes ended(Bytes body) {
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  return track(body);
}

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace midi::test
