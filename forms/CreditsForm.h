// The credits screen's behaviour: the version line written at each opening, and the way back to
// the menu.
#pragma once

#include "forms/Requests.h"
#include "forms/Shell.h"

namespace tulie::forms {

class CreditsForm {
 public:
  // The controls this form changes.
  enum Control { lblVersion };

  CreditsForm(Shell& shell, ProgramRequests& program) : shell_(shell), program_(program) {}

  // Centre, hide the result screens, and write the version line from the version record.
  void Form_Activate();
  // Shows the menu, then hides the credits, so a window is always up.
  void cmdMenu_Click();

 private:
  Shell& shell_;
  ProgramRequests& program_;
};

}  // namespace tulie::forms
