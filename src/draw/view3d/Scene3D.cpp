#include "view3d/Scene3D.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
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

void Colour(const DisplayColor& c) { glColor4f(c[0], c[1], c[2], c[3]); }
void Colour(const DisplayColor& c, float alpha) { glColor4f(c[0], c[1], c[2], alpha); }

void Blend(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void Label(const BitmapFont* font, float x, float y, float z, int alignment, const std::string& text) {
  glRasterPos3f(x, y, z);
  PrintBitmapText(font, alignment, "%s", text.c_str());
}

// A shrunk panel: its inset corners, a tenth of each diagonal in from each
// corner, into the twelve coordinates `c`.
void ShrinkPanel(const PanelElement& panel, float c[12]) {
  const std::array<Vec3f, 4> inset = panel.InsetCorners();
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
void Arrow(int axis, const float p[3], float L) {
  float tail[3] = {p[0], p[1], p[2]}, b1[3] = {p[0], p[1], p[2]}, b2[3] = {p[0], p[1], p[2]};
  tail[axis] -= L;
  const float t = 0.1f * L;
  if (axis == 0) {
    b1[0] -= t, b1[1] += t, b2[0] -= t, b2[1] -= t;
  } else if (axis == 1) {
    b1[0] += t, b1[1] -= t, b2[0] -= t, b2[1] -= t;
  } else {
    b1[1] += t, b1[2] -= t, b2[1] -= t, b2[2] -= t;
  }
  glVertex3fv(p), glVertex3fv(tail);
  glVertex3fv(p), glVertex3fv(b1);
  glVertex3fv(p), glVertex3fv(b2);
  glVertex3fv(b1), glVertex3fv(b2);
}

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

void DrawJointOutline(float size) {
  EnsureGlut();
  glutWireCube(size);
}

void DrawJointFill(float size) {
  EnsureGlut();
  glutSolidCube(size);
}

const std::vector<float>& SymbolPoints(const LineElement& element) { return element.symbol; }

void DamperSegments(const std::vector<float>& points) {
  if (points.size() < 18) return;
  static const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 4}, {1, 5}};
  for (const auto& pair : pairs) {
    glVertex3fv(&points[3 * pair[0]]);
    glVertex3fv(&points[3 * pair[1]]);
  }
}

Scene3D::Scene3D(const DisplaySettings& display, PickEngine& engine)
    : display(display), engine(engine), grid(*GridDB::Instance()) {}

bool Scene3D::Picking() const { return engine.Picking(); }

bool Scene3D::Name(int kind, const std::string& tag, const float* points, int count) {
  if (!engine.Picking()) return false;
  engine.NameObject(kind, tag);
  return !pickEveryObject && engine.OutsidePickRegion(points, count);
}

void Scene3D::DrawScene() {
  S = static_cast<float>(grid.scale);
  engine.BeginModelPass();
  const DisplaySettings& d = display;
  if (modes.StructureMode) {
    if (!Picking() && recordStatic) {
      // The translucent supports overlap one another at equal depths, where
      // a display list may cut their rectangles otherwise than the
      // rasterizer does: they are drawn directly between the model before
      // them and the masses after them.
      const StaticSceneKey key = StructureKey();
      supportsApart_ = true;
      staticScene.Draw(key, [this] { DrawStructure(); });
      supportsApart_ = false;
      if (d.DisplayNode && d.DisplayBoundaryCondition) DrawSupports();
      if (d.DisplayNode && d.DisplayNodalMass) staticMasses.Draw(key, [this] { DrawMasses(); });
    } else {
      DrawStructure();
    }
    if (Picking()) engine.EndNamedObjects();
    if (d.DisplayIndexRect) DrawIndexRectangle();
    DrawSelectionHighlights();
    if (modes.ElementSearchOption != 2) DrawElementSearchBox();
    if (modes.NodeSearchOption != 2) DrawNodeSearchBox();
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
  if (Picking()) engine.EndNamedObjects();
  if (d.DisplayCoordinateRef) DrawAxes();
}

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
    if (d.DisplayNodalMass && !supportsApart_) DrawMasses();
  }
}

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
  if (xs.empty() || ys.empty() || zs.empty()) return;
  glDisable(GL_DEPTH_TEST);
  Blend(true);
  Colour(display.Grid, 0.5f);
  glLineWidth(1);
  const float y0 = ys.front(), y1 = ys.back(), x0 = xs.front(), x1 = xs.back(), z0 = zs.front(), z1 = zs.back();
  glBegin(GL_LINES);
  for (float x : xs)
    for (float z : zs) glVertex3f(x, y1, z), glVertex3f(x, y0, z);
  for (float x : xs) glVertex3f(x, y0, z1), glVertex3f(x, y0, z0);
  for (float y : ys)
    for (float x : xs) glVertex3f(x, y, z1), glVertex3f(x, y, z0);
  for (float z : zs) glVertex3f(x1, y0, z), glVertex3f(x0, y0, z);
  for (float y : ys)
    for (float z : zs) glVertex3f(x1, y, z), glVertex3f(x0, y, z);
  glEnd();
  Blend(false);
  glEnable(GL_DEPTH_TEST);
}

