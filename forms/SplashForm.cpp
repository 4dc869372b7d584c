// The loss screen's behaviour: its tune, its two buttons and where it leads once left.
#include "forms/SplashForm.h"

#include <string>

#include "forms/ResultTune.h"
#include "game/Facts.h"
#include "game/Module1.h"

namespace tulie::forms {

void SplashForm::Form_Activate() {
  PlayResultTune(m_, shell_, Window::Splash, LossTrack);
  shell_.Describe(Window::Splash,
                  "Level " + std::to_string(m_.CurrentLevel) + " lost: Tulie was drenched");
}

void SplashForm::Form_LostFocus() {
  // Showing a screen that is already active does nothing, so after a button has made the
  // move this adds nothing: the level starts over once, or the menu opens once.
  if (m_.NextAction == NextStep::Restart)
    Restart();
  else if (m_.NextAction == NextStep::Menu)
    ToMenu();
}

void SplashForm::cmdRestart_Click() {
  m_.NextAction = NextStep::Restart;
  Restart();
}

void SplashForm::cmdMenu_Click() {
  m_.NextAction = NextStep::Menu;
  ToMenu();
}

void SplashForm::Restart() {
  shell_.Hide(Window::Splash);
  shell_.Show(Window::Play);
}

void SplashForm::ToMenu() {
  shell_.Hide(Window::Splash);
  shell_.Hide(Window::Play);
  shell_.Show(Window::Menu);
}

}  // namespace tulie::forms
