#pragma once

#include <GL/gl.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/StaticSceneList.h"
#include "text/LabelFootprints.h"

struct BitmapFont;

// The OpenGL calls of a drawing, passed straight to OpenGL or, while
// recording, gathered into few batches that a replay draws with one call
// each: consecutive primitives of one kind drawn in one colour under the
// same state (line width, point size, switches, blend factors, winding)
// join one vertex array; a state call that changes nothing drawn (a width
// set and set back, blending switched on and off with nothing between) is
// left out. Primitives keep their vertex order and the batches their order,
// and a polygon joins the triangles cut as the rasterizer cuts it, so a
// replay rasterizes the very fragments of the immediate drawing, at the
// same depths, in the same order: the same pixels. A colour change between
// primitives starts a new batch, as a colour per vertex would be
// interpolated with other rounding than one colour for all. Labels (raster
// position and bitmap text) are drawn together at replay from their fonts'
// glyph textures, with the pixels each gives alone (BitmapTextBatch): those
// that follow one another, and those with batches between them that leave
// the same pixels whether drawn before the labels or after (the labels
// wait for them; LabelFootprints); drawing that cannot be batched (`Call`)
// runs in place, under the state set so far.
//
// The vertices go into buffer objects of the context the recording is
// replayed in (one for all but the quads filled later, which take buffers
// of their own), so a replay sends nothing but the draw calls; the arrays
// in memory and the buffers are filled again by the next recording.
class SceneBatches {
 public:
  SceneBatches();
  SceneBatches(const SceneBatches&) = delete;
  SceneBatches& operator=(const SceneBatches&) = delete;
  ~SceneBatches();

  // The drawing calls, named after OpenGL's.
  void Begin(GLenum mode);
  void End();
  void Vertex(float x, float y, float z);
  void Vertex(const float* p) { Vertex(p[0], p[1], p[2]); }
  void Color(float r, float g, float b, float a);
  void Normal(float x, float y, float z);
  void LineWidth(float width);
  void PointSize(float size);
  // GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_POINT_SMOOTH and any other
  // switch.
  void Enable(GLenum cap);
  void Disable(GLenum cap);
  void BlendFunc(GLenum source, GLenum destination);
  void FrontFace(GLenum mode);
  // `count` points (x, y, z each) drawn as `mode` in the current colour,
  // as glDrawArrays of a vertex array draws them.
  void DrawArrays(GLenum mode, const float* points, int count);
  // `count` quads, each drawn as Begin(GL_POLYGON), Normal(its normal), its
  // four corners, End(): `corners` holds 12 floats a quad, `normals` 3.
  // While recording, a run of quads that joins one batch is appended in
  // one step.
  void Quads(const float* corners, const float* normals, std::size_t count);
  // As Quads, for quads whose corners and normals are not computed yet:
  // while recording with a source of such quads given (QuadsFrom), the
  // recording takes the batches, settings and commands Quads would give and
  // leaves the quads where they lie until FillLater puts them into the
  // buffer object; the pointers must stay valid while the source is kept.
  // Outside a run of optional primitives, or without a source, they are
  // waited for and taken as Quads takes them.
  void QuadsLater(const float* corners, const float* normals, std::size_t count);
  // The memory the next recording's QuadsLater quads lie in: `keep` holds
  // it until they are all in the buffer object (or the recording is
  // replaced), `ready` tells without waiting whether it is filled, `wait`
  // waits until it is. Dropped when the next Draw does not record.
  void QuadsFrom(std::shared_ptr<void> keep, std::function<bool()> ready, std::function<void()> wait);
  // Whether quads of the recording still wait to go into the buffer
  // object. A replay that leaves the optional batches out needs none of
  // them; any other replay puts them all in first.
  bool QuadsPending() const { return laterLeft_ > 0; }
  // Whether the memory of the waiting quads is filled (FillLater puts
  // some in).
  bool QuadsReady() const { return !later_.ready || later_.ready(); }
  // Puts about `bytes` of the waiting quads into the buffer object (the
  // context current), none while their memory is not filled yet; true when
  // none wait any more.
  bool FillLater(std::size_t bytes);
  // glRasterPos3f at (x, y, z) in the current colour, then the text as
  // PrintBitmapText writes it ("%s" of `text`).
  void Label(const BitmapFont* font, float x, float y, float z, int alignment, const std::string& text);
  // Drawing of its own, run in place (at replay: under the state set by
  // the calls before it). It may leave any colour or normal current.
  void Call(std::function<void()> draw);

