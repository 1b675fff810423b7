/*
 * Draws the 3D view of a structural model through the batching object `gl`, and runs much of the
 * same drawing again as hit testing while the engine is picking. DrawScene draws the model and
 * then the marks over it; in StructureMode a paint goes through a recording keyed by StructureKey,
 * while a pick pass runs the drawing routines directly. Pickable objects take consecutive numbers
 * from engine.PickCounter, so code that skips an object must still move the counter past it, or
 * later hits would name the wrong object. Cached indexes over lines, areas and nodes narrow a pick
 * pass to the objects near the region. S is a copy of the grid's scale that the entry points
 * refresh before the helpers read it. DrawNodes fills SupportedNodes and MassNodes, so it has to
 * run before DrawSupports and DrawMasses can show them.
 */
#include "view3d/Scene3D.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <limits>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "editing/DisplaySettings.h"
#include "editing/GroupColors.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/SceneRevision.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "scene/SceneBatches.h"
#include "plane/PlaneScene.h"
#include "properties/ElementLoad.h"
#include "properties/JointElementProperties.h"
#include "properties/PanelElementProperties.h"
#include "properties/REZ.h"
#include "properties/SectionFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "text/BitmapFont.h"
#include "util/NumberText.h"

namespace {

void Colour(SceneBatches& gl, const DisplayColor& c) { gl.Color(c[0], c[1], c[2], c[3]); }
// The fourth component of the colour is ignored here, so one display colour can be drawn at
// several opacities.
void Colour(SceneBatches& gl, const DisplayColor& c, float alpha) { gl.Color(c[0], c[1], c[2], alpha); }

// Turning blending on sets the blend function each time, so callers need not care which function
// was left behind. Turning it off leaves the function as it is.
void Blend(SceneBatches& gl, bool on) {
  if (on) {
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl.Disable(GL_BLEND);
  }
}

// A shrunk panel: its inset corners, a tenth of each diagonal in from each
// corner, into the twelve coordinates `c`.
void ShrinkPanel(const PanelElement& panel, float c[12]) {
  const std::array<Vec3f, 4> inset = panel.InsetCorners();
  // The layout is corner by corner: axis a of corner k lands in c[3 * k + a], so the z of corner 2
  // is c[8].
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < 3; ++a) c[3 * k + a] = inset[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)];
}

const char* KindText(ElementType kind) {
  switch (kind) {
    case kTruss: return "Truss";
    case kDamper: return "Damper";
    default: return "BeamColumn";
  }
}

// The arrow of one global axis (0 X, 1 Y, 2 Z) with its tip at p and
// signed length L: shaft, two barbs and the base joining them.
void Arrow(SceneBatches& gl, int axis, const float p[3], float L) {
  // L may be negative, which turns the whole arrow round because the barbs scale with it. For axis
  // 1, p at the origin and L = 10, the tail is (0, -10, 0) and the barbs are (1, -1, 0) and (-1,
  // -1, 0); with L = -10 the tail is (0, 10, 0) and the barbs lie at y = 1.
  float tail[3] = {p[0], p[1], p[2]}, b1[3] = {p[0], p[1], p[2]}, b2[3] = {p[0], p[1], p[2]};
  tail[axis] -= L;
  const float t = 0.1f * L;
  // X and Y arrows spread their barbs in the XY plane, Z arrows in the YZ plane.
  if (axis == 0) {
    b1[0] -= t, b1[1] += t, b2[0] -= t, b2[1] -= t;
  } else if (axis == 1) {
    b1[0] += t, b1[1] -= t, b2[0] -= t, b2[1] -= t;
  } else {
    b1[1] += t, b1[2] -= t, b2[1] -= t, b2[2] -= t;
  }
  // These are four segments given as vertex pairs, so the caller must have opened GL_LINES.
  gl.Vertex(p), gl.Vertex(tail);
  gl.Vertex(p), gl.Vertex(b1);
  gl.Vertex(p), gl.Vertex(b2);
  gl.Vertex(b1), gl.Vertex(b2);
}

// The freeglut shapes need glutInit to have run, and freeglut does not accept a second call to it,
// hence the static flag. glutInit may edit its arguments, so it gets writable local ones with the
// usual null at the end.
void EnsureGlut() {
  static bool done = false;
  if (done) return;
  int argc = 1;
  char name[] = "kelmir";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  done = true;
}

}  // namespace

// The cube is centred on the origin with `size` as its edge length, and is drawn at once with the
// GL matrix and colour then in force. Callers translate first.
void DrawJointOutline(float size) {
  EnsureGlut();
  glutWireCube(size);
}

void DrawJointFill(float size) {
  EnsureGlut();
  glutSolidCube(size);
}

// The points are those of the last BuildSymbol call. Code that needs the figure at the present
// node positions has to rebuild it before reading them.
const std::vector<float>& SymbolPoints(const LineElement& element) { return element.symbol; }

void DamperSegments(const std::vector<float>& points) {
  // Six points of three floats are needed: the highest index in the pairs is 5, whose last
  // coordinate is points[17]. A shorter or empty figure draws nothing.
  if (points.size() < 18) return;
  static const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 4}, {1, 5}};
  for (const auto& pair : pairs) {
    glVertex3fv(&points[3 * pair[0]]);
    glVertex3fv(&points[3 * pair[1]]);
  }
}

// Emits the same four segments as the overload above, but through the batches. Both need GL_LINES
// to be open, and the two pair tables must stay alike.
void DamperSegments(SceneBatches& gl, const std::vector<float>& points) {
  if (points.size() < 18) return;
  static const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 4}, {1, 5}};
  for (const auto& pair : pairs) {
    gl.Vertex(&points[3 * pair[0]]);
    gl.Vertex(&points[3 * pair[1]]);
  }
}

Scene3D::Scene3D(const DisplaySettings& display, PickEngine& engine)
    : display(display), engine(engine), grid(*GridDB::Instance()) {}

bool Scene3D::Picking() const { return engine.Picking(); }

// True tells the caller to skip drawing the object. The name is taken before that is decided, so
// numbering does not depend on what lies near the region. The points must bound all that the skip
// may drop. Outside a pick pass the result is false and no name is taken.
bool Scene3D::Name(int kind, const std::string& tag, const float* points, int count) {
  if (!engine.Picking()) return false;
  engine.NameObject(kind, tag);
  // The counter is read after NameObject, when it stands at this object's own number. That matches
  // the base + k + 1 tests in the indexed passes. With pickEveryObject set, nothing is skipped.
  return !pickEveryObject && (!engine.Wanted(engine.PickCounter) || engine.OutsidePickRegion(points, count));
}

void Scene3D::DrawScene() {
  DrawSceneModel();
  DrawSceneMarks();
}

// The modes are tried in a fixed order, so if several flags are set the first one in the chain
// wins. StructureMode alone uses the recording; the others draw afresh each time.
void Scene3D::DrawSceneModel() {
  S = static_cast<float>(grid.scale);
  engine.BeginModelPass();
  const DisplaySettings& d = display;
  if (modes.StructureMode) {
    // A recording serves paints alone. A pick pass has to run the routines themselves, since they
    // name objects and choose which ones to draw.
    if (!Picking() && recordStatic) {
      // The two leave-out flags are set before the recording is consulted and are cleared again
      // after Draw, so they hold for this one drawing.
      staticScene.leaveOutOptional = lightPicture;
      staticScene.leaveOutLabels = lightLabels;
      const StaticSceneKey key = StructureKey();
      const bool solids = d.DisplayElement && d.DisplayCrossSection;
      // The preparation is for a recording about to be made; if one is already held for this key,
      // the face count and the worker results are not needed. The count reserves six vertices a
      // face, so 100 faces reserve 600.
      if (solids && !staticScene.Holds(key)) {
        // A recording with the solids sizes their arrays once, and takes
        // their faces from the workers: now, or once they are done.
        staticScene.ExpectOptionalVertices(6 * SolidFaceCount());
        // Filling the faces in later also starts from prepared faces, so solidsLater triggers the
        // preparation too, and the preparation must come first.
        if (computeSolidsAhead || solidsLater) PrepareSolidFaces();
        if (solidsLater) FillSolidFacesLater();
      }
      staticScene.Draw(key, [this] { DrawStructure(); });
      // The expectation belongs to the recording just handled. Back at zero, it cannot make a
      // later one without solids reserve space for them.
      staticScene.ExpectOptionalVertices(0);
      // The faces computed ahead have gone into the recording, are kept by
      // it until they are in its buffer object, or are not drawn.
      solidsAhead_.reset();
      staticScene.leaveOutOptional = false;
      staticScene.leaveOutLabels = false;
    } else {
      DrawStructure();
    }
    // The last object's name is closed before the rectangle is drawn, so that the rectangle is not
    // counted as part of that object.
    if (Picking()) engine.EndNamedObjects();
    // The rectangle stays outside the recording because the current plane is not in StructureKey:
    // moving the plane would otherwise leave an old rectangle in the replay.
    if (d.DisplayIndexRect) DrawIndexRectangle();
  } else if (modes.ModeShapeMode) {
    DrawResultShapes();
    DrawSupports();
  } else if (modes.DeformedShapeMode) {
    if (d.DisplayGrid) DrawGrid();
    DrawResultShapes();
    if (modes.HingeMode) DrawPlasticHinges();
    DrawSupports();
  } else if (modes.GroupMode) {
    if (d.DisplayGrid) DrawGrid();
    DrawGroups();
  }
}

// Starts a replay that DrawModelSome then continues in slices. False means that no recording fits
// the present state, or that replaying in parts could not begin, and the caller has to draw the
// model another way.
bool Scene3D::BeginModelInParts() {
  S = static_cast<float>(grid.scale);
  if (!modes.StructureMode || !recordStatic || Picking() || !staticScene.Holds(StructureKey())) return false;
  engine.BeginModelPass();
  staticScene.leaveOutOptional = false;
  staticScene.leaveOutLabels = false;
  return staticScene.BeginReplayInParts();
}

// Returns false while part of the recording is still to be replayed, and true once the model is
// complete. The index rectangle comes only with the last slice, so it is drawn once and over the
// finished model, as in DrawSceneModel.
bool Scene3D::DrawModelSome(std::chrono::steady_clock::time_point deadline) {
  S = static_cast<float>(grid.scale);
  if (!staticScene.ReplaySome(deadline)) return false;
  if (display.DisplayIndexRect) DrawIndexRectangle();
  return true;
}

