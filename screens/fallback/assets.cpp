// Plain drawn stand-ins for the resource catalogue, used only while the assets library is not in the tree.
#include <QPainter>

#include "assets/Resources.h"

namespace tulie {

namespace {
// Fills the picture with a hue taken from id as (id * 47) % 360, so id 3 gives hue 141, then
// frames it with the far edges at width - 1 and height - 1 so the line stays inside, and writes
// the id in the middle.
QPixmap Labelled(QSize size, int id) {
  QPixmap pixmap(size);
  pixmap.fill(QColor::fromHsv((id * 47) % 360, 90, 230));
  QPainter painter(&pixmap);
  painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(id));
  return pixmap;
}
}  // namespace

QPixmap LoadResPicture(int id) { return Labelled({64, 64}, id); }
QCursor LoadResIcon(int) { return QCursor(Qt::CrossCursor); }
QByteArray LoadResData(int, const QString&) { return {}; }
QIcon AppIcon() { return QIcon(Labelled({48, 48}, 1)); }
QCursor HandCursor() { return QCursor(Qt::PointingHandCursor); }

// The enum's value serves as the id, so hue and number tell kinds apart; each listed kind gets its
// own size, and any kind not listed gets 416 x 280.
QPixmap LoadScreenPicture(ScreenPicture which) {
  const int id = static_cast<int>(which);
  switch (which) {
    case ScreenPicture::Title: return Labelled({640, 480}, id);
    case ScreenPicture::MenuBackground:
    case ScreenPicture::Clouds: return Labelled({800, 600}, id);
    case ScreenPicture::SkyButton: return Labelled({140, 38}, id);
    case ScreenPicture::Banner: return Labelled({636, 101}, id);
    case ScreenPicture::MainMenuButton:
    case ScreenPicture::StartOverButton: return Labelled({197, 44}, id);
    default: return Labelled({416, 280}, id);
  }
}

}  // namespace tulie
