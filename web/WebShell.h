// The browser's side of the forms' windowing services and settings store: every call goes to the
// page (web/Bridge.h); which window is active is decided here, by the same rules as the desktop's.
#pragma once

#include <array>
#include <functional>

#include "forms/Shell.h"
#include "forms/Store.h"

namespace tulie::web {

class WebShell : public forms::Shell, public forms::Store {
 public:
  // What a window does when it becomes the active one, and after another one has taken its place.
  std::function<void(forms::Window)> activate;
  std::function<void(forms::Window)> lostFocus;
  // Runs once for a window, the first time the game needs it (the title's Form_Load).
  std::function<void(forms::Window)> made;

  void Show(forms::Window window) override;
  void Hide(forms::Window window) override;
  void Centre(forms::Window window) override;
  void SetCaption(forms::Window window, const std::string& caption) override;
  void SetPicture(forms::Window window, int control, int pictureId) override;
  void SetPointer(forms::Window window, int control, int pointerId) override;
  void SetVisible(forms::Window window, int control, bool visible) override;
  void SetEnabled(forms::Window window, int control, bool enabled) override;
  void SetText(forms::Window window, int control, const std::string& text) override;
  void Describe(forms::Window window, const std::string& words) override;
  void StartTimer(forms::Window window, int milliseconds) override;
  void StopTimer(forms::Window window) override;
  forms::MessageAnswer Ask(const forms::Message& message) override;
  void OpenWebAddress() override;
  void PlayMusic() override;
  void StopMusic() override;
  void PlayEffect(int soundId) override;
  double SecondsSinceMidnight() override;

  // The settings store in the page's local storage, one entry per section and key.
  std::string Get(const std::string& section, const std::string& key) override;
  Saved Save(const std::string& section, const std::string& key, const std::string& value,
             Keep keep) override;
  bool Unreadable() override { return false; }  // stored text is always text
  bool FirstWarning() override;
  void RemoveStaleTemporaries() override {}  // a storage write is whole or not at all
  std::string Location() override;

  // The player clicked a visible window of the game: it becomes the active one unless it is
  // already, or a message box is open.
  void UserActivated(forms::Window window);
  // A window's close box: a result screen goes and the play screen behind it is active again;
  // any other window ends the game.
  void CloseRequested(forms::Window window);
  void End();
  bool Ended() const { return ended_; }

  // Where the music and the levels are, for the music's file names.
  void SetMusicState(const std::string* file, const bool* loop) {
    musicFile_ = file;
    musicLoop_ = loop;
  }

 private:
  static constexpr int kWindows = 6;
  static constexpr int kNone = -1;
  void Make(forms::Window window);
  void Activate(forms::Window window);

  std::array<bool, kWindows> made_{};
  std::array<bool, kWindows> visible_{};
  int active_ = kNone;
  int leaving_ = kNone;  // hidden while active; loses the focus at the next activation
  int modal_ = 0;
  bool ended_ = false;
  bool warned_ = false;
  const std::string* musicFile_ = nullptr;
  const bool* musicLoop_ = nullptr;
};

}  // namespace tulie::web
