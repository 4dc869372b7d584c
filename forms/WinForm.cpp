// The win screen's behaviour: its tune, the pictures, the progress saved and where it leads.
#include "forms/WinForm.h"

#include <string>

#include "forms/ResultTune.h"
#include "forms/SaveWarnings.h"
#include "game/Facts.h"
#include "game/Module1.h"
#include "game/Progress.h"

namespace tulie::forms {

void WinForm::Form_Activate() {
  PlayResultTune(m_, shell_, Window::Win, WinTrack);
  shell_.Describe(Window::Win, "Level " + std::to_string(m_.CurrentLevel) + " won");
  // Decided afresh at every win: after the last level the winner picture, before it the way
  // on, whatever an earlier win showed.
  const bool last = m_.CurrentLevel >= LevelCount;
  shell_.SetVisible(Window::Win, Image1, !last);
  shell_.SetVisible(Window::Win, Image2, last);
  if (m_.CurrentLevel + 1 > m_.MaxLevel) SaveProgress(m_.CurrentLevel + 1);
}

void WinForm::SaveProgress(int level) {
  // Greater: another copy of the game may have opened more levels since the menu read the file.
  // Each level set keeps its own entry.
  const ProgressEntry progress = ProgressEntryFor(m_.LevelFolder);
  if (store_.Save(progress.section, progress.key, std::to_string(level), Store::Keep::Greater) ==
      Store::Saved::Failed)
    WarnProgressNotSaved(shell_, store_);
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
