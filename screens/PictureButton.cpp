// Painting of the picture button: stretched picture, a pressed look, and the caption centred over
// it; Return presses it like Space.
#include "screens/PictureButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "assets/Resources.h"
#include "screens/SmoothPicture.h"

namespace tulie {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(HandCursor());
  setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

QSize PictureButton::sizeHint() const {
  return picture_.isNull() ? QSize(80, 24) : picture_.size();
}

QRect PictureButton::faceRect() const {
  // Pressed, the face sinks by a pixel, so a click is felt.
  return isDown() ? rect().translated(1, 1) : rect();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawSmooth(painter, faceRect(), picture_, devicePixelRatioF());
  if (isDown()) painter.fillRect(rect(), QColor(0, 0, 0, 40));
  if (hasFocus()) PaintFocusRing(painter);
  if (text().isEmpty()) return;
  if (isEnabled()) {
    PaintCaption(painter, palette().color(QPalette::Active, QPalette::ButtonText));
  } else {
    // The etched caption of a disabled push button: a white relief under grey letters.
    painter.setFont(font());
    painter.setPen(Qt::white);
    painter.drawText(faceRect().translated(1, 1), Qt::AlignCenter, text());
    PaintCaption(painter, QColor(128, 128, 128));
  }
}

void PictureButton::PaintCaption(QPainter& painter, const QColor& colour) const {
  painter.setFont(font());
  painter.setPen(colour);
  painter.drawText(faceRect(), Qt::AlignCenter, text());
}

void PictureButton::PaintFocusRing(QPainter& painter) const {
  // Dark and light together, so the ring shows on the pale bands and on the bright pictures alike.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0x2b, 0x23, 0x38), 2));
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.drawRect(rect().adjusted(3, 3, -4, -4));
  painter.restore();
}

void KeyboardOrder(std::initializer_list<PictureButton*> buttons) {
  PictureButton* previous = nullptr;
  for (PictureButton* button : buttons) {
    button->setFocusPolicy(Qt::StrongFocus);
    if (previous) QWidget::setTabOrder(previous, button);
    previous = button;
  }
}

void FocusFirstShown(std::initializer_list<PictureButton*> buttons) {
  for (PictureButton* button : buttons) {
    if (!button->isHidden()) {
      button->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
  // A focused push button answers Return and Enter as it answers Space, as in any dialog.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) {
    QAbstractButton::keyPressEvent(event);
    return;
  }
  if (!event->isAutoRepeat()) click();
  event->accept();
}

}  // namespace tulie
