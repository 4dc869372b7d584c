// Walks the whole resource catalogue and checks every entry's kind, size, depth and sound layout.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "FileBytes.h"
#include "Wave.h"
#include "assets/Catalogue.h"
#include "assets/Resources.h"

namespace tulie {
namespace {

using test::I32;
using test::ReadAll;
using test::U16;
using test::U32;

// What each entry must be: pictures by size and bits per pixel, sounds by channels, bits and
// frames.
struct Expected {
  // Only some fields are read for each kind. Cursors use width, height and bits. Sounds use bits,
  // channels and frames. Screen pictures use width and height. Bitmaps use all three picture
  // fields. Icons use only the id, because CheckIcon checks its own fixed sizes.
  ResKind kind;
  int id;
  int width = 0;
  int height = 0;
  int bits = 0;
  int channels = 0;
  int frames = 0;
};

// The table has one row per catalogue entry, and HoldsNothingBeyondTheTable requires the catalogue
// to have exactly this many entries, so a new resource needs a row here. Sound rows follow the
// field order, so {Custom, 107, 0, 0, 16, 2, 12480} reads as 16 bits, 2 channels and 12480 frames.
const std::vector<Expected> kTable = {
    {ResKind::Bitmap, 101, 64, 64, 24},
    {ResKind::Bitmap, 102, 64, 64, 24},
    {ResKind::Bitmap, 103, 64, 64, 24},
    {ResKind::Bitmap, 104, 64, 64, 24},
    {ResKind::Bitmap, 105, 64, 64, 24},
    {ResKind::Bitmap, 106, 64, 64, 24},
    {ResKind::Bitmap, 107, 64, 64, 24},
    {ResKind::Bitmap, 108, 64, 64, 24},
    {ResKind::Bitmap, 109, 64, 64, 24},
    {ResKind::Bitmap, 110, 64, 64, 24},
    {ResKind::Bitmap, 111, 64, 64, 24},
    {ResKind::Bitmap, 112, 64, 64, 24},
    {ResKind::Icon, 1, 48, 48, 8},
    {ResKind::Icon, 101, 32, 32, 4},
    {ResKind::Icon, 102, 32, 32, 4},
    {ResKind::Icon, 103, 32, 32, 4},
    {ResKind::Icon, 104, 32, 32, 4},
    {ResKind::Cursor, 1, 32, 32, 4},
    {ResKind::Custom, 101, 0, 0, 16, 1, 4976},
    {ResKind::Custom, 102, 0, 0, 16, 1, 11738},
    {ResKind::Custom, 103, 0, 0, 16, 1, 1488},
    {ResKind::Custom, 104, 0, 0, 8, 1, 3407},
    {ResKind::Custom, 105, 0, 0, 16, 1, 2624},
    {ResKind::Custom, 106, 0, 0, 16, 1, 19200},
    {ResKind::Custom, 107, 0, 0, 16, 2, 12480},
    {ResKind::Screen, 1, 640, 480},
    {ResKind::Screen, 2, 800, 600},
    {ResKind::Screen, 3, 800, 600},
    {ResKind::Screen, 4, 140, 38},
    {ResKind::Screen, 5, 636, 101},
    {ResKind::Screen, 6, 197, 44},
    {ResKind::Screen, 7, 197, 44},
    {ResKind::Screen, 8, 416, 280},
    {ResKind::Screen, 9, 416, 280},
    {ResKind::Screen, 10, 416, 280},
};

// Width and height come from the directory entry and bits from the image's own bitmap header. hotX
// and hotY come from the entry's planes and bit-count words, which a cursor file uses for its hot
// spot.
struct IconImage {
  int width, height, bits, hotX, hotY;
};

// The images an .ico/.cur file declares, with the bit depth of each image's own header.
std::vector<IconImage> IconImages(const QByteArray& file, int expectedType) {
  std::vector<IconImage> out;
  // The result is an empty list when the file is shorter than the six-byte header, when the
  // reserved word is not zero, or when the type word differs from expectedType (the callers pass 1
  // for icons and 2 for cursors).
  if (file.size() < 6 || U16(file, 0) != 0 || U16(file, 2) != expectedType) return out;
  for (int i = 0; i < U16(file, 4); ++i) {
    // Directory entries are 16 bytes each and follow the header, so entry 0 is at 6 and entry 1 is
    // at 22. The image's offset is stored 12 bytes into its entry.
    const qsizetype entry = 6 + 16 * i;
    const qsizetype offset = U32(file, entry + 12);
    // Both sizes are single bytes and are read through uchar, so values above 127 do not come out
    // negative.
    const int w = static_cast<uchar>(file[entry]);
    const int h = static_cast<uchar>(file[entry + 1]);
    // The image header stores twice the height: colour bits over the transparency mask.
    EXPECT_EQ(I32(file, offset + 8), 2 * h);
    out.push_back({w, h, U16(file, offset + 14), U16(file, entry + 4), U16(file, entry + 6)});
  }
  return out;
}

// The raw BMP header fields are checked first, then the picture LoadResPicture decodes, then the
// twice-size drawing.
void CheckBitmap(const CatalogueEntry& entry, const Expected& want) {
  const QByteArray file = ReadAll(entry.file);
  // The file needs 54 header bytes (a 14-byte file header and a 40-byte information header) plus
  // 64 * 64 * 3 = 12288 pixel bytes. A 192-byte row is already a multiple of four, so no row
  // padding is added.
  ASSERT_GE(file.size(), 54 + 12288);
  EXPECT_TRUE(file.startsWith("BM"));
  EXPECT_EQ(U32(file, 14), 40u) << "information header size";
  EXPECT_EQ(I32(file, 18), want.width);
  EXPECT_EQ(I32(file, 22), want.height) << "positive height: rows stored bottom-up";
  EXPECT_EQ(U16(file, 28), want.bits);
  EXPECT_EQ(U32(file, 30), 0u) << "uncompressed";
  // The pixels start at byte 54, straight after the two headers, so no palette lies between them.
  EXPECT_EQ(U32(file, 10), 54u);
  const QPixmap picture = LoadResPicture(want.id);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(want.width, want.height));
  const QImage image = picture.toImage();
  // This fails only when the image has an alpha channel and its top-left pixel is not fully
  // opaque; an image without alpha passes outright.
  EXPECT_FALSE(image.hasAlphaChannel() && image.pixelColor(0, 0).alpha() < 255)
      << "tiles are opaque";
  const QImage twice(QString::fromLatin1(entry.file2x));
  EXPECT_EQ(twice.size(), QSize(2 * want.width, 2 * want.height));
}

// Icon 1 is the application icon: one 48x48 image at 8 bits, checked through AppIcon. Every other
// icon must hold a 32 and a 16 pixel image at 4 bits and must load as a pointer through
// LoadResIcon.
void CheckIcon(const CatalogueEntry& entry, const Expected& want) {
  const auto images = IconImages(ReadAll(entry.file), 1);
  if (want.id == 1) {
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 48);
    EXPECT_EQ(images[0].height, 48);
    EXPECT_EQ(images[0].bits, 8);
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(48, 48).toImage();
    ASSERT_EQ(image.size(), QSize(48, 48));
    // All 48 * 48 = 2304 pixels must have alpha 255.
    bool opaque = true;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) opaque = opaque && image.pixelColor(x, y).alpha() == 255;
    EXPECT_TRUE(opaque) << "the application icon is fully opaque";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "the face sits on white";
    return;
  }
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 32);
  EXPECT_EQ(images[0].bits, 4);
  EXPECT_EQ(images[1].width, 16);
  EXPECT_EQ(images[1].bits, 4);
  const QCursor pointer = LoadResIcon(want.id);
  const QImage image = pointer.pixmap().toImage();
  ASSERT_EQ(image.size(), QSize(32, 32));
  // The 32x32 pointer image is masked at its corner but solid at its centre.
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the mask leaves the corners transparent";
  EXPECT_EQ(image.pixelColor(16, 16).alpha(), 255) << "the arrow covers the middle";
}

