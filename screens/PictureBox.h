// A picture control: one picture stretched to the control (or none, so the window shows through),
// with click and mouse-move signals.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tulie {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // An empty picture clears the control.
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

 signals:
  void clicked();     // primary button pressed and released over the control
  void mouseMoved();  // every mouse move over the control, buttons held or not

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  bool pressed_ = false;
};

}  // namespace tulie
