// The loss screen: "Splash!", its music played once, and the way back to the same level or to the
// menu.
#pragma once

#include "screens/ResultScreen.h"

namespace tulie {

class frmSplash : public ResultScreen {
  Q_OBJECT

 public:
  explicit frmSplash(Program& program);

  // Centre, stop the music, play end.mid once.
  void Form_Activate() override;
  // "restart": the play screen again; "menu": the play screen hidden and the menu shown.
  void Form_LostFocus() override;

  void Image1_Click();
  void cmdRestart_Click();
  void cmdMenu_Click();

  PictureButton* Image1 = nullptr;
  PictureButton* cmdRestart = nullptr;
  PictureButton* cmdMenu = nullptr;
};

}  // namespace tulie
