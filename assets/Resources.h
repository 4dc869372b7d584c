// The resource catalogue's loaders: pictures, pointers and sound bytes by numeric id, and the
// screens' pictures.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tulie {

// Tile bitmap 101..112 for a 64 x 64 picture cell (the twice-size drawing on any scaled screen).
QPixmap LoadResPicture(int id);

// Arrow pointer of icon group 101..104, ready to serve as a cell's custom mouse pointer.
QCursor LoadResIcon(int id);

// The raw bytes of resource (id, type): the whole wave file of "CUSTOM" 101..107.
// Empty for an id or type the catalogue does not hold.
QByteArray LoadResData(int id, const QString& type);

// Icon group 1, the window icon of every screen.
QIcon AppIcon();

// The pointing hand with its hot spot at the tip of the index finger.
QCursor HandCursor();

// Pictures that belong to the screens' layouts.
enum class ScreenPicture {
  Title,            // 640 x 480, frmStart background
  MenuBackground,   // 800 x 600, clouds with a small title, frmMenu
  Clouds,           // 800 x 600, plain clouds: result screens and credits
  SkyButton,        // 140 x 38, face of every menu push button
  Banner,           // 636 x 101, frmPlay Image1
  MainMenuButton,   // 197 x 44
  StartOverButton,  // 197 x 44
  Splash,           // 416 x 280, frmSplash Image1
  NextLevel,        // 416 x 280, frmWin Image1
  Winner,           // 416 x 280, frmWin Image2
};
QPixmap LoadScreenPicture(ScreenPicture which);

// A screen picture decoded when it is first taken, so that a window can be created and mapped
// before its picture is decoded. On two cores a worker thread decoding during the show competed
// with the X server and the window manager and mapped the title later, not sooner. Made, taken
// and destroyed on the UI thread.
class ScreenPictureLoad {
 public:
  explicit ScreenPictureLoad(ScreenPicture which) : which_(which) {}

  // The picture as LoadScreenPicture gives it, decoded by the first call; a null picture when
  // the decoding failed.
  const QPixmap& Get();
  // Frees the picture for good, once its window will not be shown again; Get then gives a null
  // picture.
  void Drop();

 private:
  ScreenPicture which_;
  bool taken_ = false;
  QPixmap picture_;
};

}  // namespace tulie
