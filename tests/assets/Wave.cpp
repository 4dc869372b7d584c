// Walks the chunks of a wave file in order; metadata before or after the samples is stepped over.
#include "Wave.h"

namespace tulie {
namespace {

// Assembled byte by byte: the callers have checked the bounds, and this keeps the compiler's
// array-bounds analysis quiet in the sanitizer build, where the library helpers trip it.
quint32 U32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 U16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
  return quint16(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WaveFormat> ReadWaveFormat(const QByteArray& bytes) {
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
    return std::nullopt;
  WaveFormat format;
  bool haveFormat = false;
  bool haveData = false;
  qsizetype pos = 12;
  while (pos + 8 <= bytes.size() && !(haveFormat && haveData)) {
    const QByteArray id = bytes.mid(pos, 4);
    const qsizetype size = U32(bytes, pos + 4);
    const qsizetype body = pos + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      if (U16(bytes, body) != 1) return std::nullopt;  // only plain PCM
      format.channels = U16(bytes, body + 2);
      format.sampleRate = static_cast<int>(U32(bytes, body + 4));
      format.bitsPerSample = U16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      format.dataOffset = body;
      // A truncated file keeps the samples it has.
      format.dataBytes = std::min(size, bytes.size() - body);
      haveData = true;
    }
    // Chunks are word aligned: an odd-sized chunk is followed by one pad byte.
    pos = body + size + (size & 1);
  }
  if (!haveFormat || !haveData || format.channels <= 0 || format.sampleRate <= 0)
    return std::nullopt;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return std::nullopt;
  format.frames = format.dataBytes / (format.channels * format.bitsPerSample / 8);
  return format;
}

}  // namespace tulie
