#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/DisplayColor.h"
#include "pick/PickIndex.h"
#include "plane/PlaneSceneRecording.h"
#include "scene/StaticSceneList.h"

class AbsGroup;
class DisplaySettings;
class LineElement;
class Node;
class PickEngine;
class SectionFlyweight;
class Selection;
struct BitmapFont;

// The drawing of the plane view: one plane of the building in orthographic
// projection. It reads the model from the registries and the display
// settings at the moment it draws and keeps nothing between paints but the
// pick indexes of its line elements and nodes, which follow the model
// revision, and the recording of its model picture, which follows the
// scene revision, the display settings and the plane (`StructureKey`); the
// view hands it its plane kind, fonts, pick engine and the
// drawings that other parts of the view add (the slots). Every call runs
// with the view's rendering context current.
//
// The same model pass serves the screen and the pick passes. A paint may
// batch segments of equal state and takes no pick names; a pick pass names
// every object in drawing order and skips, name still taken, objects that
// lie wholly outside the pick region (line elements and nodes found to lie
// near it through their index, others one by one).
class PlaneScene {
 public:
  // A support symbol of the plane view: one primitive (GL_POLYGON,
  // GL_LINES, GL_LINE_LOOP or GL_POINTS) through `points`, drawn at
  // `lineWidth` (lines) or `pointSize` (points); 0 leaves the width in
  // force. No points: nothing is drawn.
  struct SupportShape {
    unsigned mode = 0;
    float lineWidth = 0;
    float pointSize = 0;
    std::vector<std::array<float, 2>> points;
  };

  const DisplaySettings* display = nullptr;
  PickEngine* pick = nullptr;
  const BitmapFont* elementTagFont = nullptr;
  const BitmapFont* captionFont = nullptr;
  const BitmapFont* nodeTagFont = nullptr;
  // The selection whose in-plane lists the highlights mark; none: no
  // highlight.
  const Selection* selection = nullptr;
  // The plane kind shown; DrawGrid and DrawAxesAndCaption refresh it from
  // the element store.
  int viewType = 0;
  // The nodes of the last node pass (structure or result display) that
  // carry a support, and those that carry a mass, in drawing order. The
  // support and mass drawings read only these lists.
  std::vector<Node*> SupportedNodes;
  std::vector<Node*> MassNodes;
  // The result displays' state: whether plastic hinges are shown, the
  // legend's text and font, and the view's zoom factor (the legend's
  // spacing and sizes follow it).
  bool hingeMode = false;
  std::string hingeLegendText;
  const BitmapFont* legendFont = nullptr;
  float zoom = 1;

  // The model pass: grid, line elements, panels, joints, areas,
  // constraints, nodes, masses, highlights, each by its display item.
  void DrawModel();
  // DrawModel less the highlights: the picture a view keeps while only the
  // selection changes.
  void DrawUnmarkedModel();
  // The model pass less the highlights. A paint replays it from
  // `staticScene`, recorded as a few batches of vertex arrays, while
  // `recordStatic` is on (off: drawn directly, as a pick pass always draws
  // it).
  void DrawStructure();
  PlaneSceneRecording staticScene;
  bool recordStatic = true;
  // On: a pick pass draws every object under its name, none skipped for
  // lying outside the pick region (what the indexes must agree with).
  bool pickEveryObject = false;
  // What the model pass less the highlights is drawn from now: besides the
  // scene revision and the display settings, the plane (kind, coordinate,
  // inclined plane), the grid scale that symbol sizes follow, the fonts
  // and the load scales.
  StaticSceneKey StructureKey() const;
  // Panels (translucent quadrilaterals), joints (squares around node i)
  // and, in the story plane only, load areas, with their labels.
  void DrawPanels();
  void DrawJoints();
  void DrawAreas();
  // Rigid-diaphragm fans of the story plane, master to each member.
  void DrawConstraints();
  // The prime nodes of the plane as dots (tags, nodal loads), then their
  // supports; refills SupportedNodes and MassNodes.
  void DrawNodes();
  // The symbols of SupportedNodes at their undeformed positions.
  void DrawSupports();
  // The dots of MassNodes.
  void DrawMasses();
  // The marks of the in-plane selection, drawn last in the model pass:
  // nodes, line elements, panels, joints, areas (story plane only).
  void DrawSelectionHighlights();
  void HighlightNodes();
  void HighlightLineElements();
  void HighlightPanels();
  void HighlightJoints();
  void HighlightAreas();

