#include <GL/gl.h>

#include <cmath>

#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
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

}  // namespace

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
  // Each node's translucent dot, then its dashed ticks, all under one
  // state, so that the marks follow one another without a state change:
  // blending leaves the opaque ticks as drawn without it, the point size
  // touches no line and the stipple no point.
  BlendOn();
  glPointSize(4 * d.NodePointSize);
  glLineWidth(2);
  DashesOn(1);
  for (const Node* n : nodes) {
    const Vec3 p = At(n);
    glColor4f(d.Selected_Node[0], d.Selected_Node[1], d.Selected_Node[2], 0.2f);
    glBegin(GL_POINTS);
    glVertex3f(p[0], p[1], p[2]);
    glEnd();
    // Opaque: the alpha is given, not left from the dot's colour.
    glColor4f(d.Node[0], d.Node[1], d.Node[2], 1.0f);
    // The ticks lie in the plane of constant Z through the node.
    glBegin(GL_LINES);
    for (const auto& q : PlaneScene::NodeHighlightTicks(p[0], p[1], d.NodePointSize, S)) glVertex3f(q[0], q[1], p[2]);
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

void Scene3D::HighlightAreas() {
  for (const AREA* area : selection->whole.areas) {
    if (!area->node1 || !area->node2 || !area->node3 || !area->node4) continue;
    const Quad c{At(area->node1), At(area->node2), At(area->node3), At(area->node4)};
    HighlightQuad(display, c, 2);
    glColor3f(kGrey, kGrey, kGrey);
    DashesOn(3);
    glBegin(GL_LINES);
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
