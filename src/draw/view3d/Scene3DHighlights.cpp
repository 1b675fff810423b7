#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "pick/PickEngine.h"
#include "plane/HighlightStyle.h"
#include "plane/PlaneScene.h"
#include "properties/SectionFlyweight.h"
#include "view3d/Scene3D.h"

namespace {

using Vec3 = std::array<float, 3>;
using Quad = std::array<Vec3, 4>;

using highlight_style::BlendOn;
using highlight_style::DashesOn;
using highlight_style::kGrey;

Vec3 At(const Node* n) { return {n->X(), n->Y(), n->Z()}; }

// Each corner pulled 10 % of its diagonal toward the opposite corner.
Quad Inset(const Quad& c) {
  auto toward = [](const Vec3& a, const Vec3& b, float f) {
    return Vec3{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
  };
  return {toward(c[0], c[2], 0.1f), toward(c[1], c[3], 0.1f), toward(c[0], c[2], 0.9f), toward(c[1], c[3], 0.9f)};
}

// Puts marks drawn in order, each in a few phases (a node's dot, then its
// ticks), into layers drawn one after the other, each as all its marks'
// first phase (in their order), then all their second phase, and so on,
// with the same pixels as the marks one by one. Where the pixels of a
// phase of a later mark may meet those of a phase of an earlier one, the
// later mark goes into a later layer when its phase is drawn before the
// other's within a layer, else into the same layer or a later one; a phase
// drawn opaque in one colour (ticks, outlines) may meet itself in any
// order. The pixels a phase may touch are bounded with the current
// matrices and viewport, with a margin; one that cannot be bounded (a
// point behind the eye) is taken to cover the whole view.
class MarkLayers {
 public:
  struct Box {
    int x0, y0, x1, y1;  // cells, inclusive
  };

  // `opaque[p]`: phase p is drawn opaque in one colour.
  explicit MarkLayers(std::vector<bool> opaque) : opaque_(std::move(opaque)) {
    GLdouble projection[16], modelview[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[column * 4 + k];
        m_[static_cast<std::size_t>(column * 4 + row)] = sum;
      }
    columns_ = std::max(1, (viewport_[2] + kCell - 1) / kCell);
    rows_ = std::max(1, (viewport_[3] + kCell - 1) / kCell);
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // By phase and cell: the layer + 1 of the last mark whose phase may
    // touch the cell; 0 for none.
    tops_.assign(opaque_.size(), std::vector<int>(cells, 0));
  }

  // The cells that points drawn `margin` pixels wide around their window
  // positions may touch.
  Box Around(const Vec3* points, std::size_t count, double margin) const {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (std::size_t k = 0; k < count; ++k) {
      double x, y;
      if (!Project(points[k], x, y)) return {0, 0, columns_ - 1, rows_ - 1};
      if (k == 0 || x < x0) x0 = x;
      if (k == 0 || y < y0) y0 = y;
      if (k == 0 || x > x1) x1 = x;
      if (k == 0 || y > y1) y1 = y;
    }
    margin += kMarginPixels;
    return Cells(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
  }

  // The layer of the next mark, whose phases touch `boxes` (one a phase).
  int Add(const std::vector<Box>& boxes) {
    int layer = 0;
    for (std::size_t later = 0; later < boxes.size(); ++later)
      for (std::size_t earlier = 0; earlier < boxes.size(); ++earlier) {
        if (later == earlier && opaque_[later]) continue;
        // Stored as layer + 1: the same layer will do when drawn after
        // within a layer, or in order (the same phase); else one above.
        const int top = Top(tops_[earlier], boxes[later]);
        layer = std::max(layer, later >= earlier ? top - 1 : top);
      }
    for (std::size_t phase = 0; phase < boxes.size(); ++phase) Raise(tops_[phase], boxes[phase], layer + 1);
    return layer;
  }

 private:
  static constexpr int kCell = 4;
  static constexpr double kMarginPixels = 2;

  // The window position of a point; false behind or too near the eye.
  bool Project(const Vec3& p, double& x, double& y) const {
    const auto& m = m_;
    const double cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const double cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    const double cw = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (!(cw > 1e-9)) return false;
    x = viewport_[0] + (cx / cw + 1) * viewport_[2] / 2;
    y = viewport_[1] + (cy / cw + 1) * viewport_[3] / 2;
    return std::isfinite(x) && std::isfinite(y);
  }

  Box Cells(double x0, double y0, double x1, double y1) const {
    auto cell = [](double v, double origin, int last) {
      const double c = std::floor((v - origin) / kCell);
      return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(last)));
    };
    return {cell(x0, viewport_[0], columns_ - 1), cell(y0, viewport_[1], rows_ - 1),
            cell(x1, viewport_[0], columns_ - 1), cell(y1, viewport_[1], rows_ - 1)};
  }

  int Top(const std::vector<int>& tops, const Box& b) const {
    int top = 0;
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) top = std::max(top, tops[static_cast<std::size_t>(y) * columns_ + x]);
    return top;
  }

