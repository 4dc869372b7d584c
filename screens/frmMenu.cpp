// The level menu: 80 level buttons opened by the stored progress, "Credits", "Exit" and the link to
// the maker's page.
#include "screens/frmMenu.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTime>

#include "assets/Resources.h"
#include "game/LevelFile.h"
#include "game/Module1.h"
#include "game/Progress.h"
#include "screens/Backdrop.h"
#include "screens/Fonts.h"
#include "screens/Maker.h"
#include "screens/MessageBox.h"
#include "screens/PictureButton.h"
#include "screens/Program.h"
#include "screens/Settings.h"
#include "screens/SkyButton.h"
#include "screens/Sound.h"
#include "screens/frmCredits.h"
#include "screens/frmPlay.h"

namespace tulie {
namespace {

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

double SecondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

}  // namespace

frmMenu::frmMenu(Program& program)
    : Screen(program.screens()), program_(program), m_(program.module1()) {
  setWindowTitle(QStringLiteral("Tulie"));
  setFixedSize(710, 512);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  background_ = LoadScreenPicture(ScreenPicture::MenuBackground);

  const QPixmap sky = LoadScreenPicture(ScreenPicture::SkyButton);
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
  Label1->setText(MenuInstructionText());
  Label2 = MakeLabel(this, QRect(112, 472, 241, 25), LayoutFont(13.5, false, true),
                     QColor(0, 0, 255), Qt::AlignHCenter);
  Label2->setText(MakerAddressText());
  Label2->setCursor(HandCursor());
  Label2->installEventFilter(this);

  // Level buttons 1 to 50, "Exit", "Credits", then levels 51 to 80.
  QWidget* previous = cmdLevel[0];
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (int i = 1; i < 50; ++i) chain(cmdLevel[i]);
  chain(cmdQuit);
  chain(cmdCredits);
  for (int i = 50; i < LevelButtons; ++i) chain(cmdLevel[i]);
}

void frmMenu::Form_Activate() {
  m_.Rng.Randomize(SecondsSinceMidnight());
  program_.hideResultScreens();
  m_.NextAction = "menu";
  Centre();
  if (m_.GameMusicOn) {
    m_.MusicLoop = true;
    m_.MusicFile = m_.ProgramFolder + "/start.mid";
    PlayMusic(program_);
  }
  SettingsStore& settings = program_.settings();
  const ProgressEntry progress = ProgressEntryFor(m_.LevelFolder);
  m_.MaxLevel = MaxLevelFromProgress(
      settings.Get(QString::fromStdString(progress.section), QString::fromStdString(progress.key))
          .toStdString());
  for (int i = 0; i < LevelButtons; ++i) {
    cmdLevel[i]->setText(QStringLiteral("Level %1").arg(i + 1));
    cmdLevel[i]->setEnabled(i < m_.MaxLevel &&
                            IsOrdinaryFile(LevelFilePath(LevelsFrom(m_), i + 1)));
  }
  // Said once, in front of the buttons it explains: the player would otherwise take the closed
  // levels for lost progress.
  if (settings.Unreadable() && settings.FirstWarning()) {
    MsgBox(program_.screens(),
           QStringLiteral("Your saved progress could not be read, so the levels you opened before "
                          "are closed for now.\n\nThe settings file %1 is left as it is and will "
                          "not be overwritten; levels you open in this game will not be kept.")
               .arg(SettingsFilePath()),
           QMessageBox::Warning, QMessageBox::Ok);
  }
}

void frmMenu::cmdLevel_Click(int Index) {
  m_.CurrentLevel = Index + 1;
  if (IsOrdinaryFile(LevelFilePath(LevelsFrom(m_), m_.CurrentLevel))) {
    frmPlay& play = program_.frmPlay();
    play.SetLevelCaption(m_.CurrentLevel);
    program_.screens().hide(*this);
    program_.screens().show(play);
    return;
  }
  const auto answer =
      MsgBox(program_.screens(), ExpansionPromptText(m_.CurrentLevel), QMessageBox::Question,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (answer == QMessageBox::Yes) OpenMakerPage();
  // From the win screen's next-level picture this puts back the level just won.
  m_.CurrentLevel = Index;
}

void frmMenu::cmdCredits_Click() {
  program_.screens().show(program_.frmCredits());
  program_.screens().hide(*this);
}

void frmMenu::cmdQuit_Click() {
  program_.End();
}

void frmMenu::Label2_Click() {
  OpenMakerPage();
}

void frmMenu::paintEvent(QPaintEvent*) {
  PaintBackdrop(*this, QColor(128, 128, 255), background_);
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Label2->rect().contains(mouse->position().toPoint()))
      Label2_Click();
  }
  return Screen::eventFilter(watched, event);
}

}  // namespace tulie