void Scene3D::DrawSceneMarks() {
  S = static_cast<float>(grid.scale);
  if (modes.StructureMode) {
    // The search boxes are drawn with the depth test: the depth under the
    // marks is kept for them.
    const bool keep = keepDepthUnderMarks;
    // An option value of 2 means that no search box is drawn. The caller's own setting is kept in
    // the condition and put back afterwards, so the forced value lasts only while the highlights
    // are drawn.
    keepDepthUnderMarks = keep || modes.ElementSearchOption != 2 || modes.NodeSearchOption != 2;
    DrawSelectionHighlights();
    keepDepthUnderMarks = keep;
    if (modes.ElementSearchOption != 2) DrawElementSearchBox();
    if (modes.NodeSearchOption != 2) DrawNodeSearchBox();
  }
  // Closes the name of the last mark before the axes, which are not pickable, are drawn.
  if (Picking()) engine.EndNamedObjects();
  if (display.DisplayCoordinateRef) DrawAxes();
}

// The order here is also the order in which a pick pass numbers the objects. DrawPickPiece repeats
// it piece by piece, so a change to the order or the conditions has to be made in both. DrawNodes
// must stay before DrawMasses, which reads the list it fills.
void Scene3D::DrawStructure() {
  const DisplaySettings& d = display;
  if (d.DisplayGrid) DrawGrid();
  if (d.DisplayElement) {
    DrawColumns();
    DrawBeams();
    DrawBraces();
    DrawJoints();
    DrawPanels();
    if (d.Display_Area) DrawAREAs();
  }
  if (d.DisplayNode) {
    if (d.DisplayConstraint) DrawConstraints();
    DrawNodes();
    if (d.DisplayNodalMass) DrawMasses();
  }
}

// Whatever can change the recorded picture has to be part of this key, otherwise an outdated
// recording would be replayed. A new scale, font or setting read by DrawStructure therefore needs
// a place here unless `display` or the scene revision already covers it.
StaticSceneKey Scene3D::StructureKey() const {
  StaticSceneKey key;
  key.revision = SceneRevision();
  key.display = display;
  const ElementDB& elements = *ElementDB::Instance();
  const NodeDB& nodes = *NodeDB::Instance();
  key.view = {grid.scale,           elements.loadScales[0], elements.loadScales[1], elements.loadScales[2],
              nodes.forceScale,     nodes.momentScale};
  key.AddFont(fonts.LabelFont);
  key.AddFont(fonts.NodeTagFont);
  key.AddFont(fonts.ElementTagFont);
  return key;
}

void Scene3D::DrawGrid() {
  const std::vector<float>& xs = grid.Lines(kPlaneX);
  const std::vector<float>& ys = grid.Lines(kPlaneStory);
  const std::vector<float>& zs = grid.Lines(kPlaneZ);
  // Without lines along all three axes there is no box to draw, and front() and back() on an empty
  // vector would be undefined.
  if (xs.empty() || ys.empty() || zs.empty()) return;
  // With the depth test off, OpenGL writes no depth either, so objects drawn later cover the grid
  // even where it lies nearer to the viewer.
  gl.Disable(GL_DEPTH_TEST);
  Blend(gl, true);
  Colour(gl, display.Grid, 0.5f);
  gl.LineWidth(1);
  // The first and last lines serve as the extents, which relies on each axis's lines being in
  // order.
  const float y0 = ys.front(), y1 = ys.back(), x0 = xs.front(), x1 = xs.back(), z0 = zs.front(), z1 = zs.back();
  gl.Begin(GL_LINES);
  for (float x : xs)
    for (float z : zs) gl.Vertex(x, y1, z), gl.Vertex(x, y0, z);
  // Lines of the lowest level are drawn here and again in the loops over all levels. At alpha 0.5
  // two layers cover 1 - 0.5 * 0.5 = 0.75 of what is behind, so the base level stands out.
  for (float x : xs) gl.Vertex(x, y0, z1), gl.Vertex(x, y0, z0);
  for (float y : ys)
    for (float x : xs) gl.Vertex(x, y, z1), gl.Vertex(x, y, z0);
  for (float z : zs) gl.Vertex(x1, y0, z), gl.Vertex(x0, y0, z);
  for (float y : ys)
    for (float z : zs) gl.Vertex(x1, y, z), gl.Vertex(x0, y, z);
  gl.End();
  Blend(gl, false);
  gl.Enable(GL_DEPTH_TEST);
}

// Paints and pick passes take separate routes. A paint gathers plain segments into one array and
// draws special elements one by one. A pick pass asks the index which elements matter and gives
// each its fixed number. The address of the list identifies its index, so the caller must pass the
// database's own list and not a copy.
template <class List>
void Scene3D::DrawLinePass(const List& list, float width, const DisplayColor& colour) {
  const bool shrink = display.DisplayShrinkage;
  const bool crossSection = display.DisplayCrossSection;
  // Writes the i end to out[0..2] and the j end to out[3..5]. Without shrinkage both nodes are
  // read directly, so elements lacking one must be filtered out first.
  auto ends = [shrink](const LineElement& e, float out[6]) {
    if (shrink) {
      const auto p = e.ShrunkEndPoints();
      for (int k = 0; k < 3; ++k) out[k] = p[0][k], out[3 + k] = p[1][k];
    } else {
      const Node* i = e.GetNodeI();
      const Node* j = e.GetNodeJ();
      out[0] = i->X(), out[1] = i->Y(), out[2] = i->Z(), out[3] = j->X(), out[4] = j->Y(), out[5] = j->Z();
    }
  };
  // A damper shows its own colour only while cross sections are displayed and it has properties.
  // Alpha is set to 1 whatever the display colour holds.
  auto colourOf = [&](const LineElement& e) -> DisplayColor {
    const VelocityDepProperties* damper = e.GetVelocityDepProperties();
    if (crossSection && e.Kind() == kDamper && damper)
      return {damper->color[0], damper->color[1], damper->color[2], 1.0f};
    return {colour[0], colour[1], colour[2], 1.0f};
  };
  const DisplayColor passColour{colour[0], colour[1], colour[2], 1.0f};
  const bool labels = display.DisplayElementTag || display.DisplayElemType || display.DisplayElemSec;
  const bool extras = display.DisplayREZ || display.Display_Local_Axis;
  gl.LineWidth(width);
  if (!Picking()) {
    // The segments in the pass colour as one vertex array; dampers in their
    // own colour and the symbols after it.
    batch_.clear();
    symbolElements_.clear();
    for (LineElement* e : list) {
      if (!e->GetNodeI() || !e->GetNodeJ()) continue;
      // The figure from where the nodes are now: a result display leaves
      // its displaced figure behind.
      if (e->Kind() != kBeamColumn) e->BuildSymbol();
      // An element leaves the shared array if it has a figure to draw or a colour of its own,
      // because the array is drawn in a single colour. A coloured damper is set aside even when
      // its figure is empty.
      if (!SymbolPoints(*e).empty() || (crossSection && e->Kind() == kDamper && e->GetVelocityDepProperties())) {
        symbolElements_.push_back(e);
        continue;
      }
      float p[6];
      ends(*e, p);
      batch_.insert(batch_.end(), p, p + 6);
    }
    Colour(gl, passColour);
    // Each plain element adds six floats, which are two vertices: ten elements give 60 floats and
    // a count of 20.
    gl.DrawArrays(GL_LINES, batch_.data(), static_cast<int>(batch_.size() / 3));
    for (const LineElement* e : symbolElements_) {
      float p[6];
      ends(*e, p);
      Colour(gl, colourOf(*e));
      gl.Begin(GL_LINES);
      gl.Vertex(p), gl.Vertex(p + 3);
      gl.End();
      const std::vector<float>& sym = SymbolPoints(*e);
      if (e->Kind() == kTruss && !sym.empty()) {
        gl.PointSize(3 * width);
        // Smoothed points get their round edge through alpha, which shows only with blending on.
        gl.Enable(GL_POINT_SMOOTH);
        Blend(gl, true);
        gl.Begin(GL_POINTS);
        // Writing the test as k + 2 < size stops before an incomplete triple and copes with an
        // empty vector, where size - 2 would wrap round to a huge number.
        for (std::size_t k = 0; k + 2 < sym.size(); k += 3) gl.Vertex(&sym[k]);
        gl.End();
        Blend(gl, false);
      } else if (e->Kind() == kDamper) {
        gl.Begin(GL_LINES);
        DamperSegments(gl, sym);
        gl.End();
      }
    }
    // This second loop is worth running only if some extra is switched on. DrawLineExtras then
    // decides for each element which of them apply.
    if (labels || extras || display.DisplayElementLoad || display.DisplayCrossSection) {
      for (LineElement* e : list) {
        if (!e->GetNodeI() || !e->GetNodeJ()) continue;
        DrawLineExtras(*e, width);
      }
      // The last element may have left its run of solid faces open, and the next list must not
      // draw into it.
      EndSolidRun();
    }
    return;
  }
  // A pick pass: only the elements whose boxes reach the pick region are
  // named and drawn; every other element's name is taken in one step.
  LinePickIndex& cache = RefreshLineIndex(list);
  // Load arrows reach beyond the element: such an element is drawn for its
  // load when the load's box reaches the region.
  FindLineCandidates(cache, display.DisplayElementLoad);
  // Item k of the index has the number base + k + 1. With base 100 and 50 elements, item 7 is
  // number 108, and the counter ends at 150 however few were drawn, so the next list starts where
  // it would have started had all been named.
  const int base = engine.PickCounter;
  // This cursor into reaching_ only moves forward, which works because candidates_ is in rising
  // order.
  std::size_t reach = 0;
  // Records whether the dots' size has been set in this pass, so that the point size left behind
  // can match that of a full drawing.
  bool dotSize = false;
  for (int k : candidates_) {
    // An index query goes by position alone, so an element near the region may still have a number
    // this pass does not want.
    if (!pickEveryObject && !engine.Wanted(base + k + 1)) continue;
    LineElement* e = cache.elements[static_cast<std::size_t>(k)];
    engine.PickCounter = base + k;
    if (e->Kind() != kBeamColumn) e->BuildSymbol();
    const bool reaches = NextCandidateReaches(reach, k);
    float p[6];
    ends(*e, p);
    const std::vector<float>& sym = SymbolPoints(*e);
    // A line certainly inside the region settles the hit without drawing. When it cannot be
    // settled this way, the element is named and drawn as usual.
    if (reaches && !pickEveryObject && engine.SegmentInsidePickRegion(p, p + 3)) {
      // Its line is surely hit: it is counted as hit and nothing of it is
      // drawn (symbol, solid, labels and load would change nothing).
      if (LineWhollyInside(cache, k))
        engine.NameHitInside(kPickLineElement, e->Name());
      else
        engine.NameHitObject(kPickLineElement, e->Name());
      // Nothing is drawn here, but the point size is still set, so that later points find the same
      // state as if the dots had been drawn.
      if (e->Kind() == kTruss && !sym.empty()) gl.PointSize(3 * width), dotSize = true;
      continue;
    }
    engine.NameObject(kPickLineElement, e->Name());
    if (!reaches) {
      // Drawn for its load alone: all else it draws lies in its box, which
      // misses the region, and could hit nothing.
      if (e->Kind() == kTruss && !sym.empty()) gl.PointSize(3 * width), dotSize = true;
      DrawElementLoad(*e);
      // Drawing a load sets the line width to 1; the next element's line needs the width of the
      // list again.
      gl.LineWidth(width);
      continue;
    }
    Colour(gl, colourOf(*e));
    gl.Begin(GL_LINES);
    gl.Vertex(p), gl.Vertex(p + 3);
    if (e->Kind() == kDamper) DamperSegments(gl, sym);
    gl.End();
    if (e->Kind() == kTruss && !sym.empty()) {
      gl.PointSize(3 * width);
      dotSize = true;
      gl.Begin(GL_POINTS);
      for (std::size_t q = 0; q + 2 < sym.size(); q += 3) gl.Vertex(&sym[q]);
      gl.End();
    }
    DrawLineExtras(*e, width);
  }
  // The dots' size as when every element with a load was drawn.
  if (!dotSize && display.DisplayElementLoad && cache.loadedTruss) gl.PointSize(3 * width);
  engine.PickCounter = base + static_cast<int>(cache.elements.size());
}

