// What the page calls: the game's start, and every input the page turns into a form's handler.
// The page calls each through ccall with {async: true}, since a handler may wait on a message box.
#include <emscripten.h>

#include <string>

#include "assets/Catalogue.h"
#include "assets/Version.h"
#include "forms/Texts.h"
#include "web/Game.h"

namespace {

tulie::web::Game& TheGame() {
  static tulie::web::Game game;
  return game;
}

// A JSON string: the texts hold no control characters, but quotes and backslashes are escaped.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

tulie::forms::Window WindowOf(int window) {
  return static_cast<tulie::forms::Window>(window);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tulie_start() {
  TheGame().Start();
}

// Every resource of the catalogue as JSON, [kind, id, file, twice-size file or ""]: the page
// loads the pictures, pointers and sounds the game names by number from these.
EMSCRIPTEN_KEEPALIVE const char* tulie_catalogue() {
  static const std::string json = [] {
    std::string text = "[";
    for (const tulie::CatalogueEntry& e : tulie::Catalogue()) {
      text += (text.size() > 1 ? ", [" : "[") + std::to_string(static_cast<int>(e.kind)) + ", " +
              std::to_string(e.id) + ", \"" + e.file + "\", \"" + (e.file2x ? e.file2x : "") +
              "\"]";
    }
    return text + "]";
  }();
  return json.c_str();
}

// The words the windows show that the game states, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tulie_texts() {
  static const std::string texts =
      "{\"instruction\": " + Quoted(tulie::forms::MenuInstructionText()) +
      ", \"address\": " + Quoted(tulie::forms::MakerAddressText()) +
      ", \"companyName\": " + Quoted(tulie::CompanyName) +
      ", \"legalCopyright\": " + Quoted(tulie::LegalCopyright) + "}";
  return texts.c_str();
}

EMSCRIPTEN_KEEPALIVE void tulie_timer(int window) {
  auto& game = TheGame();
  if (game.Ended()) return;
  if (WindowOf(window) == tulie::forms::Window::Start) game.start().Timer1_Timer();
  if (WindowOf(window) == tulie::forms::Window::Play) game.play().Timer1_Timer();
}

EMSCRIPTEN_KEEPALIVE void tulie_activated(int window) {
  TheGame().shell().UserActivated(WindowOf(window));
}

EMSCRIPTEN_KEEPALIVE void tulie_close(int window) {
  TheGame().shell().CloseRequested(WindowOf(window));
}

EMSCRIPTEN_KEEPALIVE void tulie_menu_level(int index) {
  if (!TheGame().Ended()) TheGame().menu().cmdLevel_Click(index);
}
EMSCRIPTEN_KEEPALIVE void tulie_menu_credits() {
  if (!TheGame().Ended()) TheGame().menu().cmdCredits_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_menu_exit() {
  if (!TheGame().Ended()) TheGame().menu().cmdQuit_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_menu_address() {
  if (!TheGame().Ended()) TheGame().menu().Label2_Click();
}

// key: 0 up, 1 down, 2 left, 3 right, as forms::Key.
EMSCRIPTEN_KEEPALIVE void tulie_play_key(int key) {
  if (!TheGame().Ended()) TheGame().play().Form_KeyDown(static_cast<tulie::forms::Key>(key));
}
EMSCRIPTEN_KEEPALIVE void tulie_play_hover(int index) {
  if (!TheGame().Ended()) TheGame().play().imgBlock_MouseMove(index);
}
EMSCRIPTEN_KEEPALIVE void tulie_play_cell_click(int index) {
  if (!TheGame().Ended()) TheGame().play().imgBlock_Click(index);
}
EMSCRIPTEN_KEEPALIVE void tulie_play_restart() {
  if (!TheGame().Ended()) TheGame().play().cmdRestart_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_play_menu() {
  if (!TheGame().Ended()) TheGame().play().cmdMenu_Click();
}

EMSCRIPTEN_KEEPALIVE void tulie_win_next() {
  if (!TheGame().Ended()) TheGame().win().Image1_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_win_restart() {
  if (!TheGame().Ended()) TheGame().win().cmdRestart_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_win_menu() {
  if (!TheGame().Ended()) TheGame().win().cmdMenu_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_splash_again() {
  if (!TheGame().Ended()) TheGame().splash().Image1_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_splash_restart() {
  if (!TheGame().Ended()) TheGame().splash().cmdRestart_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_splash_menu() {
  if (!TheGame().Ended()) TheGame().splash().cmdMenu_Click();
}
EMSCRIPTEN_KEEPALIVE void tulie_credits_menu() {
  if (!TheGame().Ended()) TheGame().credits().cmdMenu_Click();
}

}  // extern "C"
