// The screens' side of the sound: the shared state's MusicFile, MusicLoop and SoundBuffer, handed
// to the run's audio as values.
#pragma once

#include <string_view>

namespace tulie {

class Program;

// Puts the effect's whole wave file (resource `id` of `type`) into SoundBuffer and plays it,
// cutting off the effect still sounding; returns at once.
void PlayResSound(Program& program, int id, std::string_view type);

// Closes whatever track is open and starts MusicFile; when the track reaches its end by itself
// and MusicLoop was True it starts again.
void PlayMusic(Program& program);

// The result screens' stop step: completion notice off, then "Close".
void StopMusic(Program& program);

}  // namespace tulie
