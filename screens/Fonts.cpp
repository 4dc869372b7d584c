// The program's one font family, at the layouts' point sizes and weights.
#include "screens/Fonts.h"

#include <cmath>

namespace tulie {

QFont LayoutFont(double points, bool bold, bool underline) {
  QFont font(kFontFamily);
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  font.setUnderline(underline);
  // Never a silent swap to another family: this one is installed with the program.
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace tulie
