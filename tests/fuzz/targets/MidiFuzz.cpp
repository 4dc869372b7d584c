// Fuzz target: the structural check of Standard MIDI Files on any bytes; the sanitizers judge
// every read it makes.
#include <cstdint>
#include <span>

#include "audio/MidiCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)tulie::audio::MidiLengthInTicks(std::span<const std::uint8_t>(data, size));
  return 0;
}
