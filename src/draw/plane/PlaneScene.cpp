/*
 * Sequences the plane view's model pass and draws its grid, axes, caption and mouse feedback.
 * DrawUnmarkedModel either replays staticScene, kept valid by StructureKey, or runs DrawStructure
 * directly, which calls the parts in painting order. The grid goes through PlaneGl and can
 * therefore be recorded, while the axes, caption and mouse feedback call OpenGL themselves and
 * stay out of the recording. DrawGrid and DrawAxesAndCaption both take the plane kind from the
 * element store and leave it in viewType.
 */
#include "plane/PlaneScene.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/SceneRevision.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneGl.h"
#include "text/BitmapFont.h"

namespace {

constexpr int kRubberLineStippleFactor = 3;
constexpr int kRubberBandStippleFactor = 1;
constexpr GLushort kStipplePattern = 0x5555;

// Appends two points as four floats, so a batch holds size / 2 vertices for GL_LINES.
void AddSegment(std::vector<float>& out, float h1, float v1, float h2, float v2) {
  out.insert(out.end(), {h1, v1, h2, v2});
}

}  // namespace

std::array<float, 2> PlaneScene::PlaneCoordinates(int viewType, float x, float y, float z) {
  switch (viewType) {
    case kPlaneX:
      return {z, y};
    case kPlaneStory:
      return {x, z};
    case kPlaneInclined:
      // Along the current inclined plane's own axes from its origin.
      if (const InclinedPlane* plane = GridDB::Instance()->currentInclinedPlane)
        return {plane->PlaneU(x, y, z), plane->PlaneV(x, y, z)};
      return {0, 0};
    default:
      return {x, y};
  }
}

std::string PlaneScene::PlaneCaption(int viewType, float coordinate) {
  const char* prefix = nullptr;
  switch (viewType) {
    case kPlaneX:
      prefix = "Y - Z Plane, X = ";
      break;
    case kPlaneStory:
      prefix = "Z - X Plane, Y = ";
      break;
    case kPlaneZ:
      prefix = "X - Y Plane, Z = ";
      break;
    default:
      return std::string();
  }
  // Large enough for every finite float: the largest prints as 39 digits, a point and two
  // decimals, 44 characters with sign and terminator.
  char number[64];
  std::snprintf(number, sizeof number, "%.2f", static_cast<double>(coordinate));
  return std::string(prefix) + number;
}

void PlaneScene::DrawModel() {
  DrawUnmarkedModel();
  DrawSelectionHighlights();
}

void PlaneScene::DrawUnmarkedModel() {
  if (pick) pick->BeginModelPass();
  // A replay takes no pick names, so a pick pass has to draw the structure itself.
  if (recordStatic && !(pick && pick->Picking()))
    staticScene.Draw(StructureKey(), [this] { DrawStructure(); });
  else
    DrawStructure();
  // Closes the naming before DrawModel adds the highlights, so these do not become named objects.
  if (pick) pick->EndNamedObjects();
}

StaticSceneKey PlaneScene::StructureKey() const {
  StaticSceneKey key;
  key.revision = SceneRevision();
  key.display = *display;
  const GridDB& grid = *GridDB::Instance();
  const ElementDB& elements = *ElementDB::Instance();
  const NodeDB& nodes = *NodeDB::Instance();
  // Whatever changes the picture without changing the revision or the display settings belongs in
  // this list, or a stale recording would be replayed. The inclined plane enters by its address,
  // so switching to another one changes the key.
  key.view = {static_cast<double>(viewType),
              static_cast<double>(elements.GetViewType()),
              elements.GetViewCoordinate(),
              static_cast<double>(reinterpret_cast<std::uintptr_t>(grid.currentInclinedPlane)),
              grid.scale,
              elements.loadScales[0],
              elements.loadScales[1],
              elements.loadScales[2],
              nodes.forceScale,
              nodes.momentScale};
  key.AddFont(elementTagFont);
  key.AddFont(nodeTagFont);
  return key;
}

