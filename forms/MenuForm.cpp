// The level menu's behaviour: its activation, the level choice and the ways out.
#include "forms/MenuForm.h"

#include "forms/Texts.h"
#include "game/LevelFile.h"
#include "game/Module1.h"
#include "game/Progress.h"

namespace tulie::forms {

void MenuForm::Form_Activate() {
  m_.Rng.Randomize(shell_.SecondsSinceMidnight());
  program_.HideResultScreens();
  m_.NextAction = NextStep::Menu;
  shell_.Centre(Window::Menu);
  shell_.Describe(Window::Menu, "Level menu");
  if (m_.GameMusicOn) {
    m_.MusicLoop = true;
    m_.MusicFile = m_.ProgramFolder + "/" + TitleTrack;
    shell_.PlayMusic();
  }
  const ProgressEntry progress = ProgressEntryFor(m_.LevelFolder);
  m_.MaxLevel = MaxLevelFromProgress(store_.Get(progress.section, progress.key));
  for (int i = 0; i < LevelCount; ++i) {
    shell_.SetText(Window::Menu, cmdLevel + i, "Level " + std::to_string(i + 1));
    shell_.SetEnabled(Window::Menu, cmdLevel + i,
                      i < m_.MaxLevel && IsOrdinaryFile(LevelFilePath(LevelsFrom(m_), i + 1)));
  }
  // Said once, in front of the buttons it explains: the player would otherwise take the closed
  // levels for lost progress.
  if (store_.Unreadable() && store_.FirstWarning()) {
    shell_.Ask(
        {"Your saved progress could not be read, so the levels you opened before are "
         "closed for now.\n\nThe settings file " +
             store_.Location() +
             " is left as it is and will not be overwritten; levels you open in this game "
             "will not be kept.",
         MessageIcon::Warning, MessageButtons::Ok});
  }
}

void MenuForm::cmdLevel_Click(int Index) {
  m_.CurrentLevel = Index + 1;
  if (IsOrdinaryFile(LevelFilePath(LevelsFrom(m_), m_.CurrentLevel))) {
    shell_.SetCaption(Window::Play, LevelCaption(m_.CurrentLevel));
    shell_.Hide(Window::Menu);
    shell_.Show(Window::Play);
    return;
  }
  if (shell_.Ask({ExpansionPromptText(m_.CurrentLevel), MessageIcon::Question,
                  MessageButtons::YesNo, MessageAnswer::Yes}) == MessageAnswer::Yes)
    shell_.OpenWebAddress();
  // From the win screen's next-level picture this puts back the level just won.
  m_.CurrentLevel = Index;
}

void MenuForm::cmdCredits_Click() {
  shell_.Show(Window::Credits);
  shell_.Hide(Window::Menu);
}

}  // namespace tulie::forms
