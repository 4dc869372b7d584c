// The screen layer's rules: one record of the active screen, kept by the program rather than by the
// window manager.
#include "screens/Screen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "assets/Resources.h"

namespace tulie {

namespace {
// A window manager reports a window shown from code within milliseconds; after this long a
// report about another screen is the player's doing, even if the shown one was never reported.
constexpr qint64 kLateReportWindowMs = 1000;
// A window manager frames a new window within a few milliseconds of its mapping; without one
// (or on the offscreen platform) the frame never comes and the watch gives up.
constexpr int kFrameWatchMs = 10;
constexpr int kFrameWatchTicks = 50;
}  // namespace

namespace {

// A screen reads as a frame to assistive technology, a result screen as a dialog: a plain
// top-level widget would read as a "filler" with nothing to say what it is.
QAccessibleInterface* ScreenAccessibility(const QString&, QObject* object) {
  auto* screen = qobject_cast<Screen*>(object);
  if (!screen) return nullptr;
  return new QAccessibleWidget(
      screen, screen->role() == Screen::Role::Result ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

Screen::Screen(ScreenManager& manager, Role role)
    : QWidget(nullptr), manager_(manager), role_(role) {
  static const bool accessible = [] {
    QAccessible::installFactory(ScreenAccessibility);
    return true;
  }();
  (void)accessible;
  setWindowIcon(AppIcon());
  manager_.add(*this);
  frameWatch_.setInterval(kFrameWatchMs);
  connect(&frameWatch_, &QTimer::timeout, this, &Screen::WatchForFrame);
}

Screen::~Screen() {
  manager_.forget(*this);
}

void Screen::Centre() {
  CentreOn(frameGeometry().size());
  const bool frameUnknown =
      frameGeometry().size() == size() && !(windowFlags() & Qt::FramelessWindowHint);
  frameWatchTicks_ = 0;
  if (frameUnknown)
    frameWatch_.start();
  else
    frameWatch_.stop();
}

void Screen::CentreOn(const QSize& outer) {
  const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!display) return;
  const QRect area = display->geometry();
  // Larger than the screen, a window still shows its title bar and buttons: centring stops at
  // the screen's top-left corner.
  move(x(), area.y() + std::max(0, (area.height() - outer.height()) / 2));
  move(area.x() + std::max(0, (area.width() - outer.width()) / 2), y());
}

void Screen::WatchForFrame() {
  if (!isVisible() || ++frameWatchTicks_ > kFrameWatchTicks) {
    frameWatch_.stop();
  } else if (frameGeometry().size() != size()) {
    frameWatch_.stop();
    CentreOn(frameGeometry().size());
  }
}

bool Screen::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) manager_.windowManagerActivated(*this);
  return QWidget::event(event);
}

void Screen::closeEvent(QCloseEvent* event) {
  // Windows are never destroyed by their close box; the manager decides what closing means.
  event->ignore();
  manager_.closeRequested(*this);
}

void ScreenManager::show(Screen& screen) {
  if (ended_) return;
  const bool alreadyActive = active_ == &screen && screen.isVisible();
  const bool platformHasIt =
      screen.windowHandle() && QGuiApplication::focusWindow() == screen.windowHandle();
  expected_ = platformHasIt ? nullptr : &screen;
  expectedSince_.start();
  screen.show();
  screen.raise();
  screen.activateWindow();
  if (!alreadyActive) activate(screen);
}

void ScreenManager::hide(Screen& screen) {
  if (expected_ == &screen) expected_ = nullptr;
  if (active_ == &screen) {
    active_ = nullptr;
    leaving_ = &screen;
  }
  screen.hide();
}

void ScreenManager::windowManagerActivated(Screen& screen) {
  // Late, duplicate and foreign reports are common; only a real change of screen counts.
  if (expected_ == &screen)
    expected_ = nullptr;
  else if (expected_ && expectedSince_.elapsed() < kLateReportWindowMs)
    return;
  if (ended_ || modal_ > 0 || !screen.isVisible() || active_ == &screen) return;
  activate(screen);
}

void ScreenManager::closeRequested(Screen& screen) {
  if (ended_) return;
  if (screen.role() != Screen::Role::Result) {
    End();
    return;
  }
  // A closed result screen goes without running its focus-loss rule: the player dismissed it.
  if (active_ == &screen) active_ = nullptr;
  if (leaving_ == &screen) leaving_ = nullptr;
  screen.hide();
  Screen* behind = screenBehindResults ? screenBehindResults() : nullptr;
  if (behind && behind->isVisible() && active_ != behind) {
    expected_ = behind;
    expectedSince_.start();
    behind->raise();
    behind->activateWindow();
    activate(*behind);
  }
  if (resultScreenClosed) resultScreenClosed(screen);
  if (!ended_ && !anyVisible()) End();  // never leave the player without a window
}

void ScreenManager::End() {
  if (ended_) return;
  ended_ = true;
  active_ = leaving_ = nullptr;
  for (Screen* screen : screens_) screen->hide();
  if (endProgram) endProgram();
}

void ScreenManager::forget(Screen& screen) {
  std::erase(screens_, &screen);
  if (active_ == &screen) active_ = nullptr;
  if (leaving_ == &screen) leaving_ = nullptr;
  if (expected_ == &screen) expected_ = nullptr;
}

void ScreenManager::activate(Screen& screen) {
  Screen* previous = active_ ? active_ : leaving_;
  leaving_ = nullptr;
  active_ = &screen;
  screen.Form_Activate();
  const bool stillHere = std::find(screens_.begin(), screens_.end(), previous) != screens_.end();
  if (previous && previous != &screen && stillHere && !ended_) previous->Form_LostFocus();
}

bool ScreenManager::anyVisible() const {
  return std::any_of(screens_.begin(), screens_.end(),
                     [](const Screen* s) { return s->isVisible(); });
}

}  // namespace tulie
