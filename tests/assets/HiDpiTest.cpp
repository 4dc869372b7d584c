// On a screen scaled by two the loaders hand out the twice-size drawings at the same logical size.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "assets/Resources.h"

namespace tulie {
namespace {

TEST(TwiceSize, PicturesKeepTheirLogicalSizeWithTwiceThePixels) {
  ASSERT_GE(qGuiApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  for (int id = 101; id <= 112; ++id) {
    const QPixmap tile = LoadResPicture(id);
    EXPECT_EQ(tile.size(), QSize(128, 128)) << id;
    EXPECT_EQ(tile.devicePixelRatio(), 2.0) << id;
    EXPECT_EQ(tile.deviceIndependentSize(), QSizeF(64, 64)) << id;
  }
  const QPixmap title = LoadScreenPicture(ScreenPicture::Title);
  EXPECT_EQ(title.size(), QSize(1280, 960));
  EXPECT_EQ(title.deviceIndependentSize(), QSizeF(640, 480));
}

TEST(TwiceSize, PointersKeepTheirHotSpotsInLogicalPixels) {
  const QCursor hand = HandCursor();
  EXPECT_EQ(hand.pixmap().size(), QSize(64, 64));
  EXPECT_EQ(hand.pixmap().devicePixelRatio(), 2.0);
  EXPECT_EQ(hand.hotSpot(), QPoint(12, 1));
  const QImage image = hand.pixmap().toImage();
  EXPECT_EQ(image.pixelColor(24, 2).alpha(), 255) << "the fingertip in device pixels";
  const QCursor up = LoadResIcon(104);
  EXPECT_EQ(up.pixmap().size(), QSize(64, 64));
  EXPECT_EQ(up.hotSpot(), QPoint(16, 16));
}

}  // namespace
}  // namespace tulie
