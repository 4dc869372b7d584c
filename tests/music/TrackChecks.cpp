// What every shipped track must satisfy: General MIDI only, every note that starts also stops,
// and no channel inherits its effect sends.
#include "TrackChecks.h"

#include <algorithm>
#include <map>
#include <utility>

namespace midi {
namespace {

constexpr int kPercussionChannel = 9;  // channel 10 counted from 1
constexpr int kFirstDrum = 35;         // Acoustic Bass Drum
constexpr int kLastDrum = 81;          // Open Triangle

// Builds the prefix of every fault line. The channel is printed counted from 1, so an event at
// tick 480 on channel 9 reads "tick 480, channel 10: ".
std::string at(const Event& event) {
  return "tick " + std::to_string(event.tick) + ", channel " + std::to_string(event.channel() + 1) +
         ": ";
}

}  // namespace

std::vector<std::string> generalMidiFaults(const File& file) {
  std::vector<std::string> faults;
  // Walks each track's events as stored, without merging, because every check here judges one
  // event on its own.
  for (const auto& track : file.tracks) {
    for (const auto& event : track.events) {
      if (!event.isChannelMessage()) continue;
      const bool drums = event.channel() == kPercussionChannel;
      // The branches are tried in this order and are exclusive, so a single event adds at most one
      // fault line.
      if (event.kind() == 0xC0 && drums) {
        faults.push_back(at(event) + "program change on the percussion channel");
      } else if (event.kind() == 0xB0 && (event.data[0] == 0 || event.data[0] == 32) &&
                 event.data[1] != 0) {
        // data[1] is the controller's value, so CC0 or CC32 set to 0 passes and any other value is
        // one fault.
        faults.push_back(at(event) + "bank select " + std::to_string(event.data[1]));
      } else if (event.isNoteOn() && drums &&
                 (event.data[0] < kFirstDrum || event.data[0] > kLastDrum)) {
        // Both bounds are inclusive: keys 35 and 81 pass, while 34 and 82 are reported.
        faults.push_back(at(event) + "drum note " + std::to_string(event.data[0]) +
                         " outside 35..81");
      }
    }
  }
  return faults;
}

std::vector<std::string> noteBalanceFaults(const File& file) {
  std::vector<std::string> faults;
  std::map<std::pair<int, int>, std::uint32_t> sounding;  // (channel, key) -> tick it started
  // Pairs events from file.merged() rather than track by track, so the order merged() returns
  // decides which note-off closes which note-on.
  for (const auto& event : file.merged()) {
    if (!event.isChannelMessage() || (!event.isNoteOn() && !event.isNoteOff())) continue;
    const std::pair key{event.channel(), int{event.data[0]}};
    const auto found = sounding.find(key);
    if (event.isNoteOn()) {
      // A repeated note-on is reported and then restarts the entry at its own tick. For example,
      // on at 0, on at 96 and off at 192 give one "struck again" fault, and the note-off closes
      // the entry.
      if (found != sounding.end()) {
        faults.push_back(at(event) + "key " + std::to_string(key.second) +
                         " struck again while sounding");
      }
      sounding[key] = event.tick;
    } else if (found == sounding.end()) {
      // A stray note-off leaves the map unchanged.
      faults.push_back(at(event) + "note-off for key " + std::to_string(key.second) +
                       " that is not sounding");
    } else {
      sounding.erase(found);
    }
  }
  // Entries still open after the last event are reported with their starting tick, in map order:
  // by channel, then by key.
  for (const auto& [key, tick] : sounding) {
    faults.push_back("tick " + std::to_string(tick) + ", channel " + std::to_string(key.first + 1) +
                     ": key " + std::to_string(key.second) + " never released");
  }
  return faults;
}

std::vector<std::string> effectSendFaults(const File& file) {
  constexpr int kReverb = 91;
  constexpr int kChorus = 93;
  std::vector<std::string> faults;
  std::map<int, std::pair<bool, bool>> sent;  // channel -> (reverb, chorus) seen so far
  // Marks channels whose first note has been checked, so later notes never add faults.
  std::map<int, bool> played;
  for (const auto& event : file.merged()) {
    if (!event.isChannelMessage()) continue;
    // operator[] creates (false, false) the first time a channel sends any channel message.
    auto& [reverb, chorus] = sent[event.channel()];
    if (event.kind() == 0xB0) {
      // The flags only ever turn on. Any CC91 counts whatever its value, and a later note-on never
      // clears it.
      reverb = reverb || event.data[0] == kReverb;
      chorus = chorus || event.data[0] == kChorus;
    } else if (event.isNoteOn() && !played[event.channel()]) {
      // Only a channel's first note-on is judged. For example, a note at tick 0 followed by CC91
      // at tick 10 still reports a missing reverb.
      played[event.channel()] = true;
      if (!reverb) faults.push_back(at(event) + "first note before any reverb (CC91)");
      if (!chorus) faults.push_back(at(event) + "first note before any chorus (CC93)");
    }
  }
  return faults;
}

std::uint32_t lastNoteOff(const File& file) {
  std::uint32_t last = 0;
  for (const auto& track : file.tracks) {
    for (const auto& event : track.events) {
      // Takes the largest note-off tick over all tracks, whatever the order of the tracks.
      if (event.isChannelMessage() && event.isNoteOff()) last = std::max(last, event.tick);
    }
  }
  return last;
}

}  // namespace midi
