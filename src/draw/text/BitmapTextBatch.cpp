#define GL_GLEXT_PROTOTYPES 1
#include "text/BitmapTextBatch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "text/BitmapFont.h"

namespace {

// q = m p, each row summed left to right in single precision: the way
// OpenGL's raster position is made, so that the rounding is the same. The
// build contracts no multiply-add.
void Transform(float q[4], const float m[16], const float p[4]) {
  for (int r = 0; r < 4; ++r) q[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
}

// The side of the square viewport the quads are drawn through: a power of
// two, so that pixel coordinates map to clip coordinates and back exactly,
// and larger than any framebuffer, so that no glyph is clipped that
// the framebuffer would show.
GLint QuadViewport() {
  GLint most[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
  const GLint limit = std::min(most[0], most[1]);
  GLint side = 1;
  while (side * 2 <= limit) side *= 2;
  return side;
}

// The library places a bitmap at floor(raster + 0.0001 - origin) rather than
// at floor(raster - origin), so that a raster position a rounding short of
// a whole pixel lands on it.
constexpr float kNudge = 0.0001f;

// The quads drawn by one call.
constexpr std::size_t kQuadsPerDraw = 4096;

}  // namespace

bool BitmapTextBatch::Begin() {
  quads_.clear();
  GLint mode = 0, list = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (mode != GL_RENDER) return false;
  // A display list being made is run later, under other matrices: the
  // labels' pixels are not known yet.
  glGetIntegerv(GL_LIST_INDEX, &list);
  if (list != 0) return false;
  // Each of these would change the glyphs' pixels in ways the quads do not
  // follow: lit raster colours, fog, texturing, the alpha test the quads use
  // themselves, clip planes and depth clamping of the raster position.
  for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP,
                     GL_ALPHA_TEST, GL_DEPTH_CLAMP})
    if (glIsEnabled(cap)) return false;
  GLint planes = 0;
  glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
  for (GLint k = 0; k < planes; ++k)
    if (glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(k))) return false;
  GLint unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  if (unit != GL_TEXTURE0) return false;

  side_ = QuadViewport();
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView_);
  glGetFloatv(GL_PROJECTION_MATRIX, projection_);
  GLfloat viewport[4] = {0, 0, 0, 0};
  glGetFloatv(GL_VIEWPORT, viewport);
  GLdouble range[2] = {0, 1};
  glGetDoublev(GL_DEPTH_RANGE, range);
  const float halfWidth = 0.5f * viewport[2], halfHeight = 0.5f * viewport[3];
  scale_[0] = halfWidth;
  translate_[0] = halfWidth + viewport[0];
  scale_[1] = halfHeight;
  translate_[1] = halfHeight + viewport[1];
  scale_[2] = static_cast<float>(0.5 * (range[1] - range[0]));
  translate_[2] = static_cast<float>(0.5 * (range[0] + range[1]));
  return true;
}

bool BitmapTextBatch::Add(const BitmapFont* font, float x, float y, float z, float move, const std::string& bytes,
                          const float colour[4], Placed* placed) {
  if (placed) *placed = Placed{};
  // The quads' alpha test would drop the glyphs of a colour of alpha 0.
  if (!font || !font->glyphs || !(colour[3] > 0)) return false;
  if (bytes.empty()) return true;
  const float point[4] = {x, y, z, 1.0f};
  float eye[4], clip[4];
  Transform(eye, modelView_, point);
  Transform(clip, projection_, eye);
  // Outside the view volume the raster position is invalid: nothing drawn.
  if (clip[2] > clip[3] || clip[2] < -clip[3]) return true;
  if (clip[0] > clip[3] || clip[0] < -clip[3] || clip[1] > clip[3] || clip[1] < -clip[3]) return true;
  const float d = clip[3] == 0.0f ? 1.0f : 1.0f / clip[3];
  const float ndc[3] = {clip[0] * d, clip[1] * d, clip[2] * d};
  float rasterX = ndc[0] * scale_[0] + translate_[0];
  const float rasterY = ndc[1] * scale_[1] + translate_[1];
  const float rasterZ = ndc[2] * scale_[2] + translate_[2];
  if (!std::isfinite(rasterX) || !std::isfinite(rasterY) || !std::isfinite(rasterZ)) return true;
  rasterX += move;
  const float depth = rasterZ * 2.0f - 1.0f;
  for (unsigned char code : bytes) {
    const BitmapGlyph& g = font->glyphs[code];
    if (g.width > 0 && g.height > 0) {
      Quad q;
      q.font = font;
      q.code = code;
      q.x0 = std::floor(rasterX + kNudge - g.originX);
      q.y0 = std::floor(rasterY + kNudge - g.originY);
      q.z = depth;
      q.colour = {colour[0], colour[1], colour[2], colour[3]};
      quads_.push_back(q);
      if (placed) {
        const float x1 = q.x0 + static_cast<float>(g.width), y1 = q.y0 + static_cast<float>(g.height);
        if (!placed->any) {
          *placed = Placed{true, q.x0, q.y0, x1, y1, rasterZ};
        } else {
          placed->x0 = std::min(placed->x0, q.x0), placed->y0 = std::min(placed->y0, q.y0);
          placed->x1 = std::max(placed->x1, x1), placed->y1 = std::max(placed->y1, y1);
        }
      }
    }
    rasterX += static_cast<float>(g.advance);
  }
  return true;
}