// Rebuilds the index of one list if the model, the grid scale or the load scales have changed
// since it was built. S must already equal the grid's scale: it is stored as the index's scale,
// and LineIndexCurrent compares that with the grid, so an old S would force a rebuild on every
// call.
template <class List>
Scene3D::LinePickIndex& Scene3D::RefreshLineIndex(const List& list) {
  LinePickIndex& cache = LineIndexOf(&list);
  if (LineIndexCurrent(cache)) return cache;
  cache.index.Clear();
  cache.loadIndex.Clear();
  cache.elements.clear();
  cache.withLoad.clear();
  cache.loadedTruss = false;
  std::vector<float> reach;
  for (LineElement* e : list) {
    // An element without both nodes is neither drawn nor named.
    if (!e->GetNodeI() || !e->GetNodeJ()) continue;
    AddToLineIndex(cache, *e, reach);
  }
  // Both indexes are built after the last item is added and before the revision and scales are
  // stamped, which mark the cache as current.
  cache.index.Build();
  cache.loadIndex.Build();
  cache.revision = ModelRevision();
  cache.scale = S;
  cache.loadScales = ElementDB::Instance()->loadScales;
  return cache;
}

// Exact comparison of the floats is enough, because the stored values are copies and not results
// of a calculation.
bool Scene3D::LineIndexCurrent(const LinePickIndex& cache) const {
  return cache.revision == ModelRevision() && cache.scale == static_cast<float>(grid.scale) &&
         cache.loadScales == ElementDB::Instance()->loadScales;
}

// Item numbers in the main index follow cache.elements, while the load index numbers only the
// elements with a load. withLoad links the two: with loads on elements 1 and 4 it holds {1, 4}, so
// load item 1 belongs to element 4. It rises by construction, which the binary searches rely on.
void Scene3D::AddToLineIndex(LinePickIndex& cache, LineElement& e, std::vector<float>& reach) {
  if (e.GetDisplayedLoad()) {
    // The size before the push is the number this element is about to get, so this has to come
    // before elements.push_back.
    cache.withLoad.push_back(static_cast<int>(cache.elements.size()));
    LoadReach(e, reach);
    // The item is added even if the load yields no points, because load items and withLoad entries
    // must stay in step.
    cache.loadIndex.Add(reach.data(), static_cast<int>(reach.size() / 3));
    if (e.Kind() == kTruss) {
      e.BuildSymbol();
      if (!SymbolPoints(e).empty()) cache.loadedTruss = true;
    }
  }
  cache.elements.push_back(&e);
  ElementReach(e, reach);
  cache.index.Add(reach.data(), static_cast<int>(reach.size() / 3));
}

// Finds the space a load takes up by running the real drawing code with capture on, so the box
// follows any change to the arrows. It bypasses the check of DisplayElementLoad in
// DrawElementLoad, which lets the index be built while loads are hidden.
void Scene3D::LoadReach(const LineElement& e, std::vector<float>& points) {
  points.clear();
  const ElementLoad* load = e.GetDisplayedLoad();
  if (!load) return;
  // The load's drawing, its vertices and its values' places taken instead
  // of drawn.
  gl.CaptureReach(&points);
  if (load->IsAllUserDefined())
    DrawFixedEndForceLoad(e);
  else
    DrawSpanLoad(e);
  // Capture has to end here, or later drawing would be collected as points instead of being drawn.
  gl.CaptureReach(nullptr);
}

// Checks the indexes without rebuilding them. It searches the slots itself because LineIndexOf
// would claim a slot for a list that has none; here such a list simply counts as stale.
bool Scene3D::PickIndexesStale() {
  const std::uint64_t revision = ModelRevision();
  const float scale = static_cast<float>(grid.scale);
  const ElementDB& elements = *ElementDB::Instance();
  for (const void* list : {static_cast<const void*>(&elements.columns), static_cast<const void*>(&elements.beams),
                           static_cast<const void*>(&elements.braces)}) {
    const auto cache = std::find_if(linePickIndex_.begin(), linePickIndex_.end(),
                                    [list](const LinePickIndex& c) { return c.list == list; });
    if (cache == linePickIndex_.end() || cache->revision != revision || cache->scale != scale ||
        cache->loadScales != elements.loadScales)
      return true;
  }
  return nodePickIndex_.revision != revision || !areaPickIndex_.built || areaPickIndex_.revision != revision;
}

// Brings every pick index up to date in one go, then tells the engine how many names to expect.
// Indexes that are already current cost little more than a comparison.
void Scene3D::RefreshPickIndexes() {
  S = static_cast<float>(grid.scale);
  ElementDB& elements = *ElementDB::Instance();
  RefreshLineIndex(elements.columns);
  RefreshLineIndex(elements.beams);
  RefreshLineIndex(elements.braces);
  RefreshNodePickIndex();
  RefreshAreaPickIndex();
  std::size_t names = nodePickIndex_.nodes.size() + areaPickIndex_.areas.size() + NodeDB::Instance()->SecondaryNodes().size();
  for (const LinePickIndex& cache : linePickIndex_) names += cache.elements.size();
  // The other objects (panels, joints, constraints) are few beside these.
  names += names / 4 + 1024;
  // The cap is applied while the number is still a size_t, so the cast to int cannot overflow.
  engine.ExpectNames(static_cast<int>(std::min<std::size_t>(names, std::numeric_limits<int>::max() / 8)));
}

// Does the work of RefreshPickIndexes in slices, with its progress kept in sliced_. Stages 0 to 2
// are the three line lists, 3 the nodes and 4 the areas. False means that the caller has to call
// again; true means that all indexes are current.
bool Scene3D::RefreshPickIndexesSome(std::chrono::steady_clock::time_point deadline) {
  S = static_cast<float>(grid.scale);
  ElementDB& elements = *ElementDB::Instance();
  const ElementDB::List<LineElement>* lists[3] = {&elements.columns, &elements.beams, &elements.braces};
  SlicedRefresh& r = sliced_;
  // If the model or a scale has changed since the last slice, the work starts over. That also
  // drops the element pointers copied under the old revision before any of them is used again.
  if (r.revision != ModelRevision() || r.scale != S || r.loadScales != elements.loadScales)
    r = SlicedRefresh{0, {}, 0, {}, ModelRevision(), S, elements.loadScales};
  std::vector<float> reach;
  while (r.stage < 3) {
    LinePickIndex& cache = LineIndexOf(lists[r.stage]);
    if (cache.revision == r.revision && cache.scale == r.scale && cache.loadScales == r.loadScales) {
      // Up to date (a pick pass may have rebuilt it meanwhile).
      r.elements.clear();
      r.next = 0;
      ++r.stage;
      continue;
    }
    // The first slice for a list copies its pointers, so that later slices can go on by position.
    // An empty list also passes here, adds nothing, and still gets a built and stamped index
    // below.
    if (r.next == 0 && r.elements.empty()) {
      r.elements.assign(lists[r.stage]->begin(), lists[r.stage]->end());
      r.built = LinePickIndex{};
    }
    // The same items, in the same order, as RefreshLineIndex adds.
    while (r.next < r.elements.size()) {
      LineElement* e = r.elements[r.next++];
      if (!e->GetNodeI() || !e->GetNodeJ()) continue;
      AddToLineIndex(r.built, *e, reach);
      // The clock is read after elements 64, 128 and so on, not after each one. Since r.next has
      // already moved on, the next call continues with the following element and gets some work
      // done even if its deadline has passed.
      if ((r.next & 63) == 0 && std::chrono::steady_clock::now() >= deadline) return false;
    }
    r.built.index.Build();
    r.built.loadIndex.Build();
    r.built.revision = r.revision;
    r.built.scale = r.scale;
    r.built.loadScales = r.loadScales;
    // The move below replaces the whole slot, including the list address that LineIndexOf searches
    // by. Without this copy the slot would no longer be found for its list.
    r.built.list = cache.list;
    // The new index is built aside and moved in only when complete, so a pick pass between slices
    // does not meet a half-filled one.
    cache = std::move(r.built);
    r.built = LinePickIndex{};
    r.elements.clear();
    r.next = 0;
    ++r.stage;
    // A finished list ends the slice even if time is left, so a false result does not mean that
    // the deadline was reached.
    return false;
  }
  // The stage moves on before the work, so the next call does not return to it. If the node index
  // is already current, control falls through to the areas in the same call.
  if (r.stage == 3) {
    ++r.stage;
    if (nodePickIndex_.revision != ModelRevision()) {
      RefreshNodePickIndex();
      return false;
    }
  }
  if (r.stage == 4) {
    ++r.stage;
    if (!areaPickIndex_.built || areaPickIndex_.revision != ModelRevision()) {
      RefreshAreaPickIndex();
      return false;
    }
  }
  // Every index is up to date: the names a pick pass expects, as the
  // whole rebuild reserves them.
  RefreshPickIndexes();
  return true;
}

