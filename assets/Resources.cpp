// Loaders over the catalogue: pictures, pointers, icons and raw sound bytes, twice size on scaled
// screens.
#include "assets/Resources.h"

#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <optional>

#include "assets/Catalogue.h"
#include "assets/IconFile.h"
#include "game/Facts.h"

namespace tulie {
namespace {

qreal DisplayRatio() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app != nullptr ? app->devicePixelRatio() : 1.0;
}

// Any scaled screen gets the twice-size drawings: reduced smoothly to 1.25 or 1.5 they stay
// sharp, where the plain ones enlarged would be soft. The plain ones serve only at exactly 1.
int PictureScale() {
  return DisplayRatio() > 1.0 ? 2 : 1;
}

QString FileFor(const CatalogueEntry& entry, int scale) {
  return QString::fromLatin1(scale == 2 && entry.file2x != nullptr ? entry.file2x : entry.file);
}

QPixmap LoadPicture(const CatalogueEntry* entry) {
  if (entry == nullptr) return {};
  const int scale = PictureScale();
  QPixmap picture;
  if (!picture.load(FileFor(*entry, scale))) return {};
  picture.setDevicePixelRatio(scale);
  return picture;
}

// The image of an icon or cursor file that is `size` pixels wide, with its mask as alpha.
IconFileImage IconImage(const QString& file, int size) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ReadIconFileImage(f.readAll(), size);
}

// The X11 platform hands a pointer's picture to the server pixel for pixel, and its hot spot
// with it unscaled; elsewhere the platform scales the hot spot itself.
bool HotSpotInDevicePixels() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A pointer `logicalSize` layout pixels square at the screen's scale: the twice-size drawing on
// any scaled screen, reduced smoothly to the scale's own size, with its hot spot where the
// drawing's is, or at `hotSpot` in layout pixels when one is given.
QCursor PointerFrom(const CatalogueEntry* entry, int logicalSize, std::optional<QPoint> hotSpot) {
  if (entry == nullptr || QCoreApplication::instance() == nullptr) return {};
  const int scale = PictureScale();
  IconFileImage read = IconImage(FileFor(*entry, scale), logicalSize * scale);
  if (read.image.isNull()) return {};
  QImage image = std::move(read.image);
  QPoint spot = hotSpot.value_or(read.hotSpot / scale);
  const qreal ratio = scale == 1 ? 1.0 : DisplayRatio();
  const int size = static_cast<int>(std::lround(logicalSize * ratio));
  if (image.width() != size)
    image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  pixmap.setDevicePixelRatio(ratio);
  if (HotSpotInDevicePixels())
    spot = QPoint(static_cast<int>(std::lround(spot.x() * ratio)),
                  static_cast<int>(std::lround(spot.y() * ratio)));
  return QCursor(pixmap, spot.x(), spot.y());
}

}  // namespace

QPixmap LoadResPicture(int id) {
  return LoadPicture(FindResource(ResKind::Bitmap, id));
}

QCursor LoadResIcon(int id) {
  if (id == 1) return {};  // the application icon is no pointer
  // Like any icon used as a pointer, an arrow points from its middle.
  return PointerFrom(FindResource(ResKind::Icon, id), 32, QPoint(16, 16));
}

QByteArray LoadResData(int id, const QString& type) {
  if (type.compare(QLatin1String("CUSTOM"), Qt::CaseInsensitive) != 0) return {};
  const CatalogueEntry* entry = FindResource(ResKind::Custom, id);
  if (entry == nullptr) return {};
  QFile file(QString::fromLatin1(entry->file));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QIcon AppIcon() {
  QIcon icon;
  const CatalogueEntry* entry = FindResource(ResKind::Icon, ProgramIcon);
  if (entry == nullptr || QCoreApplication::instance() == nullptr) return icon;
  for (int scale : {1, 2}) {
    const QImage image = IconImage(FileFor(*entry, scale), 48 * scale).image;
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QCursor HandCursor() {
  return PointerFrom(FindResource(ResKind::Cursor, 1), 32, std::nullopt);
}

QPixmap LoadScreenPicture(ScreenPicture which) {
  return LoadPicture(FindResource(ResKind::Screen, static_cast<int>(which) + 1));
}

const QPixmap& ScreenPictureLoad::Get() {
  if (!taken_) picture_ = LoadScreenPicture(which_);
  taken_ = true;
  return picture_;
}

void ScreenPictureLoad::Drop() {
  taken_ = true;
  picture_ = QPixmap();
}

}  // namespace tulie
