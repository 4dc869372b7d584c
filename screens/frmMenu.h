// The level menu's window: 80 level buttons, "Credits", "Exit", the instructions and the link to
// the maker's page; what they do is the menu form's.
#pragma once

#include <QPixmap>
#include <array>

#include "forms/MenuForm.h"
#include "game/LevelFile.h"
#include "screens/Screen.h"

class QLabel;

namespace tulie {

struct ScreenContext;
class PictureButton;

class frmMenu : public Screen {
  Q_OBJECT

 public:
  static constexpr int LevelButtons = LevelCount;

  explicit frmMenu(const ScreenContext& context);

  // The form's activation; then the keyboard's focus on the highest open level, where a player
  // goes on.
  void Form_Activate() override;
  void cmdLevel_Click(int Index) { form_.cmdLevel_Click(Index); }
  void cmdCredits_Click() { form_.cmdCredits_Click(); }
  void cmdQuit_Click() { form_.cmdQuit_Click(); }
  void Label2_Click() { form_.Label2_Click(); }

  // The level buttons' captions and enabled states, as the form sets them.
  void SetControlText(int control, const QString& text) override;
  void SetControlEnabled(int control, bool enabled) override;

  // Controls, as laid out.
  std::array<PictureButton*, LevelButtons> cmdLevel{};
  PictureButton* cmdCredits = nullptr;
  PictureButton* cmdQuit = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  forms::MenuForm form_;
  QPixmap background_;
};

}  // namespace tulie