  bool Recording() const { return recording_; }

  // While `points` is set (outside a recording), the drawing calls draw
  // nothing: the vertices and the labels' positions go into it (x, y, z
  // each), all that a pick pass of the same calls could hit. Null ends it.
  void CaptureReach(std::vector<float>* points) { reach_ = points; }

  // While on, the primitives recorded go into batches of their own, marked
  // optional: a replay with `leaveOutOptional` on skips their drawing (the
  // state calls among them still run), so a lighter picture of the same
  // recording needs no second one. Drawn directly, nothing is left out.
  void Optional(bool on);
  bool leaveOutOptional = false;
  // On: a replay leaves the labels out (their colours still become
  // current as in the full replay), for a lighter picture of the same
  // recording.
  bool leaveOutLabels = false;
  // The most one buffer object of the quads filled later holds: making one
  // is a short pause of the fill that reaches it.
  static inline std::size_t laterStoreBytes = std::size_t{16} << 20;
  // The labels the recording holds.
  std::size_t LabelCount() const { return labels_.size(); }
  // The vertices the optional primitives of the recording hold.
  std::size_t OptionalVertices() const { return optionalVertices_; }
  // About how many vertices the optional primitives of the next recording
  // will hold: their arrays are sized once for that many instead of grown
  // as they fill.
  void ExpectOptionalVertices(std::size_t vertices) { optionalExpected_ = vertices; }

  // Replays the recording, recording `draw` first (its calls to this
  // object gathered, not run) when there is none or it was recorded under
  // another key.
  void Draw(const StaticSceneKey& key, const std::function<void()>& draw);
  // The replay of the recording made in parts, for a picture drawn
  // between the window's events: BeginReplayInParts (the recording made
  // and uploaded by a Draw, its waiting quads put in now when the replay
  // draws them), then ReplaySome until it returns true, each part drawing
  // until `deadline` (at least one command or one piece of a long batch);
  // the same commands on the same pixels as one Draw's replay. Between the
  // parts the context may be used by nothing else; a replay in parts begun
  // again or a Draw drops the one under way.
  bool BeginReplayInParts();
  bool ReplaySome(std::chrono::steady_clock::time_point deadline);
  void DropReplayInParts();
  // Whether a Draw under `key` would replay without recording.
  bool Holds(const StaticSceneKey& key) const { return recorded_ && key_ == key; }
  // The next Draw records anew.
  void Invalidate() { recorded_ = false; }
  // Whether the last recording left much memory free in the heap (what
  // the recording before held, a buffer made smaller, the graphics
  // library's memory for many labels no longer drawn): the heap is best
  // trimmed once the picture has been drawn. Taking it clears it.
  bool TakeTrimDue() {
    const bool due = trimDue_;
    trimDue_ = false;
    return due;
  }
  // Deletes the buffer objects; the context they were made in must be
  // current.
  void Release();
  // The context has gone with its buffer objects: forgets them without a
  // GL call.
  void Forget();

  // How many times the drawing was recorded, and the draw calls a replay
  // makes (for the tests and benchmarks).
  int recordings = 0;
  int DrawCalls() const;
  // The bytes the recording holds in memory (arrays, labels, commands),
  // with the room its lists keep.
  std::size_t HeldBytes() const;

