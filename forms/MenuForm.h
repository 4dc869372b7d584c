// The level menu's behaviour: the level buttons opened by the stored progress, "Credits", "Exit"
// and the link to the maker's page.
#pragma once

#include "forms/Requests.h"
#include "forms/Shell.h"
#include "forms/Store.h"

namespace tulie {
struct Module1;
}

namespace tulie::forms {

class MenuForm {
 public:
  // The controls this form changes: the level buttons are controls 0 .. LevelCount - 1.
  static constexpr int cmdLevel = 0;

  MenuForm(Module1& m, Shell& shell, ProgramRequests& program, Store& store)
      : m_(m), shell_(shell), program_(program), store_(store) {}

  // Reseeds the generator, hides the result screens, sets NextAction to Menu, centres,
  // restarts the title music once a level has been played, reads the progress and sets up
  // the level buttons.
  void Form_Activate();

  // Chooses level Index + 1: caption, menu hidden, play screen shown; a level without its
  // file asks instead whether to visit the maker's page, and leaves CurrentLevel at Index.
  // The win screen's next-level picture asks the program for it with CurrentLevel.
  void cmdLevel_Click(int Index);
  void cmdCredits_Click();
  void cmdQuit_Click() { program_.End(); }
  void Label2_Click() { shell_.OpenWebAddress(); }

 private:
  Module1& m_;
  Shell& shell_;
  ProgramRequests& program_;
  Store& store_;
};

}  // namespace tulie::forms
