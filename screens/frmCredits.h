// The credits screen's window: the game's name, its version, who made it, and the way back to the
// menu; what opening it and its button do is the credits form's.
#pragma once

#include <QPixmap>

#include "forms/CreditsForm.h"
#include "screens/Screen.h"

class QLabel;

namespace tulie {

struct ScreenContext;
class PictureButton;

class frmCredits : public Screen {
  Q_OBJECT

 public:
  explicit frmCredits(const ScreenContext& context);

  // The form's activation; then the keyboard's focus on "Main Menu".
  void Form_Activate() override;
  void cmdMenu_Click() { form_.cmdMenu_Click(); }
  void SetControlText(int control, const QString& text) override;

  QLabel* Label8 = nullptr;  // the game's name
  QLabel* lblVersion = nullptr;
  QLabel* Label2 = nullptr;  // Game Design
  QLabel* Label7 = nullptr;  // Coding
  QLabel* Label3 = nullptr;  // Music Score
  QLabel* Label6 = nullptr;  // Sound Effects
  QLabel* Label4 = nullptr;  // Graphics
  QLabel* Label5 = nullptr;  // Level Design
  QLabel* Label1 = nullptr;  // the notice line
  PictureButton* cmdMenu = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Escape leaves as "Main Menu" does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  forms::CreditsForm form_;
  QPixmap background_;
};

}  // namespace tulie
