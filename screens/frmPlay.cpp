// The play screen's layout, its level start, its input handlers and the result delay.
#include "screens/frmPlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <iostream>

#include "assets/Resources.h"
#include "files/MessageName.h"
#include "game/Rules.h"
#include "screens/MessageBox.h"
#include "screens/PictureBox.h"
#include "screens/PictureButton.h"
#include "screens/Program.h"
#include "screens/Sound.h"
#include "screens/frmMenu.h"
#include "screens/frmSplash.h"
#include "screens/frmWin.h"

namespace tulie {

// How the rules reach this screen: its cells, its timer, the result screens and the sound.
class frmPlay::Drawing : public Outside {
 public:
  explicit Drawing(frmPlay& play) : play_(play) {}
  void PlayResSound(int id) override { tulie::PlayResSound(play_.program_, id, "CUSTOM"); }
  void SetPicture(int index, int pictureId) override { play_.SetPicture(index, pictureId); }
  void ResetPointer(int index) override { play_.SetPointer(index, Pointer::Default); }
  void StopResultDelay() override { play_.Timer1.stop(); }
  void StartResultDelay(int milliseconds) override {
    play_.Timer1.setInterval(milliseconds);
    play_.Timer1.start();
  }
  void HideResultScreens() override { play_.program_.hideResultScreens(); }
  void PlayMusic() override { tulie::PlayMusic(play_.program_); }

 private:
  frmPlay& play_;
};

namespace {
constexpr int kCell = 64;
// The board is 704 x 512; the window opens 4 pixels wider and taller than the classic
// 700 x 561 so that column 11 and the banner show whole.
constexpr QSize kClientSize(704, 565);
}  // namespace

frmPlay::frmPlay(Program& program)
    : Screen(program.screens()),
      program_(program),
      m_(program.module1()),
      drawing_(std::make_unique<Drawing>(*this)) {
  setWindowTitle(QStringLiteral("Tulie"));
  // Title bar with minimise and close, no maximise; the frame stays sizable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(kClientSize);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setFocusPolicy(Qt::StrongFocus);

  // No layout: nothing follows a change of the window's size.
  for (int i = 0; i < CellCount; ++i) {
    auto* cell = new PictureBox(this);
    cell->setGeometry((i % Columns) * kCell, (i / Columns) * kCell, kCell, kCell);
    connect(cell, &PictureBox::mouseMoved, this, [this, i] { imgBlock_MouseMove(i); });
    connect(cell, &PictureBox::clicked, this, [this, i] { imgBlock_Click(i); });
    imgBlock[i] = cell;
  }
  Image1 = new PictureBox(this);
  Image1->setGeometry(0, 512, 533, 53);
  Image1->setPicture(LoadScreenPicture(ScreenPicture::Banner));

  cmdRestart = new PictureButton(this);
  cmdRestart->setGeometry(528, 512, 176, 25);
  cmdRestart->setPicture(LoadScreenPicture(ScreenPicture::StartOverButton));
  cmdRestart->setAccessibleName(QStringLiteral("Start Over"));
  connect(cmdRestart, &PictureButton::clicked, this, &frmPlay::cmdRestart_Click);

  cmdMenu = new PictureButton(this);
  cmdMenu->setGeometry(528, 536, 176, 25);
  cmdMenu->setPicture(LoadScreenPicture(ScreenPicture::MainMenuButton));
  cmdMenu->setAccessibleName(QStringLiteral("Main Menu"));
  connect(cmdMenu, &PictureButton::clicked, this, &frmPlay::cmdMenu_Click);

  Timer1.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5% early
  Timer1.setSingleShot(false);
  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, &frmPlay::Timer1_Timer);

  // Arrow keys count whatever widget of this window holds the focus.
  qApp->installEventFilter(this);
}

frmPlay::~frmPlay() = default;

void frmPlay::SetLevelCaption(int level) {
  setWindowTitle(QStringLiteral("Tulie! Level %1").arg(level));
}

void frmPlay::Form_Activate() {
  Centre();
  const LevelStartResult start = StartLevel(m_, *drawing_);
  levelMissing_ = !start.loaded;
  if (start.loaded) return;
  // A file that is there but unusable gets the same message; its reason helps whoever fixes it.
  if (start.problem != LevelProblem::Missing && !start.message.empty())
    std::cerr << files::MessageName() << ": " << start.message << '\n';
  MsgBox(manager(),
         QStringLiteral(
             "Level %1 is not available. There may be an error with the levels. Please reinstall "
             "Tulie or the Expansion Pack.")
             .arg(m_.CurrentLevel),
         QMessageBox::Critical, QMessageBox::Ok);
}

