/*
 * Draws the columns, beams and braces of the plane view with their symbols, section shapes,
 * labels, loads and end zones, and finds the ones a pick can hit. A paint collects elements in the
 * role colour into shared batches, which are flushed before anything that must lie over them. A
 * pick run instead asks a cached index for candidates and draws those one by one under their own
 * pick numbers. Both ways meet in DrawLineElementExtras, and the index is built by running the
 * section and load drawing with its points collected.
 */
#include <GL/gl.h>

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/Node.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneGl.h"
#include "plane/PlaneScene.h"
#include "properties/ElementLoad.h"
#include "properties/REZ.h"
#include "properties/SectionFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "text/BitmapFont.h"

namespace {

using Gl = PlaneGl;

using Colour = std::array<float, 4>;
using Point2 = std::array<float, 2>;

Point2 NodePoint(int t, const Node* n) { return PlaneScene::PlaneCoordinates(t, n->X(), n->Y(), n->Z()); }

// The symbol is a flat list of x, y, z: index 2 reads floats 6, 7 and 8. BuildSymbol must have run
// before.
Point2 SymbolPoint(int t, const std::vector<float>& symbol, int index) {
  const std::size_t i = static_cast<std::size_t>(3 * index);
  return PlaneScene::PlaneCoordinates(t, symbol[i], symbol[i + 1], symbol[i + 2]);
}

// The two ends of the drawn line: the shrunken ends or the end nodes.
std::array<Point2, 2> LineEnds(int t, LineElement* e, bool shrink) {
  if (shrink) {
    const auto s = e->ShrunkEndPoints();
    return {PlaneScene::PlaneCoordinates(t, s[0][0], s[0][1], s[0][2]),
            PlaneScene::PlaneCoordinates(t, s[1][0], s[1][1], s[1][2])};
  }
  return {NodePoint(t, e->GetNodeI()), NodePoint(t, e->GetNodeJ())};
}

// Damper symbol A-B, C-D, A-E, B-F as symbol point indices.
constexpr int kDamperSegments[8] = {0, 1, 2, 3, 0, 4, 1, 5};

// Sets its own blend function each time, because EndDots leaves one behind that is of no use for
// smooth points.
void BeginDots(float width) {
  Gl::PointSize(3 * width);
  Gl::Enable(GL_BLEND);
  Gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Gl::Enable(GL_POINT_SMOOTH);
}

void EndDots() {
  Gl::Disable(GL_POINT_SMOOTH);
  // With both factors zero, blending would write black, so code that enables it later must set a
  // function first.
  Gl::BlendFunc(GL_ZERO, GL_ZERO);
  Gl::Disable(GL_BLEND);
}

}  // namespace

void PlaneScene::DrawColumns() { DrawLineElements(kColumnRole); }
void PlaneScene::DrawBeams() { DrawLineElements(kBeamRole); }
void PlaneScene::DrawBraces() { DrawLineElements(kBraceRole); }

