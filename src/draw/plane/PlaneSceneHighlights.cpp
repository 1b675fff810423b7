/*
 * Marks the selected elements of the current plane and draws the translucent search boxes.
 * DrawSelectionHighlights checks the selection and the view type once, then runs one helper per
 * kind, which reads its list from selection->inPlane. The helpers work directly on OpenGL state
 * and switch off the blending and dashes they turned on, so that later drawing is not affected.
 * InsetCorners and NodeHighlightTicks are pure geometry; the first is also used for shrunken
 * panels and areas.
 */
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "plane/HighlightStyle.h"
#include "plane/PlaneScene.h"

namespace {

using Point2 = std::array<float, 2>;
using Quad = std::array<Point2, 4>;

using highlight_style::BlendOn;
using highlight_style::DashesOn;
using highlight_style::kGrey;

Point2 At(int t, const Node* n) { return PlaneScene::PlaneCoordinates(t, n->X(), n->Y(), n->Z()); }

void Vertices(GLenum mode, const Quad& q) {
  glBegin(mode);
  for (const Point2& p : q) glVertex2f(p[0], p[1]);
  glEnd();
}

// A selected quadrilateral: its translucent fill and the dashed inset
// outline in the node colour.
void HighlightQuad(const DisplaySettings& d, const Quad& corners) {
  // The caller must have blending on for this fill to be translucent, and must turn the dashes off
  // afterwards, since they are still on at return.
  glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
  Vertices(GL_POLYGON, corners);
  glLineWidth(2);
  glColor3f(d.Node[0], d.Node[1], d.Node[2]);
  DashesOn(3);
  Vertices(GL_LINE_LOOP, PlaneScene::InsetCorners(corners));
}

bool IsPlainPlane(int t) { return t == kPlaneX || t == kPlaneStory || t == kPlaneZ; }

}  // namespace

// Moves each corner a tenth of the way along its diagonal and keeps the corner order. The square
// (0,0), (10,0), (10,10), (0,10) becomes (1,1), (9,1), (9,9), (1,9); the last two come from the
// first two corners with the factor 0.9.
PlaneScene::Quad2 PlaneScene::InsetCorners(const Quad2& c) {
  auto toward = [](const Point2& a, const Point2& b, float f) {
    return Point2{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1])};
  };
  return {toward(c[0], c[2], 0.1f), toward(c[1], c[3], 0.1f), toward(c[0], c[2], 0.9f), toward(c[1], c[3], 0.9f)};
}

// Four diagonal ticks round a node as point pairs for GL_LINES, each from near the centre
// outwards. With point size 4 and scale 0.5, r is 0.2 and R is 3, so the first tick at (0,0) runs
// from (0.2,0.2) to (3,3).
std::array<Point2, 8> PlaneScene::NodeHighlightTicks(float h, float v, float nodePointSize, double scale) {
  const float R = static_cast<float>(1.5 * nodePointSize * scale);
  const float r = static_cast<float>(0.1 * nodePointSize * scale);
  return {Point2{h + r, v + r}, Point2{h + R, v + R}, Point2{h - r, v - r}, Point2{h - R, v - R},
          Point2{h + r, v - r}, Point2{h + R, v - R}, Point2{h - r, v + r}, Point2{h - R, v + R}};
}

// The helpers use the selection without a check of their own, so they must be reached through this
// test. Their order is the drawing order: later marks lie over earlier ones.
void PlaneScene::DrawSelectionHighlights() {
  if (!selection || !IsPlainPlane(viewType)) return;
  HighlightNodes();
  HighlightLineElements();
  HighlightPanels();
  HighlightJoints();
  HighlightAreas();
}

void PlaneScene::HighlightNodes() {
  const DisplaySettings& d = *display;
  const auto& list = selection->inPlane.nodes;
  if (list.empty()) return;
  const int t = viewType;
  const double s = GridDB::Instance()->scale;
  // Each node: its translucent point, then its dashed ticks. The point size
  // holds for points only and the width and dashes for lines only, so they
  // are set once; blending stays on for the opaque ticks, which it leaves
  // as they are.
  BlendOn();
  glPointSize(4 * d.NodePointSize);
  glLineWidth(2);
  DashesOn(1);
  // Only the prime nodes: a selected secondary node gets no mark.
  for (const Node* n : list) {
    const Point2 p = At(t, n);
    glColor4f(d.Selected_Node[0], d.Selected_Node[1], d.Selected_Node[2], 0.2f);
    glBegin(GL_POINTS);
    glVertex2f(p[0], p[1]);
    glEnd();
    glColor3f(d.Node[0], d.Node[1], d.Node[2]);
    glBegin(GL_LINES);
    for (const Point2& q : NodeHighlightTicks(p[0], p[1], d.NodePointSize, s)) glVertex2f(q[0], q[1]);
    glEnd();
  }
  // Left on, the dashes and the blending would carry over into whatever is drawn next.
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_BLEND);
}

