// A picture control that stretches its picture and reports clicks and mouse moves.
#include "screens/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "screens/SmoothPicture.h"

namespace tulie {

// Mouse tracking makes mouseMoved fire on moves with no button held; without it, Qt delivers moves
// only while a button is down.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const QPixmap& picture) {
  // Setting the picture already shown, with the same cache key and the same null state, skips the
  // repaint.
  if (picture.cacheKey() == picture_.cacheKey() && picture.isNull() == picture_.isNull()) return;
  picture_ = picture;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  DrawSmooth(painter, rect(), picture_, devicePixelRatioF());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A click needs both the press and the release on the control; pressed_ is cleared first, so a
  // release without its press, or one off the control, emits nothing.
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && rect().contains(event->position().toPoint())) emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent*) {
  emit mouseMoved();
}

}  // namespace tulie