template <class List>
void Scene3D::DrawLinePass(const List& list, float width, const DisplayColor& colour) {
  const bool shrink = display.DisplayShrinkage;
  const bool crossSection = display.DisplayCrossSection;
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
  auto colourOf = [&](const LineElement& e) -> DisplayColor {
    const VelocityDepProperties* damper = e.GetVelocityDepProperties();
    if (crossSection && e.Kind() == kDamper && damper)
      return {damper->color[0], damper->color[1], damper->color[2], 1.0f};
    return {colour[0], colour[1], colour[2], 1.0f};
  };
  const DisplayColor passColour{colour[0], colour[1], colour[2], 1.0f};
  const bool labels = display.DisplayElementTag || display.DisplayElemType || display.DisplayElemSec;
  const bool extras = display.DisplayREZ || display.Display_Local_Axis;
  glLineWidth(width);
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
      if (!SymbolPoints(*e).empty() || (crossSection && e->Kind() == kDamper && e->GetVelocityDepProperties())) {
        symbolElements_.push_back(e);
        continue;
      }
      float p[6];
      ends(*e, p);
      batch_.insert(batch_.end(), p, p + 6);
    }
    Colour(passColour);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, batch_.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(batch_.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    for (const LineElement* e : symbolElements_) {
      float p[6];
      ends(*e, p);
      Colour(colourOf(*e));
      glBegin(GL_LINES);
      glVertex3fv(p), glVertex3fv(p + 3);
      glEnd();
      const std::vector<float>& sym = SymbolPoints(*e);
      if (e->Kind() == kTruss && !sym.empty()) {
        glPointSize(3 * width);
        glEnable(GL_POINT_SMOOTH);
        Blend(true);
        glBegin(GL_POINTS);
        for (std::size_t k = 0; k + 2 < sym.size(); k += 3) glVertex3fv(&sym[k]);
        glEnd();
        Blend(false);
      } else if (e->Kind() == kDamper) {
        glBegin(GL_LINES);
        DamperSegments(sym);
        glEnd();
      }
    }
    if (labels || extras || display.DisplayElementLoad || display.DisplayCrossSection) {
      for (LineElement* e : list) {
        if (!e->GetNodeI() || !e->GetNodeJ()) continue;
        DrawLineExtras(*e, width);
      }
      EndSolidRun();
    }
    return;
  }
  // A pick pass: only the elements whose boxes reach the pick region are
  // named and drawn; every other element's name is taken in one step.
  LinePickIndex& cache = LineIndexOf(&list);
  if (cache.revision != ModelRevision() || cache.scale != S) {
    cache.index.Clear();
    cache.elements.clear();
    cache.withLoad.clear();
    std::vector<float> reach;
    for (LineElement* e : list) {
      // An element without both nodes is neither drawn nor named.
      if (!e->GetNodeI() || !e->GetNodeJ()) continue;
      if (e->GetDisplayedLoad()) cache.withLoad.push_back(static_cast<int>(cache.elements.size()));
      cache.elements.push_back(e);
      ElementReach(*e, reach);
      cache.index.Add(reach.data(), static_cast<int>(reach.size() / 3));
    }
    cache.index.Build();
    cache.revision = ModelRevision();
    cache.scale = S;
  }
  if (pickEveryObject) {
    candidates_.resize(cache.elements.size());
    for (std::size_t k = 0; k < candidates_.size(); ++k) candidates_[k] = static_cast<int>(k);
  } else {
    cache.index.Query(engine, candidates_);
  }
  // Load arrows reach beyond the element: such an element is never skipped.
  if (display.DisplayElementLoad) AddCandidates(cache.withLoad);
  const int base = engine.PickCounter;
  for (int k : candidates_) {
    LineElement* e = cache.elements[static_cast<std::size_t>(k)];
    engine.PickCounter = base + k;
    engine.NameObject(kPickLineElement, e->Name());
    if (e->Kind() != kBeamColumn) e->BuildSymbol();
    float p[6];
    ends(*e, p);
    Colour(colourOf(*e));
    glBegin(GL_LINES);
    glVertex3fv(p), glVertex3fv(p + 3);
    const std::vector<float>& sym = SymbolPoints(*e);
    if (e->Kind() == kDamper) DamperSegments(sym);
    glEnd();
    if (e->Kind() == kTruss && !sym.empty()) {
      glPointSize(3 * width);
      glBegin(GL_POINTS);
      for (std::size_t q = 0; q + 2 < sym.size(); q += 3) glVertex3fv(&sym[q]);
      glEnd();
    }
    DrawLineExtras(*e, width);
  }
  engine.PickCounter = base + static_cast<int>(cache.elements.size());
}

