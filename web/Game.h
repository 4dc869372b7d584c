// The game in the browser: the run's shared state, the six forms, the shell they act through, and
// the program requests that move between screens.
#pragma once

#include <string>

#include "forms/CreditsForm.h"
#include "forms/MenuForm.h"
#include "forms/PlayForm.h"
#include "forms/Requests.h"
#include "forms/SplashForm.h"
#include "forms/StartForm.h"
#include "forms/WinForm.h"
#include "game/Module1.h"
#include "web/WebShell.h"

namespace tulie::web {

class Game : public forms::ProgramRequests {
 public:
  // The folder the levels are embedded under, the program folder of the browser build.
  static constexpr char kProgramFolder[] = "/tulie";

  explicit Game(const std::string& programFolder = kProgramFolder);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Shows the title, as the desktop program does when it starts.
  void Start();

  void LevelEnded(forms::LevelEnd how) override;
  void LevelLeft() override;
  void ChooseLevel(int index) override;
  void HideResultScreens() override;
  void End() override { shell_.End(); }
  bool Ended() override { return shell_.Ended(); }

  WebShell& shell() { return shell_; }
  forms::StartForm& start() { return start_; }
  forms::MenuForm& menu() { return menu_; }
  forms::PlayForm& play() { return play_; }
  forms::WinForm& win() { return win_; }
  forms::SplashForm& splash() { return splash_; }
  forms::CreditsForm& credits() { return credits_; }

 private:
  void Activate(forms::Window window);
  void LostFocus(forms::Window window);

  Module1 m_;
  WebShell shell_;
  forms::StartForm start_{m_, shell_, *this, shell_};
  forms::MenuForm menu_{m_, shell_, *this, shell_};
  forms::PlayForm play_{m_, shell_, *this};
  forms::WinForm win_{m_, shell_, *this, shell_};
  forms::SplashForm splash_{m_, shell_};
  forms::CreditsForm credits_{shell_, *this};
};

}  // namespace tulie::web
