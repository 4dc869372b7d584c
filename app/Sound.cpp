// The shared state's sound variables read and written here, so the audio layer needs none of them.
#include "app/Sound.h"

#include <QString>

#include "app/Program.h"
#include "assets/Resources.h"

namespace tulie {

void PlayResSound(Program& program, int id, std::string_view type) {
  const QByteArray bytes =
      LoadResData(id, QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())));
  Module1& m = program.module1();
  // The module plays from its own converted copy, so the effect still sounding never reads the
  // buffer replaced here.
  m.SoundBuffer.assign(bytes.begin(), bytes.end());
  program.audio().PlayWave(m.SoundBuffer);
}

void PlayMusic(Program& program) {
  const Module1& m = program.module1();
  program.audio().PlayMusic(m.MusicFile, m.MusicLoop);
}

void StopMusic(Program& program) {
  program.audio().StopMusic();
}

}  // namespace tulie
