// The loss screen's behaviour: its tune played once, and the way back to the same level or to the
// menu.
#pragma once

#include "forms/Shell.h"

namespace tulie {
struct Module1;
}

namespace tulie::forms {

class SplashForm {
 public:
  SplashForm(Module1& m, Shell& shell) : m_(m), shell_(shell) {}

  // Centre, stop the music, play the loss tune once.
  void Form_Activate();
  // Restart: the play screen again; Menu: the play screen hidden and the menu shown.
  void Form_LostFocus();

  void Image1_Click() { cmdRestart_Click(); }
  void cmdRestart_Click();
  void cmdMenu_Click();

 private:
  void Restart();
  void ToMenu();

  Module1& m_;
  Shell& shell_;
};

}  // namespace tulie::forms
