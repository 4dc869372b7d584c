// The program's one font family, at the layouts' point sizes and weights.
#include "screens/Fonts.h"

#include <QFontInfo>
#include <cmath>
#include <cstdio>

#include "files/MessageName.h"

namespace tulie {

namespace {

// Fontconfig quietly stands another family in for a missing one, and the texts may then no
// longer fit their boxes; say so once, with the fix, and go on with what was found.
void WarnOnceIfSubstituted(const QFont& font) {
  static bool checked = false;
  if (checked) return;
  checked = true;
  const QString shown = QFontInfo(font).family();
  if (shown.compare(QLatin1String(kFontFamily), Qt::CaseInsensitive) == 0) return;
  std::fprintf(stderr,
               "%s: font \"%s\" not found, texts use \"%s\" and may not fit their boxes "
               "(install fonts-liberation)\n",
               files::MessageName().c_str(), kFontFamily, qPrintable(shown));
}

}  // namespace

QFont LayoutFontUnchecked(double points, bool bold, bool underline) {
  QFont font(kFontFamily);
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  font.setUnderline(underline);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont LayoutFont(double points, bool bold, bool underline) {
  QFont font = LayoutFontUnchecked(points, bold, underline);
  WarnOnceIfSubstituted(font);
  return font;
}

}  // namespace tulie
