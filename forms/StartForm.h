// The title screen's behaviour: the music defaults and title music, the settings store's upkeep and
// the program folder written to it, and the way on to the menu.
#pragma once

#include "forms/Requests.h"
#include "forms/Shell.h"
#include "forms/Store.h"

namespace tulie {
struct Module1;
}

namespace tulie::forms {

class StartForm {
 public:
  // How long the title shows unless the player clicks it away.
  static constexpr int kTitleMilliseconds = 4500;

  StartForm(Module1& m, Shell& shell, ProgramRequests& program, Store& store)
      : m_(m), shell_(shell), program_(program), store_(store) {}

  // Runs once, as the window is made and before it is first shown: centre, music defaults,
  // title music, the store's leftovers cleared and the program folder written, Timer1 started.
  void Form_Load();
  // Stops Timer1, shows the menu and hides the title screen; only the first call does anything.
  void Timer1_Timer();
  // Whether the menu has been opened: the title is never shown again after that.
  bool menuOpened() const { return menuOpened_; }

 private:
  Module1& m_;
  Shell& shell_;
  ProgramRequests& program_;
  Store& store_;
  bool menuOpened_ = false;
};

}  // namespace tulie::forms
