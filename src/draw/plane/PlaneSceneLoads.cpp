/*
 * Draws the loads of nodes and line elements in a plane view as arrows with optional values.
 * DrawNodalLoad and DrawElementLoad turn stored loads into global vectors, LoadVector splits a
 * vector into its two in-plane components, and LoadArrow supplies the segments for one component.
 * The segments gather in loadBatch under a single colour, and a change of colour, a value text or
 * the end of a drawing flushes them. Whoever queues points must flush before returning, or they
 * would be drawn later under some other line width.
 */
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneGl.h"
#include "plane/PlaneScene.h"
#include "properties/ElementLoad.h"
#include "text/BitmapFont.h"

namespace {

using Gl = PlaneGl;

using Point2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;

// The global axes (0 X, 1 Y, 2 Z) shown as the horizontal and the vertical
// direction of each plane kind; the normal one is never drawn.
bool InPlaneAxes(int t, int& horizontal, int& vertical) {
  // LoadVector places an arrow with PlaneCoordinates and picks its components with these indices,
  // so both must use the same axes for a plane. In a kPlaneX view the vector (1, 2, 3) has 3
  // across and 2 up. On false the outputs stay unset, so callers must leave.
  switch (t) {
    case kPlaneX:
      horizontal = 2, vertical = 1;
      return true;
    case kPlaneStory:
      horizontal = 0, vertical = 2;
      return true;
    case kPlaneZ:
      horizontal = 0, vertical = 1;
      return true;
    default:
      return false;
  }
}

Vec3 Position(const Node* n) { return {n->X(), n->Y(), n->Z()}; }

// Linear from a at f = 0 to b at f = 1, without clamping: between 0 and 8, f = 0.25 gives 2.
Vec3 Between(const Vec3& a, const Vec3& b, float f) {
  return {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
}

Point2 InPlane(int t, const Vec3& p) { return PlaneScene::PlaneCoordinates(t, p[0], p[1], p[2]); }

void Colour(const DisplayColor& c) { Gl::Color3f(c[0], c[1], c[2]); }

}  // namespace

// Four segments as point pairs: the shaft, two barbs and the line closing the head. The tip lies
// on (u, v) and the tail a signed L behind it, so a negative L turns the arrow round. Horizontally
// at (0, 0) with L = 10 the tail is (-10, 0) and the barbs end at (-1, 1) and (-1, -1).
std::array<Point2, 8> PlaneScene::LoadArrow(bool horizontal, float u, float v, float L) {
  const float h = 0.1f * L;
  if (horizontal)
    return {Point2{u, v}, Point2{u - L, v},     Point2{u, v},         Point2{u - h, v + h},
            Point2{u, v}, Point2{u - h, v - h}, Point2{u - h, v + h}, Point2{u - h, v - h}};
  return {Point2{u, v}, Point2{u, v - L},     Point2{u, v},         Point2{u + h, v - h},
          Point2{u, v}, Point2{u - h, v - h}, Point2{u + h, v - h}, Point2{u - h, v - h}};
}

// Draws one arrow per non-zero in-plane component, not one slanted arrow; the component along the
// view's normal is dropped. A null valueColour means arrows without values. Arrows may still be
// queued on return, so the caller flushes.
void PlaneScene::LoadVector(const Vec3& at, const Vec3& vector, float scale, const DisplayColor& arrowColour,
                            const DisplayColor* valueColour) {
  int axes[2];
  if (!InPlaneAxes(viewType, axes[0], axes[1])) return;
  const Point2 p = InPlane(viewType, at);
  for (int k = 0; k < 2; ++k) {
    const float c = vector[static_cast<std::size_t>(axes[k])];
    if (c == 0) continue;
    for (const Point2& q : LoadArrow(k == 0, p[0], p[1], c * scale)) QueueLoadPoint(arrowColour, q);
    if (valueColour && display->DisplayLoadTag) {
      // The value goes over its arrow: what is queued is drawn first.
      FlushLoadBatch();
      LoadValue(p, c, *valueColour);
    }
  }
}

// Points go in pairs, two per segment, and both ends of a pair must have the same colour: a change
// of colour flushes what is queued and would split the segment.
void PlaneScene::QueueLoadPoint(const DisplayColor& colour, const Point2& p) {
  if (!loadBatch.empty() && colour != loadBatchColour) FlushLoadBatch();
  loadBatchColour = colour;
  loadBatch.insert(loadBatch.end(), {p[0], p[1]});
}

void PlaneScene::FlushLoadBatch() {
  if (loadBatch.empty()) return;
  // The colour is set here and not while queueing, because value texts change the current colour
  // in between.
  Colour(loadBatchColour);
  Gl::DrawArrays(GL_LINES, loadBatch.data(), static_cast<int>(loadBatch.size() / 2));
  loadBatch.clear();
}

void PlaneScene::LoadValue(const Point2& at, float value, const DisplayColor& colour) {
  if (!display->DisplayLoadTag) return;
  // The colour must come before the raster position, since OpenGL fixes the raster colour when the
  // position is set.
  Colour(colour);
  Gl::RasterPos2f(at[0], at[1]);
  Gl::Print(nodeTagFont, -1, NodeDB::Instance()->FormatValue(value).c_str());
}

void PlaneScene::DrawNodalLoad(Node* node) {
  const DisplaySettings& d = *display;
  // The load is read as three forces followed by three moments, so a shorter vector, including an
  // empty one, draws nothing.
  if (!d.DisplayNodalLoad || node->displayedLoad.size() < 6) return;
  int h, v;
  if (!InPlaneAxes(viewType, h, v)) return;
  Gl::LineWidth(1);
  const auto& f = node->displayedLoad;
  const NodeDB& nodes = *NodeDB::Instance();
  const Vec3 at = Position(node);
  const Vec3 force{static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2])};
  const Vec3 moment{static_cast<float>(f[3]), static_cast<float>(f[4]), static_cast<float>(f[5])};
  // Forces and moments have different units and thus separate scales; both are drawn as straight
  // arrows along the axes.
  LoadVector(at, force, nodes.forceScale, d.nLoad, &d.nLoad_Value);
  static const DisplayColor kMomentValue{0, 1, 0, 1};
  LoadVector(at, moment, nodes.momentScale, d.nMoment, &kMomentValue);
  FlushLoadBatch();
}

