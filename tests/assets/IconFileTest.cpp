// Icon and cursor files read without the image plugin: every shipped one and every palette depth
// read as the plugin reads them, and broken files read as nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <random>
#include <vector>

#include "FileBytes.h"
#include "assets/Catalogue.h"
#include "assets/IconFile.h"

namespace tulie {
namespace {

using test::Put16;
using test::Put32;
using test::ReadAll;

// What is seen on screen: masked pixels are fully transparent whatever colour they keep.
QImage Seen(const QImage& image) {
  // Premultiplying scales the colour by alpha, so any fully transparent pixel becomes 0 whatever
  // colour it stored.
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Every image of the file as Qt's ICO plugin reads it.
std::vector<QImage> PluginImages(const QByteArray& file) {
  QBuffer buffer;
  buffer.setData(file);
  QImageReader reader(&buffer, "ico");
  std::vector<QImage> images;
  // The loop stops at the first image the reader cannot jump to, so an empty list means the plugin
  // found nothing.
  for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i)
    images.push_back(reader.read());
  return images;
}

// Where two images of one size first differ, as text; empty when they are the same.
std::string FirstDifference(const QImage& got, const QImage& want) {
  // Rows are scanned from the top and the first mismatch is reported. The caller has already
  // asserted that both images are the same size.
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               QString::number(got.pixel(x, y), 16).toStdString() + ", the plugin's " +
               QString::number(want.pixel(x, y), 16).toStdString();
  return {};
}

// Each image the plugin finds is asked of ReadIconFileImage at that width, and it must match in
// size and in visible pixels. An ASSERT here leaves only this helper, so the caller goes on to the
// next file.
void ExpectReadAsPlugin(const QByteArray& file, const std::string& name) {
  const auto images = PluginImages(file);
  ASSERT_FALSE(images.empty()) << name;
  for (const QImage& want : images) {
    ASSERT_FALSE(want.isNull()) << name;
    const QImage got = ReadIconFileImage(file, want.width()).image;
    ASSERT_EQ(got.size(), want.size()) << name << " at width " << want.width();
    EXPECT_EQ(FirstDifference(Seen(got), Seen(want)), "") << name << " at width " << want.width();
  }
}

TEST(IconFileTest, ShippedIconsAndCursorsReadAsThePluginReadsThem) {
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.kind != ResKind::Icon && entry.kind != ResKind::Cursor) continue;
    // Both the file and its twice-size drawing are checked for every icon and cursor.
    for (const char* file : {entry.file, entry.file2x})
      ExpectReadAsPlugin(ReadAll(QString::fromLatin1(file)), file);
  }
}

// An icon (kind 1) or cursor (kind 2) file of one image whose palette, colour rows and mask are
// random bytes.
QByteArray RandomIconFile(int kind, int width, int height, int bits, std::mt19937& random) {
  const int paletteSize = 1 << bits;
  // Rows are rounded up to 32-bit words. Width 13 at 1 bit needs 13 bits, so 4 bytes; width 11 at
  // 4 bits needs 44 bits, so 8 bytes. Mask rows hold one bit a pixel.
  const int colourRow = (width * bits + 31) / 32 * 4;
  const int maskRow = (width + 31) / 32 * 4;
  QByteArray image;
  Put32(image, 40);
  Put32(image, quint32(width));
  // The doubled height covers the colour rows and the mask.
  Put32(image, quint32(2 * height));
  Put16(image, 1);
  Put16(image, quint16(bits));
  // Six zero words leave compression, image size, both resolutions and both colour counts at zero.
  // A zero colour count means a full palette of 1 << bits entries.
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  const int bodySize = 4 * paletteSize + (colourRow + maskRow) * height;
  for (int i = 0; i < bodySize; ++i) image.append(char(random() & 0xff));
  QByteArray file;
  Put16(file, 0);
  Put16(file, quint16(kind));
  Put16(file, 1);
  // The width and height bytes are taken modulo 256, followed by a zero colour count and a zero
  // reserved byte.
  file.append(char(width % 256)).append(char(height % 256)).append('\0').append('\0');
  // In a cursor these two words hold the hot spot (3, 5). In an icon they hold one plane and the
  // bit depth.
  Put16(file, kind == 2 ? 3 : 1);
  Put16(file, kind == 2 ? 5 : quint16(bits));
  Put32(file, quint32(image.size()));
  // The image starts at 22, after the 6-byte header and one 16-byte entry.
  Put32(file, 22);
  return file + image;
}