void PlaneScene::HighlightLineElements() {
  const DisplaySettings& d = *display;
  const auto& list = selection->inPlane.lineElements;
  if (list.empty()) return;
  const int t = viewType;
  // Colour, width and dashes are common to the whole list; OpenGL does not accept a change of
  // width or stipple between glBegin and glEnd.
  glColor3f(d.Selected_LineElem[0], d.Selected_LineElem[1], d.Selected_LineElem[2]);
  glLineWidth(d.HighlightLineWidth);
  DashesOn(3);
  glBegin(GL_LINES);
  for (const LineElement* e : list) {
    const Point2 a = At(t, e->GetNodeI());
    const Point2 b = At(t, e->GetNodeJ());
    glVertex2f(a[0], a[1]);
    glVertex2f(b[0], b[1]);
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void PlaneScene::HighlightPanels() {
  const auto& list = selection->inPlane.panelElements;
  if (list.empty()) return;
  const int t = viewType;
  BlendOn();
  for (const PanelElement* panel : list) {
    HighlightQuad(*display, {At(t, panel->GetCorner1()), At(t, panel->GetCorner2()), At(t, panel->GetCorner3()),
                             At(t, panel->GetCorner4())});
    // HighlightQuad returns with the dashes on. Blending stays on until the last panel, because
    // the next fill needs it.
    glDisable(GL_LINE_STIPPLE);
  }
  glDisable(GL_BLEND);
}

void PlaneScene::HighlightJoints() {
  const DisplaySettings& d = *display;
  const auto& list = selection->inPlane.jointElements;
  if (list.empty()) return;
  const int t = viewType;
  // One and a half times the half side in DrawJoints, so the mark stands out round the joint: 2
  // there gives 3 here.
  const float h = static_cast<float>(1.5 * d.JointElementSize * GridDB::Instance()->scale);
  BlendOn();
  glColor4f(d.Selected_JointElem[0], d.Selected_JointElem[1], d.Selected_JointElem[2], 0.5f);
  for (const JointElement* joint : list) {
    const Point2 p = At(t, joint->GetNodeI());
    Vertices(GL_POLYGON, {Point2{p[0] + h, p[1] + h}, Point2{p[0] - h, p[1] + h}, Point2{p[0] - h, p[1] - h},
                          Point2{p[0] + h, p[1] - h}});
  }
  glDisable(GL_BLEND);
}

void PlaneScene::HighlightAreas() {
  if (viewType != kPlaneStory) return;
  const DisplaySettings& d = *display;
  // No test for an empty list is needed, as state is changed only inside the loop.
  for (const AREA* area : selection->inPlane.areas) {
    if (!area->node1 || !area->node2 || !area->node3 || !area->node4) continue;
    const Quad c{Point2{area->node1->X(), area->node1->Z()}, Point2{area->node2->X(), area->node2->Z()},
                 Point2{area->node3->X(), area->node3->Z()}, Point2{area->node4->X(), area->node4->Z()}};
    BlendOn();
    glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
    Vertices(GL_POLYGON, c);
    // The fill is finished, so the outline and the diagonals are drawn opaque.
    glDisable(GL_BLEND);
    glLineWidth(2);
    glColor3f(d.Node[0], d.Node[1], d.Node[2]);
    DashesOn(3);
    Vertices(GL_LINE_LOOP, InsetCorners(c));
    // The diagonals join the full corners, not the inset ones, and keep the width and dashes of
    // the outline.
    glColor3f(kGrey, kGrey, kGrey);
    glBegin(GL_LINES);
    glVertex2f(c[0][0], c[0][1]);
    glVertex2f(c[2][0], c[2][1]);
    glVertex2f(c[1][0], c[1][1]);
    glVertex2f(c[3][0], c[3][1]);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  }
}

// Draws the face of a search box that lies in the view plane. Scope 2 draws nothing, scope 0 draws
// only if the view plane lies between the box's bounds along its normal, and other values draw
// without that test.
void PlaneScene::DrawSearchBox(const std::array<float, 6>& box, int scope, const std::array<float, 3>& colour) {
  const int t = viewType;
  if (!IsPlainPlane(t) || scope == 2) return;
  // Bounds per axis: X (0, 1), Y (2, 3), Z (4, 5).
  const int normal = t == kPlaneX ? 0 : t == kPlaneStory ? 2 : 4;
  // Offsets of the first bound of the horizontal and vertical axis. In the kPlaneX view the normal
  // is 0, h is 4 and v is 2, so the box shows its Z range across and its Y range upwards.
  const int h = t == kPlaneX ? 4 : 0;
  const int v = t == kPlaneStory ? 4 : 2;
  if (scope == 0 && !ElementDB::Instance()->IsViewPlaneBetween(box[normal], box[normal + 1])) return;
  BlendOn();
  glColor4f(colour[0], colour[1], colour[2], 0.5f);
  // Goes round the rectangle; swapping two neighbouring corners would make the polygon cross
  // itself.
  Vertices(GL_POLYGON, {Point2{box[h], box[v]}, Point2{box[h], box[v + 1]}, Point2{box[h + 1], box[v + 1]},
                        Point2{box[h + 1], box[v]}});
  glDisable(GL_BLEND);
}

void PlaneScene::DrawElementSearchBox(int scope) {
  DrawSearchBox(GridDB::Instance()->elementSelectionRange, scope, {0.25f, 0.1f, 0.3f});
}

void PlaneScene::DrawNodeSearchBox(int scope) {
  DrawSearchBox(GridDB::Instance()->nodeSelectionRange, scope, {0.05f, 0.51f, 0.7f});
}
