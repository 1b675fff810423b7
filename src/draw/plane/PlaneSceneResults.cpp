// The plane view's result display: the current plane's objects at the
// displaced positions the result readers stored.
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "GlBlending.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneScene.h"
#include "properties/JointElementProperties.h"
#include "properties/VelocityDepProperties.h"
#include "results/HingeMarks.h"
#include "text/BitmapFont.h"

namespace {

using Point2 = std::array<float, 2>;

constexpr float kPanelAlpha = 0.5f;
constexpr float kJointFillAlpha = 0.7f;
constexpr float kJointOutlineAlpha = 0.8f;
constexpr float kAreaAlpha = 0.5f;
constexpr float kSecondaryNodeAlpha = 0.5f;
// Half the joint square in pixels, whatever the joint size setting says.
constexpr float kJointHalfPixels = 5;

// The three views whose points Reduce gets straight from x, y and z. The inclined plane is not
// among them: its points need the plane's origin and axes, so a pass that supports it has a
// separate branch.
bool IsPlainPlane(int t) { return t == kPlaneX || t == kPlaneStory || t == kPlaneZ; }

Point2 Reduce(int t, float x, float y, float z) { return HingeMarks::ReduceToPlane(t, x, y, z); }

Point2 DeformedOf(int t, const Node* n) { return Reduce(t, n->deformedX, n->deformedY, n->deformedZ); }

// A line strip does not close itself, so the square is closed only if the last point of SquareMark
// repeats the first. The current colour is left red: a caller must set its own again before its
// next primitive.
void RedSquare(float cx, float cy, float h) {
  glColor3f(1, 0, 0);
  glBegin(GL_LINE_STRIP);
  for (const Point2& p : HingeMarks::SquareMark(cx, cy, h)) glVertex2f(p[0], p[1]);
  glEnd();
}

}  // namespace

// In the inclined plane the projection is written into the node and read back from there, which is
// why the node is not const. With no current inclined plane the result is the origin, so a caller
// that would rather draw nothing has to test for the plane first, as DrawDeformedNodes does.
Point2 PlaneScene::DeformedPoint(Node* n) {
  if (viewType != kPlaneInclined) return DeformedOf(viewType, n);
  const InclinedPlane* plane = GridDB::Instance()->currentInclinedPlane;
  if (!plane) return {0, 0};
  n->ProjectDeformedToPlane(plane->origin, plane->verticalAxis, plane->horizontalAxis);
  return {n->deformedPlaneU, n->deformedPlaneV};
}

// The order matters beyond what ends up on top. The line passes run before panels and joints,
// which set no line width of their own, and the masses come after the nodes because
// DrawDeformedNodes refills the MassNodes list that DrawDeformedMasses walks. Masses are therefore
// shown only while nodes are.
void PlaneScene::DrawResultShapes() {
  const DisplaySettings& d = *display;
  if (d.DisplayGrid) DrawGrid();
  if (d.DisplayElement) {
    DrawDeformedColumns();
    DrawDeformedBeams();
    DrawDeformedBraces();
    DrawDeformedPanels();
    DrawDeformedJoints();
  }
  if (d.Display_Area) DrawDeformedAreas();
  if (d.DisplayNode) {
    DrawDeformedNodes();
    if (d.DisplayNodalMass) DrawDeformedMasses();
  }
}

void PlaneScene::DrawDeformedColumns() { DrawDeformedLineElements(kColumnRole); }
void PlaneScene::DrawDeformedBeams() { DrawDeformedLineElements(kBeamRole); }
void PlaneScene::DrawDeformedBraces() { DrawDeformedLineElements(kBraceRole); }

