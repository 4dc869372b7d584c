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
QFont LayoutFont(double points, bool bold, bool underline = false);

}  // namespace tulie
