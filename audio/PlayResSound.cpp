// PlayResSound: an effect's bytes from the resource catalogue onto the effects channel.
#include <QString>

#include "assets/Resources.h"
#include "audio/Audio.h"
#include "audio/AudioSystem.h"

namespace tulie::audio {

void PlayResSound(int id, std::string_view type) {
  const QByteArray bytes =
      LoadResData(id, QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())));
  PlayWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())));
}

}  // namespace tulie::audio
