// A picture button: its picture stretched to the control, an optional caption over it, the hand
// pointer.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <initializer_list>

namespace tulie {

// The caption is the button's text(), drawn centred in the button's font(); set both with
// setText() and setFont(). A disabled button keeps its picture and greys its caption. The
// button takes no keyboard focus unless the caller sets a focus policy; focused, Space, Return
// and Enter press it.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  // Where the face is drawn: the whole button, one pixel down and right while pressed.
  QRect faceRect() const;
  // The caption centred on the face, in the button's font.
  void PaintCaption(QPainter& painter, const QColor& colour) const;
  // The keyboard focus, drawn inside the button's edge.
  void PaintFocusRing(QPainter& painter) const;

 private:
  QPixmap picture_;
};

// Opens the buttons to the keyboard in this order: Tab and Shift+Tab move between them, and the
// focused one shows a ring and answers Space and Return. Screens whose buttons the rules leave
// free of keys use it; the play screen's buttons never take the focus.
void KeyboardOrder(std::initializer_list<PictureButton*> buttons);

// Gives the focus to the first of the buttons that is shown: called when a screen becomes active,
// so a keyboard player starts on the way forward.
void FocusFirstShown(std::initializer_list<PictureButton*> buttons);

}  // namespace tulie
