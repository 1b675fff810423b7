#pragma once

#include <array>
#include <string>
#include <vector>

struct BitmapFont;

// Draws many labels of bitmap fonts in one go, with the pixels that
// glRasterPos3f followed by glCallLists of the font's display lists gives
// each: the raster position made of the point by the model-view and
// projection matrices and the viewport, in single precision as OpenGL makes
// it, left out where the point lies outside the view volume; each glyph's
// lower-left pixel at floor(raster + 0.0001 - origin) along x and y, as the
// library places bitmaps; the raster position's depth and the colour current
// at the point. The glyphs come from one texture per font, drawn as quads
// on whole pixels.
//
// A view with tags draws some hundred thousand labels; one by one, each is
// a draw of its own in the graphics library.
class BitmapTextBatch {
 public:
  // Reads the matrices, the viewport and the depth range the labels are
  // drawn under. False when the state is one the batch does not reproduce
  // (selection or feedback, a display list being made, lighting, fog,
  // texturing, alpha test, clip planes, depth clamping): the labels are
  // then drawn one by one.
  bool Begin();
  // Adds the text `bytes` (Windows-1252) of `font` at point (x, y, z),
  // moved `move` pixels along x first, in `colour`. A point outside the
  // view volume adds nothing. False, adding nothing, for a label the batch
  // does not draw as OpenGL would (a font without glyphs, a colour of no
  // alpha): it is drawn by itself, after the batch is flushed.
  // `placed`, when given, gets the pixels the label's glyphs cover and
  // their window depth.
  struct Placed {
    bool any = false;  // a glyph was added
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1), window pixels
    float z = 0;                           // the window depth
  };
  bool Add(const BitmapFont* font, float x, float y, float z, float move, const std::string& bytes,
           const float colour[4], Placed* placed = nullptr);
  // Draws what was added, in the order added, and leaves the state as it
  // found it (the current raster position included). The batch is empty
  // after and needs no new Begin while the matrices and the viewport stay.
  void Flush();
  bool Empty() const { return quads_.empty(); }

 private:
  struct Quad {
    const BitmapFont* font;
    unsigned char code;    // the glyph
    float x0, y0;          // its lower-left pixel
    float z;               // the raster depth, as a clip z of w 1
    std::array<float, 4> colour;
  };
  // The font's glyph texture, made on first use; false when it cannot be.
  static bool EnsureAtlas(const BitmapFont* font);

  float modelView_[16] = {}, projection_[16] = {};
  float scale_[3] = {}, translate_[3] = {};
  int side_ = 1;  // of the square viewport the quads are drawn through
  std::vector<Quad> quads_;
  std::vector<float> vertices_, texels_, colours_;
};
