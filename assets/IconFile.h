// Reads the pictures of icon and cursor files (uncompressed 1-, 4- and 8-bit palette images with
// their masks) without an image plugin, so the window icon costs no plugin scan before the first
// window is on screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

namespace tulie {

struct IconFileImage {
  QImage image;    // ARGB32; null when the file holds no readable image of the width asked for
  QPoint hotSpot;  // a cursor's hot spot in the image's own pixels; (0, 0) for an icon
};

// The image `width` pixels wide from the bytes of an .ico or .cur file. A file cut short, an
// offset past its end, another depth, a compressed or PNG image: a null image, never a read outside
// the bytes.
IconFileImage ReadIconFileImage(const QByteArray& file, int width);

}  // namespace tulie