  void Raise(std::vector<int>& tops, const Box& b, int value) const {
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        int& top = tops[static_cast<std::size_t>(y) * columns_ + x];
        top = std::max(top, value);
      }
  }

  std::vector<bool> opaque_;
  std::array<double, 16> m_{};
  GLint viewport_[4] = {0, 0, 0, 0};
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<int>> tops_;
};

// Below this many marks of a kind, each is drawn as a layer of its own:
// bounding them would cost more than the calls it saves. A pick pass, which
// draws no pixel, draws them so too.
constexpr std::size_t kLayeredFrom = Scene3D::kMarksLayeredFrom;

void Vertices(GLenum mode, const Quad& q) {
  glBegin(mode);
  for (const Vec3& p : q) glVertex3f(p[0], p[1], p[2]);
  glEnd();
}

// A selected quadrilateral: translucent fill, dashed inset outline of
// `outlineWidth` pixels (3 for a panel, 2 for an AREA).
void HighlightQuad(const DisplaySettings& d, const Quad& corners, float outlineWidth) {
  BlendOn();
  glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
  Vertices(GL_POLYGON, corners);
  glDisable(GL_BLEND);
  glLineWidth(outlineWidth);
  glColor3f(d.Node[0], d.Node[1], d.Node[2]);
  DashesOn(3);
  Vertices(GL_LINE_LOOP, Inset(corners));
  glDisable(GL_LINE_STIPPLE);
}

// The vertex program of the marks drawn in depth order: the window
// position as the fixed pipeline computes it (ftransform), the depth given
// with each vertex (0 nearest, 1 farthest), the colour as given.
constexpr const char* kMarkDepthProgram =
    "#version 120\n"
    "attribute float markDepth;\n"
    "void main() {\n"
    "  gl_Position = ftransform();\n"
    "  gl_Position.z = (2.0 * markDepth - 1.0) * gl_Position.w;\n"
    "  gl_FrontColor = gl_Color;\n"
    "  gl_BackColor = gl_Color;\n"
    "}\n";

