#define GL_GLEXT_PROTOTYPES 1
#include "scene/SceneBatches.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "text/BitmapFont.h"
#include "text/BitmapTextBatch.h"

namespace {

// Vertices per primitive of the kinds that one array holds many of; 0 for
// the kinds drawn one primitive per piece.
int ListVertices(GLenum mode) {
  switch (mode) {
    case GL_POINTS: return 1;
    case GL_LINES: return 2;
    case GL_TRIANGLES: return 3;
    case GL_QUADS: return 4;
    default: return 0;
  }
}

}  // namespace

SceneBatches::SceneBatches() = default;
SceneBatches::~SceneBatches() = default;

// ---------------------------------------------------------------------------
// The drawing calls

SceneBatches::Setting& SceneBatches::SettingOf(Setting::Kind kind, GLenum cap) {
  for (Setting& s : settings_)
    if (s.kind == kind && s.cap == cap) return s;
  Setting s;
  s.kind = kind;
  s.cap = cap;
  settings_.push_back(s);
  return settings_.back();
}

void SceneBatches::Want(Setting& s, bool on, float a, float b) {
  s.wanted = true;
  s.wantedValue[0] = s.kind == Setting::kSwitch ? (on ? 1.0f : 0.0f) : a;
  s.wantedValue[1] = b;
}

void SceneBatches::Begin(GLenum mode) {
  if (!recording_) {
    if (reach_) return;
    glBegin(mode);
    return;
  }
  if (ApplySettings()) Close();
  // A polygon joins the triangles as the rasterizer cuts it: a fan about
  // its first vertex, each triangle given as (i, i + 1, 0), the first vertex
  // last as it carries the polygon's flat colour. Another order gives other
  // rounding on the shared edges.
  const bool polygon = mode == GL_POLYGON;
  if (polygon) mode = GL_TRIANGLES;
  const bool normals = LightingMayBeOn() && normal_.known;
  const bool multi = ListVertices(mode) == 0;
  bool join = openBatch_ >= 0;
  if (join) {
    const Batch& b = batches_[static_cast<std::size_t>(openBatch_)];
    join = b.mode == mode && b.colourKnown == colour_.known && b.normals == normals && b.optional == optional_ &&
           b.later == laterPrimitive_ && (!colour_.known || b.colour == colour_.value);
  }
  if (!join) {
    Close();
    Batch b;
    b.mode = mode;
    b.multi = multi;
    b.colourKnown = colour_.known;
    b.colour = colour_.value;
    b.normals = normals;
    b.optional = optional_;
    b.later = laterPrimitive_;
    // The arrays of the batch at this place in the last recording, kept
    // for their room: a recording after an edit fills what it had.
    const std::size_t k = batches_.size();
    if (k < previous_.size() && !b.later) {
      b.xyz.swap(previous_[k].xyz);
      b.rgba.swap(previous_[k].rgba);
      b.normal.swap(previous_[k].normal);
      b.xyz.clear(), b.rgba.clear(), b.normal.clear();
    }
    batches_.push_back(std::move(b));
    openBatch_ = static_cast<int>(batches_.size() - 1);
    Command c;
    c.kind = Command::kBatch;
    c.index = openBatch_;
    commands_.push_back(c);
  }
  inPrimitive_ = true;
  fan_ = polygon;
  polygon_.clear();
  primitiveStart_ = VertexCount(batches_[static_cast<std::size_t>(openBatch_)]);
}

void SceneBatches::Vertex(float x, float y, float z) {
  if (!recording_) {
    if (reach_) {
      reach_->insert(reach_->end(), {x, y, z});
      return;
    }
    glVertex3f(x, y, z);
    return;
  }
  if (openBatch_ < 0 || !inPrimitive_) return;
  Batch& b = batches_[static_cast<std::size_t>(openBatch_)];
  if (b.later) return;
  if (normalLater_ && (fan_ || b.normals)) ResolveLaterNormal();
  if (fan_) {
    // Kept aside until End cuts the polygon.
    polygon_.insert(polygon_.end(), {x, y, z, colour_.value[0], colour_.value[1], colour_.value[2],
                                     colour_.value[3], normal_.value[0], normal_.value[1], normal_.value[2]});
    return;
  }
  if (b.colourKnown) {
    if (b.uniformColour && colour_.value != b.colour) {
      // A second colour: from here on a colour per vertex.
      b.uniformColour = false;
      const std::size_t n = b.xyz.size() / 3;
      b.rgba.reserve(4 * (n + 1));
      for (std::size_t k = 0; k < n; ++k) b.rgba.insert(b.rgba.end(), b.colour.begin(), b.colour.end());
    }
    if (!b.uniformColour) b.rgba.insert(b.rgba.end(), colour_.value.begin(), colour_.value.end());
  }
  // A long run of optional primitives (the faces of many solids in one
  // batch) takes the room still expected for them at once instead of
  // growing and copying; short runs (one solid between labels) grow as any
  // batch does.
  constexpr std::size_t kLongRun = 3 * 4096;
  if (b.optional && b.xyz.size() + 3 > b.xyz.capacity() && b.xyz.size() >= kLongRun) {
    const std::size_t held = optionalVertices_ + b.xyz.size() / 3 - primitiveStart_;
    if (optionalExpected_ > held) {
      const std::size_t room = b.xyz.size() + 3 * (optionalExpected_ - held) + 3 * 64;
      b.xyz.reserve(room);
      if (b.normals) b.normal.reserve(room);
    }
  }
  b.xyz.insert(b.xyz.end(), {x, y, z});
  if (b.normals) b.normal.insert(b.normal.end(), {normal_.value[0], normal_.value[1], normal_.value[2]});
}

void SceneBatches::End() {
  if (!recording_) {
    if (reach_) return;
    glEnd();
    return;
  }
  if (openBatch_ < 0 || !inPrimitive_) return;
  Batch& b = batches_[static_cast<std::size_t>(openBatch_)];
  if (b.later) {
    inPrimitive_ = fan_ = false;
    return;
  }
  if (fan_) {
    fan_ = false;
    const std::size_t corners = polygon_.size() / 10;
    const std::array<float, 4> current = colour_.value;
    const std::array<float, 4> normal = normal_.value;
    for (std::size_t i = 1; i + 1 < corners; ++i)
      for (std::size_t corner : {i, i + 1, std::size_t{0}}) {
        const float* v = &polygon_[10 * corner];
        colour_.value = {v[3], v[4], v[5], v[6]};
        normal_.value = {v[7], v[8], v[9], 0};
        Vertex(v[0], v[1], v[2]);
      }
    colour_.value = current;
    normal_.value = normal;
    polygon_.clear();
  }
  std::size_t n = b.xyz.size() / 3 - primitiveStart_;
  if (b.multi) {
    if (n > 0) {
      b.firsts.push_back(static_cast<GLint>(primitiveStart_));
      b.counts.push_back(static_cast<GLsizei>(n));
    }
  } else {
    // A primitive left incomplete draws nothing: its vertices go, so that
    // the next primitive's stay in step.
    const std::size_t keep = primitiveStart_ + n - n % static_cast<std::size_t>(ListVertices(b.mode));
    b.xyz.resize(3 * keep);
    if (!b.rgba.empty()) b.rgba.resize(4 * keep);
    if (b.normals) b.normal.resize(3 * keep);
    n = keep - primitiveStart_;
  }
  if (b.optional) optionalVertices_ += n;
  inPrimitive_ = false;
}

