// The windowing services a form acts through: windows, controls, one-shot timers, message boxes,
// the web address, music and effects. Each shell (the Qt program, a browser) implements it once.
#pragma once

#include <string>

namespace tulie::forms {

// The program's six windows, named as the shell knows them.
enum class Window { Start, Menu, Play, Splash, Win, Credits };

enum class MessageIcon { Information, Warning, Question, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
  std::string text;  // the box's title is always the program's name
  MessageIcon icon = MessageIcon::Information;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// Controls are numbered per window by the form that owns them (the play screen's cells by their
// index); the shell maps each number to what it draws.
class Shell {
 public:
  virtual ~Shell() = default;

  // Showing a window makes it the active one and runs its activation at once (unless it was
  // active already); hiding activates nothing. A window never made yet stays unmade when hidden.
  virtual void Show(Window window) = 0;
  virtual void Hide(Window window) = 0;
  // Centres the window on its display from its outer size.
  virtual void Centre(Window window) = 0;
  virtual void SetCaption(Window window, const std::string& caption) = 0;

  virtual void SetPicture(Window window, int control, int pictureId) = 0;  // 0: no picture
  virtual void SetPointer(Window window, int control, int pointerId) = 0;  // 0: the default
  virtual void SetVisible(Window window, int control, bool visible) = 0;
  virtual void SetEnabled(Window window, int control, bool enabled) = 0;
  virtual void SetText(Window window, int control, const std::string& text) = 0;
  // What a screen reader says of the window beyond its caption ("Level 3 won", the board in
  // words); a change is announced at once.
  virtual void Describe(Window window, const std::string& words) = 0;

  // One timer per window; starting it again restarts it. The form stops it in its handler.
  virtual void StartTimer(Window window, int milliseconds) = 0;
  virtual void StopTimer(Window window) = 0;

  // A modal box in front of the active window; no window is activated while it is open.
  virtual MessageAnswer Ask(const Message& message) = 0;
  // The maker's page in the desktop's browser; never waits for it.
  virtual void OpenWebAddress() = 0;

  // The shared state's MusicFile and MusicLoop, played from the start.
  virtual void PlayMusic() = 0;
  // The result screens' stop step: completion notice off, then the track closed.
  virtual void StopMusic() = 0;
  // A sound effect by resource id, cutting off the one still sounding.
  virtual void PlayEffect(int soundId) = 0;

  // The local time of day, for seeding the generator.
  virtual double SecondsSinceMidnight() = 0;
};

}  // namespace tulie::forms