// A cursor file must hold one image whose directory entry puts the hot spot at (12, 1), and
// HandCursor must report the same spot.
void CheckCursor(const CatalogueEntry& entry, const Expected& want) {
  const auto images = IconImages(ReadAll(entry.file), 2);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, want.width);
  EXPECT_EQ(images[0].height, want.height);
  EXPECT_EQ(images[0].bits, want.bits);
  EXPECT_EQ(images[0].hotX, 12);
  EXPECT_EQ(images[0].hotY, 1);
  const QCursor hand = HandCursor();
  EXPECT_EQ(hand.hotSpot(), QPoint(12, 1));
  const QImage image = hand.pixmap().toImage();
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(image.pixelColor(12, 1).alpha(), 255) << "the hot spot is on the fingertip";
  // The top-right corner lies outside the hand, so the mask must clear it.
  EXPECT_EQ(image.pixelColor(31, 0).alpha(), 0);
}

// Sounds are read through LoadResData with the type name CUSTOM, not from the catalogue entry's
// file.
void CheckSound(const Expected& want) {
  const QByteArray bytes = LoadResData(want.id, QStringLiteral("CUSTOM"));
  ASSERT_FALSE(bytes.isEmpty());
  const auto format = ReadWaveFormat(bytes);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->channels, want.channels);
  EXPECT_EQ(format->sampleRate, 11025);
  EXPECT_EQ(format->bitsPerSample, want.bits);
  EXPECT_EQ(format->frames, want.frames);
  // For example, entry 107 gives 12480 * 2 * 16 / 8 = 49920 bytes, and entry 104 gives 3407 * 1 *
  // 8 / 8 = 3407, an odd size.
  EXPECT_EQ(format->dataBytes, qsizetype(want.frames) * want.channels * want.bits / 8);
  // The size field at byte 4 counts everything after the 8-byte RIFF header, including any pad
  // byte.
  EXPECT_EQ(U32(bytes, 4), quint32(bytes.size() - 8)) << "the RIFF size covers the whole file";
}