void SceneBatches::Optional(bool on) {
  if (!recording_ || on == optional_) return;
  optional_ = on;
  // A primitive begun from here on starts a batch of its own.
  Close();
}

void SceneBatches::Color(float r, float g, float b, float a) {
  if (!recording_) {
    if (reach_) return;
    glColor4f(r, g, b, a);
    return;
  }
  colour_.known = true;
  colour_.value = {r, g, b, a};
}

void SceneBatches::Normal(float x, float y, float z) {
  if (!recording_) {
    if (reach_) return;
    glNormal3f(x, y, z);
    return;
  }
  normal_.known = true;
  normal_.value = {x, y, z, 0};
  normalLater_ = nullptr;
}

void SceneBatches::LineWidth(float width) {
  if (!recording_) {
    if (reach_) return;
    glLineWidth(width);
    return;
  }
  Want(SettingOf(Setting::kLineWidth, 0), true, width);
}

void SceneBatches::PointSize(float size) {
  if (!recording_) {
    if (reach_) return;
    glPointSize(size);
    return;
  }
  Want(SettingOf(Setting::kPointSize, 0), true, size);
}

void SceneBatches::Enable(GLenum cap) {
  if (!recording_) {
    if (reach_) return;
    glEnable(cap);
    return;
  }
  Want(SettingOf(Setting::kSwitch, cap), true);
}

void SceneBatches::Disable(GLenum cap) {
  if (!recording_) {
    if (reach_) return;
    glDisable(cap);
    return;
  }
  Want(SettingOf(Setting::kSwitch, cap), false);
}

void SceneBatches::BlendFunc(GLenum source, GLenum destination) {
  if (!recording_) {
    if (reach_) return;
    glBlendFunc(source, destination);
    return;
  }
  Want(SettingOf(Setting::kBlendFunc, 0), true, static_cast<float>(source), static_cast<float>(destination));
}

void SceneBatches::FrontFace(GLenum mode) {
  if (!recording_) {
    if (reach_) return;
    glFrontFace(mode);
    return;
  }
  Want(SettingOf(Setting::kFrontFace, 0), true, static_cast<float>(mode));
}

void SceneBatches::DrawArrays(GLenum mode, const float* points, int count) {
  if (!recording_) {
    if (reach_) {
      reach_->insert(reach_->end(), points, points + 3 * count);
      return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, points);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    return;
  }
  Begin(mode);
  for (int k = 0; k < count; ++k) Vertex(points + 3 * k);
  End();
}

void SceneBatches::Quads(const float* corners, const float* normals, std::size_t count) {
  // One quad as the drawing calls give it: a polygon under its normal.
  auto one = [this](const float* c, const float* n) {
    Begin(GL_POLYGON);
    Normal(n[0], n[1], n[2]);
    for (int k = 0; k < 4; ++k) Vertex(c + 3 * k);
    End();
  };
  if (!recording_) {
    for (std::size_t q = 0; q < count; ++q) one(corners + 12 * q, normals + 3 * q);
    return;
  }
  std::size_t q = 0;
  // The first quad settles the batch (a normal known from now on, the
  // settings applied); the others join it when nothing has changed since.
  if (count > 0) one(corners, normals), q = 1;
  if (q >= count || openBatch_ < 0 || inPrimitive_) {
    for (; q < count; ++q) one(corners + 12 * q, normals + 3 * q);
    return;
  }
  bool pending = false;
  for (const Setting& s : settings_)
    if (s.wanted && !(s.applied && s.appliedValue[0] == s.wantedValue[0] && s.appliedValue[1] == s.wantedValue[1]))
      pending = true;
  Batch& b = batches_[static_cast<std::size_t>(openBatch_)];
  const bool joins = !pending && b.mode == GL_TRIANGLES && !b.multi && b.colourKnown == colour_.known &&
                     b.normals == LightingMayBeOn() && b.optional == optional_ &&
                     (!colour_.known || (b.uniformColour && b.colour == colour_.value));
  if (!joins) {
    for (; q < count; ++q) one(corners + 12 * q, normals + 3 * q);
    return;
  }
  // As the polygon is cut: triangles (1, 2, 0) and (2, 3, 0), every corner
  // under the quad's normal.
  const std::size_t vertices = 6 * (count - q);
  MakeRoom(b, vertices);
  const std::size_t at = b.xyz.size();
  b.xyz.resize(at + 3 * vertices);
  float* out = b.xyz.data() + at;
  float* outNormal = nullptr;
  if (b.normals) {
    b.normal.resize(at + 3 * vertices);
    outNormal = b.normal.data() + at;
  }
  static constexpr int kCut[6] = {1, 2, 0, 2, 3, 0};
  for (std::size_t k = q; k < count; ++k) {
    const float* c = corners + 12 * k;
    const float* n = normals + 3 * k;
    for (int corner : kCut) {
      const float* p = c + 3 * corner;
      *out++ = p[0], *out++ = p[1], *out++ = p[2];
      if (outNormal) *outNormal++ = n[0], *outNormal++ = n[1], *outNormal++ = n[2];
    }
  }
  const float* last = normals + 3 * (count - 1);
  normal_.value = {last[0], last[1], last[2], 0};
  if (b.optional) optionalVertices_ += vertices;
  primitiveStart_ = b.xyz.size() / 3;
}

void SceneBatches::MakeRoom(Batch& b, std::size_t more) {
  const std::size_t need = b.xyz.size() + 3 * more;
  if (need <= b.xyz.capacity()) return;
  std::size_t room = std::max(need, 2 * b.xyz.capacity());
  // Only a long run (the faces of many solids in one batch) takes the
  // room still expected at once: short runs (one solid between labels)
  // grow as any batch does.
  if (b.optional && b.xyz.size() >= 3 * 4096) {
    // The optional vertices recorded so far, with those of a primitive
    // still open.
    const std::size_t held = optionalVertices_ + (inPrimitive_ ? b.xyz.size() / 3 - primitiveStart_ : 0);
    if (optionalExpected_ > held) room = std::max(need, b.xyz.size() + 3 * (optionalExpected_ - held) + 3 * 64);
  }
  b.xyz.reserve(room);
  if (b.normals) b.normal.reserve(room);
}

void SceneBatches::QuadsFrom(std::shared_ptr<void> keep, std::function<bool()> ready, std::function<void()> wait) {
  nextLater_ = LaterSource{std::move(keep), std::move(ready), std::move(wait)};
}

void SceneBatches::AddLater(Batch& b, const float* corners, const float* normals, std::size_t count) {
  // Quads that follow the last ones in memory extend them.
  Batch::LaterQuads* last = b.laterQuads.empty() ? nullptr : &b.laterQuads.back();
  if (last && last->corners + 12 * last->count == corners && last->normals + 3 * last->count == normals)
    last->count += count;
  else
    b.laterQuads.push_back({corners, normals, count});
  b.laterVertices += 6 * count;
  if (b.optional) optionalVertices_ += 6 * count;
  primitiveStart_ = b.laterVertices;
}

