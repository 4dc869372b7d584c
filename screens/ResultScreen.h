// What the two result screens share: their window, their backdrop and their picture buttons.
#pragma once

#include <QPixmap>
#include <functional>

#include "screens/Screen.h"

namespace tulie {

struct ScreenContext;
class PictureButton;

class ResultScreen : public Screen {
  Q_OBJECT

 public:
  // A fixed dialog with a close box only, client area width x height, kept off the taskbar by
  // belonging to the play screen.
  ResultScreen(const ScreenContext& context, const QString& caption, int width, int height);

 protected:
  // A picture button of the layout at geometry, showing picture; it gets the hand pointer.
  PictureButton* AddPicture(const QRect& geometry, const QPixmap& picture);
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

  std::function<Screen*()> playScreenIfMade_;

 private:
  QPixmap background_;
};

}  // namespace tulie