void Scene3D::ElementReach(LineElement& e, std::vector<float>& points) const {
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  points = {i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z()};
  // The truss dots and the dashpot, which stands off the line.
  if (e.Kind() != kBeamColumn) {
    e.BuildSymbol();
    points.insert(points.end(), SymbolPoints(e).begin(), SymbolPoints(e).end());
  }
  // The kind and section labels stand at the truncated midpoint.
  const float m[3] = {(i->X() + j->X()) / 2, (i->Y() + j->Y()) / 2, (i->Z() + j->Z()) / 2};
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
  for (LinePickIndex& cache : linePickIndex_)
    if (!cache.list) {
      cache.list = list;
      return cache;
    }
  LinePickIndex& reused = linePickIndex_[0];
  reused = LinePickIndex{};
  reused.list = list;
  return reused;
}

void Scene3D::AddCandidates(const std::vector<int>& extra) {
  if (extra.empty()) return;
  PickIndex::MergeSorted(candidates_, extra, merged_);
  candidates_.swap(merged_);
}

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
    if (!n->displayedLoad.empty()) cache.withLoad.push_back(k);
    const float p[3] = {n->X(), n->Y(), n->Z()};
    cache.index.Add(p, 1);
  }
  cache.index.Build();
  cache.revision = ModelRevision();
}

void Scene3D::DrawLineExtras(LineElement& e, float width) {
  if (display.DisplayCrossSection) {
    // In a paint the faces of consecutive elements form one run, closed
    // before anything else of the element is drawn.
    SectionSolidFaces(e);
    if (Picking()) EndSolidRun();
  }
  const bool more = display.DisplayElementTag || display.DisplayElemType || display.DisplayElemSec ||
                    (display.DisplayElementLoad && e.GetDisplayedLoad()) || (display.DisplayREZ && e.GetREZ()) ||
                    display.Display_Local_Axis;
  if (more) EndSolidRun();
  if (display.DisplayElementTag || display.DisplayElemType || display.DisplayElemSec) DrawLineLabels(e);
  if (e.GetDisplayedLoad()) {
    DrawElementLoad(e);
    glLineWidth(width);
  }
  if (display.DisplayREZ && e.GetREZ()) {
    DrawRigidEndZones(e);
    glLineWidth(width);
  }
  if (display.Display_Local_Axis) {
    DrawLocalAxes(e);
    glLineWidth(width);
  }
}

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
  for (const auto& [a, v] : load->diagram) {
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
  glLineWidth(1);
  for (const auto& [a, g] : stations) {
    const float p[3] = {pi[0] + a * d[0], pi[1] + a * d[1], pi[2] + a * d[2]};
    for (int axis = 0; axis < 3; ++axis) {
      if (g[axis] == 0) continue;
      Colour(allPoint ? display.pLoad : display.tLoad);
      glBegin(GL_LINES);
      Arrow(axis, p, g[axis] * scale);
      glEnd();
      if (allPoint && display.DisplayLoadTag) {
        Colour(display.pLoad_Value);
        Label(fonts.NodeTagFont, p[0], p[1], p[2], -1, FormatNumber(g[axis]));
      }
    }
  }
  if (!load->IsAllUniform()) return;
  const Point3f& c0 = stations.begin()->second;
  const Point3f& c1 = stations.rbegin()->second;
  for (int axis = 0; axis < 3; ++axis) {
    if (c0[axis] == 0) continue;
    float from[3] = {i->X(), i->Y(), i->Z()}, to[3] = {j->X(), j->Y(), j->Z()};
    from[axis] -= c0[axis] * scale;
    to[axis] -= c1[axis] * scale;
    Colour(display.tLoad);
    glBegin(GL_LINES);
    glVertex3fv(from), glVertex3fv(to);
    glEnd();
    if (display.DisplayLoadTag) {
      Colour(display.tLoad_Value);
      Label(fonts.NodeTagFont, pi[0] + d[0] / 2, pi[1] + d[1] / 2, pi[2] + d[2] / 2, -1, FormatNumber(c0[axis]));
    }
  }
}

