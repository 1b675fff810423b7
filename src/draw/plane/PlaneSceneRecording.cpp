/*
 * Records the drawing calls of a plane scene, regroups them into batches of like state and replays
 * these until the scene key, the zoom or a used part of the incoming GL state changes. Draw is the
 * entry: it makes itself PlaneGl::target while the callback runs, and the recorded calls update
 * state_ and append primitives with boxes in model units. Schedule then sorts them into batches
 * without changing the order of what may overlap. Replay issues the batches, and Draw finally sets
 * the GL state that direct drawing would have left.
 */
#include "plane/PlaneSceneRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "plane/PlaneGl.h"
#include "text/BitmapFont.h"
#include "text/BitmapTextBatch.h"

namespace {

// What a primitive drawn before any state was set depends on, one bit per
// part of the state.
enum : unsigned {
  // The same bits serve two masks: set_ holds the parts the recorded calls have set, depends_
  // those that a primitive used before they were set.
  kColourPart = 1,
  kLineWidthPart = 2,
  kPointSizePart = 4,
  kBlendPart = 8,
  kFunctionPart = 16,
  kSmoothPart = 32,
};

// Pixels a box is widened by beyond the primitive's own half width: the
// rounding of rasterisation and a pan by a fraction of a pixel.
constexpr double kSlackPixels = 2;

bool IsStandardBlend(GLenum source, GLenum destination) {
  return source == GL_SRC_ALPHA && destination == GL_ONE_MINUS_SRC_ALPHA;
}

}  // namespace

PlaneSceneRecording::~PlaneSceneRecording() {
  // Only the target is reset here. Display lists are deleted through Release, which needs the GL
  // context to be current.
  if (PlaneGl::target == this) PlaneGl::target = nullptr;
}

PlaneSceneRecording::State PlaneSceneRecording::CurrentGlState() {
  State s;
  glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
  glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
  glGetFloatv(GL_POINT_SIZE, &s.pointSize);
  s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
  s.smooth = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
  GLint source = GL_ONE, destination = GL_ZERO;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  s.source = static_cast<GLenum>(source);
  s.destination = static_cast<GLenum>(destination);
  return s;
}

