// The loss screen's window: "Splash!" with its picture and two buttons; what they do is the splash
// form's.
#pragma once

#include "forms/SplashForm.h"
#include "screens/ResultScreen.h"

namespace tulie {

class frmSplash : public ResultScreen {
  Q_OBJECT

 public:
  explicit frmSplash(const ScreenContext& context);

  // The form's activation; then the keyboard's focus on "Try again".
  void Form_Activate() override;
  void Form_LostFocus() override { form_.Form_LostFocus(); }

  void Image1_Click() { form_.Image1_Click(); }
  void cmdRestart_Click() { form_.cmdRestart_Click(); }
  void cmdMenu_Click() { form_.cmdMenu_Click(); }

  PictureButton* Image1 = nullptr;
  PictureButton* cmdRestart = nullptr;
  PictureButton* cmdMenu = nullptr;

 private:
  forms::SplashForm form_;
};

}  // namespace tulie