void Scene3D::DrawFixedEndForceLoad(const LineElement& element) {
  const ElementLoad* load = element.GetDisplayedLoad();
  if (!load || !load->IsAllUserDefined() || load->fixedEndForces.size() != 12) return;
  const Node* i = element.GetNodeI();
  const Node* j = element.GetNodeJ();
  const float d[3] = {j->X() - i->X(), j->Y() - i->Y(), j->Z() - i->Z()};
  const float inset = 0.05f;
  const float pi[3] = {i->X() + inset * d[0], i->Y() + inset * d[1], i->Z() + inset * d[2]};
  const float pj[3] = {j->X() - inset * d[0], j->Y() - inset * d[1], j->Z() - inset * d[2]};
  const EndForces& f = load->fixedEndForces;
  const bool local = load->IsUserDefinedLocal();
  const ElementDB& elements = *ElementDB::Instance();
  glLineWidth(1);
  // Force i, moment i, force j, moment j.
  for (int t = 0; t < 4; ++t) {
    Point3f v{static_cast<float>(f[3 * t]), static_cast<float>(f[3 * t + 1]), static_cast<float>(f[3 * t + 2])};
    if (local) v = element.LocalToGlobal(v[0], v[1], v[2]);
    const bool force = t % 2 == 0;
    const float* at = t < 2 ? pi : pj;
    const DisplayColor& colour = force ? display.FEF_Load : display.FEF_Moment;
    const float scale = force ? elements.loadScales[1] : elements.loadScales[2];
    for (int axis = 0; axis < 3; ++axis) {
      if (v[axis] == 0) continue;
      Colour(colour);
      glBegin(GL_LINES);
      Arrow(axis, at, v[axis] * scale);
      glEnd();
      if (display.DisplayLoadTag) Label(fonts.NodeTagFont, at[0], at[1], at[2], -1, FormatNumber(v[axis]));
    }
  }
}

void Scene3D::DrawLineLabels(const LineElement& e) {
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  const float mx = (i->X() + j->X()) / 2, my = (i->Y() + j->Y()) / 2, mz = (i->Z() + j->Z()) / 2;
  Colour(display.Element_Tag);
  const BitmapFont* font = fonts.ElementTagFont;
  if (display.DisplayElementTag) Label(font, mx, my, mz, 0, e.Name());
  const float tx = std::trunc(mx), ty = std::trunc(my), tz = std::trunc(mz);
  if (display.DisplayElemType) Label(font, tx, ty, tz, 0, KindText(e.Kind()));
  if (display.DisplayElemSec) {
    std::string text = "?";
    if (e.Kind() == kDamper) {
      if (e.GetVelocityDepProperties()) text = e.GetVelocityDepProperties()->GetTag();
    } else if (e.GetSection()) {
      text = e.GetSection()->GetTag();
    }
    Label(font, tx, ty, tz, 0, text);
  }
}

void Scene3D::DrawColumns() { DrawLinePass(ElementDB::Instance()->columns, display.ColumnLineSize, display.Column); }
void Scene3D::DrawBeams() { DrawLinePass(ElementDB::Instance()->beams, display.BeamLineSize, display.Beam); }
void Scene3D::DrawBraces() { DrawLinePass(ElementDB::Instance()->braces, display.BraceLineSize, display.Brace); }

void Scene3D::DrawRigidEndZones(const LineElement& element) {
  LineElement& e = const_cast<LineElement&>(element);
  const double L = e.GetLength();
  if (!(L > 0)) return;  // a zero-length element has no end zones
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  const float d[3] = {j->X() - i->X(), j->Y() - i->Y(), j->Z() - i->Z()};
  const float fi = static_cast<float>(e.GetREZ()->GetILength() / L);
  const float fj = static_cast<float>(e.GetREZ()->GetJLength() / L);
  glLineWidth(static_cast<float>(display.REZ_Line_size));
  Colour(display.REZ);
  glBegin(GL_LINES);
  glVertex3f(i->X(), i->Y(), i->Z());
  glVertex3f(i->X() + fi * d[0], i->Y() + fi * d[1], i->Z() + fi * d[2]);
  glVertex3f(j->X() - fj * d[0], j->Y() - fj * d[1], j->Z() - fj * d[2]);
  glVertex3f(j->X(), j->Y(), j->Z());
  glEnd();
}

void Scene3D::DrawLocalAxes(const LineElement& e) {
  if (!display.Display_Local_Axis) return;
  const Node* i = e.GetNodeI();
  const Node* j = e.GetNodeJ();
  const float m[3] = {(i->X() + j->X()) / 2, (i->Y() + j->Y()) / 2, (i->Z() + j->Z()) / 2};
  const float len = 10 * S;
  const Point3f axes[3] = {e.LocalToGlobal(len, 0, 0), e.LocalToGlobal(0, len, 0), e.LocalToGlobal(0, 0, len)};
  static const DisplayColor colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}};
  glDisable(GL_DEPTH_TEST);
  glLineWidth(display.HighlightLineWidth / 2);
  glBegin(GL_LINES);
  for (int k = 0; k < 3; ++k) {
    Colour(colours[k]);
    glVertex3fv(m);
    glVertex3f(m[0] + axes[k][0], m[1] + axes[k][1], m[2] + axes[k][2]);
  }
  glEnd();
  glEnable(GL_DEPTH_TEST);
}