// Picks the drawing by the kind of load: end forces given by the user have no diagram along the
// span and go their own way.
void PlaneScene::DrawElementLoad(LineElement* element) {
  if (!display->DisplayElementLoad) return;
  const ElementLoad* load = element->GetDisplayedLoad();
  if (!load) return;
  if (load->IsAllUserDefined())
    DrawFixedEndForceLoad(element);
  else
    DrawSpanLoad(element);
}

void PlaneScene::DrawSpanLoad(LineElement* element) {
  const DisplaySettings& d = *display;
  const ElementLoad* load = element->GetDisplayedLoad();
  int h, v;
  if (!load || load->IsAllUserDefined() || !InPlaneAxes(viewType, h, v)) return;
  Gl::LineWidth(1);
  const bool allPoint = load->IsAllPoint();
  const std::string& direction = load->direction;
  // Turns a signed load value into a global vector. Local directions go through the element's
  // axes, so one value may show in both in-plane directions. An unknown direction gives the zero
  // vector, which LoadVector skips.
  auto global = [&](float value) -> Vec3 {
    if (direction == "LOAD_DIR_LX") return element->LocalToGlobal(value, 0, 0);
    if (direction == "LOAD_DIR_LY") return element->LocalToGlobal(0, value, 0);
    if (direction == "LOAD_DIR_LZ") return element->LocalToGlobal(0, 0, value);
    if (direction == "LOAD_DIR_GX") return {value, 0, 0};
    if (direction == "LOAD_DIR_GY") return {0, value, 0};
    if (direction == "LOAD_DIR_GZ") return {0, 0, value};
    // Gravity acts down, along -Y.
    if (direction == "GRAVITY") return {0, -value, 0};
    return {0, 0, 0};
  };
  const float scale = ElementDB::Instance()->loadScales[0];
  const Vec3 i = Position(element->GetNodeI());
  const Vec3 j = Position(element->GetNodeJ());
  // The diagram's keys are fractions of the way from node i to node j. Point loads show a value at
  // each arrow; other loads pass null here, and a uniform one gets a single value below.
  for (const auto& [a, value] : load->diagram)
    LoadVector(Between(i, j, a), global(value), scale, allPoint ? d.pLoad : d.tLoad,
               allPoint ? &d.pLoad_Value : nullptr);
  // The check for an empty diagram also protects begin() and rbegin() below.
  if (!load->IsAllUniform() || load->diagram.empty()) {
    FlushLoadBatch();
    return;
  }

  // The load lines through the arrows' tails, one per in-plane component.
  const Vec3 c0 = global(load->diagram.begin()->second);
  const Vec3 c1 = global(load->diagram.rbegin()->second);
  const Point2 pi = InPlane(viewType, i);
  const Point2 pj = InPlane(viewType, j);
  const int axes[2] = {h, v};
  for (int k = 0; k < 2; ++k) {
    const std::size_t axis = static_cast<std::size_t>(axes[k]);
    if (c0[axis] == 0) continue;
    // An arrow's tail lies at minus component times scale from the member. A component of -10 at
    // scale 0.1 puts it at +1, so the line runs one unit above.
    const float ti = -c0[axis] * scale, tj = -c1[axis] * scale;
    if (k == 0) {
      QueueLoadPoint(d.tLoad, {pi[0] + ti, pi[1]});
      QueueLoadPoint(d.tLoad, {pj[0] + tj, pj[1]});
    } else {
      QueueLoadPoint(d.tLoad, {pi[0], pi[1] + ti});
      QueueLoadPoint(d.tLoad, {pj[0], pj[1] + tj});
    }
    if (d.DisplayLoadTag) {
      FlushLoadBatch();
      // The value stands at the middle of the member, not of the load line.
      LoadValue({(pi[0] + pj[0]) / 2, (pi[1] + pj[1]) / 2}, c0[axis], d.tLoad_Value);
    }
  }
  FlushLoadBatch();
}

