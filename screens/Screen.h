// The screen layer: a top-level window with activation handlers, and the manager that decides which
// screen is active.
//
// How a screen is written
//   class frmFoo : public Screen {
//    public:
//     explicit frmFoo(const ScreenContext& context);  // build the controls; the context gives the
//     rest void Form_Activate() override;                 // runs each time it becomes the active
//     screen void Form_LostFocus() override;                // runs after another screen has become
//     active
//   };
//   Pass Screen::Role::Result for the two result screens: their close box only hides them.
//   Every screen gets the program's icon; size the client area with resize() or setFixedSize().
//
// How screens change (always through the manager, never QWidget::show/hide directly)
//   manager.show(s)    shows s and makes it the active screen at once; its Form_Activate runs
//                      synchronously, unless s already is the active screen (then nothing runs).
//                      The screen active before runs Form_LostFocus afterwards.
//   manager.hide(s)    hides s and activates nothing; the handler shows the next screen itself.
//   manager.windowManagerActivated(s)
//                      called from the window's activation event: activates s (Form_Activate,
//                      then the old screen's Form_LostFocus) only if s is visible and not the
//                      active screen already, and no message box is open. Reports that arrive
//                      after a screen was shown from code but before that screen's own report
//                      (at most a second) are late news about an earlier state and count not.
//   Closing a result screen hides it and the play screen behind becomes active; closing any
//   other screen ends the program (manager.End()).
//   s.Centre()         top = (screen height - outer height) / 2 first, then left likewise.
//
// What a screen does lives in its form (forms/), which acts on the screen through the program's
// WindowShell: a screen builds and draws its controls, forwards input to its form, and overrides
// the SetControl* hooks for the controls its form changes.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "screens/MessageBox.h"

namespace tulie {

class ScreenManager;

class Screen : public QWidget {
  Q_OBJECT

 public:
  enum class Role { Ordinary, Result };

  explicit Screen(ScreenManager& manager, Role role = Role::Ordinary);
  ~Screen() override;

  // What the screen does whenever it becomes the program's active screen.
  virtual void Form_Activate() {}
  // What the screen does once another screen has become active in its place.
  virtual void Form_LostFocus() {}

  // The controls a form changes, by the number its form gives them; a window without such a
  // control ignores the call. formTimer() is the window's one-shot timer, if it has one.
  virtual void SetControlPicture(int /*control*/, int /*pictureId*/) {}
  virtual void SetControlPointer(int /*control*/, int /*pointerId*/) {}
  virtual void SetControlVisible(int /*control*/, bool /*visible*/) {}
  virtual void SetControlEnabled(int /*control*/, bool /*enabled*/) {}
  virtual void SetControlText(int /*control*/, const QString& /*text*/) {}
  virtual QTimer* formTimer() { return nullptr; }

  Role role() const { return role_; }
  ScreenManager& manager() const { return manager_; }

  // Centre on the screen from the window's outer size: top first, then left. Before the
  // window manager has framed a window its outer size is not known yet; the window is then
  // centred again as soon as it is, once.
  void Centre();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CentreOn(const QSize& outer);
  void WatchForFrame();

  ScreenManager& manager_;
  Role role_;
  QTimer frameWatch_;
  int frameWatchTicks_ = 0;
};

class ScreenManager {
 public:
  void show(Screen& screen);
  void hide(Screen& screen);
  void windowManagerActivated(Screen& screen);
  void closeRequested(Screen& screen);

  // The program's own record: the active screen, or nullptr when none is.
  Screen* active() const { return active_; }

  // Ends the program at once: every screen is hidden and nothing changes afterwards.
  void End();
  bool ended() const { return ended_; }

  // While a modal message box is open, no activation report counts.
  void beginModal() { ++modal_; }
  void endModal() { --modal_; }

  // Set up by the program: the screen that becomes active when a result screen is closed,
  // what a closed result screen leaves behind, and how the program ends.
  std::function<Screen*()> screenBehindResults;
  std::function<void(Screen&)> resultScreenClosed;
  std::function<void()> endProgram;
  // Unset in the game: message boxes are shown. Tests answer them here instead.
  MessageAnswerer answerMessages;

 private:
  friend class Screen;
  void add(Screen& screen) { screens_.push_back(&screen); }
  void forget(Screen& screen);
  void activate(Screen& screen);
  bool anyVisible() const;

  std::vector<Screen*> screens_;
  Screen* active_ = nullptr;
  Screen* leaving_ = nullptr;   // hidden while active; loses the focus at the next activation
  Screen* expected_ = nullptr;  // shown from code, its own activation report not seen yet
  QElapsedTimer expectedSince_;
  int modal_ = 0;
  bool ended_ = false;
};

}  // namespace tulie