void SceneBatches::ResolveLaterNormal() {
  if (!normalLater_) return;
  if (later_.wait) later_.wait();
  normal_.value = {normalLater_[0], normalLater_[1], normalLater_[2], 0};
  normalLater_ = nullptr;
}

void SceneBatches::QuadsLater(const float* corners, const float* normals, std::size_t count) {
  if (!recording_ || !later_.keep || !optional_) {
    if (later_.wait) later_.wait();
    Quads(corners, normals, count);
    return;
  }
  if (count == 0) return;
  // One quad as Quads records it alone (Begin(GL_POLYGON), its normal, its
  // four corners, End()): the same batch, its six vertices left where they
  // lie.
  auto one = [this, corners, normals](std::size_t q) {
    laterPrimitive_ = true;
    Begin(GL_POLYGON);
    laterPrimitive_ = false;
    normal_.known = true;
    normalLater_ = normals + 3 * q;
    AddLater(batches_[static_cast<std::size_t>(openBatch_)], corners + 12 * q, normals + 3 * q, 1);
    inPrimitive_ = fan_ = false;
  };
  one(0);
  std::size_t q = 1;
  if (q >= count) return;
  // The others join the first one's batch where Quads joins them.
  bool pending = false;
  for (const Setting& s : settings_)
    if (s.wanted && !(s.applied && s.appliedValue[0] == s.wantedValue[0] && s.appliedValue[1] == s.wantedValue[1]))
      pending = true;
  Batch& b = batches_[static_cast<std::size_t>(openBatch_)];
  const bool joins = !pending && b.later && b.mode == GL_TRIANGLES && !b.multi && b.colourKnown == colour_.known &&
                     b.normals == LightingMayBeOn() && b.optional == optional_ &&
                     (!colour_.known || (b.uniformColour && b.colour == colour_.value));
  if (!joins) {
    for (; q < count; ++q) one(q);
    return;
  }
  AddLater(b, corners + 12 * q, normals + 3 * q, count - q);
  normalLater_ = normals + 3 * (count - 1);
}

bool SceneBatches::FillLater(std::size_t bytes) {
  if (laterLeft_ == 0) return true;
  if (later_.ready && !later_.ready()) return false;
  if (later_.wait) later_.wait();
  if (!uploaded_) Upload();
  // The store bound, 0 none.
  unsigned bound = 0;
  static constexpr int kCut[6] = {1, 2, 0, 2, 3, 0};
  while (laterLeft_ > 0 && fillBatch_ < batches_.size()) {
    Batch& b = batches_[fillBatch_];
    if (!b.later || fillPiece_ >= b.laterQuads.size()) {
      if (b.later) {
        std::vector<Batch::LaterQuads>().swap(b.laterQuads);
        --laterLeft_;
      }
      ++fillBatch_;
      fillPiece_ = fillInPiece_ = fillVertex_ = fillStorePiece_ = 0;
      continue;
    }
    if (bytes == 0) break;
    const Batch::LaterQuads& piece = b.laterQuads[fillPiece_];
    const std::size_t perQuad = 6 * 3 * sizeof(float) * (b.normals ? 2 : 1);
    std::size_t take = std::min(piece.count - fillInPiece_, std::max<std::size_t>(1, bytes / perQuad));
    // Into the store piece the next vertex belongs to, no further than its
    // end.
    const Batch::Piece* into = nullptr;
    if (buffer_ && !b.pieces.empty()) {
      while (fillStorePiece_ + 1 < b.pieces.size() &&
             b.pieces[fillStorePiece_].first + b.pieces[fillStorePiece_].count <= fillVertex_)
        ++fillStorePiece_;
      into = &b.pieces[fillStorePiece_];
      take = std::min(take, (into->first + into->count - fillVertex_) / 6);
      LaterStore& store = laterStores_[into->store];
      if (store.bytes != store.wanted || !store.name) {
        // Making it costs about as much as filling a part of its size.
        MakeLaterStore(store);
        bound = store.name;
        bytes -= std::min(bytes, store.bytes / 4);
      } else if (bound != store.name) {
        glBindBuffer(GL_ARRAY_BUFFER, store.name);
        bound = store.name;
      }
    }
    // As Quads lays the quads out: triangles (1, 2, 0) and (2, 3, 0),
    // every corner under the quad's normal.
    fillXyz_.resize(18 * take);
    fillNormal_.resize(b.normals ? 18 * take : 0);
    float* out = fillXyz_.data();
    float* outNormal = fillNormal_.data();
    for (std::size_t k = fillInPiece_; k < fillInPiece_ + take; ++k) {
      const float* c = piece.corners + 12 * k;
      const float* n = piece.normals + 3 * k;
      for (int corner : kCut) {
        const float* p = c + 3 * corner;
        for (std::size_t a = 0; a < 3; ++a) {
          if (!b.boxKnown || p[a] < b.box[a]) b.box[a] = p[a];
          if (!b.boxKnown || p[a] > b.box[3 + a]) b.box[3 + a] = p[a];
        }
        b.boxKnown = true;
        *out++ = p[0], *out++ = p[1], *out++ = p[2];
        if (b.normals) *outNormal++ = n[0], *outNormal++ = n[1], *outNormal++ = n[2];
      }
    }
    if (into) {
      const std::size_t at = (fillVertex_ - into->first) * 3 * sizeof(float);
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(into->xyzOffset + at),
                      static_cast<GLsizeiptr>(fillXyz_.size() * sizeof(float)), fillXyz_.data());
      if (b.normals)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(into->normalOffset + at),
                        static_cast<GLsizeiptr>(fillNormal_.size() * sizeof(float)), fillNormal_.data());
    } else {
      b.xyz.insert(b.xyz.end(), fillXyz_.begin(), fillXyz_.end());
      b.normal.insert(b.normal.end(), fillNormal_.begin(), fillNormal_.end());
    }
    fillVertex_ += 6 * take;
    fillInPiece_ += take;
    bytes -= std::min(bytes, take * perQuad);
    if (fillInPiece_ == piece.count) ++fillPiece_, fillInPiece_ = 0;
  }
  if (bound) glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (laterLeft_ > 0) return false;
  // All in: the normals they left current become values, and their memory
  // goes.
  for (Command& c : commands_)
    if (c.kind == Command::kNormalLater) {
      const float* n = normalFixups_[static_cast<std::size_t>(c.index)];
      c.kind = Command::kNormal;
      c.value[0] = n[0], c.value[1] = n[1], c.value[2] = n[2], c.value[3] = 0;
    }
  std::vector<const float*>().swap(normalFixups_);
  std::vector<float>().swap(fillXyz_);
  std::vector<float>().swap(fillNormal_);
  later_ = LaterSource{};
  return true;
}

