// The program's sound for the whole run: effects from bytes, music from a track's path, and the
// sound module that plays them, loaded once the first window is on screen.
#pragma once

#include <QObject>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/MMControl1.h"
#include "audio/SoundModule.h"

class QSocketNotifier;

namespace tulie::audio {

// Lives on the UI thread, created after the QCoreApplication. The module loads on a worker thread
// from the first track asked for or the title's first paint, so neither the first window nor the
// UI thread ever waits for the audio libraries; a track asked for meanwhile starts from its
// beginning once the module is there. An effect before then waits for the load.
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

  // Loads the module and opens the device, the first time only, and returns once that is done. A
  // module that is missing or broken, or no device, means silence and one line on standard
  // error.
  void Load();
  // Starts that load on a worker thread and returns at once; PlayMusic does too, and the title
  // calls it from its paint. The module is taken on the UI thread once the worker is done.
  void LoadSoon();
  // From now until the next LoadSoon, a track asked for waits without starting the load: the
  // program's first window asks for its music before it is shown, and a load begun then would
  // hold the dynamic loader's lock while that window is being made.
  void HoldLoadUntilAsked() { held_ = true; }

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
  void Attach();

  std::string modulePath_;
  std::optional<std::vector<std::string>> soundfonts_;
  bool loaded_ = false;
  bool held_ = false;  // a track asked for does not start the load (HoldLoadUntilAsked)
  std::future<SoundModule*> loading_;  // the worker's result until Attach takes it
  SoundModule* module_ = nullptr;      // owned; its code stays mapped for the rest of the run
  MMControl1 control_;
  std::unique_ptr<QSocketNotifier> notifier_;  // brings the end of a track to the UI thread
  QObject context_;                            // drops a pending Attach when this goes
  std::string file_;  // the track PlayMusic started last, and whether it loops
  bool loop_ = false;
};

}  // namespace tulie::audio
