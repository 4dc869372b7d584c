// The win screen: "You Win!", its music played once, the stored progress, and the next level, start
// over or menu.
#include "screens/frmWin.h"

#include "assets/Resources.h"
#include "forms/ResultTune.h"
#include "game/LevelFile.h"
#include "game/Module1.h"
#include "screens/MessageBox.h"
#include "screens/PictureButton.h"
#include "screens/Program.h"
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
  forms::PlayResultTune(m_, program_.shell(), forms::Window::Win, WinTrack);
  // Decided afresh at every win: after the last level the winner picture, before it the way
  // on, whatever an earlier win showed.
  const bool last = m_.CurrentLevel >= LevelCount;
  Image1->setVisible(!last);
  Image2->setVisible(last);
  if (m_.CurrentLevel + 1 > m_.MaxLevel) SaveProgress(m_.CurrentLevel + 1);
}

void frmWin::SaveProgress(int level) {
  SettingsStore& settings = program_.settings();
  if (settings.Save(QStringLiteral("Level"), QStringLiteral("Level"), QString::number(level)))
    return;
  // The game goes on with the level open until it ends; the player should know it will not last.
  if (!settings.FirstWarning()) return;
  const QString why = settings.Unreadable()
                          ? QStringLiteral("cannot be read, so it is left as it is")
                          : QStringLiteral("cannot be written");
  MsgBox(program_.screens(),
         QStringLiteral(
             "Your progress could not be saved, so the levels you have opened will be closed again "
             "the next time you play.\n\nThe settings file %1 %2.")
             .arg(SettingsFilePath(), why),
         QMessageBox::Warning, QMessageBox::Ok);
}

void frmWin::Form_LostFocus() {
  if (m_.NextAction == NextStep::Restart) program_.screens().show(program_.frmPlay());
}

void frmWin::Image1_Click() {
  program_.ChooseLevel(m_.CurrentLevel);
}

void frmWin::cmdRestart_Click() {
  m_.NextAction = NextStep::Restart;
  program_.screens().show(program_.frmPlay());
}

void frmWin::cmdMenu_Click() {
  m_.NextAction = NextStep::Menu;
  if (frmPlay* play = program_.frmPlayIfMade()) program_.screens().hide(*play);
  program_.screens().show(program_.frmMenu());
}

}  // namespace tulie
