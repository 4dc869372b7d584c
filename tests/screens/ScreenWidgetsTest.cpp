// The layer's widgets: the picture control, the picture button, message boxes, and the screens made
// by the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/Program.h"
#include "screens/Fonts.h"
#include "screens/MessageBox.h"
#include "screens/PictureBox.h"
#include "screens/PictureButton.h"
#include "screens/SmoothPicture.h"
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
  // The two fills together cover every pixel: the blue one starts at width / 2 and takes the rest,
  // so an odd width such as 7 splits into 3 red and 4 blue columns with no unpainted gap.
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
  // The 128 x 128 picture is drawn into a 64 x 64 control, so control pixel (5, 5) comes from
  // about (10, 10) in the red half and (58, 58) from about (116, 116) in the blue half; the checks
  // stay away from the middle, where the halves meet.
  box.setPicture(HalfAndHalf({128, 128}));
  QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(58, 58), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(70, 5), QColor(Qt::white));  // outside the control
  // An empty pixmap must leave the control showing the window's white background rather than the
  // last picture.
  box.setPicture(QPixmap());
  image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

// Alternate black and white pixels: a reduction that samples instead of averaging shows it.
QPixmap FinestChecker(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
  return QPixmap::fromImage(image);
}

// The share of source pixel k that device pixel i of a reduction by `step` covers.
double Overlap(int i, int k, double step) {
  // Device pixel i spans [i * step, (i + 1) * step) in source units and source pixel k spans [k, k
  // + 1); this is the length of their intersection, clamped at zero. With step 1.6 and i = 1, k =
  // 2 gives min(3.2, 3) - max(1.6, 2) = 1.0 and k = 3 gives 0.2.
  return std::max(0.0, std::min((i + 1) * step, k + 1.0) - std::max(i * step, double(k)));
}

// Device pixel (x, y) of the finest checker reduced by `step`, averaged over the area it covers.
double AreaAverage(int x, int y, double step) {
  double white = 0;
  // Every source pixel the device pixel touches is visited, each white one weighted by its covered
  // area; dividing by the device pixel's area step * step gives the white share. With step 2,
  // pixel (0, 0) covers two whites of area 1, so 255 * 2 / 4 = 127.5.
  for (int ky = int(y * step); ky < std::ceil((y + 1) * step); ++ky)
    for (int kx = int(x * step); kx < std::ceil((x + 1) * step); ++kx)
      if ((kx + ky) % 2) white += Overlap(x, kx, step) * Overlap(y, ky, step);
  return 255 * white / (step * step);
}

TEST(SmoothPicture, ReducesTheTwiceSizeDrawingByAveragingAtEveryScale) {
  const QPixmap drawing = FinestChecker(128);  // a 64 x 64 cell's twice-size drawing
  for (const qreal ratio : {1.0, 1.25, 1.5, 1.75}) {
    SCOPED_TRACE(ratio);
    // The device sizes are 64, 80, 96 and 112 pixels, so the source step 128 / device is 2, 1.6,
    // 1.33 and about 1.14.
    const int device = static_cast<int>(64 * ratio);
    QImage target(device, device, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    // Red marks pixels the drawing never reached: red differs from blue there, so they are counted
    // as far.
    target.fill(Qt::red);
    QPainter painter(&target);
    DrawSmooth(painter, QRectF(0, 0, 64, 64), drawing, ratio);
    painter.end();
    int far = 0;
    for (int y = 0; y < device; ++y) {
      for (int x = 0; x < device; ++x) {
        const QColor c = target.pixelColor(x, y);
        // A grey has equal red and blue; 24 of 255 leaves room for the filter's rounding against
        // the exact area average.
        if (c.blue() != c.red() || std::abs(c.red() - AreaAverage(x, y, 128.0 / device)) > 24)
          ++far;
      }
    }
    EXPECT_EQ(far, 0) << "every pixel the average of the black and white it covers";
  }
  // At twice size the drawing covers its pixels one to one and is drawn as it is.
  QImage target(128, 128, QImage::Format_RGB32);
  target.setDevicePixelRatio(2.0);
  QPainter painter(&target);
  DrawSmooth(painter, QRectF(0, 0, 64, 64), drawing, 2.0);
  painter.end();
  // The drawing is converted to the target's format so the comparison is of pixels, not of
  // formats.
  EXPECT_EQ(target, drawing.toImage().convertToFormat(QImage::Format_RGB32));
}

TEST(PictureBox, ClicksWithThePrimaryButtonReleasedOverIt) {
  PictureBox box;
  box.resize(64, 64);
  QSignalSpy clicks(&box, &PictureBox::clicked);
  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // Only the first left click counts: the right button and a release at (100, 100), outside the 64
  // x 64 control, must not emit clicked.
  QTest::mouseClick(&box, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));  // dragged off
  EXPECT_EQ(clicks.count(), 1);
}