// One routine for the three roles, which differ in subset, width and colour. The width is set
// before the early returns, so it becomes current even when nothing is drawn.
void PlaneScene::DrawLineElements(Role role) {
  const DisplaySettings& d = *display;
  const ElementDB& store = *ElementDB::Instance();
  const ElementDB::LineMap* subset = nullptr;
  float width = 1;
  Colour roleColour{};
  switch (role) {
    case kColumnRole:
      subset = &store.ViewColumns();
      width = d.ColumnLineSize;
      roleColour = d.Column;
      break;
    case kBeamRole:
      subset = &store.ViewBeams();
      width = d.BeamLineSize;
      roleColour = d.Beam;
      break;
    case kBraceRole:
      subset = &store.ViewBraces();
      width = d.BraceLineSize;
      roleColour = d.Brace;
      break;
  }
  // colourOf gives alpha 1 to damper colours, and the comparison below covers all four values;
  // with the same alpha here, only red, green and blue decide.
  roleColour[3] = 1;
  Gl::LineWidth(width);
  const int t = viewType;
  if (t == kPlaneInclined || (t != kPlaneX && t != kPlaneStory && t != kPlaneZ)) return;
  if (role == kColumnRole && t == kPlaneStory) return;

  const bool picking = pick && pick->Picking();
  const bool shrink = d.DisplayShrinkage;
  const bool labels = d.DisplayElementTag || d.DisplayElemType || d.DisplayElemSec;
  // Whether the element's section shape, labels, loads or zones draw
  // anything.
  auto hasExtras = [&](LineElement* e) {
    // During a paint, batched elements reach DrawLineElementExtras only if this is true. Whatever
    // is added there needs its condition here too, or it will be missing for elements in the role
    // colour.
    return labels || (d.DisplayCrossSection && e->GetSection() && e->Kind() != kDamper) ||
           (d.DisplayElementLoad && e->GetDisplayedLoad()) || ((d.DisplayREZ_Tag || d.DisplayREZ) && e->GetREZ());
  };

  auto colourOf = [&](LineElement* e) {
    VelocityDepProperties* damper = e->GetVelocityDepProperties();
    // The damper's own colour is used only while sections are shown, and only for braces or
    // elements of the damper kind.
    if (d.DisplayCrossSection && damper && (role == kBraceRole || e->Kind() == kDamper))
      return Colour{damper->color[0], damper->color[1], damper->color[2], 1};
    return roleColour;
  };

  if (picking) {
    // Only the elements whose boxes reach the pick region are named and
    // drawn; every other element's name is taken without a look at it.
    LinePickIndex& cache = linePickIndex_[static_cast<std::size_t>(role)];
    RefreshLinePickIndex(cache, *subset);
    QueryOrAll(cache.index, cache.elements.size());
    // The dashpot stands off the element's line: dampers are drawn in every
    // pass.
    AddCandidates(cache.dampers);
    // Pick numbers follow an element's place in the subset, not the count of elements drawn. With
    // base 10 and k 3, Wanted is asked about 14 and the counter is set to 13 just before
    // NameObject.
    const int base = pick->PickCounter;
    for (int k : candidates_) {
      if (!pickEveryObject && !pick->Wanted(base + k + 1)) continue;
      LineElement* e = cache.elements[static_cast<std::size_t>(k)];
      pick->PickCounter = base + k;
      pick->NameObject(kPickLineElement, e->Name());
      DrawLineElementPicked(e, colourOf(e), width);
    }
    // Moves the counter past the whole subset, so the numbers of later objects do not depend on
    // how many elements were skipped here.
    pick->PickCounter = base + static_cast<int>(cache.elements.size());
    return;
  }

  lineBatch.clear();
  pointBatch.clear();
  for (const auto& [key, list] : *subset) {
    const std::size_t size = list.size();
    for (std::size_t k = 0; k < size; ++k) {
      LineElement* e = list[k];
      // A paint: elements in the role colour go into one batch; the others
      // are drawn at once in their own colour.
      const Colour colour = colourOf(e);
      if (colour == roleColour) {
        const auto ends = LineEnds(t, e, shrink);
        Segment(ends[0], ends[1]);
        if (e->Kind() == kTruss) {
          // The symbol is built first, since SymbolPoint reads its floats directly.
          e->BuildSymbol();
          for (int i = 0; i < 2; ++i) {
            const Point2 p = SymbolPoint(t, e->symbol, i);
            pointBatch.insert(pointBatch.end(), {p[0], p[1]});
          }
        } else if (e->Kind() == kDamper) {
          e->BuildSymbol();
          // The index pairs give four segments, so eight vertices join the same batch as the
          // element's line.
          for (int index : kDamperSegments) {
            const Point2 p = SymbolPoint(t, e->symbol, index);
            lineBatch.insert(lineBatch.end(), {p[0], p[1]});
          }
        }
        if (hasExtras(e)) {
          // The fill, labels and loads lie over the element's own line and
          // over every line drawn before it: those go to the screen first.
          FlushLineBatch(roleColour, width);
          DrawLineElementExtras(e);
        }
      } else {
        // Lines still waiting in the batch belong under this element. Without the flush they would
        // be drawn after it and cover it.
        FlushLineBatch(roleColour, width);
        DrawLineElementPicked(e, colour, width);
      }
    }
  }
  FlushLineBatch(roleColour, width);
  // What follows without a width of its own (the joint outlines) draws at
  // the role's width, whatever the last element's loads or zones set.
  Gl::LineWidth(width);
}

