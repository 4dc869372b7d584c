// The browser shell's windowing rules and settings store, over the page's calls.
#include "web/WebShell.h"

#include "forms/Texts.h"
#include "game/Progress.h"
#include "web/Bridge.h"

namespace tulie::web {

namespace {
// Tracks, for each of the six windows, whether it has been made and whether it is visible, plus
// which one is active, which one was hidden while active, how many message boxes are open and
// whether the game has ended. Show, the player's clicks and closing a result screen all go through
// Activate. Activate runs the new window's activate callback first, then the lostFocus callback of
// the window it replaced. Settings go to the page's local storage under keys such as
// "Tulie/section/key".
int Id(forms::Window window) {
  return static_cast<int>(window);
}
bool IsResult(forms::Window window) {
  return window == forms::Window::Win || window == forms::Window::Splash;
}
// One local-storage entry per section and key, under the game's name.
std::string StorageKey(const std::string& section, const std::string& key) {
  return "Tulie/" + section + "/" + key;
}
}  // namespace

void WebShell::Make(forms::Window window) {
  // The made callback runs at most once per window, however often Show, Centre, SetCaption or
  // StartTimer make it again.
  if (made_[Id(window)]) return;
  made_[Id(window)] = true;
  if (made) made(window);
}

void WebShell::Show(forms::Window window) {
  if (ended_) return;
  Make(window);
  // This is checked before the visible flag is set, so showing the active, visible window again
  // only re-shows and raises it, without rerunning activate or lostFocus.
  const bool alreadyActive = active_ == Id(window) && visible_[Id(window)];
  visible_[Id(window)] = true;
  page::ShowWindow(Id(window));
  page::RaiseWindow(Id(window));
  if (!alreadyActive) Activate(window);
}

void WebShell::Hide(forms::Window window) {
  // Hiding a window that was never made does nothing, not even a page call.
  if (!made_[Id(window)]) return;
  if (active_ == Id(window)) {
    active_ = kNone;
    // The hidden window's focus-loss rule is held back until the next Activate, which takes
    // leaving_ as the previous window.
    leaving_ = Id(window);
  }
  visible_[Id(window)] = false;
  page::HideWindow(Id(window));
}

void WebShell::UserActivated(forms::Window window) {
  // Clicks are ignored after End, while a box from Ask is open, on a hidden window, or on the
  // window that is already active.
  if (ended_ || modal_ > 0 || !visible_[Id(window)] || active_ == Id(window)) return;
  page::RaiseWindow(Id(window));
  Activate(window);
}

void WebShell::CloseRequested(forms::Window window) {
  if (ended_ || modal_ > 0) return;
  if (!IsResult(window)) {
    End();
    return;
  }
  // A closed result screen goes without running its focus-loss rule: the player dismissed it.
  if (active_ == Id(window)) active_ = kNone;
  // Clearing leaving_ keeps a later activation from running the dismissed screen's lostFocus.
  if (leaving_ == Id(window)) leaving_ = kNone;
  visible_[Id(window)] = false;
  page::HideWindow(Id(window));
  const int play = Id(forms::Window::Play);
  // Activate finds no previous window here, because active_ was cleared above, so only play's
  // activate callback runs.
  if (visible_[play] && active_ != play) {
    page::RaiseWindow(play);
    Activate(forms::Window::Play);
  }
  bool any = false;
  for (bool shown : visible_) any = any || shown;
  if (!ended_ && !any) End();  // never leave the player without a window
}

void WebShell::End() {
  if (ended_) return;
  ended_ = true;
  active_ = leaving_ = kNone;
  // Every window's timer is stopped, visible or not, so no tick reaches a form after the end.
  for (int w = 0; w < kWindows; ++w) {
    if (visible_[w]) page::HideWindow(w);
    visible_[w] = false;
    page::StopTimer(w);
  }
  page::StopMusic();
  page::Ended();
}

void WebShell::Activate(forms::Window window) {
  // An active window wins over one hidden while active. With neither, no lostFocus runs.
  const int previous = active_ != kNone ? active_ : leaving_;
  leaving_ = kNone;
  active_ = Id(window);
  if (activate) activate(window);
  // If the activate callback ended the game, the previous window's focus-loss rule is skipped.
  if (previous != kNone && previous != Id(window) && !ended_ && lostFocus)
    lostFocus(static_cast<forms::Window>(previous));
}

void WebShell::Centre(forms::Window window) {
  Make(window);
  page::CentreWindow(Id(window));
}

void WebShell::SetCaption(forms::Window window, const std::string& caption) {
  Make(window);
  page::SetCaption(Id(window), caption);
}

void WebShell::SetPicture(forms::Window window, int control, int pictureId) {
  page::SetPicture(Id(window), control, pictureId);
}

void WebShell::SetPointer(forms::Window window, int control, int pointerId) {
  page::SetPointer(Id(window), control, pointerId);
}

void WebShell::SetVisible(forms::Window window, int control, bool visible) {
  page::SetVisible(Id(window), control, visible);
}

void WebShell::SetEnabled(forms::Window window, int control, bool enabled) {
  page::SetEnabled(Id(window), control, enabled);
}

void WebShell::SetText(forms::Window window, int control, const std::string& text) {
  page::SetText(Id(window), control, text);
}

void WebShell::Describe(forms::Window window, const std::string& words) {
  page::Describe(Id(window), words);
}

void WebShell::StartTimer(forms::Window window, int milliseconds) {
  Make(window);
  page::StartTimer(Id(window), milliseconds);
}

void WebShell::StopTimer(forms::Window window) {
  page::StopTimer(Id(window));
}

forms::MessageAnswer WebShell::Ask(const forms::Message& message) {
  // While the box is open no window is activated: the page holds every other input back.
  ++modal_;
  const int answer =
      page::Ask(message.text, static_cast<int>(message.icon), static_cast<int>(message.buttons),
                static_cast<int>(message.defaultAnswer));
  --modal_;
  // Any answer other than Yes or No, including an unknown one, comes back as Ok.
  switch (answer) {
    case static_cast<int>(forms::MessageAnswer::Yes):
      return forms::MessageAnswer::Yes;
    case static_cast<int>(forms::MessageAnswer::No):
      return forms::MessageAnswer::No;
    default:
      return forms::MessageAnswer::Ok;
  }
}

void WebShell::OpenWebAddress() {
  page::OpenWebAddress(forms::MakerAddressText());
}

void WebShell::PlayMusic() {
  // Both pointers from SetMusicState are read at call time, so this plays whatever file and loop
  // setting the game holds now.
  if (musicFile_ && musicLoop_) page::PlayMusic(*musicFile_, *musicLoop_);
}

void WebShell::StopMusic() {
  page::StopMusic();
}

void WebShell::PlayEffect(int soundId) {
  page::PlayEffect(soundId);
}

double WebShell::SecondsSinceMidnight() {
  return page::SecondsSinceMidnight();
}

std::string WebShell::Get(const std::string& section, const std::string& key) {
  // A key with no stored entry reads as the empty string.
  return page::StorageGet(StorageKey(section, key)).value_or("");
}

forms::Store::Saved WebShell::Save(const std::string& section, const std::string& key,
                                   const std::string& value, Keep keep) {
  // Greater: another tab of the game may have opened more levels since this one read them; the
  // two numbers are compared as the menu reads them.
  if (keep == Keep::Greater) {
    const auto stored = page::StorageGet(StorageKey(section, key));
    // When the stored value is numerically at least the new one, nothing is written and the save
    // still counts as done.
    if (stored && NumericValue(*stored) >= NumericValue(value)) return Saved::Yes;
  }
  // A write the page refuses is reported as Failed.
  return page::StorageSet(StorageKey(section, key), value) ? Saved::Yes : Saved::Failed;
}

bool WebShell::FirstWarning() {
  // True only on the first call in this shell's lifetime.
  const bool first = !warned_;
  warned_ = true;
  return first;
}

std::string WebShell::Location() {
  // Read after "The settings file": the player can clear it with the page's site data.
  return page::StorageUsable() ? "of this page (the browser's local storage)" : "";
}

}  // namespace tulie::web
