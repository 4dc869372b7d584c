// The browser game's wiring: which form runs when a window becomes active or loses the focus, and
// the moves between screens that the program makes on the forms' behalf.
#include "web/Game.h"

namespace tulie::web {

using forms::Window;

Game::Game(const std::string& programFolder) {
  m_.ProgramFolder = programFolder;
  shell_.SetMusicState(&m_.MusicFile, &m_.MusicLoop);
  shell_.activate = [this](Window w) { Activate(w); };
  shell_.lostFocus = [this](Window w) { LostFocus(w); };
  shell_.made = [this](Window w) {
    if (w == Window::Start) start_.Form_Load();
  };
}

void Game::Start() {
  shell_.Show(Window::Start);
}

void Game::Activate(Window window) {
  switch (window) {
    case Window::Start:
      break;
    case Window::Menu:
      menu_.Form_Activate();
      break;
    case Window::Play:
      play_.Form_Activate();
      break;
    case Window::Splash:
      splash_.Form_Activate();
      break;
    case Window::Win:
      win_.Form_Activate();
      break;
    case Window::Credits:
      credits_.Form_Activate();
      break;
  }
}

void Game::LostFocus(Window window) {
  if (window == Window::Win) win_.Form_LostFocus();
  if (window == Window::Splash) splash_.Form_LostFocus();
}

void Game::LevelEnded(forms::LevelEnd how) {
  shell_.Show(how == forms::LevelEnd::Won ? Window::Win : Window::Splash);
}

void Game::LevelLeft() {
  shell_.Hide(Window::Play);
  shell_.Show(Window::Menu);
  menu_.Form_Activate();
}

void Game::ChooseLevel(int index) {
  menu_.cmdLevel_Click(index);
}

void Game::HideResultScreens() {
  shell_.Hide(Window::Win);
  shell_.Hide(Window::Splash);
}

}  // namespace tulie::web
