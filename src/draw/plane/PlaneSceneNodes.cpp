/*
 * Draws nodes, supports, masses and constraint fans in a plane view, and names them for picking.
 * DrawNodes runs first: it refills SupportedNodes and MassNodes, which DrawSupports and DrawMasses
 * then walk. Outside picking, node dots, masses and fans are gathered into shared buffers and
 * drawn in one call; while picking, objects are drawn singly so that each has its own name.
 * Objects skipped as out of reach still advance PickCounter, so the numbering does not depend on
 * where the pick happens.
 */
#include <GL/gl.h>

#include <cmath>

#include "editing/DisplaySettings.h"
#include "GlBlending.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelRevision.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneGl.h"
#include "plane/PlaneScene.h"
#include "text/BitmapFont.h"

namespace {

using Gl = PlaneGl;

using Point2 = std::array<float, 2>;

bool IsPlainPlane(int t) { return t == kPlaneX || t == kPlaneStory || t == kPlaneZ; }

// Supports are classified separately for each plane kind, so one node can show different symbols
// in different views; 0 stands for no symbol.
int SupportKind(int t, const Node* n) {
  switch (t) {
    case kPlaneX:
      return n->supportX;
    case kPlaneStory:
      return n->supportStory;
    case kPlaneZ:
      return n->supportZ;
    default:
      return 0;
  }
}

Point2 NodePoint(int t, const Node* n) { return PlaneScene::PlaneCoordinates(t, n->X(), n->Y(), n->Z()); }

void DrawPointArray(const std::vector<float>& xy) {
  if (xy.empty()) return;
  Gl::DrawArrays(GL_POINTS, xy.data(), static_cast<int>(xy.size() / 2));
}

// The widths the story-plane pinned cross and the constraint fans take;
// their drawings would otherwise inherit whatever width came before.
constexpr float kPinnedCrossWidth = 2;
constexpr float kConstraintFanWidth = 1;

}  // namespace

// Builds the symbol without touching GL, so that DrawSupports can test its points against the pick
// region first. A shape without points means there is nothing to draw.
PlaneScene::SupportShape PlaneScene::SupportSymbol(int kind, int viewType, float h, float v, double scale) {
  SupportShape shape;
  const float px = static_cast<float>(scale);
  // Offsets are multiplied by the scale and added to the node's position: at (10, 20) with scale
  // 0.5, the offset (-10, -8) becomes (5, 16).
  auto at = [&](float a, float b) { shape.points.push_back({h + a * px, v + b * px}); };
  if (viewType == kPlaneStory) {
    // Seen from above, kinds 1 and 2 are the same cross and differ by line width alone.
    if (kind == 1 || kind == 2) {
      shape.mode = GL_LINES;
      shape.lineWidth = kind == 1 ? 5 : kPinnedCrossWidth;
      at(0, 8);
      at(0, -8);
      at(-8, 0);
      at(8, 0);
    } else if (kind == 3) {
      shape.mode = GL_POINTS;
      shape.pointSize = 4;
      at(0, 0);
    }
    return shape;
  }
  if (viewType != kPlaneX && viewType != kPlaneZ) return shape;
  switch (kind) {
    case 1:
      shape.mode = GL_POLYGON;
      // A box 16 wide and 10 deep hanging below the node, with the node at the middle of its top
      // edge.
      at(-8, 0);
      at(8, 0);
      at(8, -10);
      at(-8, -10);
      break;
    case 2:
      shape.mode = GL_POLYGON;
      // A triangle with its apex on the node; the repeated last point closes the outline.
      at(0, 0);
      at(-10, -8);
      at(10, -8);
      at(0, 0);
      break;
    case 3: {
      shape.mode = GL_LINE_LOOP;
      shape.lineWidth = 2;
      const double r = 5;
      // Twenty points 18 degrees apart on a circle whose centre lies one radius below the node, so
      // the circle touches the node: k = 5 is 90 degrees and gives the offset (0, 0).
      for (int k = 0; k < 20; ++k) {
        const double a = k * 18.0 * M_PI / 180.0;
        at(static_cast<float>(r * std::cos(a)), static_cast<float>(-r + r * std::sin(a)));
      }
      break;
    }
    default:
      break;
  }
  return shape;
}

// Returns true if the object is to be skipped, and the caller must then draw nothing for it. A
// skipped object still uses up its number, so later objects keep theirs. The method dereferences
// pick, so call it only while picking; pickEveryObject turns both tests off.
bool PlaneScene::NameOrSkip(int kind, const std::string& tag, const Point2* points, int count) {
  if (!pickEveryObject && !pick->Wanted(pick->PickCounter + 1)) {
    ++pick->PickCounter;
    return true;
  }
  if (count > 0) {
    float xyz[3 * 24];
    // The buffer holds 24 points, enough for the 20 of the circle. A longer list is cut, n then
    // differs from count, and the region test is left out: a part of the points cannot prove the
    // whole object is outside.
    const int n = count < 24 ? count : 24;
    for (int i = 0; i < n; ++i) {
      xyz[3 * i] = points[i][0];
      xyz[3 * i + 1] = points[i][1];
      xyz[3 * i + 2] = 0;
    }
    if (!pickEveryObject && n == count && pick->OutsidePickRegion(xyz, n)) {
      ++pick->PickCounter;
      return true;
    }
  }
  pick->NameObject(kind, tag);
  return false;
}

