// Silent entry points of the audio library, used only while it is not in the tree.
#include "audio/Audio.h"

namespace tulie::audio {

void Init(Module1&) {}
void Shutdown() {}
void PlayResSound(int, std::string_view) {}
void PlayMusic() {}
void StopMusic() {}

}  // namespace tulie::audio