TEST(PictureButton, StretchesItsPictureDrawsItsCaptionAndShowsTheHand) {
  PictureButton button;
  button.resize(120, 40);
  // The 240 x 80 picture is halved into the 120 x 40 button, so (3, 3) lies in red and (116, 36)
  // in blue.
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
  // Qt sets this attribute once setCursor is called on the widget, so the button has a cursor of
  // its own.
  EXPECT_TRUE(button.testAttribute(Qt::WA_SetCursor));
  // The button must not take the keyboard focus when clicked.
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
  // One click while enabled and none after disabling leave a count of 1.
  EXPECT_EQ(clicks.count(), 1);
}

TEST(MessageBoxes, AnswererSeesTitleTextIconAndButtons) {
  ScreenManager manager;
  MessageRequest seen;
  manager.answerMessages = [&](const MessageRequest& request) {
    seen = request;
    // The answer differs from the default button, so a No proves the result came from the answerer
    // and not from the box.
    return QMessageBox::No;
  };
  const auto answer = MsgBox(manager, "Go?", QMessageBox::Question,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  EXPECT_EQ(answer, QMessageBox::No);
  // The title is supplied by MsgBox itself; the caller passes none.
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
  // With no answerer MsgBox blocks in the real box's own event loop; a zero timer runs inside that
  // loop, reads the box and clicks OK to end it.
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

// The lines a text breaks into at a given width, in the application's font.
QStringList Lines(const QString& text, int width) {
  QTextLayout layout(text, QApplication::font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  // Each line is laid out at the given width, and its start and length cut that line's piece out
  // of the text.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

TEST(MessageBoxes, AnAddressStaysWholeOnOneLineAtAnyWidth) {
  const QString address = "https://tulie.example.org/";
  const QString prompt =
      "Level 81 can be found on the Expansion Pack. Would you like to connect to " + address +
      " to purchase it now?";
  const QString shown = KeepAddressesWhole(prompt);
  // Removing U+2060, the word joiner, must give back the prompt, so the joiners are the only
  // characters added.
  EXPECT_EQ(QString(shown).remove(QChar(0x2060)), prompt) << "the words are the same";
  // For each of the 121 widths from 120 to 600 exactly one line must hold the whole address, so no
  // width breaks it.
  for (int width = 120; width <= 600; width += 4) {
    SCOPED_TRACE(width);
    int holding = 0;
    for (const QString& line : Lines(shown, width))
      if (QString(line).remove(QChar(0x2060)).contains(address)) ++holding;
    EXPECT_EQ(holding, 1);
  }
}

TEST(Fonts, TheUncheckedFontIsTheLayoutFontItself) {
  const struct {
    double points;
    bool bold, underline;
  } cases[] = {{8.25, false, false}, {8.25, true, false}, {12, true, false}, {13.5, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    const QFont unchecked = LayoutFontUnchecked(c.points, c.bold, c.underline);
    EXPECT_EQ(unchecked, LayoutFont(c.points, c.bold, c.underline));
    EXPECT_EQ(unchecked.family(), kFontFamily);
    // At 96 pixels per inch, 8.25 points gives 11 pixels, 12 gives 16 and 13.5 gives 18.
    EXPECT_EQ(unchecked.pixelSize(), std::lround(c.points * 96 / 72));
  }
}

TEST(Program, MakesEachScreenOnceWithItsCaptionAndIcon) {
  int ends = 0;
  Program program([&] { ++ends; });
  // A screen is made only when first asked for; the IfMade accessors report whether it exists
  // without making it.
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
  // Asking again returns the same object, so each screen is made once.
  EXPECT_EQ(&program.frmMenu(), screens[1].first);
  EXPECT_EQ(program.frmWin().role(), Screen::Role::Result);
  EXPECT_EQ(program.frmSplash().role(), Screen::Role::Result);
  EXPECT_EQ(program.frmMenu().role(), Screen::Role::Ordinary);

  program.screens().show(program.frmMenu());
  // End runs the program's end callback exactly once and hides the shown screens.
  program.End();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(program.ended());
  EXPECT_FALSE(program.frmMenu().isVisible());
  // After the end the manager refuses to show anything, even a screen that was never shown.
  program.screens().show(program.frmCredits());  // nothing shows after the end
  EXPECT_FALSE(program.frmCredits().isVisible());
}

}  // namespace
}  // namespace tulie
