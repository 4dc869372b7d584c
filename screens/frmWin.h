// The win screen's window: "You Win!" with the next-level and winner pictures and two buttons; what
// they do is the win form's.
#pragma once

#include "forms/WinForm.h"
#include "screens/ResultScreen.h"

namespace tulie {

class frmWin : public ResultScreen {
  Q_OBJECT

 public:
  explicit frmWin(const ScreenContext& context);

  // The form's activation; then the keyboard's focus on the way forward.
  void Form_Activate() override;
  void Form_LostFocus() override { form_.Form_LostFocus(); }

  void Image1_Click() { form_.Image1_Click(); }
  void cmdRestart_Click() { form_.cmdRestart_Click(); }
  void cmdMenu_Click() { form_.cmdMenu_Click(); }

  // Which of the two pictures shows, as the form decides.
  void SetControlVisible(int control, bool visible) override;

  PictureButton* Image2 = nullptr;  // the winner picture
  PictureButton* cmdMenu = nullptr;
  PictureButton* cmdRestart = nullptr;
  PictureButton* Image1 = nullptr;  // the next-level picture

 private:
  forms::WinForm form_;
};

}  // namespace tulie
