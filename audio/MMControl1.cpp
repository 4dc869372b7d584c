// The music control's commands and the rule that only a track's own end raises code 1.
#include "audio/MMControl1.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "audio/MidiCheck.h"
#include "files/OrdinaryFile.h"

namespace tulie::audio {
namespace {

bool SameWord(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A track file is a few kilobytes; anything past this is not one of ours.
constexpr std::size_t kLargestTrack = 16 << 20;

}  // namespace

void MMControl1::Command(std::string_view command) {
  if (SameWord(command, "Close")) {
    Close();
  } else if (SameWord(command, "Open")) {
    Open();
  } else if (SameWord(command, "Play")) {
    Play();
  }
}

void MMControl1::Close() {
  if (mode_ == Mode::Playing && device_) device_->Stop();
  mode_ = Mode::Closed;
  file_.clear();
}

void MMControl1::Open() {
  Close();
  if (!SameWord(DeviceType, "Sequencer")) return;
  // A pipe, a device or a folder in the track's place is refused without waiting on it.
  auto bytes = files::ReadRegularFile(FileName, kLargestTrack);
  if (!bytes) {
    ReportOnce("cannot be read (missing, not an ordinary file, or larger than any track)");
    return;
  }
  // Missing, damaged, or with nothing to play: the device stays closed. A track of no length
  // would otherwise end as it starts and, looping, restart without pause.
  const auto ticks = MidiLengthInTicks(*bytes);
  if (!ticks || *ticks == 0) {
    ReportOnce(ticks ? "holds nothing to play" : "is not a complete MIDI file");
    return;
  }
  file_ = std::move(*bytes);
  lengthTicks_ = *ticks;
  mode_ = Mode::Open;
}

void MMControl1::ReportOnce(const char* why) {
  // A looping title track would say it at every loop; once a run is enough to be heard.
  if (!reported_.insert(FileName).second) return;
  const std::string line =
      "tulie: the music file " + FileName + " " + why + "; playing on without it\n";
  std::fputs(line.c_str(), stderr);
}

void MMControl1::Play() {
  if (mode_ != Mode::Open) return;  // closed: nothing to play; playing: it plays on
  ++generation_;
  mode_ = Mode::Playing;
  if (device_) device_->Play(generation_, file_, lengthTicks_);
}

void MMControl1::AttachDevice(SequencerDevice* device) {
  device_ = device;
  if (device_ && mode_ == Mode::Playing) device_->Play(generation_, file_, lengthTicks_);
}

void MMControl1::TrackEnded(std::uint32_t generation) {
  // A report about a track that was closed or replaced since is stale: it raises nothing.
  if (mode_ != Mode::Playing || generation != generation_) return;
  mode_ = Mode::Open;  // at its end, still open, as after the last note
  if (Notify && Done) Done(kNotifySuccessful);
}

}  // namespace tulie::audio
