// The windows' backgrounds: a colour, covered by a picture drawn unscaled from the top-left corner.
#pragma once

#include <QColor>
#include <QPixmap>

class QWidget;

namespace tulie {

// Paints the background of window: the colour first, so a picture that does not reach the
// edges (or failed to load) still leaves the layout's colour, then the picture at (0, 0),
// never scaled, so a picture larger than the window shows only its top-left part.
void PaintBackdrop(QWidget& window, const QColor& colour, const QPixmap& picture);

}  // namespace tulie
