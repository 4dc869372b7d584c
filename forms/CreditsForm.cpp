// The credits screen's behaviour: the version line and the way back to the menu.
#include "forms/CreditsForm.h"

#include <string>

#include "assets/Version.h"

namespace tulie::forms {

void CreditsForm::Form_Activate() {
  shell_.Centre(Window::Credits);
  shell_.Describe(Window::Credits, "Credits");
  program_.HideResultScreens();
  shell_.SetText(Window::Credits, lblVersion,
                 "Version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) +
                     "." + std::to_string(VersionRevision));
}

void CreditsForm::cmdMenu_Click() {
  shell_.Show(Window::Menu);
  shell_.Hide(Window::Credits);
}

}  // namespace tulie::forms