void SceneBatches::Label(const BitmapFont* font, float x, float y, float z, int alignment, const std::string& text) {
  if (!recording_) {
    if (reach_) {
      reach_->insert(reach_->end(), {x, y, z});
      return;
    }
    glRasterPos3f(x, y, z);
    PrintBitmapText(font, alignment, "%s", text.c_str());
    return;
  }
  SettleForRunInPlace();
  // The text as PrintBitmapText lays it out: at most 1023 bytes formatted,
  // in Windows-1252, moved by its alignment.
  TextLabel label;
  label.x = x, label.y = y, label.z = z;
  if (font) {
    label.listBase = font->listBase;
    label.fontSerial = font->serial;
    label.bytes = Utf8ToWindows1252(text.size() > 1023 ? text.substr(0, 1023) : text);
    int width = 0;
    for (unsigned char code : label.bytes) width += font->widths[code];
    if (alignment < 0) label.move = static_cast<float>(-width);
    else if (alignment == 0) label.move = static_cast<float>(-(width / 2));
  }
  labels_.push_back(std::move(label));
  Command c;
  c.kind = Command::kLabel;
  c.index = static_cast<int>(labels_.size() - 1);
  if (colour_.known) {
    c.value[0] = colour_.value[0], c.value[1] = colour_.value[1];
    c.value[2] = colour_.value[2], c.value[3] = colour_.value[3];
  } else {
    c.value[0] = -1;  // the current colour
  }
  commands_.push_back(c);
}

void SceneBatches::Call(std::function<void()> draw) {
  if (!recording_) {
    draw();
    return;
  }
  SettleForRunInPlace();
  PushKnownAttributes();
  calls_.push_back(std::move(draw));
  Command c;
  c.kind = Command::kCall;
  c.index = static_cast<int>(calls_.size() - 1);
  commands_.push_back(c);
  colour_.known = normal_.known = false;
  normalLater_ = nullptr;
}

// ---------------------------------------------------------------------------
// Recording

void SceneBatches::PushKnownAttributes() {
  for (const Attribute* a : {&colour_, &normal_}) {
    if (!a->known) continue;
    if (a == &normal_ && normalLater_) {
      Command c;
      c.kind = Command::kNormalLater;
      c.index = static_cast<int>(normalFixups_.size());
      normalFixups_.push_back(normalLater_);
      commands_.push_back(c);
      continue;
    }
    Command c;
    c.kind = a == &colour_ ? Command::kColour : Command::kNormal;
    for (int k = 0; k < 4; ++k) c.value[k] = a->value[static_cast<std::size_t>(k)];
    commands_.push_back(c);
  }
}

bool SceneBatches::LightingMayBeOn() {
  for (const Setting& s : settings_)
    if (s.kind == Setting::kSwitch && s.cap == GL_LIGHTING) return !s.wanted || s.wantedValue[0] != 0;
  return true;
}

bool SceneBatches::ApplySettings() {
  bool changed = false;
  for (std::size_t k = 0; k < settings_.size(); ++k) {
    Setting& s = settings_[k];
    if (!s.wanted) continue;
    if (s.applied && s.appliedValue[0] == s.wantedValue[0] && s.appliedValue[1] == s.wantedValue[1]) continue;
    if (!changed) Close();
    changed = true;
    s.applied = true;
    s.appliedValue[0] = s.wantedValue[0];
    s.appliedValue[1] = s.wantedValue[1];
    Command c;
    c.kind = Command::kSetting;
    c.index = static_cast<int>(k);
    c.value[0] = s.wantedValue[0];
    c.value[1] = s.wantedValue[1];
    commands_.push_back(c);
  }
  return changed;
}

void SceneBatches::Close() { openBatch_ = -1; }

void SceneBatches::SettleForRunInPlace() {
  ApplySettings();
  Close();
}

void SceneBatches::Clear() {
  settings_.clear();
  colour_ = Attribute{};
  normal_ = Attribute{};
  inPrimitive_ = false;
  optional_ = false;
  optionalVertices_ = 0;
  openBatch_ = -1;
  previous_.swap(batches_);
  batches_.clear();
  labels_.clear();
  calls_.clear();
  commands_.clear();
  later_ = LaterSource{};
  laterPrimitive_ = false;
  normalLater_ = nullptr;
  normalFixups_.clear();
  laterLeft_ = fillBatch_ = fillPiece_ = fillInPiece_ = fillVertex_ = fillStorePiece_ = 0;
}

void SceneBatches::Draw(const StaticSceneKey& key, const std::function<void()>& draw) {
  run_.reset();
  if (!recorded_ || !(key_ == key)) {
    const std::size_t labelsBefore = labels_.size();
    Clear();
    later_ = std::move(nextLater_);
    uploaded_ = false;
    recording_ = true;
    draw();
    // The state the drawing left, as it left it.
    SettleForRunInPlace();
    PushKnownAttributes();
    recording_ = false;
    optional_ = false;
    optionalExpected_ = 0;
    key_ = key;
    recorded_ = true;
    ++recordings;
    FreeWhatTheRecordingLeft();
    // Each label the replay draws costs the graphics library memory of its
    // own for the frame (freed after it, kept by the heap): a recording
    // with far fewer labels than the last one leaves that memory unused.
    if (labelsBefore > 4 * labels_.size() + 1000) trimDue_ = true;
    for (const Batch& b : batches_) laterLeft_ += b.later;
    if (laterLeft_ == 0) later_ = LaterSource{};
  }
  nextLater_ = LaterSource{};
  if (!uploaded_) Upload();
  // A replay that draws the solids takes their quads now.
  if (laterLeft_ > 0 && !leaveOutOptional) {
    if (later_.wait) later_.wait();
    FillLater(static_cast<std::size_t>(-1));
  }
  Replay();
}

namespace {

// The switches ReplayState names, in the order of its Named.
constexpr GLenum kNamedCaps[] = {
    GL_BLEND,          GL_DEPTH_TEST,         GL_LIGHTING,           GL_POINT_SMOOTH,
    GL_LINE_SMOOTH,    GL_POLYGON_SMOOTH,     GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE,
    GL_POLYGON_OFFSET_POINT, GL_TEXTURE_1D,   GL_TEXTURE_2D,         GL_TEXTURE_3D,
    GL_TEXTURE_CUBE_MAP, GL_COLOR_MATERIAL,   GL_STENCIL_TEST,       GL_COLOR_LOGIC_OP,
};

}  // namespace

void SceneBatches::ReplayState::Read(const std::vector<Setting>& settings) {
  static_assert(sizeof(kNamedCaps) / sizeof(kNamedCaps[0]) == kNamedCount);
  for (int k = 0; k < kNamedCount; ++k) named[k] = glIsEnabled(kNamedCaps[k]) == GL_TRUE;
  on.assign(settings.size(), 0);
  for (std::size_t k = 0; k < settings.size(); ++k)
    if (settings[k].kind == Setting::kSwitch) on[k] = glIsEnabled(settings[k].cap) == GL_TRUE;
  const GLenum names[4] = {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA};
  for (int k = 0; k < 4; ++k) {
    GLint v = 0;
    glGetIntegerv(names[k], &v);
    blend[k] = static_cast<GLenum>(v);
  }
  GLint equation[2] = {0, 0}, material[2] = {0, 0}, function = 0;
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation[0]);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation[1]);
  addingBlend = equation[0] == GL_FUNC_ADD && equation[1] == GL_FUNC_ADD;
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &material[0]);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &material[1]);
  materialFollows = material[0] == GL_FRONT_AND_BACK &&
                    (material[1] == GL_AMBIENT_AND_DIFFUSE || material[1] == GL_DIFFUSE);
  GLboolean writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  glGetIntegerv(GL_DEPTH_FUNC, &function);
  plainDepth = writes == GL_TRUE && (function == GL_LESS || function == GL_LEQUAL);
  glGetFloatv(GL_LINE_WIDTH, &lineWidth);
  glGetFloatv(GL_POINT_SIZE, &pointSize);
  GLint polygonModes[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, polygonModes);
  filledPolygons = polygonModes[0] == GL_FILL && polygonModes[1] == GL_FILL;
}

