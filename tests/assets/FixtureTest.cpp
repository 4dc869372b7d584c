// Small hand-built files with the header and chunk variants real resources carry, and proof that
// they load.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "FileBytes.h"
#include "Wave.h"
#include "tests/support/CaseName.h"

namespace tulie {
namespace {

using test::Chunk;
using test::FormatChunk;
using test::Riff;
using test::TinyBitmap;

// Pictures are decoded by the same image reader LoadResPicture uses.
struct BitmapCase {
  const char* name;
  bool sizeFieldZero;
  int trailingBytes;
};

class BitmapVariant : public testing::TestWithParam<BitmapCase> {};

// A 5x3 image has 16-byte rows, so the image-size field is 48 unless the case zeroes it. Every
// pixel must come back as TinyBitmap wrote it, and QPixmap must also accept the file with no
// format named.
TEST_P(BitmapVariant, DecodesEveryPixel) {
  const BitmapCase c = GetParam();
  const QByteArray file = TinyBitmap(5, 3, c.sizeFieldZero, c.trailingBytes);
  EXPECT_EQ(test::U32(file, 34), c.sizeFieldZero ? 0u : 3u * 16u);
  QImage image;
  ASSERT_TRUE(image.loadFromData(file, "BMP"));
  ASSERT_EQ(image.size(), QSize(5, 3));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(image.pixelColor(x, y), QColor(x * 40, y * 40, 200)) << x << "," << y;
  QPixmap picture;
  EXPECT_TRUE(picture.loadFromData(file));
}

// The four cases cover each header variant alone and both together.
INSTANTIATE_TEST_SUITE_P(Headers, BitmapVariant,
                         testing::Values(BitmapCase{"Plain", false, 0},
                                         BitmapCase{"SizeFieldZero", true, 0},
                                         BitmapCase{"BytesAfterPixels", false, 4},
                                         BitmapCase{"Both", true, 7}),
                         test::NamedCase());

QByteArray Samples8(int count) {
  QByteArray s;
  // The values repeat every seven samples: 128, 137 and so on up to 182.
  for (int i = 0; i < count; ++i) s.append(char(128 + (i % 7) * 9));
  return s;
}

QByteArray InfoChunk() {
  // The LIST body is 18 bytes, so the chunk takes 26. This is why MetadataBeforeData's data offset
  // is 12 + 24 + 26 + 8 = 70.
  return Chunk("LIST", QByteArray("INFOISFT\x06\0\0\0editor", 18));
}

struct WaveCase {
  const char* name;
  QByteArray file;
  int channels, bits;
  qsizetype frames;
  // This is where the samples begin, past the data chunk's own 8-byte header.
  qsizetype dataOffset;
};

class WaveVariant : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveVariant, FindsFormatAndSamples) {
  const WaveCase& c = GetParam();
  const auto format = ReadWaveFormat(c.file);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->channels, c.channels);
  EXPECT_EQ(format->sampleRate, 11025);
  EXPECT_EQ(format->bitsPerSample, c.bits);
  EXPECT_EQ(format->frames, c.frames);
  EXPECT_EQ(format->dataOffset, c.dataOffset);
}

QByteArray Samples16(int frames) {
  return QByteArray(frames * 2, '\x11');
}

// In MetadataBeforeData, 24 sample bytes in stereo at 2 bytes a sample make 6 frames. In
// OddEightBitThenFormat, 7 data bytes plus a pad put fmt at 12 + 8 + 8 = 28.
INSTANTIATE_TEST_SUITE_P(
    Chunks, WaveVariant,
    testing::Values(
        WaveCase{"MetadataAfterData",
                 Riff(FormatChunk(1, 11025, 16) + Chunk("data", Samples16(10)) + InfoChunk()), 1,
                 16, 10, 12 + 24 + 8},
        WaveCase{"MetadataBeforeData",
                 Riff(FormatChunk(2, 11025, 16) + InfoChunk() + Chunk("data", Samples16(12))), 2,
                 16, 6, 12 + 24 + 26 + 8},
        // An odd 8-bit data chunk with its pad byte; the format comes after it, so the pad must be
        // skipped.
        WaveCase{"OddEightBitThenFormat",
                 Riff(Chunk("data", Samples8(7)) + FormatChunk(1, 11025, 8)), 1, 8, 7, 12 + 8},
        WaveCase{"OddEightBitWithPad",
                 Riff(FormatChunk(1, 11025, 8) + Chunk("data", Samples8(3407))), 1, 8, 3407,
                 12 + 24 + 8}),
    test::NamedCase());

TEST(WaveFormat, PadByteIsCountedInTheFileButNotInTheSamples) {
  const QByteArray file = Riff(FormatChunk(1, 11025, 8) + Chunk("data", Samples8(3407)));
  // The file is 12 + 24 + 8 + 3407 + 1 = 3452 bytes, but dataBytes must stay at 3407.
  EXPECT_EQ(file.size(), 12 + 24 + 8 + 3407 + 1);
  EXPECT_EQ(ReadWaveFormat(file)->dataBytes, 3407);
}

TEST(WaveFormat, RejectsWhatIsNoPlainWave) {
  EXPECT_FALSE(ReadWaveFormat(QByteArray()).has_value());
  EXPECT_FALSE(ReadWaveFormat(QByteArray("RIFF\0\0\0\0WAVX", 12)).has_value());
  EXPECT_FALSE(ReadWaveFormat(Riff(FormatChunk(1, 11025, 16))).has_value()) << "no data chunk";
  EXPECT_FALSE(ReadWaveFormat(Riff(Chunk("data", Samples16(4)))).has_value()) << "no format chunk";
  QByteArray adpcm = FormatChunk(1, 11025, 16);
  // Byte 8 of the chunk is the low byte of the format tag, which comes after the 4-byte id and the
  // 4-byte size. Setting it to 2 replaces the uncompressed tag 1.
  adpcm[8] = 2;  // a compressed format tag
  EXPECT_FALSE(ReadWaveFormat(Riff(adpcm + Chunk("data", Samples16(4)))).has_value());
}

TEST(WaveFormat, TruncatedDataKeepsTheSamplesThatArePresent) {
  QByteArray file = Riff(FormatChunk(1, 11025, 16) + Chunk("data", Samples16(100)));
  // 100 mono 16-bit frames are 200 bytes. Cutting 50 leaves 150, or 75 frames, though the chunk's
  // size field still says 200.
  file.chop(50);
  const auto format = ReadWaveFormat(file);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->frames, 75);
}

}  // namespace
}  // namespace tulie
