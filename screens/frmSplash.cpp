// The loss screen's window: "Splash!", its picture and its two buttons.
#include "screens/frmSplash.h"

#include "assets/Resources.h"
#include "screens/PictureButton.h"
#include "screens/ScreenContext.h"

namespace tulie {

frmSplash::frmSplash(const ScreenContext& context)
    : ResultScreen(context, QStringLiteral("Splash!"), 461, 308),
      form_(context.module1, context.shell) {
  Image1 = AddPicture(QRect(16, 16, 432, 217), LoadScreenPicture(ScreenPicture::Splash));
  cmdRestart =
      AddPicture(QRect(16, 256, 204, 33), LoadScreenPicture(ScreenPicture::StartOverButton));
  cmdMenu = AddPicture(QRect(240, 256, 209, 33), LoadScreenPicture(ScreenPicture::MainMenuButton));
  connect(Image1, &QAbstractButton::clicked, this, [this] { Image1_Click(); });
  connect(cmdRestart, &QAbstractButton::clicked, this, [this] { cmdRestart_Click(); });
  connect(cmdMenu, &QAbstractButton::clicked, this, [this] { cmdMenu_Click(); });
  // Their words are painted into the pictures; a screen reader reads them from the names.
  Image1->setAccessibleName(QStringLiteral("Splash!!! Click Here to Try Again"));
  cmdRestart->setAccessibleName(QStringLiteral("Start Over"));
  cmdMenu->setAccessibleName(QStringLiteral("Main Menu"));
  KeyboardOrder({Image1, cmdRestart, cmdMenu});
}

void frmSplash::Form_Activate() {
  form_.Form_Activate();
  FocusFirstShown({Image1, cmdRestart, cmdMenu});
}

}  // namespace tulie