std::array<double, 2> PlaneSceneRecording::PixelSize() {
  GLdouble p[16], m[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The plane view's matrices scale and move, never turn: model units
  // per pixel along each axis from the diagonal of projection times
  // modelview and the viewport.
  const double sx = std::abs(p[0] * m[0]) * viewport[2] / 2.0;
  const double sy = std::abs(p[5] * m[5]) * viewport[3] / 2.0;
  const double inf = std::numeric_limits<double>::infinity();
  // A scale of zero gives infinity instead of a division by zero.
  return {sx > 0 ? 1 / sx : inf, sy > 0 ? 1 / sy : inf};
}

// Draws the scene from the recording, and calls draw only when the recording no longer fits. The
// callback must issue its calls through PlaneGl, or they are not recorded.
void PlaneSceneRecording::Draw(const StaticSceneKey& key, const std::function<void()>& draw) {
  const State in = CurrentGlState();
  const std::array<double, 2> pixel = PixelSize();
  // A part of the state that no primitive took from outside may differ without spoiling the
  // recording.
  auto same = [&](unsigned part, bool equal) { return !(depends_ & part) || equal; };
  // Boxes were widened by pixels at the recorded zoom. Zooming in makes a pixel cover fewer units,
  // so they stay wide enough; zooming out does not. Recorded at 0.025 units per pixel, 0.02 can be
  // reused and 0.03 records anew. The small factor absorbs rounding.
  const bool valid = recorded_ && key_ == key && pixel[0] <= pixel_[0] * (1 + 1e-6) &&
                     pixel[1] <= pixel_[1] * (1 + 1e-6) && same(kColourPart, in.colour == incoming_.colour) &&
                     same(kLineWidthPart, in.lineWidth == incoming_.lineWidth) &&
                     same(kPointSizePart, in.pointSize == incoming_.pointSize) &&
                     same(kBlendPart, in.blend == incoming_.blend) &&
                     same(kFunctionPart, in.source == incoming_.source && in.destination == incoming_.destination) &&
                     same(kSmoothPart, in.smooth == incoming_.smooth);
  if (!valid) {
    keys_.clear();
    primitives_.clear();
    xy_.clear();
    rgba_.clear();
    texts_.clear();
    batches_.clear();
    // Recording starts from the real GL state, so a primitive drawn before any state call gets the
    // right values. pixel_ must be set before draw(), because the boxes are computed from it.
    state_ = in;
    incoming_ = in;
    pixel_ = pixel;
    depends_ = 0;
    set_ = 0;
    inside_ = false;
    open_.clear();
    // The former target is put back afterwards, so one recording can run within another.
    PlaneSceneRecording* outer = PlaneGl::target;
    PlaneGl::target = this;
    draw();
    PlaneGl::target = outer;
    // Taken before anything is replayed: this is the state at the end of the recorded calls, not
    // of the reordered batches.
    final_ = state_;
    Schedule();
    key_ = key;
    recorded_ = true;
    ++recordings;
    primitives = primitives_.size() + texts_.size();
    // The old count must be saved before texts is overwritten.
    textsBefore = texts;
    texts = texts_.size();
    batches = batches_.size();
    // Frees the lists of the former recording and empties runs_, which the loop below fills again.
    DeleteLists();
    // Splits the batches into runs: neighbouring batches without text share one, and a text batch
    // has its own because it is not compiled. Lines, dots, text, lines become the runs 0-2, 2-3
    // and 3-4, with the end excluded.
    for (std::size_t b = 0; b < batches_.size();) {
      Run run;
      run.from = b;
      run.texts = keys_[static_cast<std::size_t>(batches_[b].key)].kind == kText;
      ++b;
      if (!run.texts)
        while (b < batches_.size() && keys_[static_cast<std::size_t>(batches_[b].key)].kind != kText) ++b;
      run.to = b;
      if (useDisplayList && !run.texts) {
        run.list = glGenLists(1);
        // If no list name is available, list stays zero and the run is replayed directly.
        if (run.list) {
          glNewList(run.list, GL_COMPILE);
          // While a list is compiled, OpenGL reads the vertex arrays at once and stores their
          // contents, so the list does not refer to drawXY_ afterwards.
          Replay(run.from, run.to);
          glEndList();
        }
      }
      runs_.push_back(run);
    }
  }
  for (const Run& run : runs_) {
    if (run.list) glCallList(run.list);
    else Replay(run.from, run.to);
  }

  // The state the direct drawing leaves: what it set, and what it did not
  // set as it came in.
  const State& out = final_;
  const std::array<float, 4>& colour = (set_ & kColourPart) ? out.colour : in.colour;
  // The current colour is undefined after drawing with a colour array, so it is set even where the
  // recorded calls did not set one.
  glColor4f(colour[0], colour[1], colour[2], colour[3]);
  glLineWidth((set_ & kLineWidthPart) ? out.lineWidth : in.lineWidth);
  glPointSize((set_ & kPointSizePart) ? out.pointSize : in.pointSize);
  if ((set_ & kBlendPart) ? out.blend : in.blend) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  if (set_ & kFunctionPart) glBlendFunc(out.source, out.destination);
  else glBlendFunc(in.source, in.destination);
  if ((set_ & kSmoothPart) ? out.smooth : in.smooth) glEnable(GL_POINT_SMOOTH);
  else glDisable(GL_POINT_SMOOTH);
}

// Needs the GL context in which the lists were made.
void PlaneSceneRecording::DeleteLists() {
  for (const Run& run : runs_)
    if (run.list) glDeleteLists(run.list, 1);
  runs_.clear();
}

// The lists must go first, since Forget drops their names.
void PlaneSceneRecording::Release() {
  DeleteLists();
  Forget();
}

// Makes no GL call, so it also works when the context has gone and its lists with it. The next
// Draw records again.
void PlaneSceneRecording::Forget() {
  runs_.clear();
  recorded_ = false;
}

// ---------------------------------------------------------------------------
// The recorded calls

void PlaneSceneRecording::Colour(float r, float g, float b, float a) {
  state_.colour = {r, g, b, a};
  set_ |= kColourPart;
}

void PlaneSceneRecording::LineWidth(float width) {
  state_.lineWidth = width;
  set_ |= kLineWidthPart;
}

void PlaneSceneRecording::PointSize(float size) {
  state_.pointSize = size;
  set_ |= kPointSizePart;
}

// Other capabilities are not recorded; a scene that relies on one would not get it on replay.
void PlaneSceneRecording::Enable(GLenum cap, bool on) {
  if (cap == GL_BLEND) {
    state_.blend = on;
    set_ |= kBlendPart;
  } else if (cap == GL_POINT_SMOOTH) {
    state_.smooth = on;
    set_ |= kSmoothPart;
  }
}

void PlaneSceneRecording::BlendFunc(GLenum source, GLenum destination) {
  state_.source = source;
  state_.destination = destination;
  set_ |= kFunctionPart;
}

void PlaneSceneRecording::Begin(GLenum mode) {
  mode_ = mode;
  inside_ = true;
  open_.clear();
}

void PlaneSceneRecording::Vertex(float x, float y) {
  // Vertices outside Begin and End are dropped.
  if (inside_) open_.push_back({x, y});
}

// Reduces the OpenGL modes to points, separate segments and separate triangles, so that primitives
// of different modes can share a batch. The colour, width and blending current at this call hold
// for the whole primitive. Modes not listed add nothing.
void PlaneSceneRecording::End() {
  if (!inside_) return;
  inside_ = false;
  const std::vector<std::array<float, 2>>& v = open_;
  const std::size_t n = v.size();
  std::vector<std::array<float, 2>> out;
  switch (mode_) {
    case GL_POINTS:
      for (const auto& p : v) AddPrimitive(kPoints, {p});
      return;
    case GL_LINES:
      // An incomplete last segment is left out, as in OpenGL: five vertices give two segments.
      out.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n - n % 2));
      AddPrimitive(kLines, out);
      return;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      for (std::size_t k = 0; k + 1 < n; ++k) out.insert(out.end(), {v[k], v[k + 1]});
      // The loop's closing segment: four vertices give 3 + 1 segments, stored as eight points.
      if (mode_ == GL_LINE_LOOP && n >= 2) out.insert(out.end(), {v[n - 1], v[0]});
      AddPrimitive(kLines, out);
      return;
    case GL_TRIANGLES:
      out.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n - n % 3));
      AddPrimitive(kTriangles, out);
      return;
    case GL_POLYGON:
    case GL_TRIANGLE_FAN:
      // OpenGL draws a polygon as the fan of triangles about its first
      // vertex.
      for (std::size_t k = 1; k + 1 < n; ++k) out.insert(out.end(), {v[0], v[k], v[k + 1]});
      AddPrimitive(kTriangles, out);
      return;
    default:
      return;
  }
}

