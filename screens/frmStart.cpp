// The title screen: the program's first window, its music defaults and title music, and the way on
// to the menu.
#include "screens/frmStart.h"

#include <QMouseEvent>

#include "assets/Resources.h"
#include "game/Module1.h"
#include "screens/Backdrop.h"
#include "screens/Program.h"
#include "screens/SaveWarnings.h"
#include "screens/Settings.h"
#include "screens/Sound.h"
#include "screens/frmMenu.h"

namespace tulie {

frmStart::frmStart(Program& program)
    : Screen(program.screens()),
      program_(program),
      m_(program.module1()),
      background_(ScreenPicture::Title) {
  setWindowTitle(QStringLiteral("Tulie"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(639, 479);

  Timer1.setSingleShot(true);
  Timer1.setInterval(4500);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Form_Load();
  Timer1.start();
}

void frmStart::Form_Load() {
  Centre();
  m_.GameMusicOn = false;
  m_.MusicLoop = true;
  m_.MusicFile = m_.ProgramFolder + "/start.mid";
  PlayMusic(program_);
  SettingsStore& settings = program_.settings();
  settings.RemoveStaleTemporaries();
  // Nothing in the game reads this entry back, so a store that cannot be written only earns
  // a line for whoever started the program from a terminal.
  if (settings.Save(QStringLiteral("Path"), QStringLiteral("Path"),
                    QString::fromStdString(m_.ProgramFolder)) == SettingsStore::SaveResult::Failed)
    ReportStoreNotWritable(program_);
}

void frmStart::Timer1_Timer() {
  Timer1.stop();
  // A press queued behind the tick (or a second press) must not open the menu again.
  if (menuOpened_ || program_.ended()) return;
  menuOpened_ = true;
  program_.screens().show(program_.frmMenu());
  program_.screens().hide(*this);
  // The title is never shown again: its picture would only take memory for the rest of the run.
  background_.Drop();
}

void frmStart::paintEvent(QPaintEvent*) {
  PaintBackdrop(*this, palette().color(QPalette::Window), background_.Get());
  // The audio libraries are many and slow to map, so they load off the UI thread and only once
  // the title is on screen; the title music asked for before waits for them.
  program_.audio().LoadSoon();
}

void frmStart::mousePressEvent(QMouseEvent*) {
  Timer1_Timer();
}

void frmStart::showEvent(QShowEvent* event) {
  Screen::showEvent(event);
  // Centred once, when it first appears: only then does the window know its outer size.
  if (!centred_) {
    centred_ = true;
    Centre();
  }
}

}  // namespace tulie