void PlaneScene::DrawFixedEndForceLoad(LineElement* element) {
  const DisplaySettings& d = *display;
  const ElementLoad* load = element->GetDisplayedLoad();
  int h, v;
  if (!load || !load->IsAllUserDefined() || !InPlaneAxes(viewType, h, v)) return;
  const EndForces& f = load->fixedEndForces;
  // The twelve values are force and moment at end i, then force and moment at end j, three
  // components each; triple() relies on this length.
  if (f.size() != 12) return;
  Gl::LineWidth(1);
  const ElementDB& store = *ElementDB::Instance();
  const float inset = store.drawInset;
  const Vec3 i = Position(element->GetNodeI());
  const Vec3 j = Position(element->GetNodeJ());
  // The arrows sit a fraction of the length inside the ends: an inset of 0.1 on a member from 0 to
  // 10 gives 1 and 9.
  const Vec3 at[2] = {Between(i, j, inset), Between(i, j, 1 - inset)};
  const bool local = load->IsUserDefinedLocal();
  auto triple = [&](int start) -> Vec3 {
    const Vec3 t{static_cast<float>(f[static_cast<std::size_t>(start)]),
                 static_cast<float>(f[static_cast<std::size_t>(start + 1)]),
                 static_cast<float>(f[static_cast<std::size_t>(start + 2)])};
    return local ? element->LocalToGlobal(t[0], t[1], t[2]) : t;
  };
  // Forces before moments, end i before end j.
  LoadVector(at[0], triple(0), store.loadScales[1], d.FEF_Load, &d.FEF_Load);
  LoadVector(at[1], triple(6), store.loadScales[1], d.FEF_Load, &d.FEF_Load);
  LoadVector(at[0], triple(3), store.loadScales[2], d.FEF_Moment, &d.FEF_Moment);
  LoadVector(at[1], triple(9), store.loadScales[2], d.FEF_Moment, &d.FEF_Moment);
  FlushLoadBatch();
}
