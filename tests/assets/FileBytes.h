// Little helpers for the asset tests: whole files, little-endian fields and builders of tiny
// fixture files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>

namespace tulie::test {

// A file that cannot be opened gives an empty array, so callers see it as empty input rather than
// as an error.
inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The caller must keep at + 4 within the array; no length is checked here.
inline quint32 U32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + at);
}
inline quint16 U16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData()) + at);
}
// The same four bytes are taken as signed, so a stored -64 reads as -64 rather than as 4294967232.
inline qint32 I32(const QByteArray& b, qsizetype at) {
  return static_cast<qint32>(U32(b, at));
}

// The low byte is written first, matching the little-endian readers above.
inline void Put16(QByteArray& b, quint16 v) {
  b.append(char(v & 0xff));
  b.append(char(v >> 8));
}
inline void Put32(QByteArray& b, quint32 v) {
  Put16(b, quint16(v & 0xffff));
  Put16(b, quint16(v >> 16));
}

// A 24-bit bottom-up bitmap of width x height whose pixel (x, y) is (r, g, b) = (x * 40, y * 40,
// 200).
inline QByteArray TinyBitmap(int width, int height, bool sizeFieldZero, int trailingBytes) {
  // Rows are rounded up to whole four-byte words: width 5 needs 15 bytes and rounds to 16, so a
  // 5x3 image has 48 pixel bytes.
  const int stride = (width * 3 + 3) & ~3;
  QByteArray pixels;
  // The bottom row is written first, as a positive height requires, and each pixel is stored blue,
  // green, red.
  for (int y = height - 1; y >= 0; --y) {
    QByteArray row;
    for (int x = 0; x < width; ++x) {
      row.append(char(200));
      row.append(char(y * 40));
      row.append(char(x * 40));
    }
    row.append(QByteArray(stride - row.size(), '\0'));
    pixels.append(row);
  }
  QByteArray b("BM");
  // The file-size field includes the trailing bytes, which lie after the pixels.
  Put32(b, quint32(54 + pixels.size() + trailingBytes));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, quint32(width));
  Put32(b, quint32(height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, sizeFieldZero ? 0 : quint32(pixels.size()));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  b.append(pixels);
  b.append(QByteArray(trailingBytes, '\x5a'));
  return b;
}

// An odd-length body gets a zero pad byte that the size field does not count.
inline QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray b(id, 4);
  Put32(b, quint32(body.size()));
  b.append(body);
  if (body.size() % 2) b.append('\0');
  return b;
}

inline QByteArray FormatChunk(int channels, int rate, int bits) {
  QByteArray f;
  // block is the number of bytes per frame: two 16-bit channels give 4, and the byte rate is then
  // 11025 * 4 = 44100. The 16-byte body makes a 24-byte chunk.
  const int block = channels * bits / 8;
  Put16(f, 1);
  Put16(f, quint16(channels));
  Put32(f, quint32(rate));
  Put32(f, quint32(rate * block));
  Put16(f, quint16(block));
  Put16(f, quint16(bits));
  return Chunk("fmt ", f);
}

inline QByteArray Riff(const QByteArray& chunks) {
  QByteArray b("RIFF");
  // The size counts the WAVE tag and all chunks, which is the file size minus 8.
  Put32(b, quint32(4 + chunks.size()));
  b.append("WAVE");
  b.append(chunks);
  return b;
}

}  // namespace tulie::test
