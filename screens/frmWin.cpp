// The win screen's window: "You Win!", its pictures and its two buttons.
#include "screens/frmWin.h"

#include "assets/Resources.h"
#include "screens/PictureButton.h"
#include "screens/ScreenContext.h"

namespace tulie {

frmWin::frmWin(const ScreenContext& context)
    : ResultScreen(context, QStringLiteral("You Win!"), 461, 306),
      form_(context.module1, context.shell, context.requests, context.store) {
  Image2 = AddPicture(QRect(16, 16, 432, 227), LoadScreenPicture(ScreenPicture::Winner));
  Image2->hide();
  cmdMenu = AddPicture(QRect(240, 256, 209, 33), LoadScreenPicture(ScreenPicture::MainMenuButton));
  cmdRestart =
      AddPicture(QRect(8, 256, 204, 33), LoadScreenPicture(ScreenPicture::StartOverButton));
  Image1 = AddPicture(QRect(16, 8, 432, 227), LoadScreenPicture(ScreenPicture::NextLevel));
  connect(Image1, &QAbstractButton::clicked, this, [this] { Image1_Click(); });
  connect(cmdRestart, &QAbstractButton::clicked, this, [this] { cmdRestart_Click(); });
  connect(cmdMenu, &QAbstractButton::clicked, this, [this] { cmdMenu_Click(); });
  // Their words are painted into the pictures; a screen reader reads them from the names.
  Image1->setAccessibleName(QStringLiteral("Hooray! Click Here for the Next Level"));
  Image2->setAccessibleName(QStringLiteral("Yippie! You're the 1ST Winner!!!"));
  cmdRestart->setAccessibleName(QStringLiteral("Start Over"));
  cmdMenu->setAccessibleName(QStringLiteral("Main Menu"));
  KeyboardOrder({Image1, cmdRestart, cmdMenu});
}

void frmWin::Form_Activate() {
  form_.Form_Activate();
  // After the last level there is no next-level picture: the way on is the menu.
  if (Image1->isHidden())
    cmdMenu->setFocus(Qt::OtherFocusReason);
  else
    FocusFirstShown({Image1, cmdRestart, cmdMenu});
}

void frmWin::SetControlVisible(int control, bool visible) {
  if (control == forms::WinForm::Image1) Image1->setVisible(visible);
  if (control == forms::WinForm::Image2) Image2->setVisible(visible);
}

}  // namespace tulie
