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