void frmPlay::Form_KeyDown(int key) {
  switch (key) {
    case Qt::Key_Up:
      cmdUp_Click();
      break;
    case Qt::Key_Down:
      cmdDown_Click();
      break;
    case Qt::Key_Left:
      cmdLeft_Click();
      break;
    case Qt::Key_Right:
      cmdRight_Click();
      break;
    default:
      break;
  }
}

bool frmPlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != this) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
    return false;
  Form_KeyDown(key);  // Shift, Ctrl and Alt do not matter; an auto-repeat is one more request
  return true;
}

void frmPlay::imgBlock_MouseMove(int Index) {
  m_.PlayerTile = (m_.PlayerRow - 1) * Columns + (m_.PlayerCol - 1);
  const int tile = m_.PlayerTile;
  // Neighbours are counted on the index alone, so the ends of two rows touch.
  if (Index == tile + Columns) {
    SetPointer(Index, Pointer::ArrowDown);
    m_.HoverDir = "down";
  } else if (Index == tile - Columns) {
    SetPointer(Index, Pointer::ArrowUp);
    m_.HoverDir = "up";
  } else if (Index == tile - 1) {
    SetPointer(Index, Pointer::ArrowLeft);
    m_.HoverDir = "left";
  } else if (Index == tile + 1) {
    SetPointer(Index, Pointer::ArrowRight);
    m_.HoverDir = "right";
  } else {
    for (int neighbour : {tile + Columns, tile - Columns, tile - 1, tile + 1}) {
      if (neighbour >= 0 && neighbour < CellCount) SetPointer(neighbour, Pointer::Default);
    }
    m_.HoverDir = "none";
  }
}

void frmPlay::imgBlock_Click(int) {
  if (m_.HoverDir == "up")
    cmdUp_Click();
  else if (m_.HoverDir == "down")
    cmdDown_Click();
  else if (m_.HoverDir == "left")
    cmdLeft_Click();
  else if (m_.HoverDir == "right")
    cmdRight_Click();
}

void frmPlay::cmdUp_Click() {
  Move("up");
}
void frmPlay::cmdDown_Click() {
  Move("down");
}
void frmPlay::cmdLeft_Click() {
  Move("left");
}
void frmPlay::cmdRight_Click() {
  Move("right");
}

void frmPlay::Move(const char* direction) {
  m_.MoveDir = direction;
  MovePlayer(m_, *drawing_);
}

// A finished level holds the buttons until the result screen takes over; after a level that
// could not be loaded they stay free, so the player can retry or leave.
bool frmPlay::ButtonsBlocked() const {
  return m_.LevelOver && !levelMissing_;
}

void frmPlay::cmdRestart_Click() {
  if (ButtonsBlocked()) return;
  Form_Activate();
}

void frmPlay::cmdMenu_Click() {
  if (ButtonsBlocked()) return;
  manager().hide(*this);
  tulie::frmMenu& menu = program_.frmMenu();
  manager().show(menu);
  menu.Form_Activate();
}

void frmPlay::Timer1_Timer() {
  Timer1.stop();
  if (m_.LevelWon) {
    manager().show(program_.frmWin());
    m_.LevelWon = false;
  }
  if (m_.LevelLost) {
    manager().show(program_.frmSplash());
    m_.LevelLost = false;
  }
}

void frmPlay::SetPicture(int index, int pictureId) {
  if (index < 0 || index >= CellCount) return;
  shownPicture_[index] = pictureId;
  imgBlock[index]->setPicture(pictureId == Picture::NoPicture ? QPixmap()
                                                              : CachedPicture(pictureId));
}

void frmPlay::SetPointer(int index, int iconId) {
  shownPointer_[index] = iconId;
  if (iconId == Pointer::Default)
    imgBlock[index]->unsetCursor();
  else
    imgBlock[index]->setCursor(CachedArrow(iconId));
}

const QPixmap& frmPlay::CachedPicture(int id) {
  auto found = pictures_.find(id);
  if (found == pictures_.end()) found = pictures_.insert(id, LoadResPicture(id));
  return *found;
}

const QCursor& frmPlay::CachedArrow(int iconId) {
  auto found = arrows_.find(iconId);
  if (found == arrows_.end()) found = arrows_.insert(iconId, LoadResIcon(iconId));
  return *found;
}

}  // namespace tulie
