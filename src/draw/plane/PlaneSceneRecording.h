#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/StaticSceneList.h"

struct BitmapFont;

// The plane view's model picture (everything but the highlights) recorded
// once and replayed by every paint as a few vertex arrays.
//
// While a recording is open, the drawing's OpenGL calls (through PlaneGl)
// come here instead of to OpenGL: every primitive is kept with the state it
// was drawn under (colour, line width, point size, blending, smoothing) and
// every text with its position and colour. The primitives are then sorted
// into batches of one state each, one glDrawArrays per batch with the
// colours as a per-vertex array. A primitive may join a batch earlier than
// its turn only when nothing drawn between could share a pixel with it
// (their boxes, widened by line widths, point sizes and text extents at the
// pixel size of the recording, do not meet), so the replay leaves every
// pixel as the direct drawing does. Line loops and strips become their
// segments, polygons and rectangles the triangle fans OpenGL splits them
// into.
//
// The boxes are right for the pixel size they were made at and for any
// smaller one: zooming in and panning replay, zooming out beyond the
// recording records anew. A replay leaves the state (colour, widths,
// blending) as the direct drawing leaves it.
class PlaneSceneRecording {
 public:
  PlaneSceneRecording() = default;
  PlaneSceneRecording(const PlaneSceneRecording&) = delete;
  PlaneSceneRecording& operator=(const PlaneSceneRecording&) = delete;
  ~PlaneSceneRecording();

  // Replays the recording, recording `draw` first when there is none, when
  // it was made under another key, another incoming state, or at a smaller
  // pixel size than now.
  void Draw(const StaticSceneKey& key, const std::function<void()>& draw);
  // The next Draw records anew.
  void Invalidate() { recorded_ = false; }
  // Deletes the display list; the context it was made in must be current.
  void Release();
  // The context has gone with its list: forgets it without a GL call.
  void Forget();

  // How many times the scene was recorded, and what the last recording
  // holds: primitives and texts drawn, and the batches they replay in
  // (for the tests and benchmarks).
  int recordings = 0;
  std::size_t primitives = 0;
  std::size_t batches = 0;
  // The texts of the last recording and of the one before it.
  std::size_t texts = 0, textsBefore = 0;
  // On: the batches are replayed from a display list compiled from them;
  // off: from the client arrays.
  bool useDisplayList = true;

  // --- the recorded calls (PlaneGl) -----------------------------------------
  void Colour(float r, float g, float b, float a);
  void LineWidth(float width);
  void PointSize(float size);
  void Enable(GLenum cap, bool on);
  void BlendFunc(GLenum source, GLenum destination);
  void Begin(GLenum mode);
  void Vertex(float x, float y);
  void End();
  void Rect(float x1, float y1, float x2, float y2);
  // `count` points of two floats each, drawn as `mode`.
  void Arrays(GLenum mode, const float* xy, int count);
  void RasterPos(float x, float y);
  // A text at the last raster position, drawn as PrintBitmapText draws it.
  void Text(const BitmapFont* font, int alignment, const char* text);

 private:
  // The state a primitive is drawn under.
  struct State {
    std::array<float, 4> colour{1, 1, 1, 1};
    float lineWidth = 1, pointSize = 1;
    bool blend = false, smooth = false;
    GLenum source = GL_ONE, destination = GL_ZERO;
    bool operator==(const State&) const = default;
  };
  enum Kind : std::uint8_t { kLines, kPoints, kTriangles, kText };
  // What a batch is drawn under: primitives of different keys never share
  // a draw.
  struct BatchKey {
    Kind kind = kLines;
    float width = 0;  // line width or point size
    bool smooth = false, blend = false;
    GLenum source = 0, destination = 0;
    bool operator==(const BatchKey&) const = default;
  };
  struct Primitive {
    int key = 0;
    std::uint32_t first = 0, count = 0;  // vertices, or the text's index
    float box[4] = {0, 0, 0, 0};         // left, bottom, right, top (model)
  };
  // A text as PrintBitmapText draws it: its Windows-1252 bytes after a
  // move of the raster position by `move` pixels.
  struct TextItem {
    const BitmapFont* font = nullptr;
    float x = 0, y = 0, move = 0;
    std::array<float, 4> colour{};
    std::string bytes;
  };
  struct Batch {
    int key = 0;
    std::vector<std::uint32_t> primitives;
    GLint first = 0;
    GLsizei count = 0;
  };

  static State CurrentGlState();
  // Model units per pixel along x and y under the current matrices.
  static std::array<double, 2> PixelSize();
  int KeyOf(Kind kind, bool opaque);
  void AddPrimitive(Kind kind, const std::vector<std::array<float, 2>>& points);
  void Schedule();
  // Replays batches [from, to).
  void Replay(std::size_t from, std::size_t to);
  void ReplayTexts(const Batch& batch);

  // Recording in progress.
  State state_;
  GLenum mode_ = 0;
  bool inside_ = false;
  std::vector<std::array<float, 2>> open_;
  std::array<float, 2> rasterPos_{0, 0};
  std::array<float, 4> rasterColour_{1, 1, 1, 1};
  std::array<double, 2> pixel_{1, 1};
  // The parts of the state the drawing set, and those it drew with before
  // setting them (the incoming state they must equal for a replay).
  unsigned set_ = 0, depends_ = 0;

  // The recording.
  std::vector<BatchKey> keys_;
  std::vector<Primitive> primitives_;
  std::vector<float> xy_, rgba_;  // per recorded vertex
  std::vector<TextItem> texts_;
  std::vector<Batch> batches_;
  std::vector<float> drawXY_, drawRGBA_;  // per batch, in batch order
  State incoming_, final_;
  StaticSceneKey key_;
  bool recorded_ = false;
  // The batches in runs: each run of batches without text compiled into a
  // display list of its own (0 where none could be made), each text batch
  // a run replayed as it is, since its labels' pixels follow the matrices
  // of the paint.
  struct Run {
    std::size_t from = 0, to = 0;
    unsigned list = 0;
    bool texts = false;
  };
  std::vector<Run> runs_;
  void DeleteLists();
};
