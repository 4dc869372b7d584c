// The credits screen: the game's name, its version, who made it, and the way back to the menu.
#include "screens/frmCredits.h"

#include <QKeyEvent>
#include <QLabel>

#include "assets/Resources.h"
#include "assets/Version.h"
#include "screens/Backdrop.h"
#include "screens/Fonts.h"
#include "screens/PictureButton.h"
#include "screens/ScreenContext.h"

namespace tulie {
namespace {

// The label is owned by parent and freed with it; its text is centred across the given width and
// held to the top of the box.
QLabel* CentredLabel(QWidget* parent, const QRect& geometry, const QFont& font,
                     const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  label->setFont(font);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

// Only title and close are hinted alongside CustomizeWindowHint, so the frame offers no minimise
// or maximise, and the fixed size keeps it from being resized.
frmCredits::frmCredits(const ScreenContext& context)
    : Screen(context.screens), form_(context.shell, context.requests) {
  setWindowTitle(QStringLiteral("Credits"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(422, 304);
  background_ = LoadScreenPicture(ScreenPicture::Clouds);

  // The lines' left edges alternate between 0 and -8 as laid out; the part left of the window
  // is simply cut off.
  const QFont line = LayoutFont(8.25, true);
  // Every credit line names the same maker, taken once from CompanyName; the last two add its
  // contributors.
  const QString team = QString::fromUtf8(CompanyName);
  const QString teamAndFriends = team + QStringLiteral(" and its contributors");
  Label8 =
      CentredLabel(this, QRect(136, 16, 145, 25), LayoutFont(18, false), QStringLiteral("Tulie!"));
  // Starts empty; SetControlText fills it when the form hands over the version label's id.
  lblVersion = CentredLabel(this, QRect(0, 56, 425, 17), line, QString());
  Label2 = CentredLabel(this, QRect(-8, 80, 425, 17), line, QStringLiteral("Game Design: ") + team);
  Label7 = CentredLabel(this, QRect(0, 96, 425, 17), line, QStringLiteral("Coding: ") + team);
  Label3 =
      CentredLabel(this, QRect(-8, 112, 425, 17), line, QStringLiteral("Music Score: ") + team);
  Label6 =
      CentredLabel(this, QRect(-8, 128, 425, 17), line, QStringLiteral("Sound Effects: ") + team);
  Label4 = CentredLabel(this, QRect(-8, 144, 425, 17), line,
                        QStringLiteral("Graphics: ") + teamAndFriends);
  Label5 = CentredLabel(this, QRect(-8, 160, 425, 17), line,
                        QStringLiteral("Level Design: ") + teamAndFriends);
  Label1 = CentredLabel(this, QRect(-8, 200, 425, 17), line, QString::fromUtf8(LegalCopyright));

  cmdMenu = new PictureButton(this);
  cmdMenu->setGeometry(104, 256, 209, 33);
  cmdMenu->setPicture(LoadScreenPicture(ScreenPicture::MainMenuButton));
  connect(cmdMenu, &QAbstractButton::clicked, this, [this] { cmdMenu_Click(); });
  cmdMenu->setAccessibleName(QStringLiteral("Main Menu"));
  // "Main Menu" is the only control in the keyboard order.
  KeyboardOrder({cmdMenu});
}

void frmCredits::SetControlText(int control, const QString& text) {
  // Only the version label takes text from the form; any other control id is ignored.
  if (control == forms::CreditsForm::lblVersion) lblVersion->setText(text);
}

void frmCredits::paintEvent(QPaintEvent*) {
  PaintBackdrop(*this, QColor(128, 128, 255), background_);
}

void frmCredits::Form_Activate() {
  form_.Form_Activate();
  // Focus goes to the button after the form's activation has run, so Space presses "Main Menu" at
  // once.
  cmdMenu->setFocus(Qt::OtherFocusReason);
}

void frmCredits::keyPressEvent(QKeyEvent* event) {
  // A held Escape sends one press, not a stream; click() emits clicked, which runs cmdMenu_Click
  // as a mouse click would. Every other key goes on to Screen.
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    event->accept();
    cmdMenu->click();
    return;
  }
  Screen::keyPressEvent(event);
}

}  // namespace tulie