// Draws one part of a pick pass, so that the pass can be spread over several calls. Pieces must
// run in rising order: they follow the numbering order of DrawStructure, and piece 9 reads the
// mass list that piece 8 fills. Outside StructureMode only the last piece draws anything.
void Scene3D::DrawPickPiece(int piece) {
  S = static_cast<float>(grid.scale);
  const DisplaySettings& d = display;
  engine.BeginModelPass();
  // The last piece is the marks, whatever the mode. Names left open by the model are closed first.
  if (piece == kPickPieces - 1) {
    engine.EndNamedObjects();
    DrawSceneMarks();
    return;
  }
  if (!modes.StructureMode) return;
  switch (piece) {
    case 0: if (d.DisplayGrid) DrawGrid(); break;
    case 1: if (d.DisplayElement) DrawColumns(); break;
    case 2: if (d.DisplayElement) DrawBeams(); break;
    case 3: if (d.DisplayElement) DrawBraces(); break;
    case 4: if (d.DisplayElement) DrawJoints(); break;
    case 5: if (d.DisplayElement) DrawPanels(); break;
    case 6: if (d.DisplayElement && d.Display_Area) DrawAREAs(); break;
    case 7: if (d.DisplayNode && d.DisplayConstraint) DrawConstraints(); break;
    case 8: if (d.DisplayNode) DrawNodes(); break;
    case 9: if (d.DisplayNode && d.DisplayNodalMass) DrawMasses(); break;
    default: break;
  }
  engine.EndNamedObjects();
}

// Collects points whose box holds what an element can draw apart from its load. The display
// settings are not consulted, because LineIndexCurrent does not look at them either: switching
// labels or solids on must not need a rebuild. Anything new drawn in DrawLineExtras has to be
// covered here, or picks on it would be missed.
void Scene3D::ElementReach(LineElement& e, std::vector<float>& points) const {
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  points = {i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z()};
  // The truss dots and the dashpot, which stands off the line.
  if (e.Kind() != kBeamColumn) {
    // The figure is rebuilt so that its points match the present nodes, which is why the element
    // is not const.
    e.BuildSymbol();
    points.insert(points.end(), SymbolPoints(e).begin(), SymbolPoints(e).end());
  }
  // The kind and section labels stand at the truncated midpoint.
  const float m[3] = {(i->X() + j->X()) / 2, (i->Y() + j->Y()) / 2, (i->Z() + j->Z()) / 2};
  // Truncation can carry a label out of the element's own box: a column standing at x = 12.7 has
  // its labels at x = 12.
  points.insert(points.end(), {std::trunc(m[0]), std::trunc(m[1]), std::trunc(m[2])});
  // The tips of the local axes.
  const float len = 10 * S;
  for (const Point3f& a : {e.LocalToGlobal(len, 0, 0), e.LocalToGlobal(0, len, 0), e.LocalToGlobal(0, 0, len)})
    points.insert(points.end(), {m[0] + a[0], m[1] + a[1], m[2] + a[2]});
  // The corners of the section solid.
  const SectionFlyweight* section = e.GetSection();
  if (e.Kind() != kDamper && section && section->GetType() != "RC_BRICKWALL_SECTION")
    for (const auto& quad : PlaneScene::SweptQuads(e, *section))
      for (const auto& p : quad) points.insert(points.end(), p.begin(), p.end());
}

Scene3D::LinePickIndex& Scene3D::LineIndexOf(const void* list) {
  // One index per list: the slot that holds it, else the first unused one
  // (the scene draws three lists).
  for (LinePickIndex& cache : linePickIndex_)
    if (cache.list == list) return cache;
  // Taking an unused slot marks it with the list's address at once, so the next call finds it in
  // the loop above.
  for (LinePickIndex& cache : linePickIndex_)
    if (!cache.list) {
      cache.list = list;
      return cache;
    }
  // If all slots belong to other lists, the first one is emptied and reused. Its former list would
  // then have to be indexed again.
  LinePickIndex& reused = linePickIndex_[0];
  reused = LinePickIndex{};
  reused.list = list;
  return reused;
}

// Merges two rising lists into a spare vector and swaps it in, so candidates_ stays in rising
// order and the spare storage is used again next time.
void Scene3D::AddCandidates(const std::vector<int>& extra) {
  if (extra.empty()) return;
  PickIndex::MergeSorted(candidates_, extra, merged_);
  candidates_.swap(merged_);
}

// Leaves two rising lists: candidates_, the items to look at, and reaching_, those whose own box
// reaches the region. Items in `always` remain candidates even when their box misses. The item
// numbers count from 0, while the engine's first number for them is PickCounter + 1.
void Scene3D::FindCandidates(const PickIndex& index, std::size_t count, const std::vector<int>* always) {
  if (pickEveryObject) {
    candidates_.resize(count);
    for (std::size_t k = 0; k < count; ++k) candidates_[k] = static_cast<int>(k);
    reaching_ = candidates_;
  } else if (engine.stripPasses) {
    // Here the search begins with the wanted numbers and then drops items by position. reaching_
    // is copied before either list is filtered, because `always` must affect candidates_ alone.
    engine.WantedInRange(engine.PickCounter + 1, static_cast<int>(count), candidates_);
    reaching_ = candidates_;
    index.KeepReaching(engine, reaching_, nullptr);
    index.KeepReaching(engine, candidates_, always);
  } else {
    index.Query(engine, candidates_);
    // Copied before the `always` items are merged in, so that NextCandidateReaches can later tell
    // the two sorts apart.
    reaching_ = candidates_;
    if (always) AddCandidates(*always);
  }
}

// Works like FindCandidates, but an element whose own box misses is kept only if the box of its
// load reaches the region. That leaves fewer elements to draw than keeping every loaded one. When
// loads do not matter it hands over to the simpler search.
void Scene3D::FindLineCandidates(const LinePickIndex& cache, bool loads) {
  const std::vector<int>& withLoad = cache.withLoad;
  if (pickEveryObject || !loads || withLoad.empty()) {
    FindCandidates(cache.index, cache.elements.size(), nullptr);
    return;
  }
  loadCandidates_.clear();
  if (engine.stripPasses) {
    engine.WantedInRange(engine.PickCounter + 1, static_cast<int>(cache.elements.size()), candidates_);
    // The wanted elements whose load reaches the region (both lists rise).
    auto at = withLoad.begin();
    // Both lists rise, so each search starts where the last one ended. With withLoad {3, 8} and
    // wanted items {2, 3, 8}, item 2 finds no match, 3 tests load item 0 and 8 tests load item 1.
    for (const int item : candidates_) {
      at = std::lower_bound(at, withLoad.end(), item);
      if (at == withLoad.end()) break;
      if (*at == item && !cache.loadIndex.ItemOutside(engine, static_cast<int>(at - withLoad.begin())))
        loadCandidates_.push_back(item);
    }
    reaching_ = candidates_;
    cache.index.KeepReaching(engine, reaching_, nullptr);
    // candidates_ held the wanted items until now and is overwritten with the merged result, so
    // this has to come after they have been read.
    PickIndex::MergeSorted(reaching_, loadCandidates_, candidates_);
    return;
  }
  cache.index.Query(engine, candidates_);
  reaching_ = candidates_;
  // The query answers in load item numbers, which withLoad turns into element numbers: with
  // withLoad {3, 8}, load item 1 becomes element 8.
  cache.loadIndex.Query(engine, loadCandidates_);
  // Load items rise with the elements they belong to.
  for (int& item : loadCandidates_) item = withLoad[static_cast<std::size_t>(item)];
  AddCandidates(loadCandidates_);
}

// Asks for more than a hit: the whole box has to lie in the region, and the load's box too if
// loads are displayed. A false result only means that the object is reported as an ordinary hit.
bool Scene3D::LineWhollyInside(const LinePickIndex& cache, int item) const {
  if (!engine.NotingInside() || !cache.index.ItemInside(engine, item)) return false;
  // A load drawn reaches as far as its own box.
  if (!display.DisplayElementLoad) return true;
  const std::vector<int>& withLoad = cache.withLoad;
  const auto at = std::lower_bound(withLoad.begin(), withLoad.end(), item);
  // An element missing from withLoad has no load, so its own box settles the answer.
  return at == withLoad.end() || *at != item ||
         cache.loadIndex.ItemInside(engine, static_cast<int>(at - withLoad.begin()));
}

bool Scene3D::NextCandidateReaches(std::size_t& at, int item) const {
  while (at < reaching_.size() && reaching_[at] < item) ++at;
  // The caller must pass rising items and keep one cursor for the whole pass. With reaching_ {2,
  // 9}, item 2 gives true, item 5 gives false and leaves the cursor at 9, and item 9 then gives
  // true.
  return at < reaching_.size() && reaching_[at] == item;
}

// Only the model revision counts here, since neither the grid scale nor the load scales affect an
// area's corners.
void Scene3D::RefreshAreaPickIndex() {
  AreaPickIndex& cache = areaPickIndex_;
  if (cache.built && cache.revision == ModelRevision()) return;
  cache.index.Clear();
  cache.areas.clear();
  for (const AREA* area : ElementDB::Instance()->areas) {
    const Node* nodes[4] = {area->node1, area->node2, area->node3, area->node4};
    // Areas lacking a corner get no item and therefore no number. The paint in DrawAREAs leaves
    // out the same ones.
    if (!nodes[0] || !nodes[1] || !nodes[2] || !nodes[3]) continue;
    float c[12];
    for (int k = 0; k < 4; ++k) c[3 * k] = nodes[k]->X(), c[3 * k + 1] = nodes[k]->Y(), c[3 * k + 2] = nodes[k]->Z();
    cache.areas.push_back(area);
    // The shrunk face and the labels at the centroid lie within the corners.
    cache.index.Add(c, 4);
  }
  cache.index.Build();
  cache.revision = ModelRevision();
  cache.built = true;
}

// Also gathers the supported and massive nodes during the same walk. A pick pass needs the full
// lists even though it draws few nodes, because DrawSupports and DrawMasses name their own objects
// from them.
void Scene3D::RefreshNodePickIndex() {
  NodePickIndex& cache = nodePickIndex_;
  if (cache.revision == ModelRevision()) return;
  cache.index.Clear();
  cache.nodes.clear();
  cache.withLoad.clear();
  cache.supported.clear();
  cache.massive.clear();
  for (Node* n : NodeDB::Instance()->PrimeNodes()) {
    const int k = static_cast<int>(cache.nodes.size());
    cache.nodes.push_back(n);
    if (n->supportFlag) cache.supported.push_back(n);
    if (n->HasMass()) cache.massive.push_back(n);
    // k rises with the walk, so withLoad comes out sorted, as the binary search in DrawNodes
    // requires.
    if (!n->displayedLoad.empty()) cache.withLoad.push_back(k);
    const float p[3] = {n->X(), n->Y(), n->Z()};
    cache.index.Add(p, 1);
  }
  cache.index.Build();
  cache.revision = ModelRevision();
}

