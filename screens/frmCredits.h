// The credits screen: the game's name, its version, who made it, and the way back to the menu.
#pragma once

#include <QPixmap>

#include "screens/Screen.h"

class QLabel;

namespace tulie {

class Program;
class PictureButton;

class frmCredits : public Screen {
  Q_OBJECT

 public:
  explicit frmCredits(Program& program);

  // Centre, hide the result screens, and write the version line from the version record.
  void Form_Activate() override;
  // Shows the menu, then hides the credits, so a window is always up.
  void cmdMenu_Click();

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

 private:
  Program& program_;
  QPixmap background_;
};

}  // namespace tulie