void SceneBatches::ReplayState::Set(const Setting& s, std::size_t index, const GLfloat value[4]) {
  switch (s.kind) {
    case Setting::kSwitch:
      on[index] = value[0] != 0;
      for (int k = 0; k < kNamedCount; ++k)
        if (kNamedCaps[k] == s.cap) named[k] = value[0] != 0;
      break;
    case Setting::kLineWidth: lineWidth = value[0]; break;
    case Setting::kPointSize: pointSize = value[0]; break;
    case Setting::kBlendFunc:
      blend[0] = blend[2] = static_cast<GLenum>(value[0]);
      blend[1] = blend[3] = static_cast<GLenum>(value[1]);
      break;
    case Setting::kFrontFace: break;
  }
}

bool SceneBatches::ReplayState::SameDrawing(const ReplayState& other) const {
  return on == other.on && std::equal(blend, blend + 4, other.blend);
}

void SceneBatches::ReplayState::Apply(const std::vector<Setting>& settings, const ReplayState& current) const {
  for (std::size_t k = 0; k < settings.size() && k < on.size() && k < current.on.size(); ++k)
    if (settings[k].kind == Setting::kSwitch && on[k] != current.on[k])
      (on[k] ? glEnable : glDisable)(settings[k].cap);
  if (!std::equal(blend, blend + 4, current.blend)) glBlendFuncSeparate(blend[0], blend[1], blend[2], blend[3]);
}

bool SceneBatches::ReplayState::Opaque(bool alphaOne, GLenum mode) const {
  // A logic operation mixes in what is there.
  if (named[kLogicOp]) return false;
  if (!named[kBlend]) return true;
  // Blending by the source's alpha keeps the source as it is where that
  // alpha is 1: unless smoothing or a texture makes it less, or lighting
  // takes it from a material the colour does not set.
  const bool byAlpha = blend[0] == GL_SRC_ALPHA && blend[1] == GL_ONE_MINUS_SRC_ALPHA && blend[2] == GL_SRC_ALPHA &&
                       blend[3] == GL_ONE_MINUS_SRC_ALPHA && addingBlend;
  // Smoothing makes the alpha of edge pixels less than 1, for the kind of
  // primitive it is on for (all kinds, where polygons are not filled); it
  // leaves bitmaps alone.
  const bool bitmap = mode == GL_BITMAP;
  const bool points = mode == GL_POINTS, lines = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
  const bool smoothing = !bitmap && ((named[kPointSmooth] && (points || !filledPolygons)) ||
                                     (named[kLineSmooth] && (lines || !filledPolygons)) ||
                                     (named[kPolygonSmooth] && !points && !lines));
  const bool texturing = named[kTexture1D] || named[kTexture2D] || named[kTexture3D] || named[kTextureCube];
  const bool material = !named[kLighting] || (named[kColourMaterial] && materialFollows);
  return byAlpha && alphaOne && !smoothing && !texturing && material;
}

bool SceneBatches::ReplayState::DepthTested() const {
  return named[kDepthTest] && plainDepth && !named[kStencilTest] && !named[kOffsetFill] && !named[kOffsetLine] &&
         !named[kOffsetPoint];
}

LabelFootprints::Reach SceneBatches::ViewVolume::ReachOf(const Batch& b, const ReplayState& state) const {
  LabelFootprints::Reach reach;
  const double vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
  const double n = depthRange[0], f = depthRange[1];
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool seen = b.boxKnown;
  for (int corner = 0; corner < 8 && seen; ++corner) {
    const double p[3] = {b.box[(corner & 1) ? 3 : 0], b.box[(corner & 2) ? 4 : 1], b.box[(corner & 4) ? 5 : 2]};
    double v[4];
    for (int r = 0; r < 4; ++r) v[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    // A corner at or behind the eye: the part in front is clipped out of a
    // projection that no longer bounds it.
    if (!(v[3] > 1e-9)) {
      seen = false;
      break;
    }
    const double w[3] = {vx + (v[0] / v[3] + 1) * vw / 2, vy + (v[1] / v[3] + 1) * vh / 2,
                         n + (f - n) * (v[2] / v[3] + 1) / 2};
    for (int a = 0; a < 3; ++a) {
      if (corner == 0 || w[a] < lo[a]) lo[a] = w[a];
      if (corner == 0 || w[a] > hi[a]) hi[a] = w[a];
    }
  }
  if (!seen || !std::isfinite(lo[0] + lo[1] + lo[2] + hi[0] + hi[1] + hi[2])) {
    reach.x0 = static_cast<float>(vx) - 1, reach.y0 = static_cast<float>(vy) - 1;
    reach.x1 = static_cast<float>(vx + vw) + 1, reach.y1 = static_cast<float>(vy + vh) + 1;
    reach.zMin = -HUGE_VAL, reach.zMax = HUGE_VAL;
    return reach;
  }
  // Wide lines and large points reach beyond their vertices.
  const double margin = std::max<double>(state.lineWidth, state.pointSize) + 2;
  reach.x0 = static_cast<float>(lo[0] - margin), reach.x1 = static_cast<float>(hi[0] + margin);
  reach.y0 = static_cast<float>(lo[1] - margin), reach.y1 = static_cast<float>(hi[1] + margin);
  reach.zMin = lo[2], reach.zMax = hi[2];
  return reach;
}

void SceneBatches::ViewVolume::Read() {
  GLfloat model[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, model);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_DEPTH_RANGE, depthRange);
  // Column-major: m[c * 4 + r].
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(projection[k * 4 + r]) * model[c * 4 + k];
      m[c * 4 + r] = sum;
    }
}