void PlaneScene::DrawNodes() {
  const DisplaySettings& d = *display;
  // Cleared before the plane check, so that in other view types the support and mass drawings find
  // no nodes from an earlier view.
  SupportedNodes.clear();
  MassNodes.clear();
  Gl::PointSize(d.NodePointSize);
  const int t = viewType;
  if (!IsPlainPlane(t)) return;

  const bool picking = pick && pick->Picking();
  const bool tags = d.DisplayNodeTag && nodeTagFont;
  // The dots wait in the shared buffer while tags and loads are drawn. DrawMasses uses the same
  // buffer, so it must be drawn before this method ends.
  std::vector<float>& dots = pointBatch;
  dots.clear();
  auto tagAndLoad = [&](Node* n, const Point2& p) {
    if (tags) {
      Gl::Color3f(d.Node_Tag[0], d.Node_Tag[1], d.Node_Tag[2]);
      Gl::RasterPos2f(p[0], p[1]);
      // Right-aligned: the name ends at the node.
      Gl::Print(nodeTagFont, -1, n->Name().c_str());
    }
    DrawNodalLoad(n);
  };
  if (picking) {
    // Only the nodes near the pick region are named and drawn. A tag ends
    // at the node and a nodal load starts there: only a bare dot can be
    // skipped.
    NodePickIndex& cache = nodePickIndex_;
    RefreshNodePickIndex(cache);
    SupportedNodes = cache.supported;
    MassNodes = cache.massive;
    QueryOrAll(cache.index, cache.nodes.size());
    // A load arrow may reach into the pick region from a node outside it, so nodes with loads are
    // added whatever their distance.
    if (d.DisplayNodalLoad) AddCandidates(cache.withLoad);
    // Node k has the number base + k + 1 whichever nodes are skipped. With base 10 and k = 4 the
    // test is for 15, and the counter is set to 14 before naming.
    const int base = pick->PickCounter;
    for (int k : candidates_) {
      if (!pickEveryObject && !pick->Wanted(base + k + 1)) continue;
      Node* n = cache.nodes[static_cast<std::size_t>(k)];
      const Point2 p = NodePoint(t, n);
      pick->PickCounter = base + k;
      pick->NameObject(kPickNode, n->Name());
      Gl::Color3f(d.Node[0], d.Node[1], d.Node[2]);
      Gl::Begin(GL_POINTS);
      Gl::Vertex2f(p[0], p[1]);
      Gl::End();
      tagAndLoad(n, p);
    }
    // Moves the counter past all nodes, including those left out, so that the supports are
    // numbered from the same place on every pick.
    pick->PickCounter = base + static_cast<int>(cache.nodes.size());
    if (d.DisplayBoundaryCondition) DrawSupports();
    return;
  }
  for (const auto& [key, list] : NodeDB::Instance()->PrimeFirstMap()) {
    for (Node* n : list) {
      if (n->supportFlag) SupportedNodes.push_back(n);
      if (n->HasMass()) MassNodes.push_back(n);
      const Point2 p = NodePoint(t, n);
      dots.insert(dots.end(), {p[0], p[1]});
      tagAndLoad(n, p);
    }
  }
  // Tags and loads have changed the current colour during the loop, so the node colour is set
  // after it.
  Gl::Color3f(d.Node[0], d.Node[1], d.Node[2]);
  Gl::PointSize(d.NodePointSize);
  Gl::SmoothDotsOn();
  DrawPointArray(dots);
  Gl::SmoothDotsOff();
  if (d.DisplayBoundaryCondition) DrawSupports();
}

// Rebuilds the index when the model revision or the view type has changed. It keeps raw node
// pointers and what was true of support, mass and load at that time, so changes to these must show
// in ModelRevision.
void PlaneScene::RefreshNodePickIndex(NodePickIndex& cache) {
  const std::uint64_t now = ModelRevision();
  if (cache.revision == now && cache.viewType == viewType) return;
  cache.index.Clear();
  cache.nodes.clear();
  cache.withLoad.clear();
  cache.supported.clear();
  cache.massive.clear();
  const int t = viewType;
  for (const auto& [key, list] : NodeDB::Instance()->PrimeFirstMap())
    for (Node* n : list) {
      // The ordinal follows the order in which DrawNodes walks the same map; pick numbers are
      // computed from it.
      const int k = static_cast<int>(cache.nodes.size());
      cache.nodes.push_back(n);
      if (n->supportFlag) cache.supported.push_back(n);
      if (n->HasMass()) cache.massive.push_back(n);
      if (!n->displayedLoad.empty()) cache.withLoad.push_back(k);
      const Point2 p = NodePoint(t, n);
      const float point[3] = {p[0], p[1], 0};
      cache.index.Add(point, 1);
    }
  // The index is built after the last point is in, and the revision is stamped once the contents
  // match it.
  cache.index.Build();
  cache.revision = now;
  cache.viewType = viewType;
}

