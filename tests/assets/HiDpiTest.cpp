// On a scaled screen the loaders hand out the twice-size drawings at the same logical size, and
// pointers at the scale's own size.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "assets/Resources.h"

namespace tulie {
namespace {

qreal Ratio() {
  return qGuiApp->devicePixelRatio();
}

TEST(Scaled, PicturesAreTheTwiceSizeDrawingsAtTheirLogicalSize) {
  ASSERT_GT(Ratio(), 1.0) << "run with QT_SCALE_FACTOR above 1";
  for (int id = 101; id <= 112; ++id) {
    const QPixmap tile = LoadResPicture(id);
    EXPECT_EQ(tile.size(), QSize(128, 128)) << id;
    EXPECT_EQ(tile.devicePixelRatio(), 2.0) << id;
    EXPECT_EQ(tile.deviceIndependentSize(), QSizeF(64, 64)) << id;
  }
  const QPixmap title = LoadScreenPicture(ScreenPicture::Title);
  EXPECT_EQ(title.size(), QSize(1280, 960));
  EXPECT_EQ(title.deviceIndependentSize(), QSizeF(640, 480));
  ScreenPictureLoad load(ScreenPicture::Title);
  EXPECT_EQ(load.Get().size(), QSize(1280, 960)) << "decoded when taken";
  EXPECT_EQ(load.Get().deviceIndependentSize(), QSizeF(640, 480));
}

TEST(Scaled, PointersComeAtTheScalesOwnSizeWithTheirHotSpotsOnTheTips) {
  const int size = static_cast<int>(std::lround(32 * Ratio()));
  const QCursor hand = HandCursor();
  EXPECT_EQ(hand.pixmap().size(), QSize(size, size));
  EXPECT_EQ(hand.pixmap().devicePixelRatio(), Ratio());
  // This platform scales hot spots itself: they stay in layout pixels.
  EXPECT_EQ(hand.hotSpot(), QPoint(12, 1));
  const QImage image = hand.pixmap().toImage();
  const QPoint tip(static_cast<int>(std::lround(12 * Ratio())),
                   static_cast<int>(std::lround(1 * Ratio())));
  EXPECT_GE(image.pixelColor(tip).alpha(), 128) << "the fingertip in device pixels";
  const QCursor up = LoadResIcon(104);
  EXPECT_EQ(up.pixmap().size(), QSize(size, size));
  EXPECT_EQ(up.hotSpot(), QPoint(16, 16));
}

}  // namespace
}  // namespace tulie