void PlaneScene::DrawDeformedLineElements(Role role) {
  const DisplaySettings& d = *display;
  const ElementDB& store = *ElementDB::Instance();
  // The column's values are the defaults and the beam and brace branches replace all three
  // together; a new role without a branch would be drawn as columns.
  const ElementDB::LineMap* subset = &store.ViewColumns();
  float width = d.ColumnLineSize;
  DisplayColor passColour = d.Column;
  if (role == kBeamRole) {
    subset = &store.ViewBeams();
    width = d.BeamLineSize;
    passColour = d.Beam;
  } else if (role == kBraceRole) {
    subset = &store.ViewBraces();
    width = d.BraceLineSize;
    passColour = d.Brace;
  }
  // The width stays in force after the pass: the panel and joint outlines
  // and marks are drawn with the brace pass's width.
  glLineWidth(width);
  // Both returns come after glLineWidth, so a pass that draws no element still sets the width for
  // what follows.
  const int t = viewType;
  if (!IsPlainPlane(t)) return;
  // The story view drops y (see DrawDeformedAreas, which plots x against z), so a column standing
  // along y would shrink to a point.
  if (role == kColumnRole && t == kPlaneStory) return;

  for (const auto& [key, list] : *subset) {
    for (LineElement* e : list) {
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      if (!i || !j) continue;
      // The damper's own colour is used only while cross sections are displayed, and then for a
      // brace with damper properties or for an element of kind kDamper in whichever pass.
      // Everything else takes the colour of the pass.
      const VelocityDepProperties* damper = e->GetVelocityDepProperties();
      if (d.DisplayCrossSection && damper && (role == kBraceRole || e->Kind() == kDamper))
        glColor3f(damper->color[0], damper->color[1], damper->color[2]);
      else
        glColor3f(passColour[0], passColour[1], passColour[2]);
      glBegin(GL_LINE_STRIP);
      // Only a curve of exactly 11 points is followed, and its points are plotted as they are,
      // with no node displacement added here.
      if (e->Kind() == kBeamColumn && e->curve.size() == 11) {
        for (const Point3f& p : e->curve) {
          const Point2 q = Reduce(t, p[0], p[1], p[2]);
          glVertex2f(q[0], q[1]);
        }
      } else {
        // A truss or damper, or an element made after the results were
        // read (no curve): straight between the displaced ends.
        const Point2 a = DeformedOf(t, i), b = DeformedOf(t, j);
        glVertex2f(a[0], a[1]);
        glVertex2f(b[0], b[1]);
      }
      glEnd();
      // The symbol is rebuilt from the displaced state for each paint. It must hold 6 floats, two
      // points of x, y, z: k = 0 reads floats 0 to 2, k = 1 reads 3 to 5. Another size skips the
      // dots only, since the element's line is already drawn.
      if (e->Kind() == kTruss) {
        e->BuildDeformedSymbol();
        if (e->symbol.size() != 6) continue;
        // The dots follow the line width: a width of 2 gives dots of 6 pixels.
        glPointSize(3 * width);
        SmoothDotsOn();
        glBegin(GL_POINTS);
        for (int k = 0; k < 2; ++k) {
          const Point2 q = Reduce(t, e->symbol[3 * k], e->symbol[3 * k + 1], e->symbol[3 * k + 2]);
          glVertex2f(q[0], q[1]);
        }
        glEnd();
        SmoothDotsOff();
      } else if (e->Kind() == kDamper) {
        e->BuildDeformedSymbol();
        if (e->symbol.size() != 18) continue;
        glLineWidth(width);
        // Indices into the symbol's six points (18 floats), taken two at a time by GL_LINES:
        // segments 0-1, 2-3, 0-4 and 1-5. The highest index, 5, reads floats 15 to 17, hence the
        // size check above.
        static constexpr int kPairs[8] = {0, 1, 2, 3, 0, 4, 1, 5};
        glBegin(GL_LINES);
        for (int k : kPairs) {
          const Point2 q = Reduce(t, e->symbol[3 * k], e->symbol[3 * k + 1], e->symbol[3 * k + 2]);
          glVertex2f(q[0], q[1]);
        }
        glEnd();
      }
    }
  }
}

