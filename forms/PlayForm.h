// The play screen's behaviour: the level start, arrow keys, hover arrows and clicks on the cells,
// "Start Over", "Main Menu" and the result delay.
#pragma once

#include "forms/Requests.h"
#include "forms/Shell.h"
#include "game/Direction.h"
#include "game/Outside.h"

namespace tulie {
struct Module1;
}

namespace tulie::forms {

// The keys the play screen reacts to; the shell maps its own key codes onto these.
enum class Key { Up, Down, Left, Right, Other };

class PlayForm {
 public:
  PlayForm(Module1& m, Shell& shell, ProgramRequests& program);

  // The level start: centre, then the game's level start; a level that is not available
  // brings the level-missing message.
  void Form_Activate();

  // The caption a level is shown under: "Tulie! Level " and the number.
  void SetLevelCaption(int level);

  void Form_KeyDown(Key key);
  void imgBlock_MouseMove(int Index);
  void imgBlock_Click(int Index);
  void cmdUp_Click() { Move(Direction::Up); }
  void cmdDown_Click() { Move(Direction::Down); }
  void cmdLeft_Click() { Move(Direction::Left); }
  void cmdRight_Click() { Move(Direction::Right); }
  void cmdRestart_Click();
  void cmdMenu_Click();
  void Timer1_Timer();

 private:
  // How the rules reach this screen: its cells, its timer, the result screens and the sound.
  class Drawing : public Outside {
   public:
    explicit Drawing(PlayForm& form) : form_(form) {}
    void PlayResSound(int id) override;
    void SetPicture(int index, int pictureId) override;
    void ResetPointer(int index) override;
    void StopResultDelay() override;
    void StartResultDelay(int milliseconds) override;
    void HideResultScreens() override;
    void PlayMusic() override;

   private:
    PlayForm& form_;
  };

  void Move(Direction direction);
  bool ButtonsBlocked() const;

  Module1& m_;
  Shell& shell_;
  ProgramRequests& program_;
  Drawing drawing_;
  bool levelMissing_ = false;  // the last level start found no level to load
};

}  // namespace tulie::forms