// Draws and empties both batches. If both are empty it returns without touching width or colour,
// so callers cannot rely on it to set them.
void PlaneScene::FlushLineBatch(const std::array<float, 4>& colour, float width) {
  if (lineBatch.empty() && pointBatch.empty()) return;
  Gl::LineWidth(width);
  Gl::Color3f(colour[0], colour[1], colour[2]);
  // Two floats make a vertex: one segment stores 4 floats and counts as 2 vertices. The points
  // come after the lines, so the dots lie on top.
  if (!lineBatch.empty()) Gl::DrawArrays(GL_LINES, lineBatch.data(), static_cast<int>(lineBatch.size() / 2));
  if (!pointBatch.empty()) {
    BeginDots(width);
    Gl::DrawArrays(GL_POINTS, pointBatch.data(), static_cast<int>(pointBatch.size() / 2));
    EndDots();
  }
  lineBatch.clear();
  pointBatch.clear();
}

void PlaneScene::Segment(const Point2& a, const Point2& b) {
  lineBatch.insert(lineBatch.end(), {a[0], a[1], b[0], b[1]});
}

// Rebuilds the pick boxes of one role when the model revision, view type, map or load scales have
// changed. The cache keeps plain element pointers and positions, so a change that removes or moves
// elements must show in one of these keys.
void PlaneScene::RefreshLinePickIndex(LinePickIndex& cache, const ElementDB::LineMap& map) {
  const std::uint64_t now = ModelRevision();
  const std::array<float, 3>& loadScales = ElementDB::Instance()->loadScales;
  if (cache.revision == now && cache.viewType == viewType && cache.map == &map && cache.loadScales == loadScales)
    return;
  cache.index.Clear();
  cache.elements.clear();
  cache.dampers.clear();
  const int t = viewType;
  std::vector<float> reach;
  for (const auto& [key, list] : map)
    for (LineElement* e : list) {
      const int k = static_cast<int>(cache.elements.size());
      cache.elements.push_back(e);
      const Point2 a = NodePoint(t, e->GetNodeI());
      const Point2 b = NodePoint(t, e->GetNodeJ());
      // Starts the list afresh with the two end nodes, each as x, y and a zero third value.
      reach.assign({a[0], a[1], 0, b[0], b[1], 0});
      // The section shape and the displayed load, whether shown now or not
      // (a box too big only costs a look), their places taken instead of
      // drawn.
      if (e->GetSection() || e->GetDisplayedLoad()) {
        // While this pointer is set, the drawing calls below add points to the vector. It must be
        // null again before real drawing, as the vector ends with this method.
        PlaneGl::reach = &reach;
        if (e->GetSection()) DrawSectionShape(e);
        if (const ElementLoad* load = e->GetDisplayedLoad()) {
          if (load->IsAllUserDefined())
            DrawFixedEndForceLoad(e);
          else
            DrawSpanLoad(e);
        }
        PlaneGl::reach = nullptr;
      }
      // Three floats per point: a bare line has 6 and passes 2 points. Adding one entry per
      // element keeps the index numbers equal to the places in cache.elements.
      cache.index.Add(reach.data(), static_cast<int>(reach.size() / 3));
      if (e->Kind() == kDamper) cache.dampers.push_back(k);
    }
  cache.index.Build();
  cache.revision = now;
  cache.viewType = viewType;
  cache.map = &map;
  cache.loadScales = loadScales;
}

// Fills candidates_ with places in the element list. With pickEveryObject set, the index is not
// asked and all places from 0 to size - 1 are taken.
void PlaneScene::QueryOrAll(const PickIndex& index, std::size_t size) {
  if (!pickEveryObject) {
    index.Query(*pick, candidates_);
    return;
  }
  candidates_.resize(size);
  for (std::size_t k = 0; k < size; ++k) candidates_[k] = static_cast<int>(k);
}

void PlaneScene::AddCandidates(const std::vector<int>& extra) {
  if (extra.empty()) return;
  // The extra list must be in ascending order; the damper list is, because it is filled while k
  // rises. The swap keeps the old buffer for the next merge.
  PickIndex::MergeSorted(candidates_, extra, merged_);
  candidates_.swap(merged_);
}