// Counts the side faces of the section solids and keeps the result until the scene revision
// changes. Revision 0 is not accepted as a cache hit, so the count is then made afresh.
std::size_t Scene3D::SolidFaceCount() {
  const std::uint64_t revision = SceneRevision();
  if (solidFacesRevision_ == revision && revision != 0) return solidFaces_;
  std::size_t faces = 0;
  const ElementDB& elements = *ElementDB::Instance();
  for (const auto* list : {&elements.columns, &elements.beams, &elements.braces})
    for (const LineElement* e : *list) {
      const SectionFlyweight* section = e->GetSection();
      if (!e->GetNodeI() || !e->GetNodeJ() || e->Kind() == kDamper || !section) continue;
      // Taking the shorter of the two lists keeps the count within both if their lengths differ.
      const std::size_t n = std::min(section->OutlineV.size(), section->OutlineH.size());
      // Two outline points make one face, so an outline of eight points gives four.
      if (n >= 2 && section->GetType() != "RC_BRICKWALL_SECTION") faces += n / 2;
    }
  solidFacesRevision_ = revision;
  solidFaces_ = faces;
  return faces;
}

// Draws what an element has beyond its line. Both nodes must be present. Solid faces come first,
// and each part that changes the line width is followed by a reset to `width`, since the caller
// goes on with the next line.
void Scene3D::DrawLineExtras(LineElement& e, float width) {
  if (display.DisplayCrossSection) {
    // In a paint the faces of consecutive elements form one run, closed
    // before anything else of the element is drawn.
    solidHit_ = false;
    SectionSolidFaces(e);
    // While picking, a run must not span two elements, because a hit on a face has to be credited
    // to the element just named.
    if (Picking()) EndSolidRun();
    // A pick pass found the element hit by a face: the rest would change
    // nothing (each part below leaves the line width as it found it).
    if (solidHit_) {
      solidHit_ = false;
      return;
    }
  }
  const bool more = display.DisplayElementTag || display.DisplayElemType || display.DisplayElemSec ||
                    (display.DisplayElementLoad && e.GetDisplayedLoad()) || (display.DisplayREZ && e.GetREZ()) ||
                    display.Display_Local_Axis;
  // An element with only a solid leaves the run open, so its faces can join those of the next
  // element.
  if (more) EndSolidRun();
  if (display.DisplayElementTag || display.DisplayElemType || display.DisplayElemSec) DrawLineLabels(e);
  if (e.GetDisplayedLoad()) {
    DrawElementLoad(e);
    gl.LineWidth(width);
  }
  if (display.DisplayREZ && e.GetREZ()) {
    DrawRigidEndZones(e);
    gl.LineWidth(width);
  }
  if (display.Display_Local_Axis) {
    DrawLocalAxes(e);
    gl.LineWidth(width);
  }
}

// Chooses between the two ways of drawing a load. LoadReach makes the same choice, and the two
// must agree for the load index to match what is drawn.
void Scene3D::DrawElementLoad(const LineElement& element) {
  const ElementLoad* load = element.GetDisplayedLoad();
  if (!display.DisplayElementLoad || !load) return;
  if (load->IsAllUserDefined())
    DrawFixedEndForceLoad(element);
  else
    DrawSpanLoad(element);
}

void Scene3D::DrawSpanLoad(const LineElement& element) {
  const ElementLoad* load = element.GetDisplayedLoad();
  if (!load || load->IsAllUserDefined()) return;
  const Node* i = element.GetNodeI();
  const Node* j = element.GetNodeJ();
  // Relative position to the global load vector.
  std::map<float, Point3f> stations;
  const std::string& dir = load->direction;
  // The map sorts the stations by position, so begin() and rbegin() below are those nearest the i
  // and j ends. If a position occurs twice, the later vector replaces the earlier.
  for (const auto& [a, v] : load->diagram) {
    // Local directions are turned into global axes, since the arrows run along those. Gravity
    // counts as positive downwards: a value of 5 becomes (0, -5, 0). A direction not listed here
    // ends the method with nothing drawn.
    Point3f g{0, 0, 0};
    if (dir == kLoadDirLX) g = element.LocalToGlobal(v, 0, 0);
    else if (dir == kLoadDirLY) g = element.LocalToGlobal(0, v, 0);
    else if (dir == kLoadDirLZ) g = element.LocalToGlobal(0, 0, v);
    else if (dir == kLoadDirGX) g = {v, 0, 0};
    else if (dir == kLoadDirGY) g = {0, v, 0};
    else if (dir == kLoadDirGZ) g = {0, 0, v};
    else if (dir == kLoadDirGravity) g = {0, -v, 0};
    else return;
    stations[a] = g;
  }
  if (stations.empty()) return;
  const float scale = ElementDB::Instance()->loadScales[0];
  const bool allPoint = load->IsAllPoint();
  const float pi[3] = {i->X(), i->Y(), i->Z()};
  const float d[3] = {j->X() - i->X(), j->Y() - i->Y(), j->Z() - i->Z()};
  gl.LineWidth(1);
  for (const auto& [a, g] : stations) {
    // The position is a fraction of the element: 0.25 on an element from x = 0 to x = 40 gives x =
    // 10. The arrow's tip stands there and its tail points back against the load.
    const float p[3] = {pi[0] + a * d[0], pi[1] + a * d[1], pi[2] + a * d[2]};
    for (int axis = 0; axis < 3; ++axis) {
      if (g[axis] == 0) continue;
      Colour(gl, allPoint ? display.pLoad : display.tLoad);
      gl.Begin(GL_LINES);
      Arrow(gl, axis, p, g[axis] * scale);
      gl.End();
      // Point loads carry a value at each arrow; a uniform load gets one value at midspan further
      // down.
      if (allPoint && display.DisplayLoadTag) {
        Colour(gl, display.pLoad_Value);
        gl.Label(fonts.NodeTagFont, p[0], p[1], p[2], -1, FormatNumber(g[axis]));
      }
    }
  }
  if (!load->IsAllUniform()) return;
  const Point3f& c0 = stations.begin()->second;
  const Point3f& c1 = stations.rbegin()->second;
  for (int axis = 0; axis < 3; ++axis) {
    if (c0[axis] == 0) continue;
    float from[3] = {i->X(), i->Y(), i->Z()}, to[3] = {j->X(), j->Y(), j->Z()};
    // Arrow puts its tail at the tip minus the length, so the same subtraction at both ends makes
    // this line run along the tails.
    from[axis] -= c0[axis] * scale;
    to[axis] -= c1[axis] * scale;
    Colour(gl, display.tLoad);
    gl.Begin(GL_LINES);
    gl.Vertex(from), gl.Vertex(to);
    gl.End();
    if (display.DisplayLoadTag) {
      Colour(gl, display.tLoad_Value);
      gl.Label(fonts.NodeTagFont, pi[0] + d[0] / 2, pi[1] + d[1] / 2, pi[2] + d[2] / 2, -1, FormatNumber(c0[axis]));
    }
  }
}

void Scene3D::DrawFixedEndForceLoad(const LineElement& element) {
  const ElementLoad* load = element.GetDisplayedLoad();
  // The twelve values are read by index below, so a list of another length is left undrawn.
  if (!load || !load->IsAllUserDefined() || load->fixedEndForces.size() != 12) return;
  const Node* i = element.GetNodeI();
  const Node* j = element.GetNodeJ();
  const float d[3] = {j->X() - i->X(), j->Y() - i->Y(), j->Z() - i->Z()};
  // The arrows stand 5% in from each end: on an element 100 long they are at 5 and 95, clear of
  // the nodes.
  const float inset = 0.05f;
  const float pi[3] = {i->X() + inset * d[0], i->Y() + inset * d[1], i->Z() + inset * d[2]};
  const float pj[3] = {j->X() - inset * d[0], j->Y() - inset * d[1], j->Z() - inset * d[2]};
  const EndForces& f = load->fixedEndForces;
  const bool local = load->IsUserDefinedLocal();
  const ElementDB& elements = *ElementDB::Instance();
  gl.LineWidth(1);
  // Force i, moment i, force j, moment j.
  for (int t = 0; t < 4; ++t) {
    // Each t takes three values in turn. t = 2 reads f[6] to f[8], the force at the j end, so it
    // is drawn at pj with loadScales[1]; t = 3 reads f[9] to f[11], the moment there, with
    // loadScales[2].
    Point3f v{static_cast<float>(f[3 * t]), static_cast<float>(f[3 * t + 1]), static_cast<float>(f[3 * t + 2])};
    // Local values have to be turned before they are split by axis, because each arrow follows one
    // global axis.
    if (local) v = element.LocalToGlobal(v[0], v[1], v[2]);
    const bool force = t % 2 == 0;
    const float* at = t < 2 ? pi : pj;
    const DisplayColor& colour = force ? display.FEF_Load : display.FEF_Moment;
    const float scale = force ? elements.loadScales[1] : elements.loadScales[2];
    for (int axis = 0; axis < 3; ++axis) {
      if (v[axis] == 0) continue;
      Colour(gl, colour);
      gl.Begin(GL_LINES);
      Arrow(gl, axis, at, v[axis] * scale);
      gl.End();
      if (display.DisplayLoadTag) gl.Label(fonts.NodeTagFont, at[0], at[1], at[2], -1, FormatNumber(v[axis]));
    }
  }
}

void Scene3D::DrawLineLabels(const LineElement& e) {
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  const float mx = (i->X() + j->X()) / 2, my = (i->Y() + j->Y()) / 2, mz = (i->Z() + j->Z()) / 2;
  Colour(gl, display.Element_Tag);
  const BitmapFont* font = fonts.ElementTagFont;
  if (display.DisplayElementTag) gl.Label(font, mx, my, mz, 0, e.Name());
  // The tag above uses the exact midpoint, while kind and section use the truncated one.
  // ElementReach adds that truncated point to the pick box, so both places have to change
  // together.
  const float tx = std::trunc(mx), ty = std::trunc(my), tz = std::trunc(mz);
  if (display.DisplayElemType) gl.Label(font, tx, ty, tz, 0, KindText(e.Kind()));
  if (display.DisplayElemSec) {
    // The question mark stays when the element has no section, or for a damper no properties.
    std::string text = "?";
    if (e.Kind() == kDamper) {
      if (e.GetVelocityDepProperties()) text = e.GetVelocityDepProperties()->GetTag();
    } else if (e.GetSection()) {
      text = e.GetSection()->GetTag();
    }
    gl.Label(font, tx, ty, tz, 0, text);
  }
}

void Scene3D::DrawColumns() { DrawLinePass(ElementDB::Instance()->columns, display.ColumnLineSize, display.Column); }
void Scene3D::DrawBeams() { DrawLinePass(ElementDB::Instance()->beams, display.BeamLineSize, display.Beam); }
void Scene3D::DrawBraces() { DrawLinePass(ElementDB::Instance()->braces, display.BraceLineSize, display.Brace); }

