// The win screen's behaviour: its tune, the pictures, the progress saved and where it leads.
#include "forms/WinForm.h"

#include "forms/ResultTune.h"
#include "game/Facts.h"
#include "game/Module1.h"

namespace tulie::forms {

void WinForm::Form_Activate() {
  PlayResultTune(m_, shell_, Window::Win, WinTrack);
  // Decided afresh at every win: after the last level the winner picture, before it the way
  // on, whatever an earlier win showed.
  const bool last = m_.CurrentLevel >= LevelCount;
  shell_.SetVisible(Window::Win, Image1, !last);
  shell_.SetVisible(Window::Win, Image2, last);
  if (m_.CurrentLevel + 1 > m_.MaxLevel) SaveProgress(m_.CurrentLevel + 1);
}

void WinForm::SaveProgress(int level) {
  if (store_.Save("Level", "Level", std::to_string(level))) return;
  // The game goes on with the level open until it ends; the player should know it will not last.
  if (!store_.FirstWarning()) return;
  const char* why =
      store_.Unreadable() ? "cannot be read, so it is left as it is" : "cannot be written";
  shell_.Ask(
      {"Your progress could not be saved, so the levels you have opened will be closed "
       "again the next time you play.\n\nThe settings file " +
           store_.Location() + " " + why + ".",
       MessageIcon::Warning, MessageButtons::Ok});
}

void WinForm::Form_LostFocus() {
  if (m_.NextAction == NextStep::Restart) shell_.Show(Window::Play);
}

void WinForm::Image1_Click() {
  program_.ChooseLevel(m_.CurrentLevel);
}

void WinForm::cmdRestart_Click() {
  m_.NextAction = NextStep::Restart;
  shell_.Show(Window::Play);
}

void WinForm::cmdMenu_Click() {
  m_.NextAction = NextStep::Menu;
  shell_.Hide(Window::Play);
  shell_.Show(Window::Menu);
}

}  // namespace tulie::forms