bool SceneBatches::ViewVolume::Outside(float x, float y, float z) const {
  double v[4];
  for (int r = 0; r < 4; ++r) v[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
  // OpenGL keeps a raster position with -w <= x, y, z <= w; only a point
  // clearly beyond that is left out, so rounding never drops a label
  // OpenGL would draw.
  const double w = v[3], margin = 1e-4 * std::fabs(w) + 1e-6;
  for (int k = 0; k < 3; ++k)
    if (v[k] < -w - margin || v[k] > w + margin) return true;
  return false;
}

void SceneBatches::FreeWhatTheRecordingLeft() {
  // The new recording took over the arrays of the last one's first
  // batches; the rest of the last one (all of a recording with labels
  // between the primitives, which splits them into many batches, after the
  // labels went off) is given back, and so is room the lists keep beyond
  // twice what they hold.
  std::size_t freed = 0;
  for (const Batch& b : previous_)
    freed += (b.xyz.capacity() + b.rgba.capacity() + b.normal.capacity()) * sizeof(float) + sizeof(Batch);
  std::vector<Batch>().swap(previous_);
  auto trim = [&freed](auto& list) {
    if (list.capacity() <= 2 * list.size() + 16) return;
    freed += (list.capacity() - list.size()) * sizeof(list[0]);
    list.shrink_to_fit();
  };
  trim(batches_);
  trim(labels_);
  trim(commands_);
  trim(calls_);
  // Freed pieces lie scattered over the heap, which keeps their pages
  // until it is trimmed (once the picture is drawn: the upload may free a
  // buffer too).
  trimDue_ = freed > (std::size_t{4} << 20);
}

void SceneBatches::Upload() {
  // Every batch's vertices one after the other, then the colours and
  // normals of the batches that have them, in one buffer object; the quads
  // filled later in stores of their own (PlanLaterStores). Without a
  // buffer object the batches are drawn from memory.
  std::size_t xyzBytes = 0, extraBytes = 0;
  GLint vertices = 0;
  bool later = false;
  for (Batch& b : batches_) {
    const std::size_t n = VertexCount(b);
    if (!b.multi) {
      b.firsts = {0};
      b.counts = {static_cast<GLsizei>(n)};
    }
    if (b.later) {
      // Its box is known once its quads are filled; it has no colours of
      // its own.
      later = later || n > 0;
      continue;
    }
    // The box its vertices span, to tell at replay which labels it meets.
    b.boxKnown = !b.xyz.empty();
    for (std::size_t k = 0; k + 2 < b.xyz.size(); k += 3)
      for (std::size_t a = 0; a < 3; ++a) {
        const float v = b.xyz[k + a];
        if (k == 0 || v < b.box[a]) b.box[a] = v;
        if (k == 0 || v > b.box[3 + a]) b.box[3 + a] = v;
      }
    b.opaqueColours = !b.rgba.empty();
    for (std::size_t k = 3; k < b.rgba.size() && b.opaqueColours; k += 4) b.opaqueColours = b.rgba[k] == 1.0f;
    b.base = vertices;
    vertices += static_cast<GLint>(n);
    b.xyzOffset = xyzBytes;
    xyzBytes += 3 * n * sizeof(float);
    if (!b.uniformColour) extraBytes += b.rgba.size() * sizeof(float);
    if (b.normals) extraBytes += 3 * n * sizeof(float);
  }
  uploaded_ = true;
  if (xyzBytes == 0 && !later) {
    DeleteLaterStores(0);
    return;
  }
  if (!buffer_) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (!name) return;
    buffer_ = name;
    bufferBytes_ = 0;
  }
  PlanLaterStores();
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The buffer of the last recording is filled again when it is large
  // enough.
  // A buffer of more than twice the room (a recording with labels before)
  // is made anew at the size needed.
  if (bufferBytes_ < xyzBytes + extraBytes || bufferBytes_ / 2 > xyzBytes + extraBytes) {
    if (bufferBytes_ > xyzBytes + extraBytes) trimDue_ = true;
    bufferBytes_ = xyzBytes + extraBytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STATIC_DRAW);
  }
  std::size_t at = xyzBytes;
  // The arrays in memory stay, for the room the next recording takes.
  auto put = [](std::size_t offset, const std::vector<float>& data) {
    if (!data.empty())
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                      static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
  };
  for (Batch& b : batches_) {
    if (b.later) continue;
    if (!b.uniformColour) {
      b.rgbaOffset = at;
      at += b.rgba.size() * sizeof(float);
      put(b.rgbaOffset, b.rgba);
    }
    if (b.normals) {
      b.normalOffset = at;
      at += 3 * VertexCount(b) * sizeof(float);
      put(b.normalOffset, b.normal);
    }
    put(b.xyzOffset, b.xyz);
    // One vertex pointer serves the batches without arrays of their own.
    if (b.uniformColour && !b.normals)
      for (GLint& first : b.firsts) first += b.base;
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The optional batches (the faces of solids, most of a large building's
  // recording) live on in the buffer object alone: their arrays in memory
  // go, and the next recording sizes them anew from what it expects.
  for (Batch& b : batches_)
    if (b.optional) {
      std::vector<float>().swap(b.xyz);
      std::vector<float>().swap(b.rgba);
      std::vector<float>().swap(b.normal);
    }
}

void SceneBatches::PlanLaterStores() {
  // The later batches in order, cut into pieces of whole quads where a
  // store is full.
  std::size_t store = 0, used = 0;
  bool any = false;
  for (Batch& b : batches_) {
    b.pieces.clear();
    if (!b.later) continue;
    const std::size_t perVertex = 3 * sizeof(float) * (b.normals ? 2 : 1);
    const std::size_t n = b.laterVertices;
    // A store holds a quad at least.
    const std::size_t storeBytes = std::max(laterStoreBytes, 6 * perVertex);
    for (std::size_t done = 0; done < n;) {
      const std::size_t room = used < storeBytes ? (storeBytes - used) / perVertex / 6 * 6 : 0;
      if (room == 0) {
        ++store, used = 0;
        continue;
      }
      if (store >= laterStores_.size()) laterStores_.emplace_back();
      Batch::Piece piece;
      piece.store = store;
      piece.first = done;
      piece.count = std::min(room, n - done);
      piece.xyzOffset = used;
      piece.normalOffset = used + 3 * sizeof(float) * piece.count;
      b.pieces.push_back(piece);
      used += perVertex * piece.count;
      laterStores_[store].wanted = used;
      done += piece.count;
      any = true;
    }
  }
  const std::size_t stores = any ? store + 1 : 0;
  DeleteLaterStores(stores);
  // A store of the last recording is filled again when it is large enough
  // and not more than twice the room.
  for (LaterStore& s : laterStores_)
    if (s.bytes >= s.wanted && s.bytes / 2 <= s.wanted) s.wanted = s.bytes;
}

void SceneBatches::MakeLaterStore(LaterStore& store) {
  if (!store.name) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    store.name = name;
  }
  glBindBuffer(GL_ARRAY_BUFFER, store.name);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(store.wanted), nullptr, GL_STATIC_DRAW);
  store.bytes = store.wanted;
}

void SceneBatches::DeleteLaterStores(std::size_t from) {
  for (std::size_t k = from; k < laterStores_.size(); ++k)
    if (laterStores_[k].name) {
      const GLuint name = laterStores_[k].name;
      glDeleteBuffers(1, &name);
      trimDue_ = true;
    }
  if (from < laterStores_.size()) laterStores_.resize(from);
}