  // The displayed loads of the chosen case, component by component in the
  // plane's two axes, scaled as when the case was chosen. Element loads
  // are drawn in the element's turn, nodal loads in the node's.
  void DrawElementLoad(LineElement* element);
  void DrawSpanLoad(LineElement* element);
  void DrawFixedEndForceLoad(LineElement* element);
  void DrawNodalLoad(Node* node);
  // An arrow of signed length L with its tip at (u, v), along the plane's
  // horizontal or vertical axis: shaft and closed head, four segments.
  static std::array<std::array<float, 2>, 8> LoadArrow(bool horizontal, float u, float v, float L);

  // The element's section swept from end i to end j, seen on the plane and
  // filled in the section's colour; a brick-wall section is the translucent
  // rectangle the element spans (none in the story plane); none for
  // dampers.
  void DrawSectionShape(LineElement* element);
  void DrawBrickWallPanel(LineElement* element);
  // The quadrilaterals A, B, C, D a section's outline edges sweep along the
  // element, in model coordinates.
  using Quad3 = std::array<std::array<float, 3>, 4>;
  static std::vector<Quad3> SweptQuads(const LineElement& element, const SectionFlyweight& section);
  // A model point's coordinates in the current inclined plane.
  static std::array<float, 2> ToInclinedPlane(const std::array<float, 3>& p);

  // The search window's filter boxes where they cut the current plane, as
  // translucent rectangles; scope 0 ("All") only when the plane lies
  // between the box's bounds along its normal, 1 ("In-Plane") always, 2
  // ("None") never. Not part of the model pass: never picked.
  void DrawElementSearchBox(int scope);
  void DrawNodeSearchBox(int scope);

  // The grid lines of the current plane (translucent, one batch); the
  // inclined plane shows the outline of its rectangle.
  void DrawGrid();
  // The axis triad and the plane caption, drawn before zoom and pan in the
  // corner of the view window; nothing in the inclined plane.
  void DrawAxesAndCaption();
  // The line elements of one role in the current plane (Part of the model
  // pass); columns are not drawn in the story plane, no role in the
  // inclined plane.
  void DrawColumns();
  void DrawBeams();
  void DrawBraces();

  // The group display of the current plane: columns (planes 0, 2 and 4),
  // beams, braces, panels (never shrunk) and joints (planes 0 to 2) of the
  // shown groups in their group's colour, every other element left out; no
  // names, labels or highlights.
  void DrawGroups(const std::vector<AbsGroup*>& shownGroups);

  // The result display (mode shape or deformed step): the objects of the
  // current plane at the displaced positions the result readers stored,
  // in place of the structure; grid and supports stay where they are. No
  // pick names: a pick runs the structure drawing.
  void DrawResultShapes();
  // Line elements along their deflected curves (none in the inclined
  // plane, no columns in the story plane).
  void DrawDeformedColumns();
  void DrawDeformedBeams();
  void DrawDeformedBraces();
  // Translucent panels (every plane kind) and joint squares (not in the
  // inclined plane), each with its red hinge mark while hinges are shown.
  void DrawDeformedPanels();
  void DrawDeformedJoints();
  // Load areas, story plane only.
  void DrawDeformedAreas();
  // Prime then secondary nodes with their labels, then the supports;
  // refills SupportedNodes and MassNodes.
  void DrawDeformedNodes();
  // The dots of MassNodes at their displaced positions.
  void DrawDeformedMasses();
  // The red hinge symbols of the plane's line elements: circles and
  // squares of beam-columns at their curve points 1 and 9, axial bars of
  // trusses and dampers.
  void DrawPlasticHinges();
  // The legend row (circle, square, bar, text), drawn before zoom and pan.
  void DrawHingeLegend();

  // Feedback of the mouse tools, in plane coordinates with zoom and pan in
  // force.
  void DrawSnapMarker(float u, float v);
  void DrawRubberLine(const std::array<float, 2>& a, const std::array<float, 2>& b);
  void DrawIntersectLine(const std::array<float, 2>& a, const std::array<float, 2>& b);
  void DrawRubberBand(const std::array<float, 2>& a, const std::array<float, 2>& b);