void Scene3D::DrawRigidEndZones(const LineElement& element) {
  LineElement& e = const_cast<LineElement&>(element);
  const double L = e.GetLength();
  // Written as a negated test it also turns away a length that is not a number. It protects the
  // divisions below.
  if (!(L > 0)) return;  // a zero-length element has no end zones
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  const float d[3] = {j->X() - i->X(), j->Y() - i->Y(), j->Z() - i->Z()};
  // The zone lengths become fractions of the element: 20 on a length of 200 gives 0.1, so the zone
  // ends a tenth of the way along. GetREZ must not be null here, which DrawLineExtras checks
  // beforehand.
  const float fi = static_cast<float>(e.GetREZ()->GetILength() / L);
  const float fj = static_cast<float>(e.GetREZ()->GetJLength() / L);
  gl.LineWidth(static_cast<float>(display.REZ_Line_size));
  Colour(gl, display.REZ);
  gl.Begin(GL_LINES);
  gl.Vertex(i->X(), i->Y(), i->Z());
  gl.Vertex(i->X() + fi * d[0], i->Y() + fi * d[1], i->Z() + fi * d[2]);
  gl.Vertex(j->X() - fj * d[0], j->Y() - fj * d[1], j->Z() - fj * d[2]);
  gl.Vertex(j->X(), j->Y(), j->Z());
  gl.End();
}

void Scene3D::DrawLocalAxes(const LineElement& e) {
  if (!display.Display_Local_Axis) return;
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  const float m[3] = {(i->X() + j->X()) / 2, (i->Y() + j->Y()) / 2, (i->Z() + j->Z()) / 2};
  const float len = 10 * S;
  // Each entry is an offset from the midpoint, of length 10 * S before it is turned into global
  // axes. They are drawn in red, green and cyan for local x, y and z.
  const Point3f axes[3] = {e.LocalToGlobal(len, 0, 0), e.LocalToGlobal(0, len, 0), e.LocalToGlobal(0, 0, len)};
  static const DisplayColor colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}};
  // Without the depth test the axes remain visible inside the element's own solid.
  gl.Disable(GL_DEPTH_TEST);
  gl.LineWidth(display.HighlightLineWidth / 2);
  gl.Begin(GL_LINES);
  for (int k = 0; k < 3; ++k) {
    Colour(gl, colours[k]);
    gl.Vertex(m);
    gl.Vertex(m[0] + axes[k][0], m[1] + axes[k][1], m[2] + axes[k][2]);
  }
  gl.End();
  gl.Enable(GL_DEPTH_TEST);
}

void Scene3D::DrawJoints() {
  const float r = 2 * display.JointElementSize * S;
  for (const JointElement* joint : ElementDB::Instance()->joints) {
    const Node* i = joint->GetNodeI();
    if (!i) continue;
    const float p[3] = {i->X(), i->Y(), i->Z()};
    // The cube reaches r / 2 from the node every way.
    float corners[24];
    // The bits of k choose the side on each axis: k = 5 is binary 101, which gives plus in x,
    // minus in y and plus in z.
    for (int k = 0; k < 8; ++k)
      for (int a = 0; a < 3; ++a) corners[3 * k + a] = p[a] + ((k >> a) & 1 ? r / 2 : -r / 2);
    if (Name(kPickJoint, joint->Name(), corners, 8)) continue;
    Blend(gl, true);
    Colour(gl, display.Joint, 0.8f);
    // The GLUT shapes draw themselves: run in place, with the fill colour
    // of now.
    const JointElementProperties* props = joint->GetProperties();
    const std::array<float, 3> fill = props ? props->color : std::array<float, 3>{};
    // Everything is captured by value, including the fill colour, so the call does not depend on
    // the joint, its properties or the loop's variables once it has been handed over. Joints
    // without properties get the outline alone.
    gl.Call([x = p[0], y = p[1], z = p[2], r, filled = props != nullptr, fill] {
      glPushMatrix();
      glTranslatef(x, y, z);
      DrawJointOutline(r);
      if (filled) {
        glColor4f(fill[0], fill[1], fill[2], 0.7f);
        DrawJointFill(r);
      }
      glPopMatrix();
    });
    Blend(gl, false);
    Colour(gl, display.Element_Tag);
    if (display.DisplayElementTag) gl.Label(fonts.LabelFont, p[0], p[1], p[2], 0, joint->Name());
    if (display.DisplayElemType) gl.Label(fonts.LabelFont, p[0], p[1], p[2], 0, "Joint");
  }
}

void Scene3D::DrawPanels() {
  for (const PanelElement* panel : ElementDB::Instance()->panels) {
    float c[12];
    bool complete = true;
    for (int k = 0; k < 4; ++k) {
      const Node* n = panel->GetCorner(k);
      if (!n) {
        complete = false;
        break;
      }
      c[3 * k] = n->X(), c[3 * k + 1] = n->Y(), c[3 * k + 2] = n->Z();
    }
    // A panel with a missing corner is dropped before Name, so it takes no number.
    if (!complete) continue;
    // The test uses the full corners, within which the inset ones lie. ShrinkPanel overwrites c,
    // so it has to come afterwards.
    if (Name(kPickPanel, panel->Name(), c, 4)) continue;
    if (display.DisplayShrinkage) ShrinkPanel(*panel, c);
    Blend(gl, true);
    const PanelElementProperties* props = panel->GetProperties();
    if (display.DisplayCrossSection && props)
      gl.Color(props->color[0], props->color[1], props->color[2], 0.5f);
    else
      Colour(gl, display.Panel, 0.5f);
    gl.Begin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) gl.Vertex(c + 3 * k);
    gl.End();
    Blend(gl, false);
    const Vec3f& m = panel->centre;
    Colour(gl, display.Element_Tag);
    if (display.DisplayElementTag) gl.Label(fonts.LabelFont, m[0], m[1], m[2], 0, panel->Name());
    if (display.DisplayElemType) gl.Label(fonts.LabelFont, m[0], m[1], m[2], 0, "Panel");
  }
}

// Paints walk all areas with four nodes; pick passes work from the index, which holds the same
// areas in the same order. As in DrawLinePass, item k has the number base + k + 1 and the counter
// ends past the whole list.
void Scene3D::DrawAREAs() {
  // The nodes are read without a check, so callers pass only areas known to have all four.
  auto corners = [](const AREA& area, float c[12]) {
    const Node* nodes[4] = {area.node1, area.node2, area.node3, area.node4};
    for (int k = 0; k < 4; ++k) c[3 * k] = nodes[k]->X(), c[3 * k + 1] = nodes[k]->Y(), c[3 * k + 2] = nodes[k]->Z();
  };
  if (Picking()) {
    // Only the AREAs whose boxes reach the pick region are named and drawn.
    RefreshAreaPickIndex();
    const AreaPickIndex& cache = areaPickIndex_;
    FindCandidates(cache.index, cache.areas.size(), nullptr);
    const int base = engine.PickCounter;
    // Faces that are culled would not hit: then every AREA is drawn.
    const bool sure = !pickEveryObject && !glIsEnabled(GL_CULL_FACE);
    for (int k : candidates_) {
      if (!pickEveryObject && !engine.Wanted(base + k + 1)) continue;
      const AREA* area = cache.areas[static_cast<std::size_t>(k)];
      engine.PickCounter = base + k;
      float c[12];
      corners(*area, c);
      if (sure && FaceSurelyHit(*area, c)) {
        // Its face meets the region surely: counted as hit, nothing drawn.
        // Its face and labels lie within its corners' box.
        if (engine.NotingInside() && cache.index.ItemInside(engine, k))
          engine.NameHitInside(kPickArea, area->name);
        else
          engine.NameHitObject(kPickArea, area->name);
        // The counter needs no care here, since each turn of the loop sets it from base and k.
        continue;
      }
      engine.NameObject(kPickArea, area->name);
      DrawArea(*area, c);
    }
    engine.PickCounter = base + static_cast<int>(cache.areas.size());
    return;
  }
  for (const AREA* area : ElementDB::Instance()->areas) {
    if (!area->node1 || !area->node2 || !area->node3 || !area->node4) continue;
    float c[12];
    corners(*area, c);
    DrawArea(*area, c);
  }
}

// One edge certainly inside the region is enough. False does not mean a miss: the region may lie
// in the middle of the face and touch no edge, so the caller then names and draws the area as
// usual.
bool Scene3D::FaceSurelyHit(const AREA& area, const float c[12]) const {
  float face[12];
  // k / 3 is the corner and k % 3 the axis, so k = 7 is the y of corner 2. The choice of corners
  // must match DrawArea, or the test would judge a face that is not drawn.
  for (int k = 0; k < 12; ++k) face[k] = display.DisplayShrinkage ? area.insetCorners[k / 3][k % 3] : c[k];
  for (int k = 0; k < 4; ++k)
    if (engine.SegmentInsidePickRegion(face + 3 * k, face + 3 * ((k + 1) % 4))) return true;
  return false;
}

// With shrinkage on, the caller's corners in c are overwritten.
void Scene3D::DrawArea(const AREA& area, float c[12]) {
  if (display.DisplayShrinkage)
    for (int k = 0; k < 4; ++k)
      for (int a = 0; a < 3; ++a) c[3 * k + a] = area.insetCorners[k][a];
  Blend(gl, true);
  Colour(gl, display.AREA);
  gl.Begin(GL_POLYGON);
  for (int k = 0; k < 4; ++k) gl.Vertex(c + 3 * k);
  gl.End();
  Blend(gl, false);
  const Vec3f& m = area.centroid;
  Colour(gl, display.Element_Tag);
  const BitmapFont* font = fonts.ElementTagFont;
  if (display.DisplayElementTag) gl.Label(font, m[0], m[1], m[2], 0, area.name);
  if (display.DisplayElemType) gl.Label(font, m[0], m[1], m[2], 0, "AREA");
  if (display.DisplayLoadTag && !area.labelText.empty())
    gl.Label(font, m[0], m[1], m[2], 0, FormatNumber(area.labelValue));
}

void Scene3D::DrawConstraints() {
  Blend(gl, true);
  Colour(gl, display.Constraint);
  for (const Constraint* constraint : ConstraintDB::Instance()->Constraints()) {
    if (constraint->MemberCount() < 2) continue;  // nothing to join, no name
    // A constraint is drawn as a fan of lines from its master node to each other member.
    const Node* master = constraint->Master();
    const float p[3] = {master->X(), master->Y(), master->Z()};
    // The member positions are gathered only while picking, because only the region test in Name
    // uses them.
    if (Picking()) {
      std::vector<float> points;
      for (const Node* n : constraint->Members()) points.insert(points.end(), {n->X(), n->Y(), n->Z()});
      if (Name(kPickConstraint, constraint->Name(), points.data(), static_cast<int>(points.size() / 3))) continue;
    }
    gl.Begin(GL_LINES);
    for (const Node* n : constraint->Members()) {
      // A line from the master to itself would have no length.
      if (n == master) continue;
      gl.Vertex(p);
      gl.Vertex(n->X(), n->Y(), n->Z());
    }
    gl.End();
  }
  Blend(gl, false);
}