void Scene3D::DrawJoints() {
  const float r = 2 * display.JointElementSize * S;
  for (const JointElement* joint : ElementDB::Instance()->joints) {
    const Node* i = joint->GetNodeI();
    if (!i) continue;
    const float p[3] = {i->X(), i->Y(), i->Z()};
    // The cube reaches r / 2 from the node every way.
    float corners[24];
    for (int k = 0; k < 8; ++k)
      for (int a = 0; a < 3; ++a) corners[3 * k + a] = p[a] + ((k >> a) & 1 ? r / 2 : -r / 2);
    if (Name(kPickJoint, joint->Name(), corners, 8)) continue;
    Blend(true);
    Colour(display.Joint, 0.8f);
    glPushMatrix();
    glTranslatef(p[0], p[1], p[2]);
    DrawJointOutline(r);
    if (const JointElementProperties* props = joint->GetProperties()) {
      glColor4f(props->color[0], props->color[1], props->color[2], 0.7f);
      DrawJointFill(r);
    }
    glPopMatrix();
    Blend(false);
    Colour(display.Element_Tag);
    if (display.DisplayElementTag) Label(fonts.LabelFont, p[0], p[1], p[2], 0, joint->Name());
    if (display.DisplayElemType) Label(fonts.LabelFont, p[0], p[1], p[2], 0, "Joint");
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
    if (!complete) continue;
    if (Name(kPickPanel, panel->Name(), c, 4)) continue;
    if (display.DisplayShrinkage) ShrinkPanel(*panel, c);
    Blend(true);
    const PanelElementProperties* props = panel->GetProperties();
    if (display.DisplayCrossSection && props)
      glColor4f(props->color[0], props->color[1], props->color[2], 0.5f);
    else
      Colour(display.Panel, 0.5f);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) glVertex3fv(c + 3 * k);
    glEnd();
    Blend(false);
    const Vec3f& m = panel->centre;
    Colour(display.Element_Tag);
    if (display.DisplayElementTag) Label(fonts.LabelFont, m[0], m[1], m[2], 0, panel->Name());
    if (display.DisplayElemType) Label(fonts.LabelFont, m[0], m[1], m[2], 0, "Panel");
  }
}

void Scene3D::DrawAREAs() {
  for (const AREA* area : ElementDB::Instance()->areas) {
    const Node* nodes[4] = {area->node1, area->node2, area->node3, area->node4};
    if (!nodes[0] || !nodes[1] || !nodes[2] || !nodes[3]) continue;
    float c[12];
    for (int k = 0; k < 4; ++k) c[3 * k] = nodes[k]->X(), c[3 * k + 1] = nodes[k]->Y(), c[3 * k + 2] = nodes[k]->Z();
    if (Name(kPickArea, area->name, c, 4)) continue;
    if (display.DisplayShrinkage)
      for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a) c[3 * k + a] = area->insetCorners[k][a];
    Blend(true);
    Colour(display.AREA);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) glVertex3fv(c + 3 * k);
    glEnd();
    Blend(false);
    const Vec3f& m = area->centroid;
    Colour(display.Element_Tag);
    const BitmapFont* font = fonts.ElementTagFont;
    if (display.DisplayElementTag) Label(font, m[0], m[1], m[2], 0, area->name);
    if (display.DisplayElemType) Label(font, m[0], m[1], m[2], 0, "AREA");
    if (display.DisplayLoadTag && !area->labelText.empty())
      Label(font, m[0], m[1], m[2], 0, FormatNumber(area->labelValue));
  }
}

void Scene3D::DrawConstraints() {
  Blend(true);
  Colour(display.Constraint);
  for (const Constraint* constraint : ConstraintDB::Instance()->Constraints()) {
    if (constraint->MemberCount() < 2) continue;  // nothing to join, no name
    const Node* master = constraint->Master();
    const float p[3] = {master->X(), master->Y(), master->Z()};
    if (Picking()) {
      std::vector<float> points;
      for (const Node* n : constraint->Members()) points.insert(points.end(), {n->X(), n->Y(), n->Z()});
      if (Name(kPickConstraint, constraint->Name(), points.data(), static_cast<int>(points.size() / 3))) continue;
    }
    glBegin(GL_LINES);
    for (const Node* n : constraint->Members()) {
      if (n == master) continue;
      glVertex3fv(p);
      glVertex3f(n->X(), n->Y(), n->Z());
    }
    glEnd();
  }
  Blend(false);
}

