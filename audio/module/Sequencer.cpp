// Renders the synthesizer into the mixer's music hook and plays one track at a time on it.
#include "audio/module/Sequencer.h"

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/module/Soundfont.h"
#include "audio/module/SoundfontTrim.h"

namespace tulie::audio {
namespace {

// The synthesizer renders in blocks of 64 frames; checking for a track's end after each block
// places the end within 1.5 ms of its last tick.
constexpr int kBlock = 64;
// Loud enough to carry the tunes, low enough that a full arrangement rarely reaches the clamp
// and the effects stay on top.
constexpr double kGain = 0.5;
// Voices the synthesizer can sound at once; each one it keeps costs memory whether it sounds or
// not. The busiest track with its loop's tails and a sting after it needs fewer than 64 with the
// default soundfont, so this leaves room for soundfonts that layer two voices on every note.
constexpr int kPolyphony = 128;
constexpr int kReverbSend = 91;
constexpr int kChorusSend = 93;

}  // namespace

Sequencer::Sequencer(int sampleRate, std::optional<std::vector<std::string>> soundfonts)
    : sampleRate_(sampleRate) {
  noticeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  Mix_HookMusic(&Sequencer::Hook, this);
  worker_ = std::thread([this, list = std::move(soundfonts)]() mutable { Work(std::move(list)); });
}

Sequencer::~Sequencer() {
  // Once the hook is removed the mixer no longer calls us, so the audio thread's state is ours.
  Mix_HookMusic(nullptr, nullptr);
  {
    std::lock_guard lock(requestsMutex_);
    quit_.store(true, std::memory_order_release);
  }
  requestsReady_.notify_one();
  if (worker_.joinable()) worker_.join();
  delete mailbox_.exchange(nullptr);
  if (player_) delete_fluid_player(player_);
  pins_.reset();
  if (auto* synth = synth_.exchange(nullptr)) delete_fluid_synth(synth);
  if (settings_) delete_fluid_settings(settings_);
  if (soundfontFd_ >= 0) close(soundfontFd_);
  if (noticeFd_ >= 0) close(noticeFd_);
}

fluid_settings_t* NewMusicSettings(int sampleRate) {
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  // The worker pins presets while the audio thread renders; the synthesizer's lock keeps the two
  // apart should they ever meet. Uncontended, it costs next to nothing.
  fluid_settings_setint(settings, "synth.threadsafe-api", 1);
  // A track that ends leaves its last notes to ring out under the next one.
  fluid_settings_setint(settings, "player.reset-synth", 0);
  fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
  fluid_settings_setint(settings, "synth.midi-channels", kSynthChannels);
  return settings;
}

void Sequencer::Work(std::optional<std::vector<std::string>> soundfonts) {
  LoadSoundfont(std::move(soundfonts));
  for (;;) {
    std::unique_ptr<Request> request;
    {
      std::unique_lock lock(requestsMutex_);
      requestsReady_.wait(lock, [this] { return quit_.load() || pending_; });
      if (quit_.load()) return;
      request = std::move(pending_);
    }
    Handle(std::move(request));
  }
}

namespace {

// The tracks beside this module (the game's, where the program finds them too): what a large
// soundfont is cut down to. Nothing when there are none or one is damaged.
std::optional<SoundfontNeeds> NeedsOfTracksBesideModule() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&NeedsOfTracksBesideModule), &info) || !info.dli_fname)
    return std::nullopt;
  // A folder that cannot be listed or a track that cannot be read: the soundfont is loaded as it
  // is.
  try {
    const auto folder = std::filesystem::path(info.dli_fname).parent_path();
    std::vector<std::vector<std::uint8_t>> tracks;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".mid") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      tracks.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (tracks.empty()) return std::nullopt;
    return NeedsOfTracks(tracks);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void Sequencer::LoadSoundfont(std::optional<std::vector<std::string>> soundfonts) {
  fluid_settings_t* settings = NewMusicSettings(sampleRate_);
  fluid_synth_t* synth = settings ? new_fluid_synth(settings) : nullptr;
  if (synth) CountSoundfontOpens(synth, settings);
  if (synth && !soundfonts) soundfonts = SoundfontCandidates(SynthesizerDefaultSoundfont(settings));
  // A large soundfont's samples are read when their preset is first chosen, and a track's presets
  // are chosen on this thread before it starts: it costs what the music plays, not its size.
  const auto needs = NeedsOfTracksBesideModule();
  const LoadedSoundfont soundfont =
      synth ? LoadFirstSoundfont(synth, *soundfonts, kLoadWholeUpTo, needs ? &*needs : nullptr)
            : LoadedSoundfont{};
  const bool loaded = soundfont.fd >= 0;
  if (loaded) {
    soundfontFd_ = soundfont.fd;
    trimmed_ = soundfont.trimmed;
    whole_ = soundfont.whole;
    if (!whole_) pins_ = std::make_unique<PresetPins>(synth);
  }
  // Reading a soundfont leaves megabytes of freed parsing memory in this thread's heap, which the
  // allocator would otherwise keep for the rest of the run. Done before the synthesizer is
  // published, so the music's first block never waits on the heap's lock for it.
  malloc_trim(0);
  if (loaded) {
    // What a track that sets no reverb or chorus of its own gets, as on a fresh synthesizer.
    fluid_synth_get_cc(synth, 0, kReverbSend, &reverbDefault_);
    fluid_synth_get_cc(synth, 0, kChorusSend, &chorusDefault_);
    settings_ = settings;
    synth_.store(synth, std::memory_order_release);
  } else {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
  searchDone_.store(true, std::memory_order_release);
}

// Worker. A track whose instruments are not the ones kept waits for them: the track before it
// stops at once (its notes ring out), the audio thread lets go of the synthesizer, the samples
// are read, and then the track starts from its beginning.
void Sequencer::Handle(std::unique_ptr<Request> request) {
  if (!synth_.load(std::memory_order_acquire)) return;  // no soundfont: silence
  if (request->kind != Request::kPlay || !pins_ || pins_->Keeps(request->instruments)) {
    Hand(request.release());
    return;
  }
  const auto asked = std::chrono::steady_clock::now();
  auto* hold = new Request;
  hold->kind = Request::kHold;
  Hand(hold);
  WaitUntilApplied(handed_);
  if (quit_.load()) return;
  pins_->Keep(request->instruments);
  presetsPinned_.store(pins_->Pinned(), std::memory_order_relaxed);
  malloc_trim(0);  // the samples just let go of, back to the system
  instrumentsWait_.store(std::chrono::nanoseconds(std::chrono::steady_clock::now() - asked).count(),
                         std::memory_order_relaxed);
  // Superseded while its samples were read: the newer request decides what plays.
  if (NewerRequestWaits()) return;
  Hand(request.release());
}

bool Sequencer::NewerRequestWaits() {
  std::lock_guard lock(requestsMutex_);
  return pending_ != nullptr;
}

// Worker: passes `request` to the audio thread; only the latest one there matters, so one it
// has not picked up yet is dropped.
void Sequencer::Hand(Request* request) {
  request->number = ++handed_;
  delete mailbox_.exchange(request, std::memory_order_acq_rel);
}

// Worker: waits until the audio thread has carried out request `number` (it does within one
// device period). Should it not come (a stalled device), the synthesizer's own lock still keeps
// the two threads apart; the audio thread would only wait for it.
void Sequencer::WaitUntilApplied(std::uint64_t number) {
  using namespace std::chrono_literals;
  const auto giveUp = std::chrono::steady_clock::now() + 500ms;
  while (applied_.load(std::memory_order_acquire) < number && !quit_.load() &&
         std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(1ms);
}

void Sequencer::Submit(std::unique_ptr<Request> request) {
  {
    std::lock_guard lock(requestsMutex_);
    pending_ = std::move(request);  // one the worker has not taken yet is dropped
  }
  requestsReady_.notify_one();
}

void Sequencer::Play(std::uint32_t generation, std::vector<std::uint8_t> midi,
                     std::uint32_t lengthTicks) {
  auto request = std::make_unique<Request>();
  request->kind = Request::kPlay;
  request->generation = generation;
  request->instruments = ReadTrackInstruments(midi);
  request->midi = std::move(midi);
  request->lengthTicks = lengthTicks;
  Submit(std::move(request));
}

void Sequencer::Stop() {
  Submit(std::make_unique<Request>());
}

void Sequencer::DrainNotice() const {
  std::uint64_t count = 0;
  while (read(noticeFd_, &count, sizeof count) == sizeof count) {
  }
}

MusicProbe Sequencer::Probe() const {
  MusicProbe p;
  p.sampleRate = sampleRate_;
  p.soundfontSearchDone = searchDone_.load(std::memory_order_acquire);
  p.synthReady = synth_.load(std::memory_order_acquire) != nullptr;
  p.tracksStarted = started_.load(std::memory_order_acquire);
  p.tracksFinished = finishedCount_.load(std::memory_order_acquire);
  p.lastStartFrame = startFrame_.load(std::memory_order_acquire);
  p.lastFinishFrame = finishFrame_.load(std::memory_order_acquire);
  p.framesRendered = frames_.load(std::memory_order_acquire);
  p.lastPeak = peak_.load(std::memory_order_relaxed);
  p.lastStartNanoseconds = startCost_.load(std::memory_order_relaxed);
  p.presetsPinned = presetsPinned_.load(std::memory_order_relaxed);
  p.soundfontOpensOnAudioThread = SoundfontOpensOnAudioThread();
  p.lastInstrumentsWaitNanoseconds = instrumentsWait_.load(std::memory_order_relaxed);
  p.reverbAtStart = reverbAtStart_.load(std::memory_order_relaxed);
  p.chorusAtStart = chorusAtStart_.load(std::memory_order_relaxed);
  if (p.synthReady) {
    p.reverbDefault = reverbDefault_;
    p.chorusDefault = chorusDefault_;
  }
  return p;
}

void Sequencer::Hook(void* self, std::uint8_t* stream, int bytes) {
  static_cast<Sequencer*>(self)->Render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

// Audio thread, inside fluid_synth_write_float, after the player has sent the events up to `tick`.
int Sequencer::OnTick(void* self, int tick) {
  auto* s = static_cast<Sequencer*>(self);
  if (tick >= 0 && static_cast<std::uint32_t>(tick) >= s->endTick_) s->reachedEnd_ = true;
  return FLUID_OK;
}

// Audio thread. The stream arrives silent; the effects are mixed over it afterwards.
void Sequencer::Render(std::int16_t* out, int frames) {
  MarkAudioThread();
  std::uint64_t frame = frames_.load(std::memory_order_relaxed);
  int peak = 0;
  fluid_synth_t* synth = synth_.load(std::memory_order_acquire);
  if (synth) {
    std::chrono::steady_clock::time_point applied;
    if (Request* request = mailbox_.exchange(nullptr, std::memory_order_acq_rel)) {
      applied = std::chrono::steady_clock::now();
      Apply(*request);
      applied_.store(request->number, std::memory_order_release);
      delete request;
    }
    // With no track and no voice for a second (reverb tails included) there is nothing to hear.
    if (player_ || idleFrames_ < static_cast<std::uint64_t>(sampleRate_)) {
      float block[2 * kBlock];
      for (int done = 0; done < frames;) {
        const int n = std::min(kBlock, frames - done);
        fluid_synth_write_float(synth, n, block, 0, 2, block, 1, 2);
        if (done == 0 && applied.time_since_epoch().count()) {
          const auto cost = std::chrono::steady_clock::now() - applied;
          startCost_.store(std::chrono::nanoseconds(cost).count(), std::memory_order_relaxed);
        }
        for (int i = 0; i < 2 * n; ++i) {
          const long s = std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f);
          out[2 * done + i] = static_cast<std::int16_t>(s);
          peak = std::max(peak, static_cast<int>(s < 0 ? -s : s));
        }
        done += n;
        // The player itself would only report DONE once the last voices and the reverb have
        // died away, seconds later; the track ends at its last tick.
        // The tick callback runs as a block starts, so the last tick lies in this block's first
        // frame.
        if (player_ && (reachedEnd_ || fluid_player_get_status(player_) == FLUID_PLAYER_DONE))
          FinishPlayer(frame + done - n);
      }
      // Held, the synthesizer is the worker's: not even a count of voices is asked for.
      const bool silent = !player_ && !held_ && fluid_synth_get_active_voice_count(synth) == 0;
      idleFrames_ = silent ? idleFrames_ + frames : 0;
    }
  }
  peak_.store(peak, std::memory_order_relaxed);
  frames_.store(frame + frames, std::memory_order_release);
}

void Sequencer::Apply(Request& request) {
  StopPlayer();
  held_ = request.kind == Request::kHold;
  if (request.kind != Request::kPlay) return;
  fluid_synth_t* synth = synth_.load(std::memory_order_relaxed);
  // General MIDI defaults for the new track, without cutting the voices still ringing. "Reset
  // all controllers" leaves the effect sends alone, so one track's reverb and chorus would
  // carry into the next.
  for (int channel = 0; channel < kTrackChannels; ++channel) {
    fluid_synth_cc(synth, channel, 121, 0);
    fluid_synth_cc(synth, channel, 7, 100);
    fluid_synth_cc(synth, channel, 10, 64);
    fluid_synth_cc(synth, channel, kReverbSend, reverbDefault_);
    fluid_synth_cc(synth, channel, kChorusSend, chorusDefault_);
  }
  // From a soundfont loaded by preset a channel may choose only what the worker has pinned.
  StartChannels(synth, whole_ ? 0xFFFF : request.instruments.unchosen);
  int reverb = -1, chorus = -1;
  fluid_synth_get_cc(synth, 0, kReverbSend, &reverb);
  fluid_synth_get_cc(synth, 0, kChorusSend, &chorus);
  reverbAtStart_.store(reverb, std::memory_order_relaxed);
  chorusAtStart_.store(chorus, std::memory_order_relaxed);
  player_ = new_fluid_player(synth);
  if (!player_) return;
  endTick_ = request.lengthTicks;
  reachedEnd_ = false;
  fluid_player_set_tick_callback(player_, &Sequencer::OnTick, this);
  if (fluid_player_add_mem(player_, request.midi.data(), request.midi.size()) != FLUID_OK ||
      fluid_player_play(player_) != FLUID_OK) {
    delete_fluid_player(player_);
    player_ = nullptr;
    return;
  }
  playing_ = request.generation;
  idleFrames_ = 0;
  startFrame_.store(frames_.load(std::memory_order_relaxed), std::memory_order_relaxed);
  started_.fetch_add(1, std::memory_order_release);
}

// A track stopped before its end: its notes are released, never reported as ended.
void Sequencer::StopPlayer() {
  if (!player_) return;
  delete_fluid_player(player_);
  player_ = nullptr;
  fluid_synth_t* synth = synth_.load(std::memory_order_relaxed);
  for (int channel = 0; channel < kTrackChannels; ++channel) {
    fluid_synth_cc(synth, channel, 64, 0);  // sustain pedal up
    fluid_synth_all_notes_off(synth, channel);
  }
}

// The player has passed the last tick of its track by itself.
void Sequencer::FinishPlayer(std::uint64_t frame) {
  // A player that stopped short of the last tick could not read its file: a failure, not an end.
  const bool reachedEnd = reachedEnd_;
  delete_fluid_player(player_);
  player_ = nullptr;
  if (!reachedEnd) return;
  finishFrame_.store(frame, std::memory_order_relaxed);
  finished_.store(playing_, std::memory_order_release);
  finishedCount_.fetch_add(1, std::memory_order_release);
  const std::uint64_t one = 1;
  [[maybe_unused]] auto written = write(noticeFd_, &one, sizeof one);
}

}  // namespace tulie::audio
