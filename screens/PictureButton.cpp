// Painting of the picture button: stretched picture, a pressed look, and the caption centred over
// it.
#include "screens/PictureButton.h"

#include <QPainter>

#include "assets/Resources.h"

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

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Pressed, the face sinks by a pixel and darkens a little, so a click is felt.
  const int sink = isDown() ? 1 : 0;
  if (!picture_.isNull()) painter.drawPixmap(rect().translated(sink, sink), picture_);
  if (isDown()) painter.fillRect(rect(), QColor(0, 0, 0, 40));
  if (text().isEmpty()) return;
  painter.setFont(font());
  const QRect box = rect().translated(sink, sink);
  if (isEnabled()) {
    painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    painter.drawText(box, Qt::AlignCenter, text());
  } else {
    // The etched caption of a disabled push button: a white relief under grey letters.
    painter.setPen(Qt::white);
    painter.drawText(box.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(box, Qt::AlignCenter, text());
  }
}

}  // namespace tulie
