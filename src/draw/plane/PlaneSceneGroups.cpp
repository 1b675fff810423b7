// The plane view's group display.
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "editing/GroupColors.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneScene.h"

namespace {

std::array<float, 2> At(int viewType, const Node* n) {
  return PlaneScene::PlaneCoordinates(viewType, n->X(), n->Y(), n->Z());
}

void Colour(const GroupColor& c, float alpha) { glColor4f(c[0], c[1], c[2], alpha); }

}  // namespace

// Paints group members in their group's colour; an element for which the colour map returns null
// is left out. All early returns come before blending is enabled, so none of them leaves it on.
void PlaneScene::DrawGroups(const std::vector<AbsGroup*>& shownGroups) {
  if (shownGroups.empty()) return;
  const GroupColorMap colours(shownGroups);
  if (colours.Empty()) return;
  const DisplaySettings& d = *display;
  const ElementDB& store = *ElementDB::Instance();
  const int t = store.GetViewType();
  const bool gridPlane = t == kPlaneX || t == kPlaneStory || t == kPlaneZ;
  if (!gridPlane && t != kPlaneInclined) return;

  // One glBegin spans the whole subset. Colour may change between its vertices, but the line width
  // may not, so it is set before.
  auto lines = [&](const ElementDB::LineMap& subset, float width) {
    glLineWidth(width);
    glBegin(GL_LINES);
    for (const auto& [key, list] : subset)
      for (const LineElement* e : list) {
        const GroupColor* colour = colours.Line(*e);
        // The test stands before the first vertex: GL_LINES takes vertices in pairs, and a lone
        // one would shift every pair after it.
        if (!colour || !e->GetNodeI() || !e->GetNodeJ()) continue;
        Colour(*colour, 1);
        const auto a = At(t, e->GetNodeI());
        const auto b = At(t, e->GetNodeJ());
        glVertex2f(a[0], a[1]);
        glVertex2f(b[0], b[1]);
      }
    glEnd();
  };
  // Columns are left out of the story view, as in DrawLineElements.
  if (t != kPlaneStory) lines(store.ViewColumns(), d.ColumnLineSize);
  lines(store.ViewBeams(), d.BeamLineSize);
  lines(store.ViewBraces(), d.BraceLineSize);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const auto& [key, list] : store.ViewPanels())
    for (const PanelElement* panel : list) {
      const GroupColor* colour = colours.Panel(*panel);
      if (!colour) continue;
      std::array<float, 2> corners[4];
      bool complete = true;
      // Stops at the first missing corner, and the panel is then dropped whole instead of drawn
      // with fewer corners.
      for (int k = 0; k < 4 && complete; ++k) {
        const Node* n = panel->GetCorner(k);
        if (!n) complete = false;
        else corners[k] = At(t, n);
      }
      if (!complete) continue;
      Colour(*colour, 0.5f);
      glBegin(GL_POLYGON);
      for (const auto& c : corners) glVertex2f(c[0], c[1]);
      glEnd();
    }

  // The inclined plane shows lines and panels of a group, but no joints.
  if (gridPlane) {
    // The same half side as in DrawJoints, so the coloured square falls exactly on the normal one.
    const float h = d.JointElementSize * static_cast<float>(GridDB::Instance()->scale);
    for (const auto& [key, list] : store.ViewJoints())
      for (const JointElement* joint : list) {
        const GroupColor* colour = colours.Joint(*joint);
        if (!colour || !joint->GetNodeI()) continue;
        const auto p = At(t, joint->GetNodeI());
        const float x = p[0], y = p[1];
        // As in DrawJoints, only a joint with properties is filled; the outline is drawn either
        // way.
        if (joint->GetProperties()) {
          Colour(*colour, 0.7f);
          glRectf(x + h, y + h, x - h, y - h);
        }
        Colour(*colour, 0.8f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(x + h, y + h);
        glVertex2f(x - h, y + h);
        glVertex2f(x - h, y - h);
        glVertex2f(x + h, y - h);
        glEnd();
      }
  }
  glDisable(GL_BLEND);
}