 private:
  std::vector<float>* reach_ = nullptr;
  // One switch or value of the state a batch is drawn under: what the
  // drawing asked for last and what the recording has set at its current
  // point.
  struct Setting {
    enum Kind : std::uint8_t { kSwitch, kLineWidth, kPointSize, kBlendFunc, kFrontFace };
    Kind kind;
    GLenum cap = 0;
    GLfloat value[2] = {0, 0};
    bool wanted = false;  // asked for at least once
    GLfloat wantedValue[2] = {0, 0};
    bool applied = false;
    GLfloat appliedValue[2] = {0, 0};
  };
  // A vertex attribute the drawing set: colour (4) or normal (3).
  struct Attribute {
    bool known = false;
    std::array<float, 4> value{};
  };
  // Vertices drawn with one call: list primitives (points, lines,
  // triangles, quads) as one array, the others (polygons, loops, strips,
  // fans) as a multi-draw of the array's pieces.
  struct Batch {
    GLenum mode = 0;
    bool multi = false;
    // Colour per vertex, or one colour for all (none known: the current
    // one).
    bool colourKnown = false;
    bool uniformColour = true;
    std::array<float, 4> colour{};
    bool normals = false;  // a normal per vertex
    bool optional = false;
    std::vector<float> xyz, rgba, normal;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    // Where the arrays went in the buffer object (bytes), and the index of
    // the first vertex among all batches' vertices.
    std::size_t xyzOffset = 0, rgbaOffset = 0, normalOffset = 0;
    GLint base = 0;
    // The box the vertices span (least x, y, z, then greatest), and
    // whether the colours per vertex are all of alpha 1.
    bool boxKnown = false;
    float box[6] = {0, 0, 0, 0, 0, 0};
    bool opaqueColours = false;
    // Quads recorded by QuadsLater: where their corners and normals lie,
    // and the vertices they make (the arrays stay empty until filled).
    bool later = false;
    struct LaterQuads {
      const float* corners;
      const float* normals;
      std::size_t count;
    };
    std::vector<LaterQuads> laterQuads;
    std::size_t laterVertices = 0;
    // Where those vertices go: pieces of whole quads, each in a buffer
    // object of the quads filled later (laterStores_), its vertices then
    // its normals.
    struct Piece {
      std::size_t store = 0;
      std::size_t first = 0, count = 0;  // vertices of the batch
      std::size_t xyzOffset = 0, normalOffset = 0;
    };
    std::vector<Piece> pieces;
  };
  struct TextLabel {
    unsigned listBase = 0;
    std::uint64_t fontSerial = 0;
    float x = 0, y = 0, z = 0;
    float move = 0;
    std::string bytes;
  };
  struct Command {
    // kNormalLater: a normal of quads not filled yet (index into
    // normalFixups_), left out by a replay until FillLater makes it kNormal.
    enum Kind : std::uint8_t { kSetting, kColour, kNormal, kBatch, kLabel, kCall, kNormalLater };
    Kind kind;
    int index = 0;  // into settings (kSetting), batches, labels or calls
    GLfloat value[4] = {0, 0, 0, 0};
  };

  Setting& SettingOf(Setting::Kind kind, GLenum cap);
  void Want(Setting& s, bool on, float a = 0, float b = 0);
  // Records every setting whose wanted value differs from the applied one;
  // true when one did (the open batch ends there).
  bool ApplySettings();
  // Ends the open batch.
  void Close();
  // Before a label or a call: the settings and the known colour and
  // normal applied.
  void SettleForRunInPlace();
  // Records the colour and normal the drawing has set, where known, as
  // commands that set them at replay.
  void PushKnownAttributes();
  bool LightingMayBeOn();
  void Clear();
  // The switches and values a replay draws under, as far as they decide
  // whether a label may be drawn later than it was recorded: read from
  // OpenGL, then followed through the settings the replay makes.
  struct ReplayState {
    enum Named {
      kBlend, kDepthTest, kLighting, kPointSmooth, kLineSmooth, kPolygonSmooth, kOffsetFill, kOffsetLine,
      kOffsetPoint, kTexture1D, kTexture2D, kTexture3D, kTextureCube, kColourMaterial, kStencilTest, kLogicOp,
      kNamedCount
    };
    bool named[kNamedCount] = {};
    std::vector<char> on;  // each switch among the settings
    GLenum blend[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};  // source, destination: colour, alpha
    bool addingBlend = true;       // the blend equation adds
    bool materialFollows = false;  // the colour sets both faces' diffuse material
    bool plainDepth = false;       // depth writes on, a less or less-or-equal test
    bool filledPolygons = true;    // polygons drawn filled, both faces
    float lineWidth = 1, pointSize = 1;
    void Read(const std::vector<Setting>& settings);
    // A setting the replay made.
    void Set(const Setting& s, std::size_t index, const GLfloat value[4]);
    // The same switches and blending.
    bool SameDrawing(const ReplayState& other) const;
    // Sets the switches and blending that differ from `current` as they are
    // here.
    void Apply(const std::vector<Setting>& settings, const ReplayState& current) const;
    // Whether primitives of `mode` (GL_BITMAP: labels) drawn now replace the
    // pixels they cover, when their colours are of alpha 1 (`alphaOne`) or
    // not.
    bool Opaque(bool alphaOne, GLenum mode) const;
    // Whether what is drawn now passes by its depth alone and writes it.
    bool DepthTested() const;
  };
  // The current projection times modelview, viewport and depth range, to
  // tell labels whose point OpenGL would clip and where a batch may reach.
  struct ViewVolume {
    double m[16] = {};
    GLint viewport[4] = {0, 0, 0, 0};
    double depthRange[2] = {0, 1};
    void Read();
    bool Outside(float x, float y, float z) const;
    // The window pixels and depths the batch may reach (its box seen
    // through the matrices, widened by the line width and point size).
    LabelFootprints::Reach ReachOf(const Batch& b, const ReplayState& state) const;
  };
  // Room in the batch for `more` vertices: the room still expected for
  // the optional primitives at once, else twice what it holds.
  void MakeRoom(Batch& b, std::size_t more);
  static std::size_t VertexCount(const Batch& b) { return b.later ? b.laterVertices : b.xyz.size() / 3; }
  // Adds `count` QuadsLater quads to the batch.
  void AddLater(Batch& b, const float* corners, const float* normals, std::size_t count);
  // The normal of quads not filled yet made current as a value.
  void ResolveLaterNormal();
  // After a recording: frees what is left of the one before.
  void FreeWhatTheRecordingLeft();
  void Upload();
  void Replay();
  struct ReplayRun;
  void ReplayStart(ReplayRun& r);
  // Runs the commands from where the run stands; with a deadline, stops
  // once it is past (false).
  bool ReplayCommands(ReplayRun& r, const std::chrono::steady_clock::time_point* deadline);
  void ReplayFinish(ReplayRun& r);
  void ReplayClientArrays(ReplayRun& r, bool vertices, bool colours, bool normals);
  void ReplayReadState(ReplayRun& r);
  void ReplayDrawLabels(ReplayRun& r);
  std::unique_ptr<ReplayRun> run_;

