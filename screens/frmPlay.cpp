// The play screen's layout, its key filter and its cells' pictures and pointers.
#include "screens/frmPlay.h"

#include <QApplication>
#include <QKeyEvent>

#include "assets/Resources.h"
#include "screens/PictureBox.h"
#include "screens/PictureButton.h"
#include "screens/ScreenContext.h"

namespace tulie {

namespace {
constexpr int kCell = 64;
// The board is 704 x 512; the window opens 4 pixels wider and taller than the classic
// 700 x 561 so that column 11 and the banner show whole.
constexpr QSize kClientSize(704, 565);
}  // namespace

frmPlay::frmPlay(const ScreenContext& context)
    : Screen(context.screens), form_(context.module1, context.shell, context.requests) {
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
  form_.SetLevelCaption(level);
}

void frmPlay::Form_Activate() {
  form_.Form_Activate();
}

void frmPlay::Form_KeyDown(int key) {
  switch (key) {
    case Qt::Key_Up:
      return form_.Form_KeyDown(forms::Key::Up);
    case Qt::Key_Down:
      return form_.Form_KeyDown(forms::Key::Down);
    case Qt::Key_Left:
      return form_.Form_KeyDown(forms::Key::Left);
    case Qt::Key_Right:
      return form_.Form_KeyDown(forms::Key::Right);
    default:
      return form_.Form_KeyDown(forms::Key::Other);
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

void frmPlay::SetControlPicture(int index, int pictureId) {
  if (index < 0 || index >= CellCount) return;
  shownPicture_[index] = pictureId;
  imgBlock[index]->setPicture(pictureId == Picture::NoPicture ? QPixmap()
                                                              : CachedPicture(pictureId));
}

void frmPlay::SetControlPointer(int index, int iconId) {
  if (index < 0 || index >= CellCount) return;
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
