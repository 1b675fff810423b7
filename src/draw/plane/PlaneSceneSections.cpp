/*
 * Draws line elements with their cross section as filled polygons in the current view plane.
 * DrawSectionShape chooses the way: most sections are swept from end node to end node by
 * SweptQuads, and each resulting quad is projected and filled, while a brick wall goes to
 * DrawBrickWallPanel as one rectangle. The drawing calls go through PlaneGl, so that a scene
 * recording can take them in place of OpenGL. Both ways turn blending on for their polygons and
 * leave it off.
 */
#include <GL/gl.h>

#include <algorithm>

#include "model/LineElement.h"
#include "model/Node.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneGl.h"
#include "plane/PlaneScene.h"
#include "properties/SectionFlyweight.h"

namespace {

using Gl = PlaneGl;

using Point2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;

constexpr float kBrickWallAlpha = 0.8f;

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

}  // namespace

// The outline offsets are turned into global directions once and then added to both ends, so the
// section is the same along the whole element. Four outline points give two quads, five give two
// as well. Corners run i, j, j, i around the quad; another order would make its sides cross. Both
// end nodes must exist.
std::vector<PlaneScene::Quad3> PlaneScene::SweptQuads(const LineElement& element, const SectionFlyweight& section) {
  std::vector<Quad3> quads;
  // The shorter list decides, so that k is a valid index into both.
  const std::size_t n = std::min(section.OutlineV.size(), section.OutlineH.size());
  if (n < 2) return quads;
  std::vector<Vec3> offsets(n);
  for (std::size_t k = 0; k < n; ++k) offsets[k] = element.LocalToGlobal(0, section.OutlineV[k], section.OutlineH[k]);
  const Node* ni = element.GetNodeI();
  const Node* nj = element.GetNodeJ();
  const Vec3 i{ni->X(), ni->Y(), ni->Z()};
  const Vec3 j{nj->X(), nj->Y(), nj->Z()};
  // Each pair of outline points is one edge; a last unpaired point is unused.
  for (std::size_t k = 0; k + 1 < n; k += 2)
    quads.push_back({Plus(i, offsets[k]), Plus(j, offsets[k]), Plus(j, offsets[k + 1]), Plus(i, offsets[k + 1])});
  return quads;
}

std::array<float, 2> PlaneScene::ToInclinedPlane(const std::array<float, 3>& p) {
  return PlaneCoordinates(kPlaneInclined, p[0], p[1], p[2]);
}

void PlaneScene::DrawSectionShape(LineElement* element) {
  const SectionFlyweight* section = element->GetSection();
  if (element->Kind() == kDamper || !section) return;
  // Tested before the view type, because the brick wall has its own rule about views: it is left
  // out of the story view.
  if (section->GetType() == "RC_BRICKWALL_SECTION") {
    DrawBrickWallPanel(element);
    return;
  }
  const int t = viewType;
  if (t != kPlaneX && t != kPlaneStory && t != kPlaneZ && t != kPlaneInclined) return;
  Gl::Enable(GL_BLEND);
  Gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // With an alpha of 1 this blend function replaces what lies beneath, so swept sections come out
  // opaque, unlike the brick wall.
  Gl::Color4f(section->Color[0], section->Color[1], section->Color[2], 1);
  for (const Quad3& q : SweptQuads(*element, *section)) {
    Gl::Begin(GL_POLYGON);
    for (const Vec3& p : q) {
      const Point2 u = PlaneCoordinates(t, p[0], p[1], p[2]);
      Gl::Vertex2f(u[0], u[1]);
    }
    Gl::End();
  }
  Gl::Disable(GL_BLEND);
}

void PlaneScene::DrawBrickWallPanel(LineElement* element) {
  const SectionFlyweight* section = element->GetSection();
  const int t = viewType;
  if (!section || t == kPlaneStory) return;
  const Node* i = element->GetNodeI();
  const Node* j = element->GetNodeJ();
  // The element is the panel's diagonal: the rectangle between its two ends
  // across the plane and its two heights.
  std::array<Point2, 4> corners;
  // Each corner takes its place across the plane from one end and its height from one end. In the
  // kPlaneX view, i at z 0, y 0 and j at z 4, y 3 give (0,0), (4,0), (4,3), (0,3). The inclined
  // case mixes the ends in the same way in space and projects afterwards.
  switch (t) {
    case kPlaneX:
      corners = {Point2{i->Z(), i->Y()}, Point2{j->Z(), i->Y()}, Point2{j->Z(), j->Y()}, Point2{i->Z(), j->Y()}};
      break;
    case kPlaneZ:
      corners = {Point2{i->X(), i->Y()}, Point2{j->X(), i->Y()}, Point2{j->X(), j->Y()}, Point2{i->X(), j->Y()}};
      break;
    case kPlaneInclined:
      corners = {ToInclinedPlane({i->X(), i->Y(), i->Z()}), ToInclinedPlane({j->X(), i->Y(), j->Z()}),
                 ToInclinedPlane({j->X(), j->Y(), j->Z()}), ToInclinedPlane({i->X(), j->Y(), i->Z()})};
      break;
    default:
      return;
  }
  Gl::Enable(GL_BLEND);
  Gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Gl::Color4f(section->Color[0], section->Color[1], section->Color[2], kBrickWallAlpha);
  Gl::Begin(GL_POLYGON);
  for (const Point2& p : corners) Gl::Vertex2f(p[0], p[1]);
  Gl::End();
  Gl::Disable(GL_BLEND);
}
