// Every text on the menu and the credits fits its box in the program's font, and that font is the
// one installed with it.
#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "screens/Fonts.h"
#include "screens/PictureButton.h"
#include "screens/frmCredits.h"
#include "screens/frmMenu.h"
#include "tests/screens/MenusFixture.h"

namespace tulie::test {
namespace {

using TextsFitTest = MenusTest;

// Where the text is drawn inside its control, in the window's coordinates: the lines' boxes
// for wrapped text, the ink of the one line otherwise (a line box also counts the room below
// the baseline, which a text without descenders leaves empty).
QRect TextRect(const QWidget& control, const QString& text, Qt::Alignment alignment, bool wrap) {
  const QFontMetrics metrics(control.font());
  const int flags = int(alignment) | (wrap ? int(Qt::TextWordWrap) : 0);
  const QRect lines = metrics.boundingRect(control.rect(), flags, text);
  if (wrap) return lines.translated(control.pos());
  const QRect ink = metrics.tightBoundingRect(text);
  return ink.translated(lines.left(), lines.top() + metrics.ascent()).translated(control.pos());
}

void ExpectFits(const QWidget& window) {
  const QRect client = window.rect();
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_EQ(QFontInfo(label->font()).family(), kFontFamily);
    const QRect text = TextRect(*label, label->text(), label->alignment(), label->wordWrap());
    // Inside the label, and inside the part of the label the window shows.
    EXPECT_TRUE(label->geometry().contains(text))
        << "text " << text.width() << " x " << text.height();
    EXPECT_TRUE(client.contains(text));
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_EQ(QFontInfo(button->font()).family(), kFontFamily);
    // A few pixels of face are left on either side for the edge and the focus mark.
    const QRect face = button->geometry().adjusted(3, 2, -3, -2);
    EXPECT_TRUE(face.contains(TextRect(*button, button->text(), Qt::AlignCenter, false)));
  }
}

TEST_F(TextsFitTest, MenuTexts) {
  AddLevels(1, 80);
  StoreProgress("80");
  frmMenu& menu = program().frmMenu();
  screens().show(menu);
  ExpectFits(menu);
  EXPECT_EQ(menu.cmdLevel[79]->text(), "Level 80");
  EXPECT_EQ(QFontInfo(menu.cmdLevel[0]->font()).pixelSize(), 11);
  EXPECT_TRUE(menu.cmdLevel[0]->font().bold());
  EXPECT_EQ(QFontInfo(menu.Label1->font()).pixelSize(), 16);
  EXPECT_EQ(QFontInfo(menu.Label2->font()).pixelSize(), 18);
}

TEST_F(TextsFitTest, CreditsTexts) {
  frmCredits& credits = program().frmCredits();
  screens().show(credits);
  ExpectFits(credits);
  EXPECT_EQ(QFontInfo(credits.Label8->font()).pixelSize(), 24);
  EXPECT_FALSE(credits.Label8->font().bold());
  EXPECT_TRUE(credits.lblVersion->font().bold());
}

}  // namespace
}  // namespace tulie::test