  // The plane caption: "Y - Z Plane, X = 240.00" and the like; empty for a
  // plane kind without caption.
  static std::string PlaneCaption(int viewType, float coordinate);
  // The two plane coordinates of a model point in plane kind `viewType`
  // (0: z, y; 1: x, z; 2: x, y; 4: along the current inclined plane's axes
  // from its origin, (0, 0) without one).
  static std::array<float, 2> PlaneCoordinates(int viewType, float x, float y, float z);
  // The support symbol of kind `kind` (1 fixed, 2 pinned, 3 roller) at
  // plane point (h, v) in plane kind `viewType`, `scale` model units per
  // pixel.
  static SupportShape SupportSymbol(int kind, int viewType, float h, float v, double scale);
  // The outline the views draw for a quadrilateral c1..c4: each corner
  // pulled 10 % of its diagonal toward the opposite corner.
  using Quad2 = std::array<std::array<float, 2>, 4>;
  static Quad2 InsetCorners(const Quad2& c);
  // The four diagonal ticks of a node highlight at (h, v): from r to R
  // along each diagonal, r = 0.1 and R = 1.5 times `nodePointSize` pixels.
  static std::array<std::array<float, 2>, 8> NodeHighlightTicks(float h, float v, float nodePointSize, double scale);

 private:
  enum Role { kColumnRole, kBeamRole, kBraceRole };
  void DrawLineElements(Role role);
  void DrawDeformedLineElements(Role role);
  // A node's displaced position in the current plane (inclined plane: the
  // projection, computed here).
  std::array<float, 2> DeformedPoint(Node* node);
  // One element drawn on its own: line, truss dots or dashpot, then the
  // extras.
  void DrawLineElementPicked(LineElement* element, const std::array<float, 4>& colour, float width);
  // Section shape, labels, loads, rigid-end-zone name and zones.
  void DrawLineElementExtras(LineElement* element);
  void Segment(const std::array<float, 2>& a, const std::array<float, 2>& b);
  // Draws and empties the batched segments and truss dots of a paint.
  void FlushLineBatch(const std::array<float, 4>& colour, float width);
  void DrawSearchBox(const std::array<float, 6>& box, int scope, const std::array<float, 3>& colour);
  // The non-zero in-plane components of the global `vector` as arrows
  // tipped at `at`, each with its value when `valueColour` is given.
  void LoadVector(const std::array<float, 3>& at, const std::array<float, 3>& vector, float scale,
                  const DisplayColor& arrowColour, const DisplayColor* valueColour);
  // The segments of one load drawing are queued by colour and drawn in one
  // call per run of a colour; a value drawn over them, a change of colour
  // and the drawing's end send what is queued first, so the order on the
  // screen is that of the queueing.
  void QueueLoadPoint(const DisplayColor& colour, const std::array<float, 2>& p);
  void FlushLoadBatch();
  // A load value ending at `at`, when values are shown.
  void LoadValue(const std::array<float, 2>& at, float value, const DisplayColor& colour);
  // An element label centred on `at`, in the element-tag colour.
  void Label(const std::array<float, 2>& at, const char* text);
  // In a pick pass: names the object, or, when all of its plane points lie
  // outside the pick region, takes its name without recording it and
  // returns true (nothing need be drawn).
  bool NameOrSkip(int kind, const std::string& tag, const std::array<float, 2>* points, int count);

  // The pick indexes of the plane's line elements (one per role) and of
  // its prime nodes, rebuilt when the model revision, the plane kind or the
  // map drawn has changed since. A pick pass draws only the objects whose
  // boxes reach the pick region and takes the others' names in one step;
  // objects whose drawing reaches beyond their points (nodal loads,
  // dampers) are always drawn, as the full pass would. An element's box
  // holds its section shape and its displayed load as drawn with the load
  // scales it was built with.
  struct LinePickIndex {
    std::uint64_t revision = 0;
    int viewType = -1;
    const void* map = nullptr;
    std::array<float, 3> loadScales{};
    PickIndex index;
    std::vector<LineElement*> elements;  // in drawing order
    std::vector<int> dampers;
  };
  struct NodePickIndex {
    std::uint64_t revision = 0;
    int viewType = -1;
    PickIndex index;
    std::vector<Node*> nodes;  // in drawing order
    std::vector<int> withLoad;
    std::vector<Node*> supported, massive;
  };
  void RefreshLinePickIndex(LinePickIndex& cache, const std::map<float, std::vector<LineElement*>>& map);
  void RefreshNodePickIndex(NodePickIndex& cache);
  // Merges `extra` into candidates_ (both sorted).
  void AddCandidates(const std::vector<int>& extra);
  // candidates_ := the items of `index` that reach the pick region, or all
  // `size` items while every object is picked.
  void QueryOrAll(const PickIndex& index, std::size_t size);

  std::vector<float> lineBatch, pointBatch, loadBatch;
  DisplayColor loadBatchColour{};
  std::array<LinePickIndex, 3> linePickIndex_;
  NodePickIndex nodePickIndex_;
  std::vector<int> candidates_, merged_;
};