  // One buffer object holds every batch's arrays but those of the quads
  // filled later; none: they stay in memory.
  unsigned buffer_ = 0;
  std::size_t bufferBytes_ = 0;
  // The quads filled later go into buffer objects of their own, each made
  // (the graphics library clears it) by the fill that reaches it: a
  // picture drawn before them waits for none of their room, and a fill
  // slice makes at most a few. They are kept for the next recording when
  // of its size.
  struct LaterStore {
    unsigned name = 0;
    std::size_t bytes = 0;  // as made
    std::size_t wanted = 0;  // as the recording needs it
  };
  std::vector<LaterStore> laterStores_;
  // Lays the later batches out over the stores.
  void PlanLaterStores();
  // Makes the store ready to be filled (bound).
  void MakeLaterStore(LaterStore& store);
  void DeleteLaterStores(std::size_t from);
  bool recording_ = false;
  bool recorded_ = false;
  bool uploaded_ = false;
  bool trimDue_ = false;
  StaticSceneKey key_;

  std::vector<Setting> settings_;
  Attribute colour_, normal_;
  bool inPrimitive_ = false;  // between Begin and End
  bool optional_ = false;
  std::size_t optionalVertices_ = 0, optionalExpected_ = 0;
  bool fan_ = false;          // the primitive is a polygon
  std::size_t primitiveStart_ = 0;
  int openBatch_ = -1;
  std::vector<Batch> batches_, previous_;
  std::vector<float> polygon_;  // the polygon being cut into triangles
  std::vector<TextLabel> labels_;
  std::vector<std::function<void()>> calls_;
  std::vector<Command> commands_;

  // The source of the QuadsLater quads of the recording, and that given
  // for the next one.
  struct LaterSource {
    std::shared_ptr<void> keep;
    std::function<bool()> ready;
    std::function<void()> wait;
  };
  LaterSource later_, nextLater_;
  bool laterPrimitive_ = false;  // Begin opens a batch of QuadsLater quads
  // The current normal, when it is one of quads not filled yet.
  const float* normalLater_ = nullptr;
  std::vector<const float*> normalFixups_;
  // The batches still to fill, and where the filling stands.
  std::size_t laterLeft_ = 0;
  std::size_t fillBatch_ = 0, fillPiece_ = 0, fillInPiece_ = 0, fillVertex_ = 0, fillStorePiece_ = 0;
  std::vector<float> fillXyz_, fillNormal_;
};
