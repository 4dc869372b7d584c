// What every shipped track must satisfy: General MIDI only, every note that starts also stops,
// and no channel inherits its effect sends.
#pragma once

#include <string>
#include <vector>

#include "MidiFile.h"

namespace midi {

// Program changes on melodic channels only, no bank other than 0, percussion notes on channel 10
// within the General MIDI set (35..81). One line per fault.
std::vector<std::string> generalMidiFaults(const File& file);

// Every note-on is matched by a note-off on its channel and key before the end; no key is struck
// again while it still sounds; no note-off stands alone. One line per fault.
std::vector<std::string> noteBalanceFaults(const File& file);

// Every channel that plays sets its reverb (CC91) and chorus (CC93) sends before its first note,
// so neither carries over from the track played before. One line per fault.
std::vector<std::string> effectSendFaults(const File& file);

// Tick of the last note-off (0 when there are no notes).
std::uint32_t lastNoteOff(const File& file);

}  // namespace midi
