// Fuzz target: the wave reader on any bytes; whatever layout it accepts must lie inside the data.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/assets/Wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<tulie::WaveFormat> format = tulie::ReadWaveFormat(bytes);
  if (!format) return 0;
  const bool inside = format->dataOffset >= 0 && format->dataBytes >= 0 &&
                      format->dataOffset <= bytes.size() &&
                      format->dataBytes <= bytes.size() - format->dataOffset;
  if (!inside || format->channels <= 0 || format->sampleRate <= 0 || format->frames < 0) {
    std::fprintf(stderr, "fuzz_wave: accepted a layout outside the data or without samples\n");
    std::abort();
  }
  return 0;
}