// Walks the list DrawNodes filled, so it must run after it. Blending is on for the symbols and off
// again on return.
void PlaneScene::DrawSupports() {
  const DisplaySettings& d = *display;
  const int t = viewType;
  if (!IsPlainPlane(t)) return;
  const bool picking = pick && pick->Picking();
  const double s = GridDB::Instance()->scale;
  Gl::BlendOn();
  Gl::Color4f(d.BoundaryCondition[0], d.BoundaryCondition[1], d.BoundaryCondition[2], d.BoundaryCondition[3]);
  for (Node* n : SupportedNodes) {
    // Undeformed position: the result display draws its supports here too.
    const Point2 p = NodePoint(t, n);
    const SupportShape shape = SupportSymbol(SupportKind(t, n), t, p[0], p[1], s);
    if (picking) {
      // Every supported node takes a support name, with or without a symbol.
      if (shape.points.empty()) {
        pick->NameObject(kPickSupport, n->Name());
        continue;
      }
      if (NameOrSkip(kPickSupport, n->Name(), shape.points.data(), static_cast<int>(shape.points.size()))) continue;
    }
    if (shape.points.empty()) continue;
    // Zero means the symbol does not use that width or size, and the current one is left alone.
    if (shape.lineWidth > 0) Gl::LineWidth(shape.lineWidth);
    if (shape.pointSize > 0) Gl::PointSize(shape.pointSize);
    Gl::Begin(shape.mode);
    for (const Point2& q : shape.points) Gl::Vertex2f(q[0], q[1]);
    Gl::End();
  }
  Gl::Disable(GL_BLEND);
}

void PlaneScene::DrawMasses() {
  const DisplaySettings& d = *display;
  if (!d.DisplayNodalMass) return;
  const int t = ElementDB::Instance()->GetViewType();
  if (!IsPlainPlane(t)) return;
  const bool picking = pick && pick->Picking();
  Gl::PointSize(3 * d.NodePointSize);
  Gl::Color4f(d.Mass[0], d.Mass[1], d.Mass[2], d.Mass[3]);
  std::vector<float>& dots = pointBatch;
  dots.clear();
  // While picking, each mass is drawn on its own after its name; otherwise the points are
  // collected for one call.
  for (Node* n : MassNodes) {
    const Point2 p = NodePoint(t, n);
    if (picking) {
      if (NameOrSkip(kPickMass, n->Name(), &p, 1)) continue;
      Gl::SmoothDotsOn();
      Gl::Begin(GL_POINTS);
      Gl::Vertex2f(p[0], p[1]);
      Gl::End();
      Gl::SmoothDotsOff();
    } else {
      dots.insert(dots.end(), {p[0], p[1]});
    }
  }
  if (picking) return;
  Gl::SmoothDotsOn();
  DrawPointArray(dots);
  Gl::SmoothDotsOff();
}

// Drawn in story planes alone, as lines from the master to the other members; that is why X and Z
// are used directly as plane coordinates.
void PlaneScene::DrawConstraints() {
  const DisplaySettings& d = *display;
  const auto& visible = ConstraintDB::Instance()->VisibleConstraints();
  if (visible.empty() || viewType != kPlaneStory) return;
  const bool picking = pick && pick->Picking();
  Gl::BlendOn();
  Gl::Color4f(d.Constraint[0], d.Constraint[1], d.Constraint[2], d.Constraint[3]);
  Gl::LineWidth(kConstraintFanWidth);
  std::vector<float>& xy = lineBatch;
  xy.clear();
  for (const Constraint* c : visible) {
    if (c->MemberCount() < 2) continue;
    if (picking) pick->NameObject(kPickConstraint, c->Name());
    const Node* master = c->Master();
    const std::size_t start = xy.size();
    bool first = true;
    // The first entry gets no line: four members give three segments, or twelve floats.
    for (const Node* m : c->Members()) {
      if (first) {
        first = false;
        continue;
      }
      xy.insert(xy.end(), {master->X(), master->Z(), m->X(), m->Z()});
    }
    if (picking) {
      Gl::Begin(GL_LINES);
      for (std::size_t i = start; i < xy.size(); i += 2) Gl::Vertex2f(xy[i], xy[i + 1]);
      Gl::End();
      // Drops the fan just drawn, so that the next constraint's lines do not include it.
      xy.resize(start);
    }
  }
  if (!picking && !xy.empty()) {
    Gl::DrawArrays(GL_LINES, xy.data(), static_cast<int>(xy.size() / 2));
  }
  Gl::Disable(GL_BLEND);
}
