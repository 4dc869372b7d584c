// The Qt side of the forms' windowing services and settings store: each call lands on one of the
// program's screens, its message boxes, the desktop's browser, the run's sound or its store.
#pragma once

#include "forms/Shell.h"
#include "forms/Store.h"

namespace tulie {

class Program;
class Screen;

class WindowShell : public forms::Shell, public forms::Store {
 public:
  explicit WindowShell(Program& program) : program_(program) {}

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

  // The settings store, as the forms see it.
  std::string Get(const std::string& section, const std::string& key) override;
  Saved Save(const std::string& section, const std::string& key, const std::string& value,
             Keep keep) override;
  bool Unreadable() override;
  bool FirstWarning() override;
  void RemoveStaleTemporaries() override;
  std::string Location() override;

 private:
  Screen& Made(forms::Window window);    // made on first use, as showing it needs
  Screen* IfMade(forms::Window window);  // hiding or stopping never makes a screen

  Program& program_;
};

}  // namespace tulie
