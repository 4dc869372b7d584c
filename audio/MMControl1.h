// The music control: the few properties and commands the program drives, and its completion notice.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SequencerDevice.h"

namespace tulie::audio {

// Notification codes of Done.
inline constexpr int kNotifySuccessful = 1;

// Lives on the UI thread. Commands return at once whatever Wait says: the program sets it False,
// and nothing in it may wait for a track. The device is this program's alone (Shareable).
class MMControl1 {
 public:
  // `device` may be null (no sound device, or not yet): the commands then keep their state and
  // play nothing.
  explicit MMControl1(SequencerDevice* device = nullptr) : device_(device) {}

  // The device arrives once the sound module has loaded; a track already playing by then starts
  // on it from its beginning.
  void AttachDevice(SequencerDevice* device);

  bool Notify = false;     // raise Done when the playing track reaches its end
  bool Wait = false;       // kept for the program's settings; commands never block
  bool Shareable = false;  // kept for the program's settings; the device is never shared
  std::string DeviceType;  // "Sequencer"
  std::string FileName;    // the Standard MIDI File that "Open" reads

  // "Close", "Open" or "Play"; any other command, or one that fails (a missing or damaged file,
  // another device type), changes nothing audible and raises no notice. A track that cannot be
  // opened is named in one line on standard error, once a run.
  void Command(std::string_view command);

  // The completion notice, called on the UI thread with code 1 when the playing track reached its
  // last tick by itself while Notify was True. A track closed or replaced never raises it.
  std::function<void(int code)> Done;

  // The device's report that track `generation` reached its end, delivered on the UI thread.
  void TrackEnded(std::uint32_t generation);

  bool IsOpen() const { return mode_ != Mode::Closed; }
  bool IsPlaying() const { return mode_ == Mode::Playing; }

 private:
  enum class Mode { Closed, Open, Playing };
  void Close();
  void Open();
  void Play();
  void ReportOnce(const char* why);

  SequencerDevice* device_;
  Mode mode_ = Mode::Closed;
  std::vector<std::uint8_t> file_;
  std::uint32_t lengthTicks_ = 0;
  std::uint32_t generation_ = 0;
  std::set<std::string> reported_;  // tracks already named as unplayable
};

}  // namespace tulie::audio