void PlaneSceneRecording::Rect(float x1, float y1, float x2, float y2) {
  Begin(GL_POLYGON);
  Vertex(x1, y1);
  Vertex(x2, y1);
  Vertex(x2, y2);
  Vertex(x1, y2);
  End();
}

// Reads count points as x, y pairs. Lines and points are split so that their boxes stay small and
// hinder the batching of fewer others; the remaining modes take the way through Begin and End.
void PlaneSceneRecording::Arrays(GLenum mode, const float* xy, int count) {
  if (mode == GL_LINES) {
    // One primitive per segment: each finds its own place.
    for (int k = 0; k + 1 < count; k += 2)
      AddPrimitive(kLines, {{xy[2 * k], xy[2 * k + 1]}, {xy[2 * k + 2], xy[2 * k + 3]}});
    return;
  }
  if (mode == GL_POINTS) {
    for (int k = 0; k < count; ++k) AddPrimitive(kPoints, {{xy[2 * k], xy[2 * k + 1]}});
    return;
  }
  Begin(mode);
  for (int k = 0; k < count; ++k) Vertex(xy[2 * k], xy[2 * k + 1]);
  End();
}

// Keeps the position and colour for later texts. A text depends on the incoming colour if none was
// set by now, even if one is set before the text itself.
void PlaneSceneRecording::RasterPos(float x, float y) {
  rasterPos_ = {x, y};
  // The raster colour is the colour current when the position is set.
  rasterColour_ = state_.colour;
  if (!(set_ & kColourPart)) depends_ |= kColourPart;
}