// The switches nest: areas need DisplayElement as well, and constraints and masses need
// DisplayNode.
void PlaneScene::DrawStructure() {
  const DisplaySettings& d = *display;
  if (d.DisplayGrid) DrawGrid();
  if (d.DisplayElement) {
    DrawColumns();
    DrawBeams();
    DrawBraces();
    DrawPanels();
    DrawJoints();
    if (d.Display_Area) DrawAreas();
  }
  if (d.DisplayNode) {
    if (d.DisplayConstraint) DrawConstraints();
    // Must precede DrawMasses, which reads the MassNodes list refilled here.
    DrawNodes();
    if (d.DisplayNodalMass) DrawMasses();
  }
}

void PlaneScene::DrawGrid() {
  const GridDB& grid = *GridDB::Instance();
  viewType = ElementDB::Instance()->GetViewType();
  const DisplaySettings& d = *display;

  PlaneGl::BlendOn();
  PlaneGl::Color4f(d.Grid[0], d.Grid[1], d.Grid[2], d.Grid[3]);
  PlaneGl::LineWidth(d.GridLineSize);

  // Borrows the member batch, so its memory is reused from paint to paint; it must be cleared
  // first.
  std::vector<float>& xy = lineBatch;
  xy.clear();
  if (viewType == kPlaneInclined) {
    if (const InclinedPlane* plane = grid.currentInclinedPlane) {
      const auto& r = plane->rectangle;
      for (int i = 0; i < 4; ++i) {
        const auto& a = r[static_cast<std::size_t>(i)];
        // The modulo joins corner 3 back to corner 0 and closes the outline.
        const auto& b = r[static_cast<std::size_t>((i + 1) % 4)];
        AddSegment(xy, a[0], a[1], b[0], b[1]);
      }
    }
  } else if (viewType == kPlaneX || viewType == kPlaneStory || viewType == kPlaneZ) {
    // Horizontal and vertical directions of the plane.
    const int hType = viewType == kPlaneX ? kPlaneZ : kPlaneX;
    // The pair follows PlaneCoordinates: plane X shows (z, y), so its horizontal positions come
    // from the kPlaneZ lines and its vertical ones from the kPlaneStory lines.
    const int vType = viewType == kPlaneStory ? kPlaneZ : kPlaneStory;
    const std::vector<float>& h = grid.Lines(hType);
    const std::vector<float>& v = grid.Lines(vType);
    // A direction without lines gives no extent: nothing is drawn.
    if (!h.empty() && !v.empty()) {
      // Every line runs from the last entry of the other direction to its
      // first. In the elevations the first story line is drawn once more
      // on its own first, so the translucent base line shows stronger.
      if (viewType != kPlaneStory) AddSegment(xy, h.back(), v.front(), h.front(), v.front());
      for (float level : v) AddSegment(xy, h.back(), level, h.front(), level);
      for (float line : h) AddSegment(xy, line, v.back(), line, v.front());
    }
  }
  // An empty batch gives count 0 and draws nothing, yet blending is still switched off below.
  PlaneGl::DrawArrays(GL_LINES, xy.data(), static_cast<int>(xy.size() / 2));
  PlaneGl::Disable(GL_BLEND);
}