void Scene3D::DrawNodes() {
  SupportedNodes.clear();
  MassNodes.clear();
  NodeDB& nodes = *NodeDB::Instance();
  const bool picking = Picking();
  glPointSize(display.NodePointSize);
  Colour(display.Node);
  const bool tags = display.DisplayNodeTag;
  const bool loads = display.DisplayNodalLoad;
  // A node's tag and loads, drawn under its name.
  auto extras = [&](const Node& n) {
    if (tags) {
      Colour(display.Node_Tag);
      Label(fonts.NodeTagFont, n.X(), n.Y(), n.Z(), -1, n.Name());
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
    if (pickEveryObject) {
      candidates_.resize(cache.nodes.size());
      for (std::size_t k = 0; k < candidates_.size(); ++k) candidates_[k] = static_cast<int>(k);
    } else {
      cache.index.Query(engine, candidates_);
    }
    if (loads) AddCandidates(cache.withLoad);
    const int base = engine.PickCounter;
    for (int k : candidates_) {
      Node* n = cache.nodes[static_cast<std::size_t>(k)];
      const float p[3] = {n->X(), n->Y(), n->Z()};
      engine.PickCounter = base + k;
      engine.NameObject(kPickNode, n->Name());
      Colour(display.Node);
      glBegin(GL_POINTS);
      glVertex3fv(p);
      glEnd();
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
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, batch_.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(batch_.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    if (tags || loads)
      for (Node* n : nodes.PrimeNodes()) extras(*n);
  }
  glPointSize(display.SecondaryNodePointSize);
  Blend(true);
  Colour(display.DblNode, 0.5f);
  for (Node* n : nodes.SecondaryNodes()) {
    const float p[3] = {n->X(), n->Y(), n->Z()};
    if (Name(kPickNode, n->Name(), p, 1)) continue;
    glBegin(GL_POINTS);
    glVertex3fv(p);
    glEnd();
    if (display.DisplayDoubleNodeTag) {
      Colour(display.DblNode_Tag);
      Label(fonts.NodeTagFont, p[0], p[1], p[2], -1, n->Name());
      Colour(display.DblNode, 0.5f);
    }
  }
  Blend(false);
  if (display.DisplayBoundaryCondition && !supportsApart_) DrawSupports();
}

void Scene3D::DrawSupports() {
  S = static_cast<float>(grid.scale);
  Blend(true);
  Colour(display.BoundaryCondition);
  for (const Node* n : SupportedNodes) {
    const float x = n->X(), y = n->Y(), z = n->Z();
    const float p[3] = {x, y, z};
    if (Name(kPickSupport, n->Name(), p, 1)) continue;
    glLineWidth(5);
    auto loop = [&](auto point) {
      glLineWidth(2);
      glBegin(GL_LINE_LOOP);
      for (int k = 0; k < 20; ++k) {
        const float a = static_cast<float>(k * 6.283185 * 0.05);
        point(5 * S * std::cos(a), 5 * S * std::sin(a));
      }
      glEnd();
    };
    const int xy = n->supportZ, yz = n->supportX, xz = n->supportStory;
    if (xy == 1) {
      glBegin(GL_QUADS);
      glVertex3f(x - 8 * S, y, z), glVertex3f(x + 8 * S, y, z);
      glVertex3f(x + 8 * S, y - 10 * S, z), glVertex3f(x - 8 * S, y - 10 * S, z);
      glEnd();
    } else if (xy == 2) {
      glBegin(GL_TRIANGLES);
      glVertex3f(x, y, z), glVertex3f(x - 10 * S, y - 8 * S, z), glVertex3f(x + 10 * S, y - 8 * S, z);
      glEnd();
    } else if (xy == 3) {
      loop([&](float c, float s) { glVertex3f(x + c, y - 5 * S + s, z); });
    }
    if (yz == 1) {
      glBegin(GL_QUADS);
      glVertex3f(x, y, z - 8 * S), glVertex3f(x, y, z + 8 * S);
      glVertex3f(x, y - 10 * S, z + 8 * S), glVertex3f(x, y - 10 * S, z - 8 * S);
      glEnd();
    } else if (yz == 2) {
      glBegin(GL_TRIANGLES);
      glVertex3f(x, y, z), glVertex3f(x, y - 10 * S, z - 8 * S), glVertex3f(x, y - 10 * S, z + 8 * S);
      glEnd();
    } else if (yz == 3) {
      loop([&](float c, float s) { glVertex3f(x, y - 5 * S + s, z + c); });
    }
    if (xy == 0 && yz == 0) {
      if (xz == 1) {
        glLineWidth(5);
        glBegin(GL_LINES);
        glVertex3f(x, y, z), glVertex3f(x, y, z - 2);
        glVertex3f(x - 5, y, z - 2), glVertex3f(x + 5, y, z - 2);
        glEnd();
      } else if (xz == 2) {
        glBegin(GL_TRIANGLES);
        glVertex3f(x, y, z), glVertex3f(x - 2, y, z - 2), glVertex3f(x + 2, y, z - 2);
        glEnd();
      } else if (xz == 3) {
        loop([&](float c, float s) { glVertex3f(x + c, y, z - 5 * S + s); });
      }
    }
  }
  Blend(false);
}

void Scene3D::DrawMasses() {
  const float size = 3 * display.NodePointSize;
  for (const Node* n : MassNodes) {
    const float p[3] = {n->X(), n->Y(), n->Z()};
    if (Name(kPickMass, n->Name(), p, 1)) continue;
    glPointSize(size);
    Colour(display.Mass);
    Blend(true);
    glEnable(GL_POINT_SMOOTH);
    glBegin(GL_POINTS);
    glVertex3fv(p);
    glEnd();
    glDisable(GL_POINT_SMOOTH);
    Blend(false);
  }
}

void Scene3D::DrawNodalLoad(const Node& node) {
  const std::vector<double>& load = node.displayedLoad;
  if (!display.DisplayNodalLoad || load.size() < 6) return;
  const NodeDB& nodes = *NodeDB::Instance();
  const float p[3] = {node.X(), node.Y(), node.Z()};
  glLineWidth(1);
  for (int k = 0; k < 6; ++k) {
    if (load[k] == 0) continue;
    const bool force = k < 3;
    Colour(force ? display.nLoad : display.nMoment);
    const float L = static_cast<float>(load[k]) * (force ? nodes.forceScale : nodes.momentScale);
    glBegin(GL_LINES);
    Arrow(k % 3, p, L);
    glEnd();
    if (display.DisplayLoadTag) {
      Colour(force ? display.nLoad_Value : display.nMoment_Value);
      Label(fonts.NodeTagFont, p[0], p[1], p[2], -1, FormatNumber(load[k]));
    }
  }
}

void Scene3D::DrawIndexRectangle() {
  const int type = ElementDB::Instance()->GetViewType();
  if (type != kPlaneX && type != kPlaneStory && type != kPlaneZ) return;
  if (grid.Lines(kPlaneX).empty() || grid.Lines(kPlaneStory).empty() || grid.Lines(kPlaneZ).empty()) return;
  grid.UpdateBounds();
  const float c = grid.currentPlaneCoordinate;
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
  glLineWidth(5);
  glBegin(GL_LINE_STRIP);
  for (int k = 0; k < 5; ++k) glVertex3fv(corners[k % 4]);
  glEnd();
}

void Scene3D::DrawSearchBox(const float r[6], const DisplayColor& colour) {
  Blend(true);
  Colour(colour);
  const float x0 = r[0], x1 = r[1], y0 = r[2], y1 = r[3], z0 = r[4], z1 = r[5];
  glBegin(GL_QUADS);
  for (float z : {z0, z1}) glVertex3f(x0, y0, z), glVertex3f(x1, y0, z), glVertex3f(x1, y1, z), glVertex3f(x0, y1, z);
  for (float y : {y0, y1}) glVertex3f(x0, y, z0), glVertex3f(x1, y, z0), glVertex3f(x1, y, z1), glVertex3f(x0, y, z1);
  for (float x : {x0, x1}) glVertex3f(x, y0, z0), glVertex3f(x, y1, z0), glVertex3f(x, y1, z1), glVertex3f(x, y0, z1);
  glEnd();
  Blend(false);
}

void Scene3D::DrawElementSearchBox() { DrawSearchBox(grid.elementSelectionRange.data(), {0.25f, 0.1f, 0.3f, 0.5f}); }
void Scene3D::DrawNodeSearchBox() { DrawSearchBox(grid.nodeSelectionRange.data(), {0.05f, 0.51f, 0.7f, 0.5f}); }

void Scene3D::DrawAxes() {
  const std::vector<float>& xs = grid.Lines(kPlaneX);
  const std::vector<float>& ys = grid.Lines(kPlaneStory);
  const std::vector<float>& zs = grid.Lines(kPlaneZ);
  if (xs.empty() || ys.empty() || zs.empty()) return;
  S = static_cast<float>(grid.scale);
  const float o[3] = {xs.front(), ys.front(), zs.front()};
  glDisable(GL_DEPTH_TEST);
  Colour(display.RefWord);
  glLineWidth(display.GridLineSize);
  const float len = 120 * S, base = 110 * S, side = 10 * S;
  auto at = [&](int axis, float d) {
    std::array<float, 3> p{o[0], o[1], o[2]};
    p[axis] += d;
    return p;
  };
  glBegin(GL_LINES);
  for (int axis : {1, 0, 2}) {
    glVertex3fv(o);
    glVertex3fv(at(axis, len).data());
  }
  glEnd();
  static const char* const letters[3] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    const auto p = at(axis, 130 * S);
    glRasterPos3f(std::trunc(p[0]), std::trunc(p[1]), std::trunc(p[2]));
    PrintBitmapText(fonts.AxisFont, -1, "%s", letters[axis]);
  }
  glBegin(GL_TRIANGLES);
  for (int axis = 0; axis < 3; ++axis) {
    for (int other = 0; other < 3; ++other) {
      if (other == axis) continue;
      auto tip = at(axis, len), b1 = at(axis, base), b2 = at(axis, base);
      b1[other] += side;
      b2[other] -= side;
      glVertex3fv(tip.data()), glVertex3fv(b1.data()), glVertex3fv(b2.data());
    }
  }
  glEnd();
  Blend(true);
  const float c = 20 * S;
  const float x0 = o[0], y0 = o[1], z0 = o[2], x1 = o[0] + c, y1 = o[1] + c, z1 = o[2] + c;
  glBegin(GL_QUADS);
  glColor4f(1, 1, 0, 0.5f);
  for (float z : {z0, z1}) glVertex3f(x0, y0, z), glVertex3f(x1, y0, z), glVertex3f(x1, y1, z), glVertex3f(x0, y1, z);
  glColor4f(0, 1, 1, 0.5f);
  for (float y : {y0, y1}) glVertex3f(x0, y, z0), glVertex3f(x1, y, z0), glVertex3f(x1, y, z1), glVertex3f(x0, y, z1);
  glColor4f(1, 0, 1, 0.5f);
  for (float x : {x0, x1}) glVertex3f(x, y0, z0), glVertex3f(x, y1, z0), glVertex3f(x, y1, z1), glVertex3f(x, y0, z1);
  glEnd();
  Blend(false);
  glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------
// Group display

namespace {

// Appends one vertex and its colour to the frame's arrays.
void PushVertex(std::vector<float>& v, std::vector<float>& c, const Node* n, const GroupColor& colour) {
  v.insert(v.end(), {n->X(), n->Y(), n->Z()});
  c.insert(c.end(), colour.begin(), colour.end());
}

// Draws the arrays as `mode` primitives, colour per vertex (3 components),
// and empties them.
void DrawColouredArrays(GLenum mode, std::vector<float>& v, std::vector<float>& c) {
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
      if (!colour || !e->GetNodeI() || !e->GetNodeJ()) continue;
      PushVertex(batch_, colourBatch_, e->GetNodeI(), *colour);
      PushVertex(batch_, colourBatch_, e->GetNodeJ(), *colour);
    }
    glLineWidth(width);
    DrawColouredArrays(GL_LINES, batch_, colourBatch_);
  };
  lines(db.columns, display.ColumnLineSize);
  lines(db.beams, display.BeamLineSize);
  lines(db.braces, display.BraceLineSize);

  // Panels: blended at alpha 0.5, shrunk like the structure display.
  Blend(true);
  for (const PanelElement* panel : db.panels) {
    const GroupColor* colour = colours.Panel(*panel);
    if (!colour) continue;
    float c[12];
    bool complete = true;
    for (int k = 0; k < 4 && complete; ++k) {
      const Node* n = panel->GetCorner(k);
      if (!n) complete = false;
      else c[3 * k] = n->X(), c[3 * k + 1] = n->Y(), c[3 * k + 2] = n->Z();
    }
    if (!complete) continue;
    if (display.DisplayShrinkage) ShrinkPanel(*panel, c);
    glColor4f((*colour)[0], (*colour)[1], (*colour)[2], 0.5f);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) glVertex3fv(c + 3 * k);
    glEnd();
  }
  Blend(false);

  // Joints: the outline cube at alpha 0.8, filled at 0.7 when the joint has
  // properties.
  const float size = display.JointElementSize * S;
  for (const JointElement* joint : db.joints) {
    const GroupColor* colour = colours.Joint(*joint);
    const Node* i = joint->GetNodeI();
    if (!colour || !i) continue;
    Blend(true);
    glColor4f((*colour)[0], (*colour)[1], (*colour)[2], 0.8f);
    glPushMatrix();
    glTranslatef(i->X(), i->Y(), i->Z());
    DrawJointOutline(size);
    if (joint->GetProperties()) {
      glColor4f((*colour)[0], (*colour)[1], (*colour)[2], 0.7f);
      DrawJointFill(size);
    }
    glPopMatrix();
    Blend(false);
  }
}