bool BitmapTextBatch::EnsureAtlas(const BitmapFont* font) {
  if (font->atlasTexture != 0) return true;
  // The glyphs in rows of a texture 512 texels wide, a texel apart.
  const int width = 512;
  int x = 1, y = 1, rowHeight = 0;
  for (unsigned code = 0; code < 256; ++code) {
    const BitmapGlyph& g = font->glyphs[code];
    if (g.width <= 0 || g.height <= 0) continue;
    if (g.width + 2 > width) return false;
    if (x + g.width + 1 > width) x = 1, y += rowHeight + 1, rowHeight = 0;
    font->atlasX[code] = static_cast<std::uint16_t>(x);
    font->atlasY[code] = static_cast<std::uint16_t>(y);
    x += g.width + 1;
    rowHeight = std::max(rowHeight, g.height);
  }
  int height = 1;
  while (height < y + rowHeight + 1) height *= 2;
  std::vector<unsigned char> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (unsigned code = 0; code < 256; ++code) {
    const BitmapGlyph& g = font->glyphs[code];
    if (g.width <= 0 || g.height <= 0) continue;
    const int rowBytes = (g.width + 7) / 8;
    for (int r = 0; r < g.height; ++r)
      for (int c = 0; c < g.width; ++c) {
        const unsigned char byte = g.rows[static_cast<std::size_t>(r * rowBytes + c / 8)];
        if (byte & (0x80 >> (c % 8)))
          texels[static_cast<std::size_t>((font->atlasY[code] + r) * width + font->atlasX[code] + c)] = 255;
      }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return false;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  glPopClientAttrib();
  font->atlasTexture = name;
  font->atlasWidth = width;
  font->atlasHeight = height;
  return true;
}

void BitmapTextBatch::Flush() {
  if (quads_.empty()) return;
  // What the quads change is read and set back one by one: a view with
  // tags between other drawing flushes once per element, and saving whole
  // attribute groups would cost more than the drawing.
  GLint arrayBuffer = 0, texture = 0, environment = 0, alphaFunction = 0, matrixMode = 0;
  GLint viewport[4] = {0, 0, 0, 0}, polygonModes[2] = {GL_FILL, GL_FILL};
  GLfloat alphaReference = 0, colour[4] = {0, 0, 0, 0};
  GLdouble range[2] = {0, 1};
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunction);
  glGetFloatv(GL_ALPHA_TEST_REF, &alphaReference);
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_POLYGON_MODE, polygonModes);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetDoublev(GL_DEPTH_RANGE, range);
  // Quads on whole pixels, each pixel's texel fetched as it is: no culling,
  // offset, stipple or smoothing, filled; the glyph's clear bits fail the
  // alpha test, its set bits keep the colour and alpha as they are.
  const GLenum offCaps[] = {GL_CULL_FACE, GL_POLYGON_OFFSET_FILL, GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH};
  bool wasOn[4] = {false, false, false, false};
  for (int k = 0; k < 4; ++k)
    if ((wasOn[k] = glIsEnabled(offCaps[k]) == GL_TRUE)) glDisable(offCaps[k]);
  const bool filled = polygonModes[0] == GL_FILL && polygonModes[1] == GL_FILL;
  if (!filled) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
  }
  glEnable(GL_TEXTURE_2D);
  if (environment != GL_MODULATE) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_NOTEQUAL, 0.0f);
  const GLint side = side_;
  glViewport(0, 0, side, side);
  const bool wholeRange = range[0] == 0 && range[1] == 1;
  if (!wholeRange) glDepthRange(0, 1);
  if (arrayBuffer != 0) glBindBuffer(GL_ARRAY_BUFFER, 0);

  const float toClip = 2.0f / static_cast<float>(side);
  std::size_t first = 0;
  while (first < quads_.size()) {
    const BitmapFont* font = quads_[first].font;
    std::size_t end = first;
    while (end < quads_.size() && quads_[end].font == font) ++end;
    // At most kQuadsPerDraw quads a draw: the library copies the arrays of
    // each draw into a buffer of its own and keeps the last such buffer for
    // the next, so one draw of all the labels of a large building would
    // leave that much memory held after the labels are gone.
    for (std::size_t from = first; from < end && EnsureAtlas(font); from += kQuadsPerDraw) {
      const std::size_t to = std::min(end, from + kQuadsPerDraw);
      vertices_.clear(), texels_.clear(), colours_.clear();
      const float perS = 1.0f / static_cast<float>(font->atlasWidth);
      const float perT = 1.0f / static_cast<float>(font->atlasHeight);
      for (std::size_t k = from; k < to; ++k) {
        const Quad& q = quads_[k];
        const BitmapGlyph& g = font->glyphs[q.code];
        const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
        const float s0 = static_cast<float>(font->atlasX[q.code]) * perS;
        const float t0 = static_cast<float>(font->atlasY[q.code]) * perT;
        const float s1 = s0 + w * perS, t1 = t0 + h * perT;
        const float x0 = q.x0 * toClip - 1.0f, x1 = (q.x0 + w) * toClip - 1.0f;
        const float y0 = q.y0 * toClip - 1.0f, y1 = (q.y0 + h) * toClip - 1.0f;
        vertices_.insert(vertices_.end(), {x0, y0, q.z, x1, y0, q.z, x1, y1, q.z, x0, y1, q.z});
        texels_.insert(texels_.end(), {s0, t0, s1, t0, s1, t1, s0, t1});
        for (int v = 0; v < 4; ++v) colours_.insert(colours_.end(), q.colour.begin(), q.colour.end());
      }
      glBindTexture(GL_TEXTURE_2D, font->atlasTexture);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glEnableClientState(GL_COLOR_ARRAY);
      glDisableClientState(GL_NORMAL_ARRAY);
      glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
      glTexCoordPointer(2, GL_FLOAT, 0, texels_.data());
      glColorPointer(4, GL_FLOAT, 0, colours_.data());
      glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices_.size() / 3));
    }
    first = end;
  }

  // The arrays of a flush of many labels are not kept for the next.
  if (vertices_.capacity() > 12 * kQuadsPerDraw) {
    std::vector<float>().swap(vertices_);
    std::vector<float>().swap(texels_);
    std::vector<float>().swap(colours_);
  }
  if (arrayBuffer != 0) glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glPopMatrix();
  }
  glMatrixMode(static_cast<GLenum>(matrixMode));
  glPopClientAttrib();
  if (!wholeRange) glDepthRange(range[0], range[1]);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glAlphaFunc(static_cast<GLenum>(alphaFunction), alphaReference);
  glDisable(GL_ALPHA_TEST);
  if (environment != GL_MODULATE) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, environment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glDisable(GL_TEXTURE_2D);
  if (!filled) {
    glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonModes[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(polygonModes[1]));
  }
  for (int k = 0; k < 4; ++k)
    if (wasOn[k]) glEnable(offCaps[k]);
  // A colour per vertex leaves the current colour undefined.
  glColor4fv(colour);
  quads_.clear();
}
