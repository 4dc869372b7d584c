// The loss screen: "Splash!", its music played once, and the way back to the same level or to the
// menu.
#include "screens/frmSplash.h"

#include "assets/Resources.h"
#include "game/Module1.h"
#include "screens/PictureButton.h"
#include "screens/Program.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"

namespace tulie {

frmSplash::frmSplash(Program& program)
    : ResultScreen(program, QStringLiteral("Splash!"), 461, 308) {
  Image1 = AddPicture(QRect(16, 16, 432, 217), LoadScreenPicture(ScreenPicture::Splash));
  cmdRestart =
      AddPicture(QRect(16, 256, 204, 33), LoadScreenPicture(ScreenPicture::StartOverButton));
  cmdMenu = AddPicture(QRect(240, 256, 209, 33), LoadScreenPicture(ScreenPicture::MainMenuButton));
  connect(Image1, &QAbstractButton::clicked, this, [this] { Image1_Click(); });
  connect(cmdRestart, &QAbstractButton::clicked, this, [this] { cmdRestart_Click(); });
  connect(cmdMenu, &QAbstractButton::clicked, this, [this] { cmdMenu_Click(); });
}

void frmSplash::Form_Activate() {
  PlayResultMusic("end.mid");
}

void frmSplash::Form_LostFocus() {
  // Showing a screen that is already active does nothing, so after a button has made the
  // move this adds nothing: the level starts over once, or the menu opens once.
  if (m_.NextAction == "restart") {
    program_.screens().hide(*this);
    program_.screens().show(program_.frmPlay());
  } else if (m_.NextAction == "menu") {
    program_.screens().hide(*this);
    if (frmPlay* play = program_.frmPlayIfMade()) program_.screens().hide(*play);
    program_.screens().show(program_.frmMenu());
  }
}

void frmSplash::Image1_Click() {
  cmdRestart_Click();
}

void frmSplash::cmdRestart_Click() {
  m_.NextAction = "restart";
  program_.screens().hide(*this);
  program_.screens().show(program_.frmPlay());
}

void frmSplash::cmdMenu_Click() {
  m_.NextAction = "menu";
  program_.screens().hide(*this);
  if (frmPlay* play = program_.frmPlayIfMade()) program_.screens().hide(*play);
  program_.screens().show(program_.frmMenu());
}

}  // namespace tulie
