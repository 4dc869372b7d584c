// Pictures drawn at exactly the device pixels they cover, reduced or enlarged smoothly beforehand.
#include "screens/SmoothPicture.h"

#include <QCache>
#include <QPainter>
#include <cmath>

namespace tulie {
namespace {

// The scaled copies, by picture and size: the menu's 82 buttons share two, the board's 88 cells
// one per tile. Costs are in kilobytes; this holds every screen's pictures at any scale.
QCache<QString, QPixmap>& Scaled() {
  static QCache<QString, QPixmap> cache(64 * 1024);
  return cache;
}

QPixmap ScaledTo(const QPixmap& picture, const QSize& size, qreal ratio) {
  const QString key = QStringLiteral("%1:%2x%3@%4")
                          .arg(picture.cacheKey())
                          .arg(size.width())
                          .arg(size.height())
                          .arg(ratio);
  if (const QPixmap* kept = Scaled().object(key)) return *kept;
  auto* scaled = new QPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  scaled->setDevicePixelRatio(ratio);
  const QPixmap result = *scaled;
  Scaled().insert(key, scaled, std::max(1, size.width() * size.height() * 4 / 1024));
  return result;
}

}  // namespace

void DrawSmooth(QPainter& painter, const QRectF& target, const QPixmap& picture, qreal ratio) {
  if (picture.isNull() || target.isEmpty()) return;
  const QSize device(static_cast<int>(std::lround(target.width() * ratio)),
                     static_cast<int>(std::lround(target.height() * ratio)));
  const QPixmap& shown = picture.size() == device ? picture : ScaledTo(picture, device, ratio);
  // A box that starts between device pixels still needs a last, gentle resampling.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, shown, QRectF(QPointF(0, 0), shown.size()));
}

}  // namespace tulie
