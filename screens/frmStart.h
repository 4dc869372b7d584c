// The title screen: the program's first window, its music defaults and title music, and the way on
// to the menu.
#pragma once

#include <QTimer>

#include "assets/Resources.h"
#include "screens/Screen.h"

namespace tulie {

class Program;
struct Module1;

class frmStart : public Screen {
  Q_OBJECT

 public:
  // Form_Load runs here, before the window is first shown, and Timer1 starts.
  explicit frmStart(Program& program);

  // Music defaults, title music, and the program folder written to the settings store.
  void Form_Load();
  // Stops Timer1, shows the menu and hides the title screen; only the first call does anything.
  void Timer1_Timer();

  QTimer Timer1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  Program& program_;
  Module1& m_;
  ScreenPictureLoad background_;
  bool centred_ = false;
  bool menuOpened_ = false;
};

}  // namespace tulie
