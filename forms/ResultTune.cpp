// The tune a result screen plays once as it opens.
#include "forms/ResultTune.h"

#include "game/Module1.h"

namespace tulie::forms {

void PlayResultTune(Module1& m, Shell& shell, Window window, const char* fileName) {
  shell.Centre(window);
  shell.StopMusic();
  m.MusicLoop = false;
  m.MusicFile = m.ProgramFolder + "/" + fileName;
  shell.PlayMusic();
}

}  // namespace tulie::forms
