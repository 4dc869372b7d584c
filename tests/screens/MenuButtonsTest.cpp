// The menu's buttons: the keys that press them, captions that read on their faces, a locked
// button told by its face.
#include <QTest>
#include <algorithm>
#include <cmath>

#include "MenusFixture.h"
#include "screens/PictureButton.h"
#include "screens/frmMenu.h"
#include "screens/frmPlay.h"

namespace tulie::test {
namespace {

using MenuButtonsTest = MenusTest;

double Luminance(QColor c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

struct Caption {
  double contrast;  // darkest ink against the darkest face behind it
  QImage face;      // the button as it shows without its caption
};

// How the button's caption stands out, measured on the window as the player sees it: the ink is
// where the captioned button differs from the bare one.
Caption Measure(frmMenu& menu, PictureButton& button) {
  const QString text = button.text();
  const QImage captioned = menu.grab(button.geometry()).toImage();
  button.setText(QString());
  const QImage bare = menu.grab(button.geometry()).toImage();
  button.setText(text);
  double ink = 1.0;
  double face = 1.0;
  QRect inkBox;
  for (int y = 0; y < bare.height(); ++y) {
    for (int x = 0; x < bare.width(); ++x) {
      if (captioned.pixel(x, y) == bare.pixel(x, y)) continue;
      ink = std::min(ink, Luminance(captioned.pixelColor(x, y)));
      inkBox |= QRect(x, y, 1, 1);
    }
  }
  for (int y = inkBox.top(); y <= inkBox.bottom(); ++y)
    for (int x = inkBox.left(); x <= inkBox.right(); ++x)
      face = std::min(face, Luminance(bare.pixelColor(x, y)));
  return {(face + 0.05) / (ink + 0.05), bare};
}

TEST_F(MenuButtonsTest, EnabledAndLockedCaptionsReadOnTheirFaces) {
  AddLevels(1, 80);
  StoreProgress("1");
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  ASSERT_TRUE(menu.cmdLevel[0]->isEnabled());
  ASSERT_FALSE(menu.cmdLevel[1]->isEnabled());
  const Caption enabled = Measure(menu, *menu.cmdLevel[0]);
  const Caption locked = Measure(menu, *menu.cmdLevel[1]);
  const Caption exit = Measure(menu, *menu.cmdQuit);
  EXPECT_GE(enabled.contrast, 4.5);
  EXPECT_GE(exit.contrast, 4.5);
  EXPECT_GE(locked.contrast, 4.5) << "a locked caption is still read at a glance";

  // Locked is told by the face, not by faint letters: most of it looks different.
  const QImage a = enabled.face.convertToFormat(QImage::Format_RGB32);
  const QImage b = locked.face.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      const int distance = std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                           std::abs(p.blue() - q.blue());
      if (distance > 40) ++differing;
    }
  }
  EXPECT_GT(differing, a.width() * a.height() * 2 / 3);
}

TEST_F(MenuButtonsTest, AFocusedButtonIsPressedByReturnEnterOrSpace) {
  AddLevels(1, 3);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(int(key));
    m().CurrentLevel = 0;
    frmMenu& menu = program().frmMenu();
    screens().show(menu);
    menu.cmdLevel[0]->setFocus();
    QTest::keyClick(menu.cmdLevel[0], key);
    EXPECT_EQ(screens().active(), &program().frmPlay());
    EXPECT_EQ(m().CurrentLevel, 1);
    EXPECT_FALSE(menu.isVisible());
  }
}

}  // namespace
}  // namespace tulie::test
