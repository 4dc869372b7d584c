// The level menu's push button: the sky picture as its face with a raised edge, a light under the
// mouse, a faded flat face when locked.
#include "screens/SkyButton.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "screens/Fonts.h"
#include "screens/SmoothPicture.h"

namespace tulie {
namespace {

const QColor kLight(255, 255, 255, 200);
const QColor kShadow(64, 64, 128);
const QColor kLockedEdge(150, 156, 176);
// Washed toward a pale grey, the sky keeps a trace of its clouds but no colour.
const QColor kFadeTo(240, 241, 246);
constexpr int kFadePercent = 60;

// The face of a locked button, made once from the sky picture every button shares.
QPixmap Faded(const QPixmap& sky) {
  static qint64 madeFrom = 0;
  static QPixmap faded;
  if (sky.isNull() || sky.cacheKey() == madeFrom) return faded;
  QImage image = sky.toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      auto fade = [grey](int to) {
        return (grey * (100 - kFadePercent) + to * kFadePercent) / 100;
      };
      line[x] = qRgb(fade(kFadeTo.red()), fade(kFadeTo.green()), fade(kFadeTo.blue()));
    }
  }
  faded = QPixmap::fromImage(image);
  faded.setDevicePixelRatio(sky.devicePixelRatio());
  madeFrom = sky.cacheKey();
  return faded;
}

}  // namespace

const QColor SkyButton::CaptionColour(0, 0, 0);
const QColor SkyButton::LockedCaptionColour(88, 92, 110);

SkyButton::SkyButton(QWidget* parent, const QPixmap& sky, const QRect& geometry)
    : PictureButton(parent) {
  setPicture(sky);
  setGeometry(geometry);
  setFont(LayoutFont(8.25, true));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);  // repaint as the mouse comes and goes
  // The face is a picture of the sky, not a pointer target like the picture buttons.
  setCursor(Qt::ArrowCursor);
}

void SkyButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  if (!isEnabled()) {
    DrawSmooth(painter, rect(), Faded(picture()), ratio);
    PaintEdge(painter);
    PaintCaption(painter, LockedCaptionColour);
    return;
  }
  DrawSmooth(painter, faceRect(), picture(), ratio);
  if (isDown())
    painter.fillRect(rect(), QColor(0, 0, 0, 40));
  else if (underMouse())
    painter.fillRect(rect(), QColor(70, 150, 255, 56));  // the sky deepens under the mouse
  PaintEdge(painter);
  PaintCaption(painter, CaptionColour);
  if (hasFocus()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

// The edge is filled in whole device pixels, one layout pixel wide, so it stays as crisp on a
// scaled display as at 1: raised (light top and left), sunk while pressed, flat when locked.
void SkyButton::PaintEdge(QPainter& painter) const {
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::lround(width() * ratio));
  const int h = static_cast<int>(std::lround(height() * ratio));
  const int t = std::max(1, static_cast<int>(std::lround(ratio)));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.scale(1 / ratio, 1 / ratio);
  const bool locked = !isEnabled();
  const QColor topLeft = locked ? kLockedEdge : isDown() ? kShadow : kLight;
  const QColor bottomRight = locked ? kLockedEdge : isDown() ? kLight : kShadow;
  painter.fillRect(0, 0, w, t, topLeft);
  painter.fillRect(0, t, t, h - t, topLeft);
  painter.fillRect(t, h - t, w - t, t, bottomRight);
  painter.fillRect(w - t, t, t, h - 2 * t, bottomRight);
  painter.restore();
}

}  // namespace tulie
