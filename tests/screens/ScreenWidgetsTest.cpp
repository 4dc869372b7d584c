// The layer's widgets: the picture control, the picture button, message boxes, and the screens made
// by the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "screens/MessageBox.h"
#include "screens/PictureBox.h"
#include "screens/PictureButton.h"
#include "screens/Program.h"
#include "screens/frmCredits.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"
#include "screens/frmSplash.h"
#include "screens/frmStart.h"
#include "screens/frmWin.h"

namespace tulie {
namespace {

// A picture whose left half is red and right half blue, at twice the control's size.
QPixmap HalfAndHalf(QSize size) {
  QPixmap pixmap(size);
  QPainter painter(&pixmap);
  painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
  painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
  return pixmap;
}

TEST(PictureBox, StretchesItsPictureAndClearsToTheBackground) {
  QWidget window;
  window.setAutoFillBackground(true);
  window.setPalette(QPalette(Qt::white));
  window.resize(100, 100);
  PictureBox box(&window);
  box.setGeometry(0, 0, 64, 64);
  box.setPicture(HalfAndHalf({128, 128}));
  QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(58, 58), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(70, 5), QColor(Qt::white));  // outside the control
  box.setPicture(QPixmap());
  image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(PictureBox, ClicksWithThePrimaryButtonReleasedOverIt) {
  PictureBox box;
  box.resize(64, 64);
  QSignalSpy clicks(&box, &PictureBox::clicked);
  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseClick(&box, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));  // dragged off
  EXPECT_EQ(clicks.count(), 1);
}

TEST(PictureButton, StretchesItsPictureDrawsItsCaptionAndShowsTheHand) {
  PictureButton button;
  button.resize(120, 40);
  button.setPicture(HalfAndHalf({240, 80}));
  const QImage bare = button.grab().toImage();
  EXPECT_EQ(bare.pixelColor(3, 3), QColor(Qt::red));
  EXPECT_EQ(bare.pixelColor(116, 36), QColor(Qt::blue));

  QFont font;
  font.setPixelSize(20);
  font.setBold(true);
  button.setFont(font);
  button.setText("Exit");
  const QImage captioned = button.grab().toImage();
  EXPECT_NE(captioned, bare);
  EXPECT_EQ(captioned.pixelColor(3, 3),
            QColor(Qt::red));  // the caption is centred, the corners stay
  EXPECT_TRUE(button.testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);

  button.setEnabled(false);
  EXPECT_NE(button.grab().toImage(), captioned);  // a disabled caption looks different
}

TEST(PictureButton, ClicksOnlyWhenEnabled) {
  PictureButton button;
  button.resize(100, 30);
  QSignalSpy clicks(&button, &PictureButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(clicks.count(), 1);
}

TEST(MessageBoxes, AnswererSeesTitleTextIconAndButtons) {
  ScreenManager manager;
  MessageRequest seen;
  SetMessageAnswerer([&](const MessageRequest& request) {
    seen = request;
    return QMessageBox::No;
  });
  const auto answer = MsgBox(manager, "Go?", QMessageBox::Question,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  SetMessageAnswerer({});
  EXPECT_EQ(answer, QMessageBox::No);
  EXPECT_EQ(seen.title, "Tulie");
  EXPECT_EQ(seen.text, "Go?");
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
}

TEST(MessageBoxes, RealBoxIsModalTitledAndAnswered) {
  ScreenManager manager;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    modal = box->isModal();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MsgBox(manager, "Level 9 is gone.", QMessageBox::Critical, QMessageBox::Ok),
            QMessageBox::Ok);
  EXPECT_EQ(title, "Tulie");
  EXPECT_EQ(text, "Level 9 is gone.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_TRUE(modal);
}

TEST(Program, MakesEachScreenOnceWithItsCaptionAndIcon) {
  int ends = 0;
  Program program([&] { ++ends; });
  EXPECT_FALSE(program.frmWinIfMade());
  program.hideResultScreens();  // hiding makes nothing
  EXPECT_FALSE(program.frmWinIfMade());
  EXPECT_FALSE(program.frmSplashIfMade());

  const std::pair<Screen*, const char*> screens[] = {
      {&program.frmStart(), "Tulie"},  {&program.frmMenu(), "Tulie"},
      {&program.frmPlay(), "Tulie"},   {&program.frmSplash(), "Splash!"},
      {&program.frmWin(), "You Win!"}, {&program.frmCredits(), "Credits"},
  };
  for (const auto& [screen, caption] : screens) {
    EXPECT_EQ(screen->windowTitle(), caption);
    EXPECT_FALSE(screen->windowIcon().isNull()) << caption;
    EXPECT_TRUE(screen->isWindow());
    EXPECT_TRUE(program.made(screen));
  }
  EXPECT_EQ(&program.frmMenu(), screens[1].first);
  EXPECT_EQ(program.frmWin().role(), Screen::Role::Result);
  EXPECT_EQ(program.frmSplash().role(), Screen::Role::Result);
  EXPECT_EQ(program.frmMenu().role(), Screen::Role::Ordinary);

  program.screens().show(program.frmMenu());
  program.End();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(program.ended());
  EXPECT_FALSE(program.frmMenu().isVisible());
  program.screens().show(program.frmCredits());  // nothing shows after the end
  EXPECT_FALSE(program.frmCredits().isVisible());
}

}  // namespace
}  // namespace tulie
