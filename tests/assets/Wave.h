// Reading the layout of a RIFF/WAVE file: format, and where its samples are, skipping chunks it
// does not use.
#pragma once

#include <QByteArray>
#include <optional>

namespace tulie {

struct WaveFormat {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  qsizetype frames = 0;
  qsizetype dataOffset = 0;  // first sample byte within the file
  qsizetype dataBytes = 0;   // without the pad byte of an odd-length chunk
};

// The format of an uncompressed PCM wave, or nothing when the bytes are not one.
std::optional<WaveFormat> ReadWaveFormat(const QByteArray& bytes);

}  // namespace tulie
