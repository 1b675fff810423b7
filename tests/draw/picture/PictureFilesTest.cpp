/*
 * Writes small pictures to a temporary folder and checks them in two ways: byte by byte against
 * the bitmap header layout, and by loading them with QImage, a reader independent of the writers.
 * Failure cases check the returned error text and that no file is left behind.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "picture/BmpPicture.h"
#include "picture/JpegPicture.h"
#include "support/TestFiles.h"

namespace {

// Reads n bytes as a little-endian number, starting from the highest byte: 0x20, 0x00 gives 32.
// The result holds at most four bytes, and the caller must make sure that at + n stays within the
// string.
std::uint32_t LE(const std::string& bytes, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

class PictureFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = MakeTempFolder("kelmir-pictures"); }
  void TearDown() override { RemoveTempFolder(folder); }
  std::filesystem::path folder;
};

TEST_F(PictureFilesTest, BitmapHas32BitsPerPixelAndBottomUpRows) {
  // Three pixels wide, two high: red, green, blue over white, grey, black.
  const std::vector<std::uint32_t> pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                          0xFFFFFFFF, 0xFF808080, 0xFF000000};
  const auto path = (folder / "Full Screen.bmp").string();
  std::string error;
  ASSERT_TRUE(WriteBmpPicture(path, pixels.data(), 3, 2, error)) << error;
  const std::string bytes = Slurp(path);
  // A 14-byte file header and a 40-byte info header make 54; six pixels of 4 bytes add 24, so 78
  // in all. Rows of 4-byte pixels need no padding.
  ASSERT_EQ(bytes.size(), 54u + 3 * 2 * 4);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(LE(bytes, 2, 4), bytes.size());
  EXPECT_EQ(LE(bytes, 10, 4), 54u);
  EXPECT_EQ(LE(bytes, 14, 4), 40u);
  EXPECT_EQ(LE(bytes, 18, 4), 3u);
  EXPECT_EQ(LE(bytes, 22, 4), 2u);
  EXPECT_EQ(LE(bytes, 28, 2), 32u);  // bits per pixel
  EXPECT_EQ(LE(bytes, 30, 4), 0u);   // uncompressed
  // The bottom row comes first, blue-green-red order.
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[55]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[56]), 0xFF);

  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(3, 2));
  // The mask leaves out alpha, so only the colour is compared. QImage counts rows from the top, so
  // (1, 1) is the grey pixel, fifth in the array.
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x808080u);
}

TEST_F(PictureFilesTest, UnwritablePlaceOrEmptyPictureFails) {
  const std::uint32_t pixel = 0;
  std::string error;
  EXPECT_FALSE(WriteBmpPicture((folder / "no such folder" / "x.bmp").string(), &pixel, 1, 1, error));
  EXPECT_NE(error.find("x.bmp"), std::string::npos);
  // Cleared so that the message of the first failure cannot satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(WriteBmpPicture((folder / "e.bmp").string(), &pixel, 0, 1, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "e.bmp"));
}

TEST_F(PictureFilesTest, JpegWithTheEncoderDefaultsDecodes) {
  const int w = 16, h = 8;
  std::vector<unsigned char> rgb(w * h * 3);
  for (int i = 0; i < w * h; ++i) rgb[i * 3] = 200, rgb[i * 3 + 1] = 40, rgb[i * 3 + 2] = 90;
  const auto path = (folder / "frame0_3D.jpg").string();
  std::string error;
  ASSERT_TRUE(WriteJpegPicture(path, rgb.data(), w, h, -1, error)) << error;
  QImage image(QString::fromStdString(path));
  // An image that failed to load has size 0 x 0, so this also stops the test before a pixel is
  // read from it.
  ASSERT_EQ(image.size(), QSize(w, h));
  const QColor c = image.pixelColor(8, 4);
  // JPEG is lossy, so even a single flat colour may come back slightly changed.
  EXPECT_NEAR(c.red(), 200, 8);
  EXPECT_NEAR(c.green(), 40, 8);
  EXPECT_NEAR(c.blue(), 90, 8);
}

}  // namespace