// The whole depth buffer at the nearest depth, the depth mask on: the
// marks in depth order start from there.
void ClearDepthToNearest() {
  GLdouble clearDepth = 1;
  glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
  glDepthMask(GL_TRUE);
  glClearDepth(0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(clearDepth);
}

// Projection times modelview now (column-major).
std::array<double, 16> CurrentTransform() {
  GLdouble projection[16], modelview[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  std::array<double, 16> m{};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[column * 4 + k];
      m[static_cast<std::size_t>(column * 4 + row)] = sum;
    }
  return m;
}

// Whether the point lies well inside the near and far planes (in front of
// the eye), where a changed depth cannot change what is clipped.
bool WithinDepthRange(const std::array<double, 16>& m, const float* p) {
  const double z = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
  const double w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
  return w > 1e-9 && std::fabs(z) < (1 - 1e-5) * w;
}

// Leaves the state the marks drawn in depth order took: the arrays and the
// program off, the depth test off and its function and mask as they were.
void EndMarksInDepthOrder(GLuint input, GLint depthFunction, GLboolean depthMask) {
  glDisableVertexAttribArray(input);
  glDisableClientState(GL_VERTEX_ARRAY);
  glUseProgram(0);
  glDepthFunc(static_cast<GLenum>(depthFunction));
  glDepthMask(depthMask);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace

void Scene3D::ReleaseRecordings() {
  staticScene.Release();
  ReleaseMarksProgram();
}

void Scene3D::ForgetRecordings() {
  staticScene.Forget();
  marksProgram_ = 0;
  marksDepthInput_ = -1;
  marksProgramFailed_ = false;
}

void Scene3D::ReleaseMarksProgram() {
  if (marksProgram_) glDeleteProgram(marksProgram_);
  marksProgram_ = 0;
  marksDepthInput_ = -1;
  marksProgramFailed_ = false;
}

bool Scene3D::MarksInDepthOrderPossible(std::size_t steps) {
  // A depth step of at least ten of the buffer's smallest.
  if (Picking() || keepDepthUnderMarks || steps > (std::size_t{1} << 20)) return false;
  if (glIsEnabled(GL_LIGHTING) || glIsEnabled(GL_FOG) || glIsEnabled(GL_TEXTURE_2D)) return false;
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  if (depthBits < 24) return false;
  if (!marksProgram_ && !marksProgramFailed_) {
    marksProgramFailed_ = true;
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    if (!shader) return false;
    glShaderSource(shader, 1, &kMarkDepthProgram, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    const GLuint program = compiled ? glCreateProgram() : 0;
    if (program) {
      glAttachShader(program, shader);
      // Not input 0, which is the vertex itself.
      glBindAttribLocation(program, 1, "markDepth");
      glLinkProgram(program);
      GLint linked = GL_FALSE;
      glGetProgramiv(program, GL_LINK_STATUS, &linked);
      const GLint input = linked ? glGetAttribLocation(program, "markDepth") : -1;
      if (input > 0) {
        marksProgram_ = program;
        marksDepthInput_ = input;
        marksProgramFailed_ = false;
      } else {
        glDeleteProgram(program);
      }
    }
    glDeleteShader(shader);
  }
  return marksProgram_ != 0;
}

bool Scene3D::HighlightNodesInDepthOrder() {
  const DisplaySettings& d = display;
  const auto& nodes = selection->whole.nodes;
  if (!MarksInDepthOrderPossible(2 * nodes.size())) return false;
  // The vertices, each node's depth (a tick's half a step behind its dot,
  // so that a dot falls behind its own ticks and those of every node
  // before it, and the dot of the first behind the cleared depth), every
  // one well within the near and far planes.
  const std::array<double, 16> m = CurrentTransform();
  const std::size_t count = nodes.size();
  const float step = 1.0f / static_cast<float>(count + 2);
  markDots_.clear();
  markTicks_.clear();
  markDotDepths_.clear();
  markTickDepths_.clear();
  markDots_.reserve(3 * count);
  markDotDepths_.reserve(count);
  markTicks_.reserve(24 * count);
  markTickDepths_.reserve(8 * count);
  for (std::size_t k = 0; k < count; ++k) {
    const Vec3 p = At(nodes[k]);
    if (!WithinDepthRange(m, p.data())) return false;
    markDots_.insert(markDots_.end(), p.begin(), p.end());
    markDotDepths_.push_back(static_cast<float>(k + 1) * step);
    // The ticks lie in the plane of constant Z through the node.
    for (const auto& q : PlaneScene::NodeHighlightTicks(p[0], p[1], d.NodePointSize, S)) {
      const float t[3] = {q[0], q[1], p[2]};
      if (!WithinDepthRange(m, t)) return false;
      markTicks_.insert(markTicks_.end(), t, t + 3);
      markTickDepths_.push_back((static_cast<float>(k) + 1.5f) * step);
    }
  }
  GLint depthFunction = GL_LESS;
  GLboolean depthMask = GL_TRUE;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  const auto input = static_cast<GLuint>(marksDepthInput_);
  BlendOn();
  glPointSize(4 * d.NodePointSize);
  glLineWidth(2);
  DashesOn(1);
  glUseProgram(marksProgram_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnable(GL_DEPTH_TEST);
  ClearDepthToNearest();
  glDepthFunc(GL_ALWAYS);
  // The ticks in order, each pixel left at the depth of the last node
  // whose ticks cover it. Opaque: the alpha is given.
  glEnableVertexAttribArray(input);
  glColor4f(d.Node[0], d.Node[1], d.Node[2], 1.0f);
  glVertexPointer(3, GL_FLOAT, 0, markTicks_.data());
  glVertexAttribPointer(input, 1, GL_FLOAT, GL_FALSE, 0, markTickDepths_.data());
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(markTicks_.size() / 3));
  // The dots of the nodes after those, blended in order.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_GREATER);
  glColor4f(d.Selected_Node[0], d.Selected_Node[1], d.Selected_Node[2], 0.2f);
  glVertexPointer(3, GL_FLOAT, 0, markDots_.data());
  glVertexAttribPointer(input, 1, GL_FLOAT, GL_FALSE, 0, markDotDepths_.data());
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
  EndMarksInDepthOrder(input, depthFunction, depthMask);
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_BLEND);
  return true;
}

void Scene3D::DrawSelectionHighlights() {
  if (!selection) return;
  S = static_cast<float>(grid.scale);
  glDisable(GL_DEPTH_TEST);
  HighlightNodes();
  HighlightLineElements();
  HighlightPanels();
  HighlightJoints();
  HighlightAreas();
  glEnable(GL_DEPTH_TEST);
}

void Scene3D::HighlightNodes() {
  const DisplaySettings& d = display;
  const auto& nodes = selection->whole.nodes;
  if (nodes.empty()) return;
  if (nodes.size() >= kLayeredFrom && HighlightNodesInDepthOrder()) return;
  // Each node's translucent dot, then its dashed ticks, all under one
  // state: blending leaves the opaque ticks as drawn without it, the point
  // size touches no line and the stipple no point. The marks of many nodes
  // overlap, so their order shows where they do: they go into layers (see
  // MarkLayers) drawn in two calls each instead of two calls per node.
  BlendOn();
  const float pointSize = 4 * d.NodePointSize;
  glPointSize(pointSize);
  glLineWidth(2);
  DashesOn(1);
  std::optional<MarkLayers> layers;
  if (nodes.size() >= kLayeredFrom && !Picking()) layers.emplace(std::vector<bool>{false, true});
  std::vector<std::vector<Vec3>> dots, ticks;
  for (const Node* n : nodes) {
    const Vec3 p = At(n);
    // The ticks lie in the plane of constant Z through the node.
    std::array<Vec3, 8> own;
    std::size_t k = 0;
    for (const auto& q : PlaneScene::NodeHighlightTicks(p[0], p[1], d.NodePointSize, S)) own[k++] = {q[0], q[1], p[2]};
    std::size_t layer = dots.size();
    if (layers) {
      const MarkLayers::Box dot = layers->Around(&p, 1, pointSize / 2);
      layer = static_cast<std::size_t>(layers->Add({dot, layers->Around(own.data(), own.size(), 1)}));
    }
    if (layer >= dots.size()) {
      dots.resize(layer + 1);
      ticks.resize(layer + 1);
    }
    dots[layer].push_back(p);
    ticks[layer].insert(ticks[layer].end(), own.begin(), own.end());
  }
  for (std::size_t layer = 0; layer < dots.size(); ++layer) {
    glColor4f(d.Selected_Node[0], d.Selected_Node[1], d.Selected_Node[2], 0.2f);
    glBegin(GL_POINTS);
    for (const Vec3& p : dots[layer]) glVertex3f(p[0], p[1], p[2]);
    glEnd();
    // Opaque: the alpha is given, not left from the dot's colour.
    glColor4f(d.Node[0], d.Node[1], d.Node[2], 1.0f);
    glBegin(GL_LINES);
    for (const Vec3& p : ticks[layer]) glVertex3f(p[0], p[1], p[2]);
    glEnd();
  }
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_BLEND);
}

void Scene3D::HighlightLineElements() {
  const DisplaySettings& d = display;
  const auto& list = selection->whole.lineElements;
  if (list.empty()) return;
  glColor3f(d.Selected_LineElem[0], d.Selected_LineElem[1], d.Selected_LineElem[2]);
  glLineWidth(d.HighlightLineWidth);
  DashesOn(3);
  glBegin(GL_LINES);
  for (const LineElement* e : list) {
    const Vec3 a = At(e->GetNodeI()), b = At(e->GetNodeJ());
    glVertex3f(a[0], a[1], a[2]);
    glVertex3f(b[0], b[1], b[2]);
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void Scene3D::HighlightPanels() {
  for (const PanelElement* p : selection->whole.panelElements)
    HighlightQuad(display, {At(p->GetCorner1()), At(p->GetCorner2()), At(p->GetCorner3()), At(p->GetCorner4())},
                  3);
}

void Scene3D::HighlightJoints() {
  const DisplaySettings& d = display;
  for (const JointElement* joint : selection->whole.jointElements) {
    const Vec3 p = At(joint->GetNodeI());
    glColor4f(d.Joint[0], d.Joint[1], d.Joint[2], 0.5f);
    BlendOn();
    glPushMatrix();
    glTranslatef(p[0], p[1], p[2]);
    DrawJointFill(3 * d.JointElementSize * S);
    glPopMatrix();
    glDisable(GL_BLEND);
  }
}

bool Scene3D::HighlightAreasInDepthOrder() {
  const DisplaySettings& d = display;
  const auto& areas = selection->whole.areas;
  if (!MarksInDepthOrderPossible(3 * areas.size())) return false;
  const std::array<double, 16> m = CurrentTransform();
  // Each area's fill, outline and diagonals at depths rising in that order
  // and with its place in the list.
  const float step = 1.0f / static_cast<float>(3 * areas.size() + 4);
  // The node marks' arrays serve: the fills' corners, the outlines'
  // corners, the diagonals' ends, and the depths of the fills, then of the
  // outlines, then of the diagonals.
  std::vector<float>& fillCorners = markDots_;
  std::vector<float>& outlineCorners = markTicks_;
  std::vector<float>& diagonalEnds = markTickDepths_;
  fillCorners.clear();
  outlineCorners.clear();
  diagonalEnds.clear();
  std::size_t index = 0;
  for (const AREA* area : areas) {
    if (!area->node1 || !area->node2 || !area->node3 || !area->node4) continue;
    const Quad c{At(area->node1), At(area->node2), At(area->node3), At(area->node4)};
    for (const Vec3& p : c)
      if (!WithinDepthRange(m, p.data())) return false;
    for (const Vec3& p : c) fillCorners.insert(fillCorners.end(), p.begin(), p.end());
    for (const Vec3& p : Inset(c)) outlineCorners.insert(outlineCorners.end(), p.begin(), p.end());
    for (int k : {0, 2, 1, 3})
      diagonalEnds.insert(diagonalEnds.end(), c[static_cast<std::size_t>(k)].begin(),
                          c[static_cast<std::size_t>(k)].end());
    ++index;
  }
  const std::size_t count = index;
  std::vector<float>& depths = markDotDepths_;
  depths.resize(12 * count);
  for (std::size_t k = 0; k < count; ++k)
    for (std::size_t v = 0; v < 4; ++v) {
      const float base = static_cast<float>(3 * k + 1) * step;
      depths[4 * k + v] = base;
      depths[4 * count + 4 * k + v] = base + step;
      depths[8 * count + 4 * k + v] = base + 2 * step;
    }
  std::vector<GLint> firsts(count);
  std::vector<GLsizei> counts(count, 4);
  for (std::size_t k = 0; k < count; ++k) firsts[k] = static_cast<GLint>(4 * k);
  const auto n = static_cast<GLsizei>(count);
  GLint depthFunction = GL_LESS;
  GLboolean depthMask = GL_TRUE;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  const auto input = static_cast<GLuint>(marksDepthInput_);
  auto fills = [&] {
    glVertexPointer(3, GL_FLOAT, 0, fillCorners.data());
    glMultiDrawArrays(GL_POLYGON, firsts.data(), counts.data(), n);
  };
  auto outlines = [&] {
    glVertexPointer(3, GL_FLOAT, 0, outlineCorners.data());
    glMultiDrawArrays(GL_LINE_LOOP, firsts.data(), counts.data(), n);
  };
  auto diagonals = [&] {
    glVertexPointer(3, GL_FLOAT, 0, diagonalEnds.data());
    glDrawArrays(GL_LINES, 0, 4 * n);
  };
  glUseProgram(marksProgram_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnable(GL_DEPTH_TEST);
  ClearDepthToNearest();
  glDisable(GL_BLEND);
  glLineWidth(2);
  DashesOn(3);
  // The outlines and the diagonals: on each pixel the last in order stays.
  glDepthFunc(GL_GREATER);
  glEnableVertexAttribArray(input);
  glColor3f(d.Node[0], d.Node[1], d.Node[2]);
  glVertexAttribPointer(input, 1, GL_FLOAT, GL_FALSE, 0, depths.data() + 4 * count);
  outlines();
  glColor3f(kGrey, kGrey, kGrey);
  glVertexAttribPointer(input, 1, GL_FLOAT, GL_FALSE, 0, depths.data() + 8 * count);
  diagonals();
  glDisable(GL_LINE_STIPPLE);
  // The fills of the areas after those, blended in order. (The fixed
  // pipeline rounds the half alpha of a fill's colour across the face its
  // own way: on a few pixels a channel of a fill's blend may come out one
  // unit of 255 apart from a fill drawn without the program.)
  glDepthMask(GL_FALSE);
  BlendOn();
  glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
  glVertexAttribPointer(input, 1, GL_FLOAT, GL_FALSE, 0, depths.data());
  fills();
  glDisable(GL_BLEND);
  EndMarksInDepthOrder(input, depthFunction, depthMask);
  return true;
}

void Scene3D::HighlightAreas() {
  const DisplaySettings& d = display;
  if (selection->whole.areas.size() >= kLayeredFrom && HighlightAreasInDepthOrder()) return;
  // Each area's translucent fill, its dashed inset outline and its dashed
  // grey diagonals: where the marks of several areas overlap, their order
  // shows. They go into layers (see MarkLayers) drawn as the fills, the
  // outlines and the diagonals of each layer in turn.
  std::optional<MarkLayers> layers;
  if (selection->whole.areas.size() >= kLayeredFrom && !Picking())
    layers.emplace(std::vector<bool>{false, true, true});
  std::vector<std::vector<Quad>> quads;
  for (const AREA* area : selection->whole.areas) {
    if (!area->node1 || !area->node2 || !area->node3 || !area->node4) continue;
    const Quad c{At(area->node1), At(area->node2), At(area->node3), At(area->node4)};
    // The fill, the outline inside it and the diagonals: all within the
    // corners' box, the lines 2 pixels wide.
    std::size_t layer = quads.size();
    if (layers) {
      const MarkLayers::Box box = layers->Around(c.data(), c.size(), 1);
      layer = static_cast<std::size_t>(layers->Add({box, box, box}));
    }
    if (layer >= quads.size()) quads.resize(layer + 1);
    quads[layer].push_back(c);
  }
  for (const std::vector<Quad>& layer : quads) {
    BlendOn();
    glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
    for (const Quad& c : layer) Vertices(GL_POLYGON, c);
    glDisable(GL_BLEND);
    glLineWidth(2);
    glColor3f(d.Node[0], d.Node[1], d.Node[2]);
    DashesOn(3);
    for (const Quad& c : layer) Vertices(GL_LINE_LOOP, Inset(c));
    glColor3f(kGrey, kGrey, kGrey);
    glBegin(GL_LINES);
    for (const Quad& c : layer)
      for (int k : {0, 2, 1, 3})
        glVertex3f(c[static_cast<std::size_t>(k)][0], c[static_cast<std::size_t>(k)][1],
                   c[static_cast<std::size_t>(k)][2]);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  }
}

std::array<float, 3> Scene3D::NormalizeVector(const std::array<float, 3>& v) {
  float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0) length = 1;
  return {v[0] / length, v[1] / length, v[2] / length};
}

std::array<float, 3> Scene3D::QuadNormal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                                         const std::array<float, 3>& c) {
  const Vec3 u{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  const Vec3 v{b[0] - c[0], b[1] - c[1], b[2] - c[2]};
  return NormalizeVector({u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]});
}

void Scene3D::DrawSectionSolid(const LineElement& element) {
  SectionSolidFaces(element);
  EndSolidRun();
}

void Scene3D::SectionSolidFaces(const LineElement& element) {
  const SectionFlyweight* section = element.GetSection();
  if (element.Kind() == kDamper || !section || section->GetType() == "RC_BRICKWALL_SECTION") return;
  const float* corners = nullptr;
  const float* normals = nullptr;
  std::size_t count = 0;
  // A recording takes the faces computed ahead, when there are (those of a
  // recording that takes them later, as they lie); else they are computed
  // here.
  const bool later = gl.Recording() && solidsLater;
  if (!gl.Recording() || !SolidFacesAhead(element, corners, normals, count, !later)) {
    const auto quads = PlaneScene::SweptQuads(element, *section);
    count = quads.size();
    solidCorners_.clear();
    solidNormals_.clear();
    for (const auto& q : quads) {
      const Vec3 n = QuadNormal(q[0], q[1], q[2]);
      solidNormals_.insert(solidNormals_.end(), n.begin(), n.end());
      for (const Vec3& p : q) solidCorners_.insert(solidCorners_.end(), p.begin(), p.end());
    }
    corners = solidCorners_.data();
    normals = solidNormals_.data();
  }
  if (count == 0) return;
  // Every face is drawn lit, blended and wound clockwise in the section's
  // colour: the state is set once for a run of faces, not around each.
  BeginSolidRun({section->Color[0], section->Color[1], section->Color[2]});
  if (Picking() && !pickEveryObject) {
    // A pick pass draws only the faces not wholly beyond one side of the
    // region; a face with an edge surely inside it hits, and then the
    // element is counted as hit with nothing more drawn (faces that are
    // culled would not hit: then every face is drawn).
    const bool sure = !glIsEnabled(GL_CULL_FACE);
    for (std::size_t q = 0; q < count; ++q) {
      const float* c = corners + 12 * q;
      if (engine.OutsidePickRegion(c, 4)) continue;
      if (sure)
        for (int k = 0; k < 4; ++k)
          if (engine.SegmentInsidePickRegion(c + 3 * k, c + 3 * ((k + 1) % 4))) {
            engine.CountNamedAsHit();
            solidHit_ = true;
            return;
          }
      gl.Quads(c, normals + 3 * q, 1);
    }
    return;
  }
  if (later && corners != solidCorners_.data())
    gl.QuadsLater(corners, normals, count);
  else
    gl.Quads(corners, normals, count);
}

void Scene3D::BeginSolidRun(const std::array<float, 3>& colour) {
  if (solidRunOpen_ && colour == solidRunColour_) return;
  if (!solidRunOpen_) {
    // The faces may be left out of a lighter picture of the recording.
    gl.Optional(true);
    gl.FrontFace(GL_CW);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // The colour goes into the material before lighting is on, as for a
  // single face.
  gl.Disable(GL_LIGHTING);
  gl.Color(colour[0], colour[1], colour[2], 1);
  gl.Enable(GL_LIGHTING);
  solidRunOpen_ = true;
  solidRunColour_ = colour;
}

void Scene3D::EndSolidRun() {
  if (!solidRunOpen_) return;
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_BLEND);
  gl.FrontFace(GL_CCW);
  gl.Optional(false);
  solidRunOpen_ = false;
}
