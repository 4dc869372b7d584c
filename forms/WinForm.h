// The win screen's behaviour: its tune played once, the stored progress, and the next level, start
// over or menu.
#pragma once

#include "forms/Requests.h"
#include "forms/Shell.h"
#include "forms/Store.h"

namespace tulie {
struct Module1;
}

namespace tulie::forms {

class WinForm {
 public:
  // The controls this form changes: the next-level picture and the winner picture.
  enum Control { Image1, Image2 };

  WinForm(Module1& m, Shell& shell, ProgramRequests& program, Store& store)
      : m_(m), shell_(shell), program_(program), store_(store) {}

  // Centre, stop the music, play the win tune once, show the next-level picture below the last
  // level and the winner picture from the last on, and store CurrentLevel + 1 when it passes
  // MaxLevel.
  void Form_Activate();
  // Restart: the play screen again, which starts the level over. Menu: nothing.
  void Form_LostFocus();

  // The next level, chosen as from the menu.
  void Image1_Click();
  void cmdRestart_Click();
  void cmdMenu_Click();

 private:
  void SaveProgress(int level);

  Module1& m_;
  Shell& shell_;
  ProgramRequests& program_;
  Store& store_;
};

}  // namespace tulie::forms