void PlaneScene::DrawDeformedPanels() {
  const DisplaySettings& d = *display;
  const int t = viewType;
  const InclinedPlane* plane = GridDB::Instance()->currentInclinedPlane;
  // Panels are also drawn in the inclined plane, but only when there is a current one; the loop
  // dereferences it without asking again.
  if (!IsPlainPlane(t) && !(t == kPlaneInclined && plane)) return;
  BlendOn();
  for (const auto& [key, list] : ElementDB::Instance()->ViewPanels()) {
    for (PanelElement* panel : list) {
      Point2 c[4];
      bool complete = true;
      // One missing corner drops the whole panel. The && also stops further GetCorner calls after
      // the first missing one.
      for (int k = 0; k < 4; ++k) complete = complete && panel->GetCorner(k);
      if (!complete) continue;
      if (t == kPlaneInclined) {
        // The projection stores its result in the panel, so it has to run before
        // deformedCornersInPlane is read.
        panel->ProjectDeformedToPlane(plane->origin, plane->horizontalAxis, plane->verticalAxis);
        for (int k = 0; k < 4; ++k) c[k] = panel->deformedCornersInPlane[static_cast<std::size_t>(k)];
      } else {
        for (int k = 0; k < 4; ++k) c[k] = DeformedOf(t, panel->GetCorner(k));
      }
      // Set for every panel, not once before the loop, because RedSquare may have left the colour
      // red.
      glColor4f(d.Panel[0], d.Panel[1], d.Panel[2], kPanelAlpha);
      glBegin(GL_POLYGON);
      for (const Point2& p : c) glVertex2f(p[0], p[1]);
      glEnd();
      if (hingeMode && panel->hingeMarker != 0) {
        // The mark grows with the marker's value: hingeMarker 3 at a markerScale of 2 gives h = 3
        // * 0.5 * 2 = 3. It is centred on the mean of the four displaced corners.
        const float h = panel->hingeMarker * 0.5f * PanelElement::markerScale;
        RedSquare((c[0][0] + c[1][0] + c[2][0] + c[3][0]) / 4, (c[0][1] + c[1][1] + c[2][1] + c[3][1]) / 4, h);
      }
    }
  }
  glDisable(GL_BLEND);
}

void PlaneScene::DrawDeformedJoints() {
  const DisplaySettings& d = *display;
  const int t = viewType;
  if (!IsPlainPlane(t)) return;
  // Pixels to model units: with a scale of 0.02, h is 5 * 0.02 = 0.1 and the square is 0.2 wide.
  // The size thus follows the zoom and not the model.
  const float h = static_cast<float>(kJointHalfPixels * GridDB::Instance()->scale);
  BlendOn();
  for (const auto& [key, list] : ElementDB::Instance()->ViewJoints()) {
    for (const JointElement* joint : list) {
      const Node* i = joint->GetNodeI();
      if (!i) continue;
      const Point2 p = DeformedOf(t, i);
      // A joint without properties has no fill colour and shows its outline alone. The outline
      // comes after the fill, which would otherwise cover its inner half.
      if (const JointElementProperties* properties = joint->GetProperties()) {
        glColor4f(properties->color[0], properties->color[1], properties->color[2], kJointFillAlpha);
        glRectf(p[0] + h, p[1] + h, p[0] - h, p[1] - h);
      }
      glColor4f(d.Joint[0], d.Joint[1], d.Joint[2], kJointOutlineAlpha);
      glBegin(GL_LINE_LOOP);
      glVertex2f(p[0] + h, p[1] + h);
      glVertex2f(p[0] - h, p[1] + h);
      glVertex2f(p[0] - h, p[1] - h);
      glVertex2f(p[0] + h, p[1] - h);
      glEnd();
      if (hingeMode && joint->hingeMarker != 0)
        RedSquare(p[0], p[1], joint->hingeMarker * 0.5f * JointElement::markerScale);
    }
  }
  glDisable(GL_BLEND);
}

