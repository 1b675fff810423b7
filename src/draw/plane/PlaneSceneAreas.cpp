/*
 * Paints the panels, joints and areas of the plane view as quadrilaterals, one pass per kind. A
 * pass takes its subset from ElementDB, brings the points of an element to two plane coordinates
 * and, during a pick run, first offers the outline to NameOrSkip, which can end the work on that
 * element. What remains is drawn with blending on, and the labels follow once blending is off
 * again.
 */
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "GlBlending.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneGl.h"
#include "plane/PlaneScene.h"
#include "properties/JointElementProperties.h"
#include "properties/PanelElementProperties.h"
#include "text/BitmapFont.h"

namespace {

using Gl = PlaneGl;

using Point2 = std::array<float, 2>;
using Quad = PlaneScene::Quad2;

// DrawGroups has the same three alphas as literals (0.5, 0.7 and 0.8), so a change here alone
// makes the group colours differ in strength from the normal display.
constexpr float kPanelAlpha = 0.5f;
constexpr float kJointFillAlpha = 0.7f;
constexpr float kJointOutlineAlpha = 0.8f;

bool IsPlainPlane(int t) { return t == kPlaneX || t == kPlaneStory || t == kPlaneZ; }

Point2 At(int t, const Node* n) { return PlaneScene::PlaneCoordinates(t, n->X(), n->Y(), n->Z()); }

void Polygon(GLenum mode, const Quad& q) {
  Gl::Begin(mode);
  for (const Point2& p : q) Gl::Vertex2f(p[0], p[1]);
  Gl::End();
}

}  // namespace

// The colour comes before the raster position because OpenGL fixes the colour of bitmap text when
// glRasterPos runs; a colour set afterwards would not reach this text.
void PlaneScene::Label(const Point2& at, const char* text) {
  const DisplaySettings& d = *display;
  Gl::Color3f(d.Element_Tag[0], d.Element_Tag[1], d.Element_Tag[2]);
  Gl::RasterPos2f(at[0], at[1]);
  Gl::Print(elementTagFont, 0, text);
}

void PlaneScene::DrawPanels() {
  const DisplaySettings& d = *display;
  const int t = viewType;
  if (!IsPlainPlane(t)) return;
  const bool picking = pick && pick->Picking();
  for (const auto& [key, list] : ElementDB::Instance()->ViewPanels()) {
    for (const PanelElement* panel : list) {
      const Quad corners{At(t, panel->GetCorner1()), At(t, panel->GetCorner2()), At(t, panel->GetCorner3()),
                         At(t, panel->GetCorner4())};
      // Fill and pick outline both use this shape, so a shrunken panel is picked where it is seen.
      // The corners must run round the quadrilateral, since polygon and inset both depend on that
      // order.
      const Quad shape = d.DisplayShrinkage ? InsetCorners(corners) : corners;
      if (picking && NameOrSkip(kPickPanel, panel->Name(), shape.data(), 4)) continue;
      Gl::BlendOn();
      const PanelElementProperties* properties = panel->GetProperties();
      if (d.DisplayCrossSection && properties)
        Gl::Color4f(properties->color[0], properties->color[1], properties->color[2], kPanelAlpha);
      else
        Gl::Color4f(d.Panel[0], d.Panel[1], d.Panel[2], kPanelAlpha);
      Polygon(GL_POLYGON, shape);
      Gl::Disable(GL_BLEND);
      if (d.DisplayElementTag || d.DisplayElemType) {
        Point2 centre{0, 0};
        // Mean of the full corners: (0,0), (4,0), (4,2), (0,2) give (2,1). The inset is symmetric
        // along each diagonal, so shrinkage would not move this point.
        for (const Point2& c : corners) centre = {centre[0] + c[0] / 4, centre[1] + c[1] / 4};
        if (d.DisplayElementTag) Label(centre, panel->Name().c_str());
        if (d.DisplayElemType) Label(centre, "Panel");
      }
    }
  }
}

void PlaneScene::DrawJoints() {
  const DisplaySettings& d = *display;
  const int t = viewType;
  if (!IsPlainPlane(t)) return;
  const bool picking = pick && pick->Picking();
  // Half the side of the square: size 2 at scale 1.5 gives h = 3 and a square 6 wide.
  const float h = static_cast<float>(d.JointElementSize * GridDB::Instance()->scale);
  for (const auto& [key, list] : ElementDB::Instance()->ViewJoints()) {
    for (const JointElement* joint : list) {
      const Point2 p = At(t, joint->GetNodeI());
      const Quad square{Point2{p[0] + h, p[1] + h}, Point2{p[0] - h, p[1] + h}, Point2{p[0] - h, p[1] - h},
                        Point2{p[0] + h, p[1] - h}};
      if (picking && NameOrSkip(kPickJoint, joint->Name(), square.data(), 4)) continue;
      Gl::BlendOn();
      // A joint without properties gets no fill and shows as an outline only.
      if (const JointElementProperties* properties = joint->GetProperties()) {
        Gl::Color4f(properties->color[0], properties->color[1], properties->color[2], kJointFillAlpha);
        Gl::Rectf(p[0] + h, p[1] + h, p[0] - h, p[1] - h);
      }
      Gl::Color4f(d.Joint[0], d.Joint[1], d.Joint[2], kJointOutlineAlpha);
      // No line width is set here, so the outline takes the current one; DrawLineElements leaves
      // its role's width behind for this.
      Polygon(GL_LINE_LOOP, square);
      Gl::Disable(GL_BLEND);
      if (d.DisplayElementTag) Label(p, joint->Name().c_str());
      if (d.DisplayElemType) Label(p, "Joint");
    }
  }
}

void PlaneScene::DrawAreas() {
  const DisplaySettings& d = *display;
  if (viewType != kPlaneStory) return;
  const bool picking = pick && pick->Picking();
  for (const auto& [key, list] : ElementDB::Instance()->ViewAreas()) {
    for (const AREA* area : list) {
      // An area that lacks a node is passed over before the coordinates are read through the
      // pointers below.
      if (!area->node1 || !area->node2 || !area->node3 || !area->node4) continue;
      const Quad corners{Point2{area->node1->X(), area->node1->Z()}, Point2{area->node2->X(), area->node2->Z()},
                         Point2{area->node3->X(), area->node3->Z()}, Point2{area->node4->X(), area->node4->Z()}};
      const Quad shape = d.DisplayShrinkage ? InsetCorners(corners) : corners;
      if (picking && NameOrSkip(kPickArea, area->name, shape.data(), 4)) continue;
      Gl::BlendOn();
      Gl::Color4f(d.AREA[0], d.AREA[1], d.AREA[2], d.AREA[3]);
      Polygon(GL_POLYGON, shape);
      Gl::Disable(GL_BLEND);
      // Elements 0 and 2 are X and Z, the two axes of the story plane.
      const Point2 centroid{area->centroid[0], area->centroid[2]};
      if (d.DisplayElementTag) Label(centroid, area->name.c_str());
      if (d.DisplayElemType) Label(centroid, "AREA");
      // The value only: the case name of the label is not shown.
      if (d.DisplayLoadTag && !area->labelText.empty())
        Label(centroid, NodeDB::Instance()->FormatValue(area->labelValue).c_str());
    }
  }
}