void PlaneSceneRecording::Text(const BitmapFont* font, int alignment, const char* text) {
  if (!font || !text || !*text) return;
  // What PrintBitmapText(font, alignment, "%s", text) draws: at most 1023
  // bytes of the text, as Windows-1252, moved left by its width (right
  // aligned) or half of it rounded toward zero (centred).
  std::string bytes = Utf8ToWindows1252(std::string(text, strnlen(text, 1023)));
  if (bytes.empty()) return;
  // The width is the sum of the glyph advances in pixels. For 25 pixels a right-aligned text moves
  // by -25, a centred one by -12 and a left-aligned one not at all.
  int width = 0;
  for (unsigned char code : bytes) width += font->widths[code];
  TextItem item;
  item.font = font;
  item.x = rasterPos_[0];
  item.y = rasterPos_[1];
  item.colour = rasterColour_;
  item.move = alignment < 0 ? static_cast<float>(-width) : alignment == 0 ? static_cast<float>(-(width / 2)) : 0.0f;
  item.bytes = std::move(bytes);
  // Glyphs may reach past their advance and below the base line: the box
  // takes a font height more on every side.
  const double margin = font->height + kSlackPixels;
  Primitive p;
  // Whether the text is opaque follows from the raster colour, not from the current one, which may
  // have changed since.
  p.key = KeyOf(kText, rasterColour_[3] == 1);
  p.first = static_cast<std::uint32_t>(texts_.size());
  p.count = 0;
  // Pixel distances become model units through pixel_. With font height 12 the margin is 14, so a
  // right-aligned text 25 wide reaches from 39 pixels left of its position to 14 right of it.
  p.box[0] = static_cast<float>(item.x + (item.move - margin) * pixel_[0]);
  p.box[2] = static_cast<float>(item.x + (item.move + width + margin) * pixel_[0]);
  p.box[1] = static_cast<float>(item.y - (font->height + margin) * pixel_[1]);
  p.box[3] = static_cast<float>(item.y + (font->height + margin) * pixel_[1]);
  texts_.push_back(std::move(item));
  primitives_.push_back(p);
}

// Finds or adds the batch key for the current state and returns its index, noting which parts of
// the incoming state it rests on. The key holds only what this kind needs, so triangles are not
// separated by a line width. Colour is not part of it, since vertices and texts carry their own.
int PlaneSceneRecording::KeyOf(Kind kind, bool opaque) {
  BatchKey k;
  k.kind = kind;
  unsigned needed = kBlendPart;
  if (kind == kLines) {
    k.width = state_.lineWidth;
    needed |= kLineWidthPart;
  } else if (kind == kPoints) {
    k.width = state_.pointSize;
    k.smooth = state_.smooth;
    needed |= kPointSizePart | kSmoothPart;
  }
  if (state_.blend) needed |= kFunctionPart;
  // For lines with blending on, the need is 8 + 2 + 16 = 26; if the scene has set only blending
  // (8), then 18 is added: line width and blend function.
  depends_ |= needed & ~set_;
  // Blending an opaque colour over what is there by its own alpha leaves
  // the colour: such primitives go with the unblended ones. Smoothed dots
  // are not opaque at their rims.
  const bool plain =
      !state_.blend || (opaque && IsStandardBlend(state_.source, state_.destination) && !(kind == kPoints && k.smooth));
  if (!plain) {
    k.blend = true;
    k.source = state_.source;
    k.destination = state_.destination;
  }
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == k) return static_cast<int>(i);
  keys_.push_back(k);
  return static_cast<int>(keys_.size() - 1);
}

