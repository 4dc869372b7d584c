// The level menu's push button: the sky picture as its face with a raised edge, a light under the
// mouse, a faded flat face when locked.
#pragma once

#include "screens/PictureButton.h"

namespace tulie {

// Takes the keyboard focus by Tab and by click like any push button and shows where it is;
// Space, Return and Enter press it. The caption stays dark on every face, locked ones included,
// so it reads at a glance; a locked button is told by its faded, flat face.
class SkyButton : public PictureButton {
  Q_OBJECT

 public:
  SkyButton(QWidget* parent, const QPixmap& sky, const QRect& geometry);

  static const QColor CaptionColour;        // on an enabled face
  static const QColor LockedCaptionColour;  // on a locked face

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintEdge(QPainter& painter) const;
};

}  // namespace tulie
