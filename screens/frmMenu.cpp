// The level menu's window: its layout, its tab order and the link label's click.
#include "screens/frmMenu.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "assets/Resources.h"
#include "forms/Texts.h"
#include "screens/Backdrop.h"
#include "screens/Fonts.h"
#include "screens/PictureButton.h"
#include "screens/ScreenContext.h"
#include "screens/SkyButton.h"

namespace tulie {
namespace {

// The colour is set through the palette's WindowText role; top alignment is added to whatever
// horizontal alignment is passed, and long text wraps inside the box.
QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& colour,
                  Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setGeometry(geometry);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The menu form alone gets the settings store as well as module1, shell and requests.
frmMenu::frmMenu(const ScreenContext& context)
    : Screen(context.screens),
      form_(context.module1, context.shell, context.requests, context.store) {
  setWindowTitle(QStringLiteral("Tulie"));
  setFixedSize(710, 512);
  // No maximise hint, and with the fixed size the window cannot be resized.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  background_ = LoadScreenPicture(ScreenPicture::MenuBackground);

  const QPixmap sky = LoadScreenPicture(ScreenPicture::SkyButton);
  // Column is i / 10 and row i % 10: i = 23 lands in column 2, row 3, at x 8 + 176 = 184, y 80 +
  // 96 = 176. Every button starts disabled until the form opens it through SetControlEnabled.
  for (int i = 0; i < LevelButtons; ++i) {
    // Eight columns of ten, numbered down the columns.
    cmdLevel[i] = new SkyButton(this, sky, QRect(8 + 88 * (i / 10), 80 + 32 * (i % 10), 81, 25));
    cmdLevel[i]->setEnabled(false);
    connect(cmdLevel[i], &QAbstractButton::clicked, this, [this, i] { cmdLevel_Click(i); });
  }
  cmdCredits = new SkyButton(this, sky, QRect(472, 416, 113, 25));
  cmdCredits->setText(QStringLiteral("Credits"));
  connect(cmdCredits, &QAbstractButton::clicked, this, [this] { cmdCredits_Click(); });
  cmdQuit = new SkyButton(this, sky, QRect(592, 416, 113, 25));
  cmdQuit->setText(QStringLiteral("Exit"));
  connect(cmdQuit, &QAbstractButton::clicked, this, [this] { cmdQuit_Click(); });

  Label1 = MakeLabel(this, QRect(8, 408, 457, 65), LayoutFont(12, true), Qt::black, Qt::AlignLeft);
  Label1->setText(QString::fromStdString(forms::MenuInstructionText()));
  Label2 = MakeLabel(this, QRect(112, 472, 241, 25), LayoutFont(13.5, false, true),
                     QColor(0, 0, 255), Qt::AlignHCenter);
  Label2->setText(QString::fromStdString(forms::MakerAddressText()));
  Label2->setCursor(HandCursor());
  // The filter routes this label's mouse events through eventFilter below, where a release becomes
  // Label2_Click.
  Label2->installEventFilter(this);

  // Level buttons 1 to 50, "Exit", "Credits", then levels 51 to 80.
  QWidget* previous = cmdLevel[0];
  // previous is captured by reference, so each call links the last widget to the next and then
  // moves on; Tab from level 50 (index 49) reaches "Exit", then "Credits", then level 51.
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (int i = 1; i < 50; ++i) chain(cmdLevel[i]);
  chain(cmdQuit);
  chain(cmdCredits);
  for (int i = 50; i < LevelButtons; ++i) chain(cmdLevel[i]);
}

void frmMenu::SetControlText(int control, const QString& text) {
  // Level controls are numbered from forms::MenuForm::cmdLevel: cmdLevel + 5 is the sixth button.
  // An id below or past the 80 buttons is ignored.
  const int i = control - forms::MenuForm::cmdLevel;
  if (i >= 0 && i < LevelButtons) cmdLevel[i]->setText(text);
}

void frmMenu::SetControlEnabled(int control, bool enabled) {
  const int i = control - forms::MenuForm::cmdLevel;
  if (i >= 0 && i < LevelButtons) cmdLevel[i]->setEnabled(enabled);
}

void frmMenu::paintEvent(QPaintEvent*) {
  PaintBackdrop(*this, QColor(128, 128, 255), background_);
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event) {
  // A click counts only when the left button is released inside the label, so dragging off it
  // first cancels. The event is still passed on to Screen, not swallowed.
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Label2->rect().contains(mouse->position().toPoint()))
      Label2_Click();
  }
  return Screen::eventFilter(watched, event);
}

void frmMenu::Form_Activate() {
  form_.Form_Activate();
  // Searching from the last button down, the first enabled one takes the focus; when none is
  // enabled the focus stays where it was.
  for (int i = LevelButtons - 1; i >= 0; --i) {
    if (cmdLevel[i]->isEnabled()) {
      cmdLevel[i]->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

}  // namespace tulie