void PlaneSceneRecording::AddPrimitive(Kind kind, const std::vector<std::array<float, 2>>& points) {
  if (points.empty()) return;
  if (!(set_ & kColourPart)) depends_ |= kColourPart;
  Primitive p;
  p.key = KeyOf(kind, state_.colour[3] == 1);
  // first and count are in points, so the offsets are twice that in xy_ and four times that in
  // rgba_.
  p.first = static_cast<std::uint32_t>(xy_.size() / 2);
  p.count = static_cast<std::uint32_t>(points.size());
  float box[4] = {points[0][0], points[0][1], points[0][0], points[0][1]};
  for (const auto& q : points) {
    xy_.insert(xy_.end(), {q[0], q[1]});
    rgba_.insert(rgba_.end(), state_.colour.begin(), state_.colour.end());
    box[0] = std::min(box[0], q[0]);
    box[1] = std::min(box[1], q[1]);
    box[2] = std::max(box[2], q[0]);
    box[3] = std::max(box[3], q[1]);
  }
  // Widths are in pixels and reach half to each side. A line of width 5 grows its box by 2.5 + 2 =
  // 4.5 pixels, which is 0.45 units at 0.1 units per pixel.
  const double half = kind == kLines ? state_.lineWidth / 2.0 : kind == kPoints ? state_.pointSize / 2.0 : 0;
  const double grow = half + kSlackPixels;
  p.box[0] = static_cast<float>(box[0] - grow * pixel_[0]);
  p.box[1] = static_cast<float>(box[1] - grow * pixel_[1]);
  p.box[2] = static_cast<float>(box[2] + grow * pixel_[0]);
  p.box[3] = static_cast<float>(box[3] + grow * pixel_[1]);
  primitives_.push_back(p);
}

// ---------------------------------------------------------------------------
// Batches

void PlaneSceneRecording::Schedule() {
  batches_.clear();
  drawXY_.clear();
  drawRGBA_.clear();
  if (primitives_.empty()) return;
  // A grid of cells over the primitives' boxes; each cell keeps the latest
  // batch a primitive reaching it went into. A primitive must go into that
  // batch or a later one.
  double left = primitives_[0].box[0], bottom = primitives_[0].box[1];
  double right = primitives_[0].box[2], top = primitives_[0].box[3];
  for (const Primitive& p : primitives_) {
    left = std::min(left, static_cast<double>(p.box[0]));
    bottom = std::min(bottom, static_cast<double>(p.box[1]));
    right = std::max(right, static_cast<double>(p.box[2]));
    top = std::max(top, static_cast<double>(p.box[3]));
  }
  // About four cells per primitive, up to 256 on a side: 100 primitives give 20 by 20.
  const int cells =
      std::clamp(static_cast<int>(2 * std::sqrt(static_cast<double>(primitives_.size()))), 1, 256);
  // The lower bound avoids a division by zero when the boxes have no extent in a direction.
  const double cw = std::max((right - left) / cells, 1e-30), ch = std::max((top - bottom) / cells, 1e-30);
  // Clamping brings the right edge, which would fall in column cells, back into the last column.
  auto column = [&](double x) { return std::clamp(static_cast<int>((x - left) / cw), 0, cells - 1); };
  auto row = [&](double y) { return std::clamp(static_cast<int>((y - bottom) / ch), 0, cells - 1); };
  std::vector<int> latest(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells), -1);
  std::vector<std::vector<int>> ofKey(keys_.size());
  for (std::uint32_t i = 0; i < primitives_.size(); ++i) {
    const Primitive& p = primitives_[i];
    const int c0 = column(p.box[0]), c1 = column(p.box[2]);
    const int r0 = row(p.box[1]), r1 = row(p.box[3]);
    int after = -1;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) after = std::max(after, latest[static_cast<std::size_t>(r * cells + c)]);
    std::vector<int>& mine = ofKey[static_cast<std::size_t>(p.key)];
    // The batch numbers of a key are ascending, since new ones are appended, so a binary search
    // works. Batch after itself is allowed: within a batch the primitives keep their recorded
    // order.
    const auto at = std::lower_bound(mine.begin(), mine.end(), after);
    int b;
    if (at != mine.end()) {
      b = *at;
    } else {
      b = static_cast<int>(batches_.size());
      batches_.push_back(Batch{p.key, {}, 0, 0});
      mine.push_back(b);
    }
    batches_[static_cast<std::size_t>(b)].primitives.push_back(i);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        int& cell = latest[static_cast<std::size_t>(r * cells + c)];
        cell = std::max(cell, b);
      }
  }
  drawXY_.reserve(xy_.size());
  drawRGBA_.reserve(rgba_.size());
  for (Batch& b : batches_) {
    // Text batches have no vertices; ReplayTexts reaches their items through the primitive
    // indices.
    if (keys_[static_cast<std::size_t>(b.key)].kind == kText) continue;
    b.first = static_cast<GLint>(drawXY_.size() / 2);
    for (std::uint32_t i : b.primitives) {
      const Primitive& p = primitives_[i];
      drawXY_.insert(drawXY_.end(), xy_.begin() + 2 * p.first, xy_.begin() + 2 * (p.first + p.count));
      drawRGBA_.insert(drawRGBA_.end(), rgba_.begin() + 4 * p.first, rgba_.begin() + 4 * (p.first + p.count));
    }
    b.count = static_cast<GLsizei>(drawXY_.size() / 2) - b.first;
  }
  // Replaying uses the sorted copies, so the recorded order is freed. primitives_ and texts_ must
  // stay, because ReplayTexts reads them.
  xy_.clear();
  xy_.shrink_to_fit();
  rgba_.clear();
  rgba_.shrink_to_fit();
}