// Draws prime nodes, then secondary nodes, then the supports if they are displayed. It also renews
// SupportedNodes and MassNodes, in paints by walking the nodes and in pick passes by copying the
// lists kept with the index.
void Scene3D::DrawNodes() {
  SupportedNodes.clear();
  MassNodes.clear();
  NodeDB& nodes = *NodeDB::Instance();
  const bool picking = Picking();
  gl.PointSize(display.NodePointSize);
  Colour(gl, display.Node);
  const bool tags = display.DisplayNodeTag;
  const bool loads = display.DisplayNodalLoad;
  // A node's tag and loads, drawn under its name.
  auto extras = [&](const Node& n) {
    if (tags) {
      Colour(gl, display.Node_Tag);
      gl.Label(fonts.NodeTagFont, n.X(), n.Y(), n.Z(), -1, n.Name());
    }
    if (loads && !n.displayedLoad.empty()) DrawNodalLoad(n);
  };
  batch_.clear();
  if (picking) {
    // Only the nodes near the pick region are named and drawn; load arrows
    // reach beyond the node: such a node is never skipped.
    RefreshNodePickIndex();
    const NodePickIndex& cache = nodePickIndex_;
    SupportedNodes = cache.supported;
    MassNodes = cache.massive;
    // Nodes with a load are always kept as candidates if loads are shown, because the index knows
    // only the node's point and not how far its arrows reach.
    FindCandidates(cache.index, cache.nodes.size(), loads ? &cache.withLoad : nullptr);
    const int base = engine.PickCounter;
    std::size_t reach = 0;
    for (int k : candidates_) {
      if (!pickEveryObject && !engine.Wanted(base + k + 1)) continue;
      Node* n = cache.nodes[static_cast<std::size_t>(k)];
      const float p[3] = {n->X(), n->Y(), n->Z()};
      engine.PickCounter = base + k;
      const bool reaches = NextCandidateReaches(reach, k);
      if (reaches && !pickEveryObject && engine.SegmentInsidePickRegion(p, p)) {
        // Its point is surely hit; with no load drawn, all of it lies there.
        const bool loadDrawn =
            loads && std::binary_search(cache.withLoad.begin(), cache.withLoad.end(), k);
        if (engine.NotingInside() && !loadDrawn && engine.PointsInsidePickRegion(p, 1))
          engine.NameHitInside(kPickNode, n->Name());
        else
          engine.NameHitObject(kPickNode, n->Name());
        continue;
      }
      engine.NameObject(kPickNode, n->Name());
      // A candidate that does not reach the region is here because of its load, so its point and
      // tag are left out.
      if (!reaches) {
        // Only its load can reach the region.
        DrawNodalLoad(*n);
        continue;
      }
      // The tags and loads of an earlier node may have changed the colour.
      Colour(gl, display.Node);
      gl.Begin(GL_POINTS);
      gl.Vertex(p);
      gl.End();
      extras(*n);
    }
    engine.PickCounter = base + static_cast<int>(cache.nodes.size());
  } else {
    for (Node* n : nodes.PrimeNodes()) {
      if (n->supportFlag) SupportedNodes.push_back(n);
      if (n->HasMass()) MassNodes.push_back(n);
      const float p[3] = {n->X(), n->Y(), n->Z()};
      batch_.insert(batch_.end(), p, p + 3);
    }
  }
  if (!picking) {
    // All points go out in one call before any tag is drawn, so they share the colour set at the
    // top.
    gl.DrawArrays(GL_POINTS, batch_.data(), static_cast<int>(batch_.size() / 3));
    if (tags || loads)
      for (Node* n : nodes.PrimeNodes()) extras(*n);
  }
  gl.PointSize(display.SecondaryNodePointSize);
  Blend(gl, true);
  Colour(gl, display.DblNode, 0.5f);
  // Secondary nodes are not in the index. Each one goes through Name, which takes its number and
  // tests its point separately.
  for (Node* n : nodes.SecondaryNodes()) {
    const float p[3] = {n->X(), n->Y(), n->Z()};
    if (Name(kPickNode, n->Name(), p, 1)) continue;
    gl.Begin(GL_POINTS);
    gl.Vertex(p);
    gl.End();
    if (display.DisplayDoubleNodeTag) {
      Colour(gl, display.DblNode_Tag);
      gl.Label(fonts.NodeTagFont, p[0], p[1], p[2], -1, n->Name());
      // The tag changed the colour, and the next point needs the translucent one again.
      Colour(gl, display.DblNode, 0.5f);
    }
  }
  Blend(gl, false);
  if (display.DisplayBoundaryCondition) DrawSupports();
}

void Scene3D::DrawSupports() {
  // The scale is read again because this method also runs outside StructureMode; the symbols below
  // are sized by S.
  S = static_cast<float>(grid.scale);
  Blend(gl, true);
  Colour(gl, display.BoundaryCondition);
  for (const Node* n : SupportedNodes) {
    const float x = n->X(), y = n->Y(), z = n->Z();
    const float p[3] = {x, y, z};
    // SupportedNodes must have been filled by DrawNodes; a node that carries a support has its
    // support named separately from the node itself.
    if (Name(kPickSupport, n->Name(), p, 1)) continue;
    gl.LineWidth(5);
    auto loop = [&](auto point) {
      gl.LineWidth(2);
      gl.Begin(GL_LINE_LOOP);
      for (int k = 0; k < 20; ++k) {
        // Twenty points at steps of a twentieth of a turn, or 18 degrees, make the circle. Its
        // radius is 5 * S and callers centre it 5 * S from the node, so it touches the node.
        const float a = static_cast<float>(k * 6.283185 * 0.05);
        point(5 * S * std::cos(a), 5 * S * std::sin(a));
      }
      gl.End();
    };
    // Each value picks a shape: 1 a bar, 2 a triangle, 3 a circle. Names give the plane of the
    // drawing: xy shapes keep the node's z, yz shapes keep its x.
    const int xy = n->supportZ, yz = n->supportX, xz = n->supportStory;
    if (xy == 1) {
      gl.Begin(GL_QUADS);
      gl.Vertex(x - 8 * S, y, z), gl.Vertex(x + 8 * S, y, z);
      gl.Vertex(x + 8 * S, y - 10 * S, z), gl.Vertex(x - 8 * S, y - 10 * S, z);
      gl.End();
    } else if (xy == 2) {
      gl.Begin(GL_TRIANGLES);
      gl.Vertex(x, y, z), gl.Vertex(x - 10 * S, y - 8 * S, z), gl.Vertex(x + 10 * S, y - 8 * S, z);
      gl.End();
    } else if (xy == 3) {
      loop([&](float c, float s) { gl.Vertex(x + c, y - 5 * S + s, z); });
    }
    if (yz == 1) {
      gl.Begin(GL_QUADS);
      gl.Vertex(x, y, z - 8 * S), gl.Vertex(x, y, z + 8 * S);
      gl.Vertex(x, y - 10 * S, z + 8 * S), gl.Vertex(x, y - 10 * S, z - 8 * S);
      gl.End();
    } else if (yz == 2) {
      gl.Begin(GL_TRIANGLES);
      gl.Vertex(x, y, z), gl.Vertex(x, y - 10 * S, z - 8 * S), gl.Vertex(x, y - 10 * S, z + 8 * S);
      gl.End();
    } else if (yz == 3) {
      loop([&](float c, float s) { gl.Vertex(x, y - 5 * S + s, z + c); });
    }
    // The third value shows only when the other two are 0, so a node with any of those symbols
    // does not get this one as well.
    if (xy == 0 && yz == 0) {
      if (xz == 1) {
        gl.LineWidth(5);
        gl.Begin(GL_LINES);
        gl.Vertex(x, y, z), gl.Vertex(x, y, z - 2);
        gl.Vertex(x - 5, y, z - 2), gl.Vertex(x + 5, y, z - 2);
        gl.End();
      } else if (xz == 2) {
        gl.Begin(GL_TRIANGLES);
        gl.Vertex(x, y, z), gl.Vertex(x - 2, y, z - 2), gl.Vertex(x + 2, y, z - 2);
        gl.End();
      } else if (xz == 3) {
        loop([&](float c, float s) { gl.Vertex(x + c, y, z - 5 * S + s); });
      }
    }
  }
  Blend(gl, false);
}

// Works from the list that the last DrawNodes left. Name comes before any state is changed, so a
// skipped mass leaves blending and smoothing as they were.
void Scene3D::DrawMasses() {
  const float size = 3 * display.NodePointSize;
  for (const Node* n : MassNodes) {
    const float p[3] = {n->X(), n->Y(), n->Z()};
    if (Name(kPickMass, n->Name(), p, 1)) continue;
    gl.PointSize(size);
    Colour(gl, display.Mass);
    Blend(gl, true);
    gl.Enable(GL_POINT_SMOOTH);
    gl.Begin(GL_POINTS);
    gl.Vertex(p);
    gl.End();
    gl.Disable(GL_POINT_SMOOTH);
    Blend(gl, false);
  }
}

void Scene3D::DrawNodalLoad(const Node& node) {
  const std::vector<double>& load = node.displayedLoad;
  // Six components are read below; a shorter or empty load draws nothing.
  if (!display.DisplayNodalLoad || load.size() < 6) return;
  const NodeDB& nodes = *NodeDB::Instance();
  const float p[3] = {node.X(), node.Y(), node.Z()};
  gl.LineWidth(1);
  for (int k = 0; k < 6; ++k) {
    if (load[k] == 0) continue;
    const bool force = k < 3;
    Colour(gl, force ? display.nLoad : display.nMoment);
    // Components 0 to 2 are forces and 3 to 5 moments, each with its own scale. k = 4 is a moment
    // and 4 % 3 = 1, so its arrow runs along Y. The label shows the load's own value, not the
    // scaled length.
    const float L = static_cast<float>(load[k]) * (force ? nodes.forceScale : nodes.momentScale);
    gl.Begin(GL_LINES);
    Arrow(gl, k % 3, p, L);
    gl.End();
    if (display.DisplayLoadTag) {
      Colour(gl, force ? display.nLoad_Value : display.nMoment_Value);
      gl.Label(fonts.NodeTagFont, p[0], p[1], p[2], -1, FormatNumber(load[k]));
    }
  }
}

