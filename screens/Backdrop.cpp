// The windows' backgrounds: a colour, covered by a picture drawn unscaled from the top-left corner.
#include "screens/Backdrop.h"

#include <QPainter>
#include <QWidget>

#include "screens/SmoothPicture.h"

namespace tulie {

void PaintBackdrop(QWidget& window, const QColor& colour, const QPixmap& picture) {
  QPainter painter(&window);
  painter.fillRect(window.rect(), colour);
  if (picture.isNull()) return;
  // At its own size in layout pixels (a sharper copy for a scaled display keeps that size).
  DrawSmooth(painter, QRectF(QPointF(0, 0), picture.deviceIndependentSize()), picture,
             window.devicePixelRatioF());
}

}  // namespace tulie
