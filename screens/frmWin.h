// The win screen: "You Win!", its music played once, the stored progress, and the next level, start
// over or menu.
#pragma once

#include "screens/ResultScreen.h"

namespace tulie {

class frmWin : public ResultScreen {
  Q_OBJECT

 public:
  explicit frmWin(Program& program);

  // Centre, stop the music, play win.mid once, show the next-level picture below level 80
  // and the winner picture from 80 on, and store CurrentLevel + 1 when it passes MaxLevel.
  void Form_Activate() override;
  // "restart": the play screen again, which starts the level over. "menu": nothing.
  void Form_LostFocus() override;

  void Image1_Click();
  void cmdRestart_Click();
  void cmdMenu_Click();

  PictureButton* Image2 = nullptr;  // the winner picture
  PictureButton* cmdMenu = nullptr;
  PictureButton* cmdRestart = nullptr;
  PictureButton* Image1 = nullptr;  // the next-level picture

 private:
  void SaveProgress(int level);
};

}  // namespace tulie
