// The program's one font family, at the layouts' point sizes and weights.
#pragma once

#include <QFont>

namespace tulie {

// Liberation Sans (Debian fonts-liberation): metric-compatible with the classic desktop sans,
// so the layouts' texts keep their widths and fit their boxes.
inline constexpr auto kFontFamily = "Liberation Sans";

// The layouts give sizes in points at 96 dots per inch, and every position and size on the
// screens is in pixels, so the font is sized in pixels too: the texts keep their proportion to
// their boxes whatever the display reports as its resolution.
// The first one made checks, once, that the family is installed, and says so when it is not.
QFont LayoutFont(double points, bool bold, bool underline = false);

// The same font without that check. Asking whether a family is installed loads and parses the
// whole fontconfig configuration, tens of milliseconds the title (which shows no text) need not
// wait for: the program's default font, set before the title is shown, is made with this, and
// the check comes with the menu's labels.
QFont LayoutFontUnchecked(double points, bool bold, bool underline = false);

}  // namespace tulie
