// A structural check of a Standard MIDI File, so that a damaged track is refused when it is opened.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tulie::audio {

// The length in ticks of the longest track (its end-of-track event included) when the bytes are
// a complete Standard MIDI File whose every chunk and event lies inside the data; nothing when the
// file is damaged or holds no track. A file may still be valid and 0 ticks long.
std::optional<std::uint32_t> MidiLengthInTicks(std::span<const std::uint8_t> bytes);

}  // namespace tulie::audio
