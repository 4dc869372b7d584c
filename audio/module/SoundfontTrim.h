// A large soundfont cut down, in memory, to the presets and drum keys the tracks play, read by
// the synthesizer as a file whose samples stay in the original.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tulie::audio {

// What the tracks need: the presets they choose (bank, program), and the keys struck on drum kits.
struct SoundfontNeeds {
  std::set<std::pair<int, int>> presets;
  std::bitset<128> drumKeys;
};

// The needs of a set of tracks (Standard MIDI Files): each bank select and program change, what
// a fresh channel plays, what the synthesizer falls back to when a preset is missing, and every
// note-on of the drum channel. A damaged track needs everything: nothing is then trimmed.
std::optional<SoundfontNeeds> NeedsOfTracks(const std::vector<std::vector<std::uint8_t>>& tracks);

// The cut-down soundfont: pieces of memory and ranges of the original file, one after the other.
class TrimmedSoundfont {
 public:
  struct Piece {
    std::uint64_t at;          // where it starts in the trimmed file
    std::uint64_t fileOffset;  // in the original, when `bytes` is empty
    std::uint64_t size;
    std::vector<std::uint8_t> bytes;
  };
  TrimmedSoundfont(int fd, std::vector<Piece> pieces);
  std::uint64_t Size() const { return size_; }
  // Copies `count` bytes from `offset`; false past the end or when the original cannot be read.
  bool Read(std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const;
  int presets = 0, instruments = 0;  // kept

 private:
  int fd_;
  std::vector<Piece> pieces_;
  std::uint64_t size_ = 0;
};

// Cuts the soundfont open on `fd` (which must stay open while the result is used) down to
// `needs`: the presets asked for, the instruments they use, and in drum presets (bank 128) only the
// zones whose key range holds a struck key, in instruments no other preset shares. On any
// inconsistency returns nothing and says why in `why`.
std::shared_ptr<const TrimmedSoundfont> TrimSoundfont(int fd, const SoundfontNeeds& needs,
                                                      std::string& why);

}  // namespace tulie::audio