// Draws the batches from up to but not including to. Each sets the blending, width or smoothing it
// needs, so it does not rely on the batch before it. The array pointers are set on every call, as
// the vectors may have been reallocated by a new recording.
void PlaneSceneRecording::Replay(std::size_t from, std::size_t to) {
  if (from >= to) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, drawXY_.data());
  glColorPointer(4, GL_FLOAT, 0, drawRGBA_.data());
  for (std::size_t index = from; index < to; ++index) {
    const Batch& b = batches_[index];
    const BatchKey& k = keys_[static_cast<std::size_t>(b.key)];
    if (k.blend) {
      glEnable(GL_BLEND);
      glBlendFunc(k.source, k.destination);
    } else {
      glDisable(GL_BLEND);
    }
    switch (k.kind) {
      case kLines:
        glLineWidth(k.width);
        glEnableClientState(GL_COLOR_ARRAY);
        glDrawArrays(GL_LINES, b.first, b.count);
        break;
      case kPoints:
        glPointSize(k.width);
        if (k.smooth) glEnable(GL_POINT_SMOOTH);
        else glDisable(GL_POINT_SMOOTH);
        glEnableClientState(GL_COLOR_ARRAY);
        glDrawArrays(GL_POINTS, b.first, b.count);
        break;
      case kTriangles:
        glEnableClientState(GL_COLOR_ARRAY);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        break;
      case kText:
        // Texts have one colour each, set with glColor, so the colour array is off meanwhile. Draw
        // gives a text batch its own run, so no other batch follows in this call.
        glDisableClientState(GL_COLOR_ARRAY);
        ReplayTexts(b);
        break;
    }
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void PlaneSceneRecording::ReplayTexts(const Batch& batch) {
  // All texts at once from the fonts' glyph textures where the state
  // allows it; else PrintBitmapText's calls without its conversions, and
  // the list base set once per font rather than once per text.
  static const GLubyte kClear[4] = {0, 0, 0, 0};
  BitmapTextBatch quads;
  const bool batched = quads.Begin();
  // Saves the list base, which is changed below for the fonts' glyph lists.
  glPushAttrib(GL_LIST_BIT);
  const BitmapFont* font = nullptr;
  const TextItem* last = nullptr;
  for (std::uint32_t i : batch.primitives) {
    const TextItem& t = texts_[primitives_[i].first];
    last = &t;
    if (batched && quads.Add(t.font, t.x, t.y, 0, t.move, t.bytes, t.colour.data())) continue;
    // The texts gathered so far must come out before this one is drawn directly, or their order
    // would change.
    quads.Flush();
    if (t.font != font) {
      font = t.font;
      glListBase(font->listBase);
    }
    glColor4f(t.colour[0], t.colour[1], t.colour[2], t.colour[3]);
    glRasterPos2f(t.x, t.y);
    // The bitmap has no set bits: it draws nothing and merely shifts the raster position by t.move
    // pixels, which a position in model units could not do exactly.
    if (t.move != 0) glBitmap(1, 1, 0, 0, t.move, 0, kClear);
    // Each byte is added to the list base to select its glyph's list.
    glCallLists(static_cast<GLsizei>(t.bytes.size()), GL_UNSIGNED_BYTE, t.bytes.data());
  }
  quads.Flush();
  // The colour of the last text stays current, as after drawing it alone.
  if (last) glColor4f(last->colour[0], last->colour[1], last->colour[2], last->colour[3]);
  // Restores the list base alone; the colour set just before is not in the saved group and stays.
  glPopAttrib();
}