void CheckScreen(const CatalogueEntry& entry, const Expected& want) {
  EXPECT_TRUE(ReadAll(entry.file).startsWith("\xff\xd8\xff")) << "JPEG";
  // Screen ids in the table are one above the enumerator's value, so id 1 is cast from 0.
  const QPixmap picture = LoadScreenPicture(static_cast<ScreenPicture>(want.id - 1));
  EXPECT_EQ(picture.size(), QSize(want.width, want.height));
  // ScreenPictureLoad must decode on Get to the same image as LoadScreenPicture. After Drop, Get
  // must stay null instead of decoding again.
  ScreenPictureLoad load(static_cast<ScreenPicture>(want.id - 1));
  EXPECT_EQ(load.Get().toImage(), picture.toImage()) << "decoded when taken, the same picture";
  load.Drop();
  EXPECT_TRUE(load.Get().isNull()) << "dropped for good";
  EXPECT_EQ(QImage(QString::fromLatin1(entry.file2x)).size(),
            QSize(2 * want.width, 2 * want.height));
}

TEST(Catalogue, EveryEntryHasItsKindSizeDepthAndLayout) {
  for (const Expected& want : kTable) {
    // The trace tags each failure with the kind, printed as its integer value, and the id. The
    // ASSERT_NE below ends the whole test at the first missing entry.
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(want.kind) << " id " << want.id);
    const CatalogueEntry* entry = FindResource(want.kind, want.id);
    ASSERT_NE(entry, nullptr);
    switch (want.kind) {
      case ResKind::Bitmap:
        CheckBitmap(*entry, want);
        break;
      case ResKind::Icon:
        CheckIcon(*entry, want);
        break;
      case ResKind::Cursor:
        CheckCursor(*entry, want);
        break;
      case ResKind::Custom:
        CheckSound(want);
        break;
      case ResKind::Screen:
        CheckScreen(*entry, want);
        break;
    }
  }
}