// What a replay keeps between its commands, and between the parts of a
// replay in parts.
struct SceneBatches::ReplayRun {
  bool colourArray = false, normalArray = false, vertexArray = false;
  // The vertex pointer: -1 unset, 0 the start of all vertices (shared),
  // else 1 + the batch it was set for.
  long pointer = -1;
  bool listBitSaved = false;
  GLuint listBase = 0;
  // The colour OpenGL holds as current, when known: a colour set again is
  // not sent.
  bool colourHeld = false;
  std::array<float, 4> held{};
  // The state the drawing is under, as far as it decides whether a label
  // may be drawn later than recorded, and the matrices, viewport and depth
  // range the labels' points go through: read at the start and after
  // drawing of its own, the state followed through the settings; not at
  // all for a picture without labels.
  bool withLabels = false;
  ReplayState now;
  ViewVolume clip;
  // Labels are gathered and drawn together, as each would have been drawn.
  // They may wait past batches that leave the same pixels whether drawn
  // before them or after (see LabelFootprints), and are drawn before the
  // first batch that may not, before drawing of their own, and at the end.
  // The labels waiting were all added under the switches and blending of
  // `begun`, and are drawn under them.
  BitmapTextBatch textBatch;
  LabelFootprints waiting;
  enum { kNotRead, kUsable, kUnusable } batchState = kNotRead;
  ReplayState begun;
  std::uint64_t fontSerial = 0;
  const BitmapFont* font = nullptr;
  // Where the replay stands: the command, and the vertices of its batch
  // drawn already.
  std::size_t command = 0, vertexDone = 0;
};

void SceneBatches::Replay() {
  ReplayRun r;
  ReplayStart(r);
  ReplayCommands(r, nullptr);
  ReplayFinish(r);
}

void SceneBatches::ReplayClientArrays(ReplayRun& r, bool vertices, bool colours, bool normals) {
  if (vertices != r.vertexArray) (vertices ? glEnableClientState : glDisableClientState)(GL_VERTEX_ARRAY);
  if (colours != r.colourArray) (colours ? glEnableClientState : glDisableClientState)(GL_COLOR_ARRAY);
  if (normals != r.normalArray) (normals ? glEnableClientState : glDisableClientState)(GL_NORMAL_ARRAY);
  r.vertexArray = vertices, r.colourArray = colours, r.normalArray = normals;
}

void SceneBatches::ReplayReadState(ReplayRun& r) {
  if (!r.withLabels) return;
  r.now.Read(settings_);
  r.clip.Read();
  r.waiting.Reset(r.clip.viewport[0], r.clip.viewport[1], r.clip.viewport[2], r.clip.viewport[3]);
}

void SceneBatches::ReplayStart(ReplayRun& r) {
  if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  r.withLabels = !labels_.empty() && !leaveOutLabels;
  ReplayReadState(r);
}

void SceneBatches::ReplayFinish(ReplayRun& r) {
  ReplayDrawLabels(r);
  ReplayClientArrays(r, false, false, false);
  if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (r.listBitSaved) glPopAttrib();
  r.listBitSaved = false;
}

void SceneBatches::ReplayDrawLabels(ReplayRun& r) {
  if (r.textBatch.Empty()) return;
  const bool restore = !r.begun.SameDrawing(r.now);
  if (restore) r.begun.Apply(settings_, r.now);
  ReplayClientArrays(r, false, false, false);
  r.textBatch.Flush();
  r.pointer = -1;
  if (restore) r.now.Apply(settings_, r.begun);
  r.waiting.Clear();
}

