// Pictures drawn at exactly the device pixels they cover, reduced or enlarged smoothly beforehand.
#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tulie {

// Draws picture stretched over target (layout pixels) on a display of the given device pixel
// ratio. A picture of another size than the device pixels it covers is first scaled smoothly to
// exactly that size (an average over the pixels it reduces, not the nearest one), and the result
// is kept for the next paint; a picture of the right size is drawn as it is.
void DrawSmooth(QPainter& painter, const QRectF& target, const QPixmap& picture, qreal ratio);

}  // namespace tulie
