#include "text/BitmapFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "support/gl/GLFixture.h"

namespace {

// A font whose glyphs draw nothing and advance by `advance` pixels, with the
// widths the test gives, so that raster moves can be measured exactly.
BitmapFont* MeasuringFont(int advance) {
  auto* font = new BitmapFont();
  font->listBase = glGenLists(256);
  font->height = 10;
  const unsigned char none = 0;
  for (unsigned code = 0; code < 256; ++code) {
    glNewList(font->listBase + code, GL_COMPILE);
    glBitmap(0, 0, 0, 0, static_cast<float>(advance), 0, &none);
    glEndList();
    font->widths[code] = 1;
  }
  return font;
}

class BitmapFontTest : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, gl->Width(), 0, gl->Height(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // The raster x after printing from x = 100.
  float RasterXAfter(const std::function<void()>& draw) {
    glRasterPos2i(100, 50);
    draw();
    float position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return position[0];
  }
};

TEST_F(BitmapFontTest, AlignmentMovesTheRasterByTheTextWidth) {
  BitmapFont* font = MeasuringFont(0);
  font->widths['a'] = 2;
  font->widths['b'] = 2;
  font->widths['c'] = 3;  // "abc" is 7 wide
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, -1, "%s", "abc"); }), 93);
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, 0, "%s", "abc"); }), 97);  // −7/2 → −3
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, 1, "%s", "abc"); }), 100);
  // An empty text moves nothing, whatever the alignment.
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, -1, "%s", ""); }), 100);
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, 0, "%s", ""); }), 100);
  DestroyBitmapFont(font);
}

TEST_F(BitmapFontTest, NamesPassThroughAsTextAndLongTextsAreCut) {
  BitmapFont* font = MeasuringFont(1);
  // A name that looks like a format is drawn as its five characters.
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, 1, "%s", "N%s%n"); }), 105);
  const std::string longText(2000, 'x');
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, 1, "%s", longText.c_str()); }), 1123);
  // UTF-8 letters are one Windows-1252 code each.
  EXPECT_EQ(RasterXAfter([&] { PrintBitmapText(font, 1, "%s", "\xC3\xA9t\xC3\xA9"); }), 103);
  EXPECT_EQ(RasterXAfter([&] { DrawBitmapText(font, "abcd"); }), 104);
  // No font, no format, no text: nothing.
  EXPECT_EQ(RasterXAfter([&] {
              PrintBitmapText(nullptr, 1, "%s", "abc");
              PrintBitmapText(font, 1, nullptr);
              DrawBitmapText(font, nullptr);
              DrawBitmapText(nullptr, "abc");
            }),
            100);
  DestroyBitmapFont(font);
  DestroyBitmapFont(nullptr);
}

TEST_F(BitmapFontTest, ArialResolvesAndDrawsGlyphs) {
  BitmapFont* font = CreateBitmapFont("Arial", 16, 400, false);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->height, 16);
  EXPECT_GT(font->widths['W'], font->widths['i']);
  EXPECT_GT(font->widths['i'], 0);
  EXPECT_EQ(font->widths[' '] > 0, true);

  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  glRasterPos2i(10, 40);
  DrawBitmapText(font, "W W");
  int lit = 0;
  for (int x = 8; x < 10 + 2 * font->widths['W'] + font->widths[' '] + 2; ++x)
    for (int y = 36; y < 60; ++y)
      if (gl->Pixel(x, y)[0] > 128) ++lit;
  EXPECT_GT(lit, 20);
  // The raster advanced by the three widths, the blank's included.
  float position[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  EXPECT_EQ(position[0], 10 + 2 * font->widths['W'] + font->widths[' ']);
  DestroyBitmapFont(font);

  BitmapFont* tiny = CreateBitmapFont("Arial", 0, 700, true);
  ASSERT_NE(tiny, nullptr);
  EXPECT_EQ(tiny->height, 1);
  DestroyBitmapFont(tiny);
}

// Fonts of one request, made again (each new view makes its own), draw the
// same glyphs; another size or style is another set of glyphs.
TEST_F(BitmapFontTest, AFontMadeAgainDrawsTheSameGlyphs) {
  auto picture = [&](const BitmapFont* font) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(10, 40);
    DrawBitmapText(font, "Wig 7");
    std::string lit;
    for (int y = 30; y < 70; ++y)
      for (int x = 5; x < 120; ++x) lit += gl->Pixel(x, y)[0] > 128 ? '#' : '.';
    return lit;
  };
  BitmapFont* first = CreateBitmapFont("Arial", 16, 400, true);
  ASSERT_NE(first, nullptr);
  const std::string drawn = picture(first);
  EXPECT_NE(drawn.find('#'), std::string::npos);
  const std::vector<int> widths(first->widths, first->widths + 256);
  BitmapFont* again = CreateBitmapFont("Arial", 16, 400, true);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->listBase, first->listBase);
  DestroyBitmapFont(first);
  EXPECT_EQ(picture(again), drawn);
  EXPECT_EQ(std::vector<int>(again->widths, again->widths + 256), widths);
  BitmapFont* upright = CreateBitmapFont("Arial", 16, 400, false);
  BitmapFont* bigger = CreateBitmapFont("Arial", 24, 400, true);
  ASSERT_NE(upright, nullptr);
  ASSERT_NE(bigger, nullptr);
  EXPECT_NE(picture(upright), drawn);
  EXPECT_GT(bigger->widths['W'], again->widths['W']);
  EXPECT_EQ(bigger->height, 24);
  DestroyBitmapFont(again);
  DestroyBitmapFont(upright);
  DestroyBitmapFont(bigger);
}

TEST(Utf8ToWindows1252Test, MapsWhatTheSetHasAndMarksTheRest) {
  const struct {
    const char* utf8;
    const char* expected;
  } cases[] = {
      {"N12", "N12"},
      {"\xC3\xA9", "\xE9"},          // é
      {"\xE2\x82\xAC", "\x80"},      // €
      {"\xC5\x92", "\x8C"},          // Œ
      {"\xE6\xBC\xA2", "?"},         // a CJK character
      {"\xFF" "A", "?A"},            // a malformed byte
      {"\xC3", "?"},                 // a cut sequence
      {"\xF0\x9F\x98\x80", "?"},     // outside the basic plane
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
}

}  // namespace