TEST(Catalogue, HoldsNothingBeyondTheTable) {
  // Equal counts, plus the loop's check that each entry's (kind, id) pair has a row, tie the
  // catalogue to the table.
  EXPECT_EQ(Catalogue().size(), kTable.size());
  for (const CatalogueEntry& entry : Catalogue()) {
    const bool listed = std::any_of(kTable.begin(), kTable.end(), [&](const Expected& e) {
      return e.kind == entry.kind && e.id == entry.id;
    });
    EXPECT_TRUE(listed) << entry.file;
  }
}

// Ids 100 and 113 lie just outside the tiles 101 to 112, and 108 is one past the sounds. Type
// names match regardless of case, but another name such as WAVE finds nothing. Icon 105 is not in
// the table, and icon 1 does not load as a pointer.
TEST(Catalogue, UnknownIdsAndTypesGiveNothing) {
  EXPECT_TRUE(LoadResPicture(100).isNull());
  EXPECT_TRUE(LoadResPicture(113).isNull());
  EXPECT_TRUE(LoadResData(108, QStringLiteral("CUSTOM")).isEmpty());
  EXPECT_TRUE(LoadResData(101, QStringLiteral("WAVE")).isEmpty());
  EXPECT_FALSE(LoadResData(101, QStringLiteral("custom")).isEmpty()) << "type names ignore case";
  EXPECT_TRUE(LoadResIcon(105).pixmap().isNull());
  EXPECT_TRUE(LoadResIcon(1).pixmap().isNull()) << "the application icon is not a pointer";
}

// The two tiles that carry header variants keep them, and still load.
TEST(Catalogue, TilesWithHeaderVariantsKeepThemAndLoad) {
  // Tile 107 leaves the image-size field at byte 34 as zero. Tile 112 carries four bytes after its
  // 12288 pixel bytes. Both must still decode at 64x64.
  const QByteArray wrench = ReadAll(FindResource(ResKind::Bitmap, 107)->file);
  EXPECT_EQ(U32(wrench, 34), 0u) << "image-size field left at 0";
  const QByteArray drenched = ReadAll(FindResource(ResKind::Bitmap, 112)->file);
  EXPECT_EQ(drenched.size(), 54 + 12288 + 4) << "four bytes after the pixels";
  EXPECT_EQ(LoadResPicture(107).size(), QSize(64, 64));
  EXPECT_EQ(LoadResPicture(112).size(), QSize(64, 64));
}

TEST(Catalogue, SoundChunksComeInTheirOrder) {
  for (int id = 101; id <= 107; ++id) {
    SCOPED_TRACE(id);
    const QByteArray bytes = LoadResData(id, QStringLiteral("CUSTOM"));
    QList<QByteArray> ids;
    // Chunks start after the 12 bytes of RIFF, size and WAVE. Each chunk takes 8 header bytes plus
    // its size, plus one pad byte when the size is odd. The walk stops when fewer than 8 bytes
    // remain.
    for (qsizetype pos = 12; pos + 8 <= bytes.size();) {
      ids << bytes.mid(pos, 4);
      const quint32 size = U32(bytes, pos + 4);
      pos += 8 + size + (size & 1);
    }
    if (id == 104) {
      EXPECT_EQ(ids, (QList<QByteArray>{"fmt ", "data"}));
      // For sound 104: 12 + 24 (fmt) + 8 + 3407 + 1 = 3452, so the walk ends exactly at the file's
      // end after two chunks.
      EXPECT_EQ(bytes.size(), 12 + 24 + 8 + 3407 + 1) << "odd data chunk followed by its pad byte";
    } else {
      // Every other sound carries at least one more chunk after fmt and data.
      ASSERT_GE(ids.size(), 3);
      EXPECT_EQ(ids.mid(0, 2), (QList<QByteArray>{"fmt ", "data"}));
    }
  }
}

}  // namespace
}  // namespace tulie
