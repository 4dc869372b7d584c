// The program's sound for the whole run: effects from bytes, music from a track's path, and the
// sound module that plays them, loaded once the first window is on screen.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/MMControl1.h"
#include "audio/SoundModule.h"

class QSocketNotifier;

namespace tulie::audio {

// Lives on the UI thread, created after the QCoreApplication. Until the module has loaded,
// effects load it at once and music waits for it: a track asked for earlier starts from its
// beginning once the module is there.
class Audio {
 public:
  // `module`: the sound module's path; "" keeps this sound system silent without a word (the
  // screens' tests). `soundfonts`: the soundfont search list; nothing means the usual search.
  explicit Audio(std::string module = {},
                 std::optional<std::vector<std::string>> soundfonts = std::nullopt);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Where the module is; only before it has loaded.
  void SetModule(std::string module);

  // Loads the module and opens the device, the first time only. A module that is missing or
  // broken, or no device, means silence and one line on standard error.
  void Load();
  // Load once the event loop is back: the title calls it from its first paint.
  void LoadSoon();

  // Stops the effect still sounding and starts `wave` (a whole RIFF/WAVE file; the module keeps
  // its own copy); returns at once.
  void PlayWave(std::span<const std::uint8_t> wave);

  // PlayMusic's steps on MMControl1: completion notice off, "Close", the settings, FileName
  // `file`, "Open", "Play", completion notice on. When the track reaches its end by itself and
  // `loop` is True it starts again (MMControl1_Done).
  void PlayMusic(const std::string& file, bool loop);
  // The result screens' stop step: completion notice off, then "Close".
  void StopMusic();
  // MMControl1's completion handler: restarts the track when it loops and the code is 1.
  void MMControl1_Done(int NotifyCode);

  // The control that plays the music; its Done is wired to MMControl1_Done.
  MMControl1& Control() { return control_; }

  bool Loaded() const { return loaded_; }
  bool DeviceOpen() const;
  MusicProbe ProbeMusic() const;
  EffectsProbe ProbeEffects() const;

 private:
  void TrackNotice();

  std::string modulePath_;
  std::optional<std::vector<std::string>> soundfonts_;
  bool loaded_ = false;
  SoundModule* module_ = nullptr;  // owned; its code stays mapped for the rest of the run
  MMControl1 control_;
  std::unique_ptr<QSocketNotifier> notifier_;  // brings the end of a track to the UI thread
  QTimer loadTimer_;
  std::string file_;  // the track PlayMusic started last, and whether it loops
  bool loop_ = false;
};

}  // namespace tulie::audio