TEST(IconFileTest, EveryPaletteDepthReadsAsThePluginReadsIt) {
  // The fixed seed gives the same bytes on every run.
  std::mt19937 random(17);
  struct Case {
    int width, height, bits;
  };
  // Odd widths leave part of a byte and of a padding word unused in each row.
  for (const Case c : {Case{32, 32, 1}, Case{13, 7, 1}, Case{16, 16, 4}, Case{11, 5, 4},
                       Case{48, 48, 8}, Case{9, 3, 8}}) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                             std::to_string(c.bits) + " bits";
    ExpectReadAsPlugin(RandomIconFile(1, c.width, c.height, c.bits, random), name);
  }
}

TEST(IconFileTest, ACursorKeepsItsHotSpotAndAnIconHasNone) {
  std::mt19937 random(5);
  // The hot spot comes back from the words RandomIconFile wrote for a cursor.
  EXPECT_EQ(ReadIconFileImage(RandomIconFile(2, 32, 32, 4, random), 32).hotSpot, QPoint(3, 5));
  const IconFileImage icon = ReadIconFileImage(RandomIconFile(1, 32, 32, 4, random), 32);
  EXPECT_FALSE(icon.image.isNull());
  EXPECT_EQ(icon.hotSpot, QPoint(0, 0));
}

TEST(IconFileTest, AWidthTheFileDoesNotHoldReadsAsNothing) {
  const QByteArray file = ReadAll(QString::fromLatin1(FindResource(ResKind::Icon, 101)->file));
  EXPECT_FALSE(ReadIconFileImage(file, 32).image.isNull());
  EXPECT_FALSE(ReadIconFileImage(file, 16).image.isNull());
  // Icon 101 holds only 32 and 16 pixel images, so a request for 24 must give a null image rather
  // than a scaled one.
  EXPECT_TRUE(ReadIconFileImage(file, 24).image.isNull());
}

TEST(IconFileTest, AFileCutShortAnywhereReadsAsNothing) {
  const QByteArray file = ReadAll(QString::fromLatin1(FindResource(ResKind::Icon, 1)->file));
  ASSERT_FALSE(ReadIconFileImage(file, 48).image.isNull());
  // Every prefix from 0 bytes up to one byte short of the file must read as a null image.
  for (qsizetype length = 0; length < file.size(); ++length)
    ASSERT_TRUE(ReadIconFileImage(file.left(length), 48).image.isNull()) << length << " bytes";
}

TEST(IconFileTest, BrokenFieldsReadAsNothing) {
  const QByteArray good = ReadAll(QString::fromLatin1(FindResource(ResKind::Icon, 1)->file));
  // 22 is 6 + 16, past the header and the single entry.
  const int image = 22;  // where the one image's bitmap header starts
  struct Case {
    const char* what;
    int at;
    quint32 value;
    bool wide;
  };
  const Case cases[] = {
      {"reserved field set", 0, 1, false},
      {"neither icon nor cursor", 2, 3, false},
      {"no images", 4, 0, false},
      {"image offset past the end", 18, 0x7fffffff, true},
      {"image offset at the very end", 18, quint32(good.size()), true},
      {"bitmap header too small", image, 12, true},
      {"bitmap header past the end", image, 0x7ffffff0, true},
      {"odd doubled height", image + 8, 95, true},
      {"negative height", image + 8, quint32(-96), true},
      {"enormous height", image + 8, 200000, true},
      {"run-length compressed", image + 16, 1, true},
      {"two bits a pixel", image + 14, 2, false},
      {"more palette colours than a byte can index", image + 32, 257, true},
      {"24 bits a pixel", image + 14, 24, false},
      {"32 bits a pixel", image + 14, 32, false},
  };
  // Each case overwrites one field of the good application icon, either a 16-bit or a 32-bit
  // value. Offset 18 is the entry's image offset. From byte 22, the bitmap header holds height at
  // +8, bit count at +14, compression at +16 and colours used at +32.
  for (const Case& c : cases) {
    QByteArray broken = good;
    QByteArray value;
    if (c.wide)
      Put32(value, c.value);
    else
      Put16(value, quint16(c.value));
    broken.replace(c.at, value.size(), value);
    EXPECT_TRUE(ReadIconFileImage(broken, 48).image.isNull()) << c.what;
  }
  // The bitmap header is replaced by a PNG signature and 64 zero bytes.
  QByteArray png = good.left(image);
  png.append("\x89PNG\r\n\x1a\n").append(QByteArray(64, '\0'));
  EXPECT_TRUE(ReadIconFileImage(png, 48).image.isNull()) << "a PNG image";
}

}  // namespace
}  // namespace tulie
