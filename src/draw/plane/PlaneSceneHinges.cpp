// The plane view's plastic-hinge symbols of line elements and its legend.
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/LineElement.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneScene.h"
#include "results/HingeMarks.h"
#include "text/BitmapFont.h"

namespace {

// Beam-column hinge values in drawing order; odd ones sit at curve point 1
// (end i), even ones at point 9 (end j).
constexpr int kHingeOrder[8] = {1, 3, 2, 4, 7, 5, 8, 6};

// A circle (values 1 to 4) has 21 points, a square (5 to 8) 4.
std::size_t SymbolSize(int index) { return index <= 4 ? 21 : 4; }

}  // namespace

// Places symbols whose points are already stored with the elements; no hinge is worked out here.
// The inclined view reads ready plane points, while the other views reduce spatial points to the
// plane.
void PlaneScene::DrawPlasticHinges() {
  const DisplaySettings& d = *display;
  glColor3f(1, 0, 0);
  const int t = viewType;
  if (t != kPlaneX && t != kPlaneStory && t != kPlaneZ && t != kPlaneInclined) return;
  const InclinedPlane* plane = GridDB::Instance()->currentInclinedPlane;
  // The projection below reads the plane's origin and axes, so an inclined view without a current
  // plane ends here.
  if (t == kPlaneInclined && !plane) return;
  const ElementDB& store = *ElementDB::Instance();
  // The braces must stay at place 2, since the loop recognises them by that index.
  const ElementDB::LineMap* subsets[3] = {&store.ViewBeams(), &store.ViewColumns(), &store.ViewBraces()};
  for (int s = 0; s < 3; ++s) {
    const bool braces = s == 2;
    for (const auto& [key, list] : *subsets[s]) {
      for (LineElement* element : list) {
        // Runs before the in-plane symbol points are read further down; keep that order.
        if (t == kPlaneInclined)
          element->ProjectToInclinedPlane(plane->origin, plane->horizontalAxis, plane->verticalAxis);
        // Read only: an element without hinge values keeps them unmade.
        const LineElement* e = element;
        // Set again for each element because a truss or damper before it may have widened the
        // line.
        glLineWidth(2);
        if (e->Kind() == kBeamColumn) {
          // Without its curve (made after the results were read) an
          // element shows no symbol.
          if (e->curve.size() != 11) continue;
          for (int index : kHingeOrder) {
            // A result of 0 means no symbol for this value.
            if (e->hingeResults[static_cast<std::size_t>(index)] == 0) continue;
            const std::size_t n = SymbolSize(index);
            glBegin(GL_LINE_LOOP);
            if (t == kPlaneInclined) {
              const auto& points = e->hingeSymbolsInPlane[static_cast<std::size_t>(index)];
              // With another number of points the loop stays empty and draws nothing.
              if (points.size() == n)
                for (const auto& p : points) glVertex2f(p[0], p[1]);
            } else {
              const auto& points = e->hingeSymbols[static_cast<std::size_t>(index)];
              // Symbol points of a beam-column are offsets from a curve point: value 7 uses point
              // 1, value 8 uses point 9. The size test above keeps both within the 11 points.
              const Point3f& c = e->curve[index % 2 == 1 ? 1 : 9];
              if (points.size() == n) {
                for (const auto& p : points) {
                  const auto q = HingeMarks::ReduceToPlane(t, c[0] + p[0], c[1] + p[1], c[2] + p[2]);
                  glVertex2f(q[0], q[1]);
                }
              }
            }
            glEnd();
          }
        } else if (e->Kind() == kTruss || e->Kind() == kDamper) {
          // Trusses and dampers use only slot 0, and their points are taken as full coordinates
          // with no curve point added.
          if (e->hingeResults[0] == 0) continue;
          const bool braceWidth = braces && (t == kPlaneX || t == kPlaneStory);
          // Two more than the line size it is based on, so size 3 gives a bar of width 5.
          glLineWidth((braceWidth ? d.BraceLineSize : d.BeamLineSize) + 2);
          // A loop of two points runs there and back, which shows as a single bar.
          glBegin(GL_LINE_LOOP);
          if (t == kPlaneInclined) {
            const auto& points = e->hingeSymbolsInPlane[0];
            if (points.size() == 2)
              for (const auto& p : points) glVertex2f(p[0], p[1]);
          } else if (e->hingeSymbols[0].size() == 2) {
            for (const auto& p : e->hingeSymbols[0]) {
              const auto q = HingeMarks::ReduceToPlane(t, p[0], p[1], p[2]);
              glVertex2f(q[0], q[1]);
            }
          }
          glEnd();
        }
      }
    }
  }
}

// Draws the text and one sample each of circle, square and bar. The places are worked out anew on
// each call from the current view bounds, scale and zoom.
void PlaneScene::DrawHingeLegend() {
  const DisplaySettings& d = *display;
  const GridDB& grid = *GridDB::Instance();
  glLineWidth(2);
  const HingeMarks::LegendRow row =
      HingeMarks::LegendPlaces(viewType, grid.viewLeft, grid.viewBottom, grid.viewTop, grid.scale, zoom);
  glColor3f(d.RefWord[0], d.RefWord[1], d.RefWord[2]);
  glRasterPos2f(row.textAt[0], row.textAt[1]);
  // Passed through "%s" so that a percent sign in the legend text is not read as a format.
  PrintBitmapText(legendFont, 1, "%s", hingeLegendText.c_str());

  // The same red as the symbols in DrawPlasticHinges; it is set after the text, which has its own
  // colour.
  glColor3f(1, 0, 0);
  glBegin(GL_LINE_LOOP);
  for (const auto& p : HingeMarks::LegendCircle(row.circleCentre, row.radius)) glVertex2f(p[0], p[1]);
  glEnd();
  const float xs = row.squareCentre[0], y0 = row.squareCentre[1], h = row.halfSide;
  glBegin(GL_LINE_LOOP);
  glVertex2f(xs + h, y0 + h);
  glVertex2f(xs + h, y0 - h);
  glVertex2f(xs - h, y0 - h);
  glVertex2f(xs - h, y0 + h);
  glEnd();
  // Two points in a loop again, as for the truss and damper symbols.
  glBegin(GL_LINE_LOOP);
  glVertex2f(row.barFrom[0], row.barFrom[1]);
  glVertex2f(row.barTo[0], row.barTo[1]);
  glEnd();
}
