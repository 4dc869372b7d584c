// The title screen's window: the title picture, the click that skips it, and the sound module's
// load started once it is on screen.
#include "screens/frmStart.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "assets/Resources.h"
#include "screens/Backdrop.h"
#include "screens/ScreenContext.h"

namespace tulie {

frmStart::frmStart(const ScreenContext& context)
    : Screen(context.screens),
      loadSoundSoon_(context.loadSoundSoon),
      form_(context.module1, context.shell, context.requests, context.store),
      background_(ScreenPicture::Title) {
  setWindowTitle(QStringLiteral("Tulie"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(639, 479);

  Timer1.setSingleShot(true);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmStart::Timer1_Timer() {
  form_.Timer1_Timer();
  // The title is never shown again: its picture would only take memory for the rest of the run.
  if (form_.menuOpened()) background_.Drop();
}

void frmStart::paintEvent(QPaintEvent*) {
  PaintBackdrop(*this, palette().color(QPalette::Window), background_.Get());
  // The audio libraries are many and slow to map, so they load off the UI thread and only once
  // the title is on screen; the title music asked for before waits for them.
  loadSoundSoon_();
}

void frmStart::mousePressEvent(QMouseEvent*) {
  Timer1_Timer();
}

void frmStart::keyPressEvent(QKeyEvent* event) {
  event->accept();
  Timer1_Timer();
}

void frmStart::showEvent(QShowEvent* event) {
  Screen::showEvent(event);
  // Centred once, when it first appears: only then does the window know its outer size.
  if (!centred_) {
    centred_ = true;
    Centre();
  }
}

}  // namespace tulie