bool SceneBatches::ReplayCommands(ReplayRun& r, const std::chrono::steady_clock::time_point* deadline) {
  auto colour = [&r](const float* v) {
    if (r.colourHeld && r.held[0] == v[0] && r.held[1] == v[1] && r.held[2] == v[2] && r.held[3] == v[3]) return;
    glColor4f(v[0], v[1], v[2], v[3]);
    r.held = {v[0], v[1], v[2], v[3]};
    r.colourHeld = true;
  };
  // A part draws the vertices of a long batch by pieces of whole
  // primitives (of any list kind), and stops once its time is up.
  constexpr std::size_t kPieceVertices = 12 * 8192;
  // Every part draws something.
  bool progress = false;
  auto timeUp = [deadline, &progress] {
    return progress && deadline && std::chrono::steady_clock::now() >= *deadline;
  };
  for (; r.command < commands_.size(); ++r.command, progress = true) {
    if (timeUp()) return false;
    const Command& c = commands_[r.command];
    switch (c.kind) {
      case Command::kSetting: {
        const Setting& s = settings_[static_cast<std::size_t>(c.index)];
        switch (s.kind) {
          case Setting::kSwitch: (c.value[0] != 0 ? glEnable : glDisable)(s.cap); break;
          case Setting::kLineWidth: glLineWidth(c.value[0]); break;
          case Setting::kPointSize: glPointSize(c.value[0]); break;
          case Setting::kBlendFunc:
            glBlendFunc(static_cast<GLenum>(c.value[0]), static_cast<GLenum>(c.value[1]));
            break;
          case Setting::kFrontFace: glFrontFace(static_cast<GLenum>(c.value[0])); break;
        }
        if (r.withLabels) r.now.Set(s, static_cast<std::size_t>(c.index), c.value);
        break;
      }
      case Command::kColour: colour(c.value); break;
      case Command::kNormal: glNormal3f(c.value[0], c.value[1], c.value[2]); break;
      case Command::kNormalLater: break;
      case Command::kBatch: {
        const Batch& b = batches_[static_cast<std::size_t>(c.index)];
        if (b.counts.empty() || b.counts[0] == 0) break;
        if (b.optional && leaveOutOptional) {
          // Left out, but its colour stays current after it as after its
          // drawing, for what follows in this picture and the next.
          if (b.colourKnown && b.uniformColour) colour(b.colour.data());
          break;
        }
        if (r.vertexDone == 0 && !r.waiting.Empty()) {
          LabelFootprints::Reach reach = r.clip.ReachOf(b, r.now);
          float alpha = -1;
          if (b.colourKnown && b.uniformColour)
            alpha = b.colour[3];
          else if (b.colourKnown)
            alpha = b.opaqueColours ? 1.0f : 0.0f;
          else if (r.colourHeld)
            alpha = r.held[3];
          reach.opaque = r.now.Opaque(alpha == 1.0f, b.mode);
          reach.depthTested = r.now.DepthTested();
          if (r.waiting.Conflicts(reach)) ReplayDrawLabels(r);
        }
        const bool colours = b.colourKnown && !b.uniformColour;
        ReplayClientArrays(r, true, colours, b.normals);
        if (buffer_ && b.later) {
          // Quads filled later: piece by piece from their stores.
          if (b.colourKnown) colour(b.colour.data());
          r.pointer = -1;
          for (const Batch::Piece& piece : b.pieces) {
            if (r.vertexDone >= piece.first + piece.count) continue;
            glBindBuffer(GL_ARRAY_BUFFER, laterStores_[piece.store].name);
            glVertexPointer(3, GL_FLOAT, 0, reinterpret_cast<const void*>(piece.xyzOffset));
            if (b.normals) glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(piece.normalOffset));
            while (r.vertexDone < piece.first + piece.count) {
              if (timeUp()) {
                glBindBuffer(GL_ARRAY_BUFFER, buffer_);
                return false;
              }
              const std::size_t from = r.vertexDone - piece.first;
              const std::size_t count = deadline ? std::min(kPieceVertices, piece.count - from) : piece.count - from;
              glDrawArrays(b.mode, static_cast<GLint>(from), static_cast<GLsizei>(count));
              r.vertexDone += count;
              progress = true;
            }
          }
          glBindBuffer(GL_ARRAY_BUFFER, buffer_);
          r.vertexDone = 0;
          break;
        }
        // Offsets into the buffer object, or addresses in memory.
        auto at = [this](const std::vector<float>& data, std::size_t offset) -> const void* {
          return buffer_ ? reinterpret_cast<const void*>(offset) : static_cast<const void*>(data.data());
        };
        const bool shared = buffer_ && !colours && !b.normals;
        const long wanted = shared ? 0 : 1 + c.index;
        if (r.pointer != wanted) {
          glVertexPointer(3, GL_FLOAT, 0, shared ? nullptr : at(b.xyz, b.xyzOffset));
          r.pointer = wanted;
        }
        if (colours) glColorPointer(4, GL_FLOAT, 0, at(b.rgba, b.rgbaOffset));
        if (b.normals) glNormalPointer(GL_FLOAT, 0, at(b.normal, b.normalOffset));
        if (b.colourKnown && b.uniformColour) colour(b.colour.data());
        // A colour per vertex leaves the current colour undefined.
        if (colours) r.colourHeld = false;
        // Shared: the firsts count from the start of all vertices.
        const GLint first = shared && !b.multi ? b.base : 0;
        if (b.multi) {
          glMultiDrawArrays(b.mode, b.firsts.data(), b.counts.data(), static_cast<GLsizei>(b.counts.size()));
        } else if (!deadline) {
          glDrawArrays(b.mode, first, b.counts[0]);
        } else {
          const std::size_t count = static_cast<std::size_t>(b.counts[0]);
          while (r.vertexDone < count) {
            if (timeUp()) return false;
            const std::size_t piece = std::min(kPieceVertices, count - r.vertexDone);
            glDrawArrays(b.mode, first + static_cast<GLint>(r.vertexDone), static_cast<GLsizei>(piece));
            r.vertexDone += piece;
            progress = true;
          }
          r.vertexDone = 0;
        }
        break;
      }
      case Command::kLabel: {
        const TextLabel& label = labels_[static_cast<std::size_t>(c.index)];
        if (c.value[0] >= 0) colour(c.value);
        if (leaveOutLabels) break;
        // Under other switches or blending than the labels waiting: they
        // are drawn first, and the batch reads the state anew.
        if (r.batchState == ReplayRun::kNotRead || !r.begun.SameDrawing(r.now)) {
          ReplayDrawLabels(r);
          r.batchState = r.textBatch.Begin() ? ReplayRun::kUsable : ReplayRun::kUnusable;
          r.begun = r.now;
        }
        if (label.fontSerial != r.fontSerial) r.font = LiveBitmapFont(r.fontSerial = label.fontSerial);
        if (r.batchState == ReplayRun::kUsable && r.font && r.font->listBase == label.listBase) {
          if (!r.colourHeld) {
            glGetFloatv(GL_CURRENT_COLOR, r.held.data());
            r.colourHeld = true;
          }
          BitmapTextBatch::Placed placed;
          if (r.textBatch.Add(r.font, label.x, label.y, label.z, label.move, label.bytes, r.held.data(), &placed)) {
            if (placed.any)
              r.waiting.Add(placed.x0, placed.y0, placed.x1, placed.y1, placed.z,
                            r.now.Opaque(r.held[3] == 1.0f, GL_BITMAP), r.now.DepthTested());
            break;
          }
        }
        ReplayDrawLabels(r);
        // A label whose point lies outside the view volume gets no valid
        // raster position and draws nothing: it is left out.
        if (r.clip.Outside(label.x, label.y, label.z)) break;
        glRasterPos3f(label.x, label.y, label.z);
        if (label.bytes.empty()) break;
        // The alignment moves the raster position by an empty bitmap: it
        // draws nothing, as the bitmap of one clear pixel of the direct
        // drawing does, and costs nothing.
        if (label.move != 0) glBitmap(0, 0, 0, 0, label.move, 0, nullptr);
        // The list base is restored once, after the replay.
        if (!r.listBitSaved) {
          glPushAttrib(GL_LIST_BIT);
          r.listBitSaved = true;
          r.listBase = label.listBase + 1;
        }
        if (r.listBase != label.listBase) glListBase(r.listBase = label.listBase);
        glCallLists(static_cast<GLsizei>(label.bytes.size()), GL_UNSIGNED_BYTE, label.bytes.data());
        break;
      }
      case Command::kCall:
        ReplayDrawLabels(r);
        // The drawing sets arrays of its own, from memory.
        ReplayClientArrays(r, false, false, false);
        if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, 0);
        calls_[static_cast<std::size_t>(c.index)]();
        r.colourHeld = false;
        // It may have set matrices and switches of its own.
        r.batchState = ReplayRun::kNotRead;
        ReplayReadState(r);
        if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        r.pointer = -1;
        break;
    }
  }
  return true;
}

bool SceneBatches::BeginReplayInParts() {
  run_.reset();
  if (!recorded_) return false;
  if (!uploaded_) Upload();
  if (laterLeft_ > 0 && !leaveOutOptional) {
    if (later_.wait) later_.wait();
    FillLater(static_cast<std::size_t>(-1));
  }
  run_ = std::make_unique<ReplayRun>();
  ReplayStart(*run_);
  return true;
}

void SceneBatches::DropReplayInParts() { run_.reset(); }

bool SceneBatches::ReplaySome(std::chrono::steady_clock::time_point deadline) {
  if (!run_) return true;
  ReplayRun& r = *run_;
  if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (!ReplayCommands(r, &deadline)) {
    // Between parts the context is left as a paint expects it: no arrays,
    // no buffer bound, the list base restored (set again by the next
    // label).
    ReplayClientArrays(r, false, false, false);
    r.pointer = -1;
    if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (r.listBitSaved) glPopAttrib();
    r.listBitSaved = false;
    return false;
  }
  ReplayFinish(r);
  run_.reset();
  return true;
}

std::size_t SceneBatches::HeldBytes() const {
  std::size_t bytes = 0;
  for (const std::vector<Batch>* list : {&batches_, &previous_}) {
    bytes += list->capacity() * sizeof(Batch);
    for (const Batch& b : *list)
      bytes += (b.xyz.capacity() + b.rgba.capacity() + b.normal.capacity()) * sizeof(float) +
               b.firsts.capacity() * sizeof(GLint) + b.counts.capacity() * sizeof(GLsizei) +
               b.laterQuads.capacity() * sizeof(Batch::LaterQuads);
  }
  bytes += labels_.capacity() * sizeof(TextLabel) + commands_.capacity() * sizeof(Command) +
           calls_.capacity() * sizeof(calls_[0]) + settings_.capacity() * sizeof(Setting);
  for (const TextLabel& label : labels_) bytes += label.bytes.capacity();
  return bytes;
}

int SceneBatches::DrawCalls() const {
  int n = 0;
  for (const Command& c : commands_) n += c.kind == Command::kBatch || c.kind == Command::kLabel || c.kind == Command::kCall;
  return n;
}

void SceneBatches::Release() {
  if (buffer_) {
    const GLuint name = buffer_;
    glDeleteBuffers(1, &name);
  }
  DeleteLaterStores(0);
  Forget();
}

void SceneBatches::Forget() {
  run_.reset();
  later_ = nextLater_ = LaterSource{};
  laterLeft_ = 0;
  recorded_ = false;
  uploaded_ = false;
  buffer_ = 0;
  bufferBytes_ = 0;
  laterStores_.clear();
}