// Draws one element at once, without the batches. Besides pick runs, a paint uses it for elements
// whose colour differs from the role's.
void PlaneScene::DrawLineElementPicked(LineElement* e, const Colour& colour, float width) {
  const int t = viewType;
  Gl::LineWidth(width);
  Gl::Color3f(colour[0], colour[1], colour[2]);
  const auto ends = LineEnds(t, e, display->DisplayShrinkage);
  Gl::Begin(GL_LINES);
  Gl::Vertex2f(ends[0][0], ends[0][1]);
  Gl::Vertex2f(ends[1][0], ends[1][1]);
  Gl::End();
  if (e->Kind() == kTruss) {
    e->BuildSymbol();
    BeginDots(width);
    Gl::Begin(GL_POINTS);
    for (int i = 0; i < 2; ++i) {
      const Point2 p = SymbolPoint(t, e->symbol, i);
      Gl::Vertex2f(p[0], p[1]);
    }
    Gl::End();
    EndDots();
  } else if (e->Kind() == kDamper) {
    e->BuildSymbol();
    Gl::LineWidth(width);
    Gl::Begin(GL_LINES);
    for (int index : kDamperSegments) {
      const Point2 p = SymbolPoint(t, e->symbol, index);
      Gl::Vertex2f(p[0], p[1]);
    }
    Gl::End();
  }
  DrawLineElementExtras(e);
}

// Draws what lies over the element's line, from the section shape up to the end zones. It may
// change the line width, so callers set theirs again afterwards.
void PlaneScene::DrawLineElementExtras(LineElement* e) {
  const DisplaySettings& d = *display;
  const int t = viewType;
  if (d.DisplayCrossSection) DrawSectionShape(e);

  const Point2 a = NodePoint(t, e->GetNodeI());
  const Point2 b = NodePoint(t, e->GetNodeJ());
  // Labels sit midway between the end nodes, even when the line itself is drawn shrunken.
  const float mid[2] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
  auto label = [&](const DisplayColor& colour, const char* text) {
    Gl::Color3f(colour[0], colour[1], colour[2]);
    Gl::RasterPos2f(mid[0], mid[1]);
    Gl::Print(elementTagFont, 0, text);
  };
  if (d.DisplayElementTag) label(d.Element_Tag, e->Name().c_str());
  if (d.DisplayElemType) {
    const char* type = e->Kind() == kBeamColumn ? "BeamColumn"
                       : e->Kind() == kTruss    ? "Truss"
                       : e->Kind() == kDamper   ? "Damper"
                                                : nullptr;
    if (type) label(d.Element_Tag, type);
  }
  if (d.DisplayElemSec) {
    const std::string* name = nullptr;
    if (e->Kind() == kDamper) {
      if (e->GetVelocityDepProperties()) name = &e->GetVelocityDepProperties()->GetTag();
    } else if (e->GetSection()) {
      name = &e->GetSection()->GetTag();
    }
    // An element without a section, or a damper without its properties, is labelled "?".
    label(d.Element_Tag, name ? name->c_str() : "?");
  }
  // Comes before the zone test, so an element without zones still shows its load.
  DrawElementLoad(e);

  const REZ* zone = e->GetREZ();
  if (!zone) return;
  if (d.DisplayREZ_Tag) label(d.REZ_Tag, zone->GetTag().c_str());
  if (d.DisplayREZ) {
    Gl::LineWidth(static_cast<float>(d.REZ_Line_size));
    Gl::Color3f(d.REZ[0], d.REZ[1], d.REZ[2]);
    const double length = e->GetLength();
    // An element of length 0 has no fraction: its zones are drawn with 0.
    const float fi = length > 0 ? static_cast<float>(zone->GetILength() / length) : 0.0f;
    // Fractions carry the zones over to the plane, where the line can be shorter than the element.
    // With length 10, a zone of 2 at end i and a drawn line from (0,0) to (5,0), fi is 0.2 and the
    // zone runs to (1,0).
    const float fj = length > 0 ? static_cast<float>(zone->GetJLength() / length) : 0.0f;
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    Gl::Begin(GL_LINES);
    Gl::Vertex2f(a[0], a[1]);
    Gl::Vertex2f(a[0] + fi * dx, a[1] + fi * dy);
    Gl::Vertex2f(b[0] - fj * dx, b[1] - fj * dy);
    Gl::Vertex2f(b[0], b[1]);
    Gl::End();
  }
}