// Areas appear in the story view only, so x and z are plotted directly without Reduce. One colour
// call before the loop is enough, as nothing inside changes it.
void PlaneScene::DrawDeformedAreas() {
  const DisplaySettings& d = *display;
  if (viewType != kPlaneStory) return;
  BlendOn();
  glColor4f(d.AREA[0], d.AREA[1], d.AREA[2], kAreaAlpha);
  for (const auto& [key, list] : ElementDB::Instance()->ViewAreas()) {
    for (const AREA* area : list) {
      const Node* corners[4] = {area->node1, area->node2, area->node3, area->node4};
      if (!corners[0] || !corners[1] || !corners[2] || !corners[3]) continue;
      glBegin(GL_POLYGON);
      for (const Node* n : corners) glVertex2f(n->deformedX, n->deformedZ);
      glEnd();
    }
  }
  glDisable(GL_BLEND);
}

void PlaneScene::DrawDeformedNodes() {
  const DisplaySettings& d = *display;
  // Cleared before the early return below, so a view that draws no nodes leaves both lists empty
  // instead of holding the nodes of an earlier paint.
  SupportedNodes.clear();
  MassNodes.clear();
  glPointSize(d.NodePointSize);
  const int t = viewType;
  if (!IsPlainPlane(t) && !(t == kPlaneInclined && GridDB::Instance()->currentInclinedPlane)) return;
  const NodeDB& nodes = *NodeDB::Instance();
  // Collects nodes for the later support and mass drawing. The lists hold plain pointers to the
  // nodes of NodeDB and are filled by both walks below.
  auto note = [&](Node* n) {
    if (n->supportFlag) SupportedNodes.push_back(n);
    if (n->HasMass()) MassNodes.push_back(n);
  };
  // The colour must be set before glRasterPos2f: OpenGL stores the current colour with the raster
  // position, and bitmaps are drawn in that stored colour.
  auto label = [&](const Point2& p, const Node* n) {
    glColor3f(d.Node_Tag[0], d.Node_Tag[1], d.Node_Tag[2]);
    glRasterPos2f(p[0], p[1]);
    // Right-aligned: the name ends at the node.
    PrintBitmapText(nodeTagFont, -1, "%s", n->Name().c_str());
  };
  for (const auto& [key, list] : nodes.PrimeFirstMap()) {
    for (Node* n : list) {
      const Point2 p = DeformedPoint(n);
      // Set again for each node, since label leaves the tag colour behind.
      glColor3f(d.Node[0], d.Node[1], d.Node[2]);
      glBegin(GL_POINTS);
      glVertex2f(p[0], p[1]);
      glEnd();
      note(n);
      if (d.DisplayNodeTag) label(p, n);
    }
  }
  // The size is changed between the walks because glPointSize is not allowed between glBegin and
  // glEnd; it holds for all secondary nodes.
  glPointSize(d.SecondaryNodePointSize);
  for (const auto& [key, list] : nodes.SecondaryFirstMap()) {
    for (Node* n : list) {
      const Point2 p = DeformedPoint(n);
      // Blending is on for the point alone, so it is off again by the time the label is drawn.
      BlendOn();
      glColor4f(d.DblNode[0], d.DblNode[1], d.DblNode[2], kSecondaryNodeAlpha);
      glBegin(GL_POINTS);
      glVertex2f(p[0], p[1]);
      glEnd();
      glDisable(GL_BLEND);
      note(n);
      if (d.DisplayDoubleNodeTag) label(p, n);
    }
  }
  // At the undeformed places; none in the inclined plane.
  if (d.DisplayBoundaryCondition) DrawSupports();
}

// Relies on DrawDeformedNodes having run in the same paint, since it draws whatever MassNodes
// holds. In the inclined plane that list may be filled, yet no masses are drawn.
void PlaneScene::DrawDeformedMasses() {
  const DisplaySettings& d = *display;
  const int t = viewType;
  if (!IsPlainPlane(t)) return;
  // Three times the node's point size, so a node of 4 pixels gets a mass dot of 12.
  glPointSize(3 * d.NodePointSize);
  glColor4f(d.Mass[0], d.Mass[1], d.Mass[2], d.Mass[3]);
  for (const Node* n : MassNodes) {
    const Point2 p = DeformedOf(t, n);
    SmoothDotsOn();
    glBegin(GL_POINTS);
    glVertex2f(p[0], p[1]);
    glEnd();
    SmoothDotsOff();
  }
}
