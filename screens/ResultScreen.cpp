// What the two result screens share: their window, their backdrop and their picture buttons.
#include "screens/ResultScreen.h"

#include <QWindow>

#include "assets/Resources.h"
#include "screens/Backdrop.h"
#include "screens/PictureButton.h"
#include "screens/ScreenContext.h"

namespace tulie {

ResultScreen::ResultScreen(const ScreenContext& context, const QString& caption, int width,
                           int height)
    : Screen(context.screens, Role::Result), playScreenIfMade_(context.playScreenIfMade) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(width, height);
  background_ = LoadScreenPicture(ScreenPicture::Clouds);
}

PictureButton* ResultScreen::AddPicture(const QRect& geometry, const QPixmap& picture) {
  auto* button = new PictureButton(this);
  button->setGeometry(geometry);
  button->setPicture(picture);
  return button;
}

void ResultScreen::showEvent(QShowEvent* event) {
  // A dialog that belongs to the play screen: window managers keep it in front of that
  // window and off the taskbar. Set before the window is mapped, when the manager reads it.
  if (Screen* play = playScreenIfMade_(); play && play->windowHandle()) {
    winId();
    windowHandle()->setTransientParent(play->windowHandle());
  }
  Screen::showEvent(event);
}

void ResultScreen::paintEvent(QPaintEvent*) {
  PaintBackdrop(*this, QColor(255, 192, 255), background_);
}

}  // namespace tulie
