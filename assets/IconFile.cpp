// Icon and cursor files read straight into images: the directory, each image's bitmap header,
// palette, colour rows and transparency mask.
#include "assets/IconFile.h"

#include <QtEndian>
#include <array>
#include <cstddef>

namespace tulie {
namespace {

constexpr qint64 kLargestSide = 1024;

struct Bytes {
  const QByteArray& data;

  bool Holds(qint64 at, qint64 length) const {
    return at >= 0 && length >= 0 && at <= data.size() && length <= data.size() - at;
  }
  const uchar* At(qint64 at) const { return reinterpret_cast<const uchar*>(data.constData()) + at; }
  quint16 U16(qint64 at) const { return qFromLittleEndian<quint16>(At(at)); }
  quint32 U32(qint64 at) const { return qFromLittleEndian<quint32>(At(at)); }
  qint32 I32(qint64 at) const { return qFromLittleEndian<qint32>(At(at)); }
};

// Bytes of one row of `width` pixels at `bits` per pixel, padded to whole 32-bit words.
qint64 RowBytes(qint64 width, int bits) {
  return (width * bits + 31) / 32 * 4;
}

// One image: a bitmap header that counts the colour rows and the mask rows together in its
// height, then the palette, the colour rows and the mask rows, each bottom row first. Only the
// palette depths every icon and pointer here is drawn in; other depths read as nothing.
QImage ReadBitmap(const Bytes& file, qint64 at) {
  if (!file.Holds(at, 40)) return {};
  const quint32 headerSize = file.U32(at);
  const qint64 width = file.I32(at + 4);
  const qint64 bothHeights = file.I32(at + 8);
  const int bits = file.U16(at + 14);
  const quint32 compression = file.U32(at + 16);
  const quint32 coloursUsed = file.U32(at + 32);
  if (headerSize < 40 || compression != 0 || width <= 0 || width > kLargestSide ||
      bothHeights <= 0 || bothHeights % 2 != 0 || bothHeights / 2 > kLargestSide)
    return {};
  if (bits != 1 && bits != 4 && bits != 8) return {};
  const qint64 height = bothHeights / 2;
  const qint64 paletteSize = coloursUsed != 0 ? coloursUsed : qint64{1} << bits;
  if (paletteSize > (qint64{1} << bits)) return {};
  const qint64 palette = at + headerSize;
  const qint64 colourRow = RowBytes(width, bits);
  const qint64 maskRowBytes = RowBytes(width, 1);
  const qint64 colours = palette + 4 * paletteSize;
  const qint64 mask = colours + colourRow * height;
  if (!file.Holds(palette, mask + maskRowBytes * height - palette)) return {};

  // Every index a pixel can hold, past a short palette's end too, where it shows black.
  std::array<QRgb, 256> colourOf{};
  colourOf.fill(qRgb(0, 0, 0));
  for (qint64 i = 0; i < paletteSize; ++i) {
    const uchar* bgr = file.At(palette + 4 * i);
    colourOf[static_cast<std::size_t>(i)] = qRgb(bgr[2], bgr[1], bgr[0]);
  }
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const int indexMask = (1 << bits) - 1;
  for (qint64 y = 0; y < height; ++y) {
    const uchar* row = file.At(colours + (height - 1 - y) * colourRow);
    const uchar* maskRow = file.At(mask + (height - 1 - y) * maskRowBytes);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (qint64 x = 0; x < width; ++x) {
      const qint64 bit = x * bits;
      const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & indexMask;
      const QRgb colour = colourOf[static_cast<std::size_t>(index)];
      const bool masked = (maskRow[x / 8] & (0x80 >> (x % 8))) != 0;
      out[x] = masked ? (colour & RGB_MASK) : colour;
    }
  }
  return image;
}

}  // namespace

IconFileImage ReadIconFileImage(const QByteArray& data, int width) {
  const Bytes file{data};
  if (!file.Holds(0, 6) || file.U16(0) != 0) return {};
  const int kind = file.U16(2);
  if (kind != 1 && kind != 2) return {};
  const int count = file.U16(4);
  for (int i = 0; i < count; ++i) {
    const qint64 entry = 6 + 16 * qint64{i};
    if (!file.Holds(entry, 16)) return {};
    // The directory's own width byte cannot say 256 or more; the bitmap header can.
    const qint64 at = file.U32(entry + 12);
    if (!file.Holds(at, 8) || file.I32(at + 4) != width) continue;
    IconFileImage read{ReadBitmap(file, at), {}};
    if (read.image.isNull()) continue;
    if (kind == 2) read.hotSpot = QPoint(file.U16(entry + 4), file.U16(entry + 6));
    return read;
  }
  return {};
}

}  // namespace tulie
