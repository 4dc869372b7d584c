// The program: the shared state for the run, the screen manager, and the six screens, each made on
// first use.
//
//   Program program(endProgram);             // endProgram: how the run ends (main quits the loop)
//   program.module1()                        // the one Module1 of the run
//   program.settings()                       // the settings store and what the run knows of it
//   program.audio()                          // the run's sound (silent until given its module)
//   program.screens().show(program.frmMenu());
//   program.hideResultScreens();             // frmWin, then frmSplash; ones never made stay unmade
//   program.End();                           // ends the program at once
//   program.shell()                          // what the forms act through
//   program.onLevelEnd = [](forms::LevelEnd how) { ... };  // instead of the result screens
//   program.onLevelLeft = [] { ... };        // instead of the menu after "Main Menu"
//
// Each screen class is constructed as T(const ScreenContext&), from the program's one context. A
// result screen closed by its close box is discarded, so the next use makes it afresh.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "app/Settings.h"
#include "app/WindowShell.h"
#include "audio/Audio.h"
#include "forms/Requests.h"
#include "forms/Shell.h"
#include "game/Module1.h"
#include "screens/Screen.h"
#include "screens/ScreenContext.h"

namespace tulie {

class frmStart;
class frmMenu;
class frmPlay;
class frmSplash;
class frmWin;
class frmCredits;

class Program : public forms::ProgramRequests {
 public:
  explicit Program(std::function<void()> endProgram = {});
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Module1& module1() { return module1_; }
  audio::Audio& audio() { return audio_; }
  ScreenManager& screens() { return manager_; }
  SettingsStore& settings() { return settings_; }
  forms::Shell& shell() { return shell_; }
  forms::Store& store() { return shell_; }

  // The level-end event and "Main Menu" on the play screen: wired to the result screens and the
  // menu here, replaced by whoever borrows the play screen (the editor's play-test).
  std::function<void(forms::LevelEnd)> onLevelEnd;
  std::function<void()> onLevelLeft;

  // What the forms ask of the program.
  void LevelEnded(forms::LevelEnd how) override { onLevelEnd(how); }
  void LevelLeft() override { onLevelLeft(); }
  void ChooseLevel(int index) override;
  void HideResultScreens() override { hideResultScreens(); }

  // The screen a form names, made on first use; or nullptr when it is not made yet.
  Screen& screen(forms::Window window);
  Screen* screenIfMade(forms::Window window);

  tulie::frmStart& frmStart();
  tulie::frmMenu& frmMenu();
  tulie::frmPlay& frmPlay();
  tulie::frmSplash& frmSplash();
  tulie::frmWin& frmWin();
  tulie::frmCredits& frmCredits();

  // Which screens exist yet (tests, and hiding without making).
  bool made(const Screen* screen) const;
  tulie::frmWin* frmWinIfMade() { return win_.get(); }
  tulie::frmSplash* frmSplashIfMade() { return splash_.get(); }
  tulie::frmPlay* frmPlayIfMade() { return play_.get(); }

  void hideResultScreens();
  void End() override { manager_.End(); }
  bool ended() const { return manager_.ended(); }
  bool Ended() override { return ended(); }

 private:
  void discard(Screen& screen);

  Module1 module1_;
  SettingsStore settings_;
  audio::Audio audio_;
  ScreenManager manager_;
  WindowShell shell_{*this};
  ScreenContext context_;
  std::unique_ptr<tulie::frmStart> start_;
  std::unique_ptr<tulie::frmMenu> menu_;
  std::unique_ptr<tulie::frmPlay> play_;
  std::unique_ptr<tulie::frmSplash> splash_;
  std::unique_ptr<tulie::frmWin> win_;
  std::unique_ptr<tulie::frmCredits> credits_;
  std::vector<std::unique_ptr<Screen>> discarded_;  // closed result screens, deleted soon
  QObject lifeline_;  // cancels that deletion if the program goes first
};

}  // namespace tulie
