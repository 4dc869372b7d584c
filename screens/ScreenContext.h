// What a screen is built from: the run's shared state, the screen manager, and the program's
// services its form acts through. The program fills one in and hands it to every screen it makes,
// so the screens never see the program itself.
#pragma once

#include <functional>

#include "forms/Requests.h"
#include "forms/Shell.h"
#include "forms/Store.h"
#include "game/Module1.h"

namespace tulie {

class Screen;
class ScreenManager;

struct ScreenContext {
  Module1& module1;
  ScreenManager& screens;
  forms::Shell& shell;
  forms::ProgramRequests& requests;
  forms::Store& store;
  // Starts loading the sound module in the background (the title, once it is painted).
  std::function<void()> loadSoundSoon;
  // The play screen if it is made yet: the window the result screens belong to.
  std::function<Screen*()> playScreenIfMade;
};

}  // namespace tulie
