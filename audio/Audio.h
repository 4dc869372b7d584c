// Sound effects and music for the whole program: one effects channel and one MIDI synthesizer.
#pragma once

#include <string_view>

#include "game/Module1.h"

namespace tulie::audio {

// Opens the audio device if there is one and starts loading the soundfont on a background
// thread; returns at once. Call it on the UI thread once the QApplication exists: the music's
// completion notice is delivered through that thread's event loop. Music and effects read and write
// m for the whole run. Without a device everything below stays silent and the game goes on.
void Init(Module1& m);
void Shutdown();

// Copies the effect's wave file into m.SoundBuffer, stops the effect still playing and starts
// this one from its beginning; returns at once.
void PlayResSound(int id, std::string_view type);

// Closes whatever track is open and starts m.MusicFile; when a track reaches its end by itself
// and m.MusicLoop is True it starts again.
void PlayMusic();

// The result screens' stop step: completion notice off, then "Close".
void StopMusic();

}  // namespace tulie::audio
