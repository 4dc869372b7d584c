// What the music control needs from the device under it: start a track, stop it, and nothing more.
#pragma once

#include <cstdint>
#include <vector>

namespace tulie::audio {

class SequencerDevice {
 public:
  virtual ~SequencerDevice() = default;
  // Starts the Standard MIDI File `midi`, `lengthTicks` long (the tick of its end-of-track
  // event), from its beginning as track `generation`, replacing whatever plays; returns at once.
  // When the track reaches its last tick by itself the device reports `generation` back (see
  // MMControl1::TrackEnded).
  virtual void Play(std::uint32_t generation, std::vector<std::uint8_t> midi,
                    std::uint32_t lengthTicks) = 0;
  // Stops the track that plays, if any; it is then never reported as ended.
  virtual void Stop() = 0;
};

}  // namespace tulie::audio
