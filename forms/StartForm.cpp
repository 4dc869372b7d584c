// The title screen's behaviour: its start-up duties and the way on to the menu.
#include "forms/StartForm.h"

#include <string>

#include "assets/Version.h"
#include "forms/SaveWarnings.h"
#include "game/Facts.h"
#include "game/Module1.h"

namespace tulie::forms {

void StartForm::Form_Load() {
  shell_.Centre(Window::Start);
  // The title's words are painted into its picture; a screen reader reads them from here.
  shell_.Describe(Window::Start, std::string("Title: Tulie! ") + WebAddress + " \u00a9 2001-2004 " +
                                     CompanyName + ". Press any key to go on.");
  m_.GameMusicOn = false;
  m_.MusicLoop = true;
  m_.MusicFile = m_.ProgramFolder + "/" + TitleTrack;
  shell_.PlayMusic();
  store_.RemoveStaleTemporaries();
  // Nothing in the game reads this entry back, so a store that cannot be written only earns
  // a line for whoever started the program from a terminal.
  if (store_.Save("Path", "Path", m_.ProgramFolder) == Store::Saved::Failed)
    ReportStoreNotWritable(store_);
  shell_.StartTimer(Window::Start, kTitleMilliseconds);
}

void StartForm::Timer1_Timer() {
  shell_.StopTimer(Window::Start);
  // A press queued behind the tick (or a second press) must not open the menu again.
  if (menuOpened_ || program_.Ended()) return;
  menuOpened_ = true;
  shell_.Show(Window::Menu);
  shell_.Hide(Window::Start);
}

}  // namespace tulie::forms
