// The six screens' lifetimes and the wiring of the screen manager to the program.
#include "app/Program.h"

#include <QCoreApplication>
#include <QTimer>

#include "forms/SaveWarnings.h"
#include "game/Progress.h"
#include "screens/frmCredits.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"
#include "screens/frmSplash.h"
#include "screens/frmStart.h"
#include "screens/frmWin.h"

namespace tulie {

namespace {
template <class T>
T& MakeOnce(std::unique_ptr<T>& slot, const ScreenContext& context) {
  if (!slot) slot = std::make_unique<T>(context);
  return *slot;
}

template <class T>
void Release(std::unique_ptr<T>& slot, Screen& screen,
             std::vector<std::unique_ptr<Screen>>& discarded) {
  if (slot.get() == &screen) discarded.emplace_back(slot.release());
}
}  // namespace

Program::Program(std::function<void()> endProgram)
    : context_{module1_,
               manager_,
               shell_,
               *this,
               shell_,
               [this] { audio_.LoadSoon(); },
               [this]() -> Screen* { return play_.get(); }} {
  manager_.endProgram = endProgram ? std::move(endProgram) : [] { QCoreApplication::exit(0); };
  manager_.screenBehindResults = [this]() -> Screen* { return play_.get(); };
  manager_.resultScreenClosed = [this](Screen& screen) { discard(screen); };
  onLevelEnd = [this](forms::LevelEnd how) {
    if (how == forms::LevelEnd::Won)
      manager_.show(frmWin());
    else
      manager_.show(frmSplash());
  };
  onLevelLeft = [this] {
    if (play_) manager_.hide(*play_);
    tulie::frmMenu& menu = frmMenu();
    manager_.show(menu);
    menu.Form_Activate();
  };
  // A save that found another copy of the game writing is tried again later; should it then fail,
  // the player hears of it as of any failed save.
  settings_.SetOnLateFailure([this](const QString& section, const QString&) {
    if (IsProgressSection(section.toStdString()))
      forms::WarnProgressNotSaved(shell_, shell_);
    else
      forms::ReportStoreNotWritable(shell_);
  });
}

// Screens go before the manager they are registered with; the state outlives them all.
Program::~Program() {
  discarded_.clear();
  credits_.reset();
  win_.reset();
  splash_.reset();
  play_.reset();
  menu_.reset();
  start_.reset();
}

tulie::frmStart& Program::frmStart() {
  // Its Form_Load acts on the window through the program, so it runs once the window is made.
  if (!start_) MakeOnce(start_, context_).Form_Load();
  return *start_;
}
tulie::frmMenu& Program::frmMenu() {
  return MakeOnce(menu_, context_);
}
tulie::frmPlay& Program::frmPlay() {
  return MakeOnce(play_, context_);
}
tulie::frmSplash& Program::frmSplash() {
  return MakeOnce(splash_, context_);
}
tulie::frmWin& Program::frmWin() {
  return MakeOnce(win_, context_);
}
tulie::frmCredits& Program::frmCredits() {
  return MakeOnce(credits_, context_);
}

bool Program::made(const Screen* screen) const {
  return screen && (screen == start_.get() || screen == menu_.get() || screen == play_.get() ||
                    screen == splash_.get() || screen == win_.get() || screen == credits_.get());
}

Screen& Program::screen(forms::Window window) {
  switch (window) {
    case forms::Window::Start:
      return frmStart();
    case forms::Window::Menu:
      return frmMenu();
    case forms::Window::Play:
      return frmPlay();
    case forms::Window::Splash:
      return frmSplash();
    case forms::Window::Win:
      return frmWin();
    case forms::Window::Credits:
      break;
  }
  return frmCredits();
}

Screen* Program::screenIfMade(forms::Window window) {
  switch (window) {
    case forms::Window::Start:
      return start_.get();
    case forms::Window::Menu:
      return menu_.get();
    case forms::Window::Play:
      return play_.get();
    case forms::Window::Splash:
      return splash_.get();
    case forms::Window::Win:
      return win_.get();
    case forms::Window::Credits:
      break;
  }
  return credits_.get();
}

void Program::ChooseLevel(int index) {
  frmMenu().cmdLevel_Click(index);
}

void Program::hideResultScreens() {
  if (win_) manager_.hide(*win_);
  if (splash_) manager_.hide(*splash_);
}

void Program::discard(Screen& screen) {
  Release(win_, screen, discarded_);
  Release(splash_, screen, discarded_);
  // The screen is still inside its own close handler: delete it once the event loop is back.
  QTimer::singleShot(0, &lifeline_, [this] { discarded_.clear(); });
}

}  // namespace tulie
