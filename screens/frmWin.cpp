// The win screen: "You Win!", its music played once, the stored progress, and the next level, start
// over or menu.
#include "screens/frmWin.h"

#include "assets/Resources.h"
#include "game/LevelFile.h"
#include "game/Module1.h"
#include "screens/PictureButton.h"
#include "screens/Program.h"
#include "screens/SaveWarnings.h"
#include "screens/Settings.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"

namespace tulie {
namespace {}  // namespace

frmWin::frmWin(Program& program) : ResultScreen(program, QStringLiteral("You Win!"), 461, 306) {
  Image2 = AddPicture(QRect(16, 16, 432, 227), LoadScreenPicture(ScreenPicture::Winner));
  Image2->hide();
  cmdMenu = AddPicture(QRect(240, 256, 209, 33), LoadScreenPicture(ScreenPicture::MainMenuButton));
  cmdRestart =
      AddPicture(QRect(8, 256, 204, 33), LoadScreenPicture(ScreenPicture::StartOverButton));
  Image1 = AddPicture(QRect(16, 8, 432, 227), LoadScreenPicture(ScreenPicture::NextLevel));
  connect(Image1, &QAbstractButton::clicked, this, [this] { Image1_Click(); });
  connect(cmdRestart, &QAbstractButton::clicked, this, [this] { cmdRestart_Click(); });
  connect(cmdMenu, &QAbstractButton::clicked, this, [this] { cmdMenu_Click(); });
}

void frmWin::Form_Activate() {
  PlayResultMusic("win.mid");
  // Decided afresh at every win: after the last level the winner picture, before it the way
  // on, whatever an earlier win showed.
  const bool last = m_.CurrentLevel >= LevelCount;
  Image1->setVisible(!last);
  Image2->setVisible(last);
  if (m_.CurrentLevel + 1 > m_.MaxLevel) SaveProgress(m_.CurrentLevel + 1);
}

void frmWin::SaveProgress(int level) {
  // Greater: another copy of the game may have opened more levels since the menu read the file.
  const auto saved = program_.settings().Save(QStringLiteral("Level"), QStringLiteral("Level"),
                                              QString::number(level), SettingsStore::Keep::Greater);
  if (saved == SettingsStore::SaveResult::Failed) WarnProgressNotSaved(program_);
}

void frmWin::Form_LostFocus() {
  if (m_.NextAction == "restart") program_.screens().show(program_.frmPlay());
}

void frmWin::Image1_Click() {
  program_.frmMenu().cmdLevel_Click(m_.CurrentLevel);
}

void frmWin::cmdRestart_Click() {
  m_.NextAction = "restart";
  program_.screens().show(program_.frmPlay());
}

void frmWin::cmdMenu_Click() {
  m_.NextAction = "menu";
  if (frmPlay* play = program_.frmPlayIfMade()) program_.screens().hide(*play);
  program_.screens().show(program_.frmMenu());
}

}  // namespace tulie