void Scene3D::DrawIndexRectangle() {
  const int type = ElementDB::Instance()->GetViewType();
  // The rectangle marks the current plane, so it exists only for the three views that have one.
  if (type != kPlaneX && type != kPlaneStory && type != kPlaneZ) return;
  if (grid.Lines(kPlaneX).empty() || grid.Lines(kPlaneStory).empty() || grid.Lines(kPlaneZ).empty()) return;
  // The bounds are read just below and have to be brought up to date first.
  grid.UpdateBounds();
  const float c = grid.currentPlaneCoordinate;
  // The margin around the grid is cut to a whole number: a scale of 1.25 gives 12.5, hence 12.
  const float m = std::trunc(10 * static_cast<float>(grid.scale));
  const float x0 = grid.boundXMin - m, x1 = grid.boundXMax + m;
  const float y0 = grid.boundYMin - m, y1 = grid.boundYMax + m;
  const float z0 = grid.boundZMin - m, z1 = grid.boundZMax + m;
  float corners[4][3];
  if (type == kPlaneX) {
    glColor3f(1, 0, 1);
    const float v[4][3] = {{c, y1, z1}, {c, y0, z1}, {c, y0, z0}, {c, y1, z0}};
    std::copy(&v[0][0], &v[0][0] + 12, &corners[0][0]);
  } else if (type == kPlaneStory) {
    glColor3f(0, 1, 1);
    const float v[4][3] = {{x1, c, z1}, {x0, c, z1}, {x0, c, z0}, {x1, c, z0}};
    std::copy(&v[0][0], &v[0][0] + 12, &corners[0][0]);
  } else {
    glColor3f(1, 1, 0);
    const float v[4][3] = {{x1, y1, c}, {x0, y1, c}, {x0, y0, c}, {x1, y0, c}};
    std::copy(&v[0][0], &v[0][0] + 12, &corners[0][0]);
  }
  gl.LineWidth(5);
  gl.Begin(GL_LINE_STRIP);
  // The fifth point is corner 0 again, since 4 % 4 = 0, which closes the strip.
  for (int k = 0; k < 5; ++k) gl.Vertex(corners[k % 4]);
  gl.End();
}

// The range is ordered as low and high x, then y, then z. Each loop below draws the two faces
// across one axis.
void Scene3D::DrawSearchBox(const float r[6], const DisplayColor& colour) {
  Blend(gl, true);
  Colour(gl, colour);
  const float x0 = r[0], x1 = r[1], y0 = r[2], y1 = r[3], z0 = r[4], z1 = r[5];
  gl.Begin(GL_QUADS);
  for (float z : {z0, z1}) gl.Vertex(x0, y0, z), gl.Vertex(x1, y0, z), gl.Vertex(x1, y1, z), gl.Vertex(x0, y1, z);
  for (float y : {y0, y1}) gl.Vertex(x0, y, z0), gl.Vertex(x1, y, z0), gl.Vertex(x1, y, z1), gl.Vertex(x0, y, z1);
  for (float x : {x0, x1}) gl.Vertex(x, y0, z0), gl.Vertex(x, y1, z0), gl.Vertex(x, y1, z1), gl.Vertex(x, y0, z1);
  gl.End();
  Blend(gl, false);
}

void Scene3D::DrawElementSearchBox() { DrawSearchBox(grid.elementSelectionRange.data(), {0.25f, 0.1f, 0.3f, 0.5f}); }
void Scene3D::DrawNodeSearchBox() { DrawSearchBox(grid.nodeSelectionRange.data(), {0.05f, 0.51f, 0.7f, 0.5f}); }

void Scene3D::DrawAxes() {
  const std::vector<float>& xs = grid.Lines(kPlaneX);
  const std::vector<float>& ys = grid.Lines(kPlaneStory);
  const std::vector<float>& zs = grid.Lines(kPlaneZ);
  if (xs.empty() || ys.empty() || zs.empty()) return;
  S = static_cast<float>(grid.scale);
  // The origin is the corner of the grid formed by the first line of each axis.
  const float o[3] = {xs.front(), ys.front(), zs.front()};
  gl.Disable(GL_DEPTH_TEST);
  Colour(gl, display.RefWord);
  gl.LineWidth(display.GridLineSize);
  // These lengths follow the grid scale: shafts are 120 * S long, the heads begin at 110 * S, and
  // the letters stand at 130 * S, just beyond the tips.
  const float len = 120 * S, base = 110 * S, side = 10 * S;
  auto at = [&](int axis, float d) {
    std::array<float, 3> p{o[0], o[1], o[2]};
    p[axis] += d;
    return p;
  };
  gl.Begin(GL_LINES);
  for (int axis : {1, 0, 2}) {
    gl.Vertex(o);
    gl.Vertex(at(axis, len).data());
  }
  gl.End();
  static const char* const letters[3] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    const auto p = at(axis, 130 * S);
    glRasterPos3f(std::trunc(p[0]), std::trunc(p[1]), std::trunc(p[2]));
    PrintBitmapText(fonts.AxisFont, -1, "%s", letters[axis]);
  }
  gl.Begin(GL_TRIANGLES);
  for (int axis = 0; axis < 3; ++axis) {
    // Each head is two crossed triangles, one in each plane that contains the axis, so it does not
    // vanish when one of them is seen edge on.
    for (int other = 0; other < 3; ++other) {
      if (other == axis) continue;
      auto tip = at(axis, len), b1 = at(axis, base), b2 = at(axis, base);
      b1[other] += side;
      b2[other] -= side;
      gl.Vertex(tip.data()), gl.Vertex(b1.data()), gl.Vertex(b2.data());
    }
  }
  gl.End();
  Blend(gl, true);
  // The small cube has one corner at the origin and extends 20 * S along each axis. Its three
  // pairs of faces are coloured by the axis they stand across: yellow for z, cyan for y, magenta
  // for x.
  const float c = 20 * S;
  const float x0 = o[0], y0 = o[1], z0 = o[2], x1 = o[0] + c, y1 = o[1] + c, z1 = o[2] + c;
  gl.Begin(GL_QUADS);
  gl.Color(1, 1, 0, 0.5f);
  for (float z : {z0, z1}) gl.Vertex(x0, y0, z), gl.Vertex(x1, y0, z), gl.Vertex(x1, y1, z), gl.Vertex(x0, y1, z);
  gl.Color(0, 1, 1, 0.5f);
  for (float y : {y0, y1}) gl.Vertex(x0, y, z0), gl.Vertex(x1, y, z0), gl.Vertex(x1, y, z1), gl.Vertex(x0, y, z1);
  gl.Color(1, 0, 1, 0.5f);
  for (float x : {x0, x1}) gl.Vertex(x, y0, z0), gl.Vertex(x, y1, z0), gl.Vertex(x, y1, z1), gl.Vertex(x, y0, z1);
  gl.End();
  Blend(gl, false);
  gl.Enable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------
// Group display

namespace {

// Appends one vertex and its colour to the frame's arrays.
void PushVertex(std::vector<float>& v, std::vector<float>& c, const Node* n, const GroupColor& colour) {
  // Both arrays grow by three floats a vertex. They have to stay in step, because the drawing
  // takes its count from the vertices and reads as many colours.
  v.insert(v.end(), {n->X(), n->Y(), n->Z()});
  c.insert(c.end(), colour.begin(), colour.end());
}

// Draws the arrays as `mode` primitives, colour per vertex (3 components),
// and empties them.
void DrawColouredArrays(GLenum mode, std::vector<float>& v, std::vector<float>& c) {
  // The pointers refer to the vectors' own memory, which glDrawArrays reads before it returns, so
  // the arrays can be emptied straight after. No buffer object may be bound to GL_ARRAY_BUFFER, or
  // GL would take the addresses as offsets into it.
  if (!v.empty()) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, v.data());
    glColorPointer(3, GL_FLOAT, 0, c.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(v.size() / 3));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  v.clear();
  c.clear();
}

}  // namespace

// Shows only the members of the chosen groups, in their groups' colours. With no groups chosen, or
// no colours resulting from them, nothing is drawn.
void Scene3D::DrawGroups() {
  if (!modes.ShownGroups || modes.ShownGroups->empty()) return;
  groupColours_.Build(*modes.ShownGroups);
  const GroupColorMap& colours = groupColours_;
  if (colours.Empty()) return;
  ElementDB& db = *ElementDB::Instance();

  // Columns, beams and braces, one array each, at their own widths.
  auto lines = [&](const auto& list, float width) {
    for (const LineElement* e : list) {
      const GroupColor* colour = colours.Line(*e);
      // An element without a group colour is left out altogether instead of being drawn in a
      // neutral one.
      if (!colour || !e->GetNodeI() || !e->GetNodeJ()) continue;
      PushVertex(batch_, colourBatch_, e->GetNodeI(), *colour);
      PushVertex(batch_, colourBatch_, e->GetNodeJ(), *colour);
    }
    gl.LineWidth(width);
    DrawColouredArrays(GL_LINES, batch_, colourBatch_);
  };
  lines(db.columns, display.ColumnLineSize);
  lines(db.beams, display.BeamLineSize);
  lines(db.braces, display.BraceLineSize);

  // Panels: blended at alpha 0.5, shrunk like the structure display.
  Blend(gl, true);
  for (const PanelElement* panel : db.panels) {
    const GroupColor* colour = colours.Panel(*panel);
    if (!colour) continue;
    float c[12];
    bool complete = true;
    // The loop stops at the first missing corner, and the panel is then dropped before c is used.
    for (int k = 0; k < 4 && complete; ++k) {
      const Node* n = panel->GetCorner(k);
      if (!n) complete = false;
      else c[3 * k] = n->X(), c[3 * k + 1] = n->Y(), c[3 * k + 2] = n->Z();
    }
    if (!complete) continue;
    if (display.DisplayShrinkage) ShrinkPanel(*panel, c);
    gl.Color((*colour)[0], (*colour)[1], (*colour)[2], 0.5f);
    gl.Begin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) gl.Vertex(c + 3 * k);
    gl.End();
  }
  Blend(gl, false);

  // Joints: the outline cube at alpha 0.8, filled at 0.7 when the joint has
  // properties.
  const float size = display.JointElementSize * S;
  for (const JointElement* joint : db.joints) {
    const GroupColor* colour = colours.Joint(*joint);
    const Node* i = joint->GetNodeI();
    if (!colour || !i) continue;
    Blend(gl, true);
    gl.Color((*colour)[0], (*colour)[1], (*colour)[2], 0.8f);
    // The cube is drawn about the origin, so the matrix is moved to the node first and restored
    // after both cubes. Otherwise each joint would be shifted by the ones before it.
    glPushMatrix();
    glTranslatef(i->X(), i->Y(), i->Z());
    DrawJointOutline(size);
    if (joint->GetProperties()) {
      gl.Color((*colour)[0], (*colour)[1], (*colour)[2], 0.7f);
      DrawJointFill(size);
    }
    glPopMatrix();
    Blend(gl, false);
  }
}
