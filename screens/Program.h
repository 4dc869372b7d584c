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
//
// Each screen class is constructed as T(Program&). A result screen closed by its close box is
// discarded, so the next use makes it afresh.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "audio/Audio.h"
#include "game/Module1.h"
#include "screens/Screen.h"
#include "screens/Settings.h"

namespace tulie {

class frmStart;
class frmMenu;
class frmPlay;
class frmSplash;
class frmWin;
class frmCredits;

class Program {
 public:
  explicit Program(std::function<void()> endProgram = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Module1& module1() { return module1_; }
  audio::Audio& audio() { return audio_; }
  ScreenManager& screens() { return manager_; }
  SettingsStore& settings() { return settings_; }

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
  void End() { manager_.End(); }
  bool ended() const { return manager_.ended(); }

 private:
  void discard(Screen& screen);

  Module1 module1_;
  SettingsStore settings_;
  audio::Audio audio_;
  ScreenManager manager_;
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
