#include <QImage>
#include <gtest/gtest.h>
#include <vector>

#include "artwork/ToolPictures.h"

// Every picture is drawn (none falls through to an empty square) and no two
// pictures are the same.
TEST(ToolPicturesTest, EveryPictureIsDrawnInItsSquareAndDiffersFromTheOthers) {
  const int last = static_cast<int>(ToolPicture::ZoomOut);
  std::vector<QImage> images;
  for (int i = 0; i <= last; ++i) {
    const QImage picture = ToolPictureImage(static_cast<ToolPicture>(i), 24);
    int inked = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) inked += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(inked, 24) << "picture " << i;
    EXPECT_LT(inked, 24 * 24) << "picture " << i;
    for (const QImage& other : images) EXPECT_NE(picture, other) << "picture " << i;
    images.push_back(picture);
  }
  // Any size: the icon offers the picture at the tool bar's size.
  const QIcon icon = ToolIcon(ToolPicture::Rotate);
  EXPECT_EQ(icon.actualSize(QSize(24, 24)), QSize(24, 24));
  EXPECT_EQ(icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            ToolPictureImage(ToolPicture::Rotate, 24));
}
