// The title screen's window: the program's first, with the title picture; what it does is the start
// form's.
#pragma once

#include <QTimer>
#include <functional>

#include "assets/Resources.h"
#include "forms/StartForm.h"
#include "screens/Screen.h"

namespace tulie {

struct ScreenContext;

class frmStart : public Screen {
  Q_OBJECT

 public:
  // The program runs Form_Load as soon as it has made the window, before it is first shown.
  explicit frmStart(const ScreenContext& context);

  void Form_Load() { form_.Form_Load(); }
  // The form's tick; the title's picture goes once the menu has opened.
  void Timer1_Timer();
  QTimer* formTimer() override { return &Timer1; }

  QTimer Timer1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Any key closes the title as a mouse press does.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> loadSoundSoon_;
  forms::StartForm form_;
  ScreenPictureLoad background_;
  bool centred_ = false;
};

}  // namespace tulie