void PlaneScene::DrawAxesAndCaption() {
  const GridDB& grid = *GridDB::Instance();
  const ElementDB& elements = *ElementDB::Instance();
  viewType = elements.GetViewType();
  const DisplaySettings& d = *display;
  glColor3f(d.RefWord[0], d.RefWord[1], d.RefWord[2]);
  glLineWidth(d.GridLineSize);
  if (viewType != kPlaneX && viewType != kPlaneStory && viewType != kPlaneZ) return;

  const double p = grid.scale;
  const double left = grid.viewLeft;
  // In the story plane offsets count from the top edge, matching PointerToPlane.
  const double base = viewType == kPlaneStory ? grid.viewTop : grid.viewBottom;
  // Offsets are in pixels and multiplied by the scale, so the triad keeps its size on screen: with
  // left -100 and scale 2, pixel 30 lands at -40.
  auto at = [&](double a, double b) { glVertex2d(left + a * p, base + b * p); };
  auto rasterAt = [&](double a, double b) { glRasterPos2d(left + a * p, base + b * p); };

  glBegin(GL_LINES);
  at(30, 30);
  at(30, 130);
  at(30, 30);
  at(130, 30);
  glEnd();
  glBegin(GL_TRIANGLES);
  at(30, 130);
  at(35, 120);
  at(25, 120);
  at(130, 30);
  at(120, 35);
  at(120, 25);
  glEnd();

  const std::string caption = PlaneCaption(viewType, elements.GetViewCoordinate());
  struct Letters {
    const char *vertical, *horizontal;
    double va, vb, ha, hb;
    float square[3];
  };
  static const Letters kLetters[3] = {
      {"Y", "Z", 30, 140, 140, 25, {1, 0, 1}},
      {"Z", "X", 30, 150, 150, 35, {0, 1, 1}},
      {"Y", "X", 30, 140, 140, 25, {1, 1, 0}},
  };
  // Relies on the three captioned plane kinds being 0, 1 and 2; the return above keeps every other
  // kind from indexing past the table.
  const Letters& l = kLetters[viewType];
  rasterAt(l.va, l.vb);
  PrintBitmapText(captionFont, 0, "%s", l.vertical);
  rasterAt(l.ha, l.hb);
  PrintBitmapText(captionFont, 0, "%s", l.horizontal);
  rasterAt(50, 50);
  PrintBitmapText(captionFont, 1, "%s", caption.c_str());

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(l.square[0], l.square[1], l.square[2], 0.5f);
  // The strip stays open along the bottom, where the horizontal axis already runs.
  glBegin(GL_LINE_STRIP);
  at(30, 30);
  at(30, 50);
  at(50, 50);
  at(50, 30);
  glEnd();
  glBegin(GL_POLYGON);
  at(30, 30);
  at(30, 50);
  at(50, 50);
  at(50, 30);
  glEnd();
  glDisable(GL_BLEND);
}

void PlaneScene::DrawSnapMarker(float u, float v) {
  const DisplaySettings& d = *display;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POINT_SMOOTH);
  // A wide dot in the snap colour, then a smaller one at two thirds of its brightness over it: a
  // node size of 4 gives 20 and 12 pixels.
  glPointSize(5 * d.NodePointSize);
  glColor3f(d.Snap[0], d.Snap[1], d.Snap[2]);
  glBegin(GL_POINTS);
  glVertex2f(u, v);
  glEnd();
  glPointSize(3 * d.NodePointSize);
  glColor3f(d.Snap[0] * 2 / 3, d.Snap[1] * 2 / 3, d.Snap[2] * 2 / 3);
  glBegin(GL_POINTS);
  glVertex2f(u, v);
  glEnd();
  glDisable(GL_POINT_SMOOTH);
  glDisable(GL_BLEND);
}

namespace {

// Shared by the three mouse feedback drawings. The factor stretches each bit of the alternating
// pattern, so 3 gives three pixels on and three off. Stippling is turned off again at the end so
// that later lines come out solid.
void StippledLine(const DisplaySettings& d, float width, int factor, GLenum mode,
                  const std::vector<std::array<float, 2>>& points) {
  glLineWidth(width);
  glLineStipple(factor, kStipplePattern);
  glEnable(GL_LINE_STIPPLE);
  glColor3f(d.Line[0], d.Line[1], d.Line[2]);
  glBegin(mode);
  for (const auto& p : points) glVertex2f(p[0], p[1]);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

}  // namespace

void PlaneScene::DrawRubberLine(const std::array<float, 2>& a, const std::array<float, 2>& b) {
  StippledLine(*display, 1, kRubberLineStippleFactor, GL_LINES, {a, b});
}

// Differs from DrawRubberLine only in its width of three pixels.
void PlaneScene::DrawIntersectLine(const std::array<float, 2>& a, const std::array<float, 2>& b) {
  StippledLine(*display, 3, kRubberLineStippleFactor, GL_LINES, {a, b});
}

// Takes two opposite corners and repeats the first to close the box: (0, 0) and (4, 3) give (0,
// 0), (4, 0), (4, 3), (0, 3), (0, 0). A single strip lets the dashes run on around the corners,
// where separate segments would restart the pattern.
void PlaneScene::DrawRubberBand(const std::array<float, 2>& a, const std::array<float, 2>& b) {
  StippledLine(*display, 1, kRubberBandStippleFactor, GL_LINE_STRIP,
               {a, {b[0], a[1]}, b, {a[0], b[1]}, a});
}
