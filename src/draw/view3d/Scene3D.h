#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/GroupColors.h"
#include "model/DisplayColor.h"
#include "pick/PickIndex.h"
#include "scene/SceneBatches.h"
#include "scene/StaticSceneList.h"

class AREA;
class AbsGroup;
struct BitmapFont;
class DisplaySettings;
class GridDB;
class LineElement;
class Node;
class PickEngine;
class Selection;

// What the main window's display mode and search window ask the 3D view to
// show.
struct SceneModes {
  bool StructureMode = true;
  bool ModeShapeMode = false;
  bool DeformedShapeMode = false;
  bool HingeMode = false;
  bool GroupMode = false;
  // 0 "All", 1 "In-Plane", 2 "None".
  int ElementSearchOption = 2;
  int NodeSearchOption = 2;
  // The groups the group display colours, in order; null or empty: none.
  const std::vector<AbsGroup*>* ShownGroups = nullptr;
};

// The four bitmap fonts of the 3D view, owned by the view.
struct SceneFonts {
  const BitmapFont* LabelFont = nullptr;
  const BitmapFont* AxisFont = nullptr;
  const BitmapFont* NodeTagFont = nullptr;
  const BitmapFont* ElementTagFont = nullptr;
};

// The 3D view's drawing of the model in model coordinates (the camera is
// already on the matrix stack). Every pickable object is named through the
// pick engine in a pick pass, and may be skipped when it lies outside the
// pick region (line elements and prime nodes are found near it through pick
// indexes kept between passes, so a point pick on a large building costs
// little); an ordinary paint names nothing and batches primitives of equal
// state, so a frame of a large building costs little more than its
// segments. The grid, index rectangle, search boxes and triad carry name 0.
class Scene3D {
 public:
  Scene3D(const DisplaySettings& display, PickEngine& engine);

  SceneModes modes;
  SceneFonts fonts;
  // The selection whose whole lists the highlights mark; none: no
  // highlight.
  const Selection* selection = nullptr;
  // Refilled by every node pass: prime nodes with a support and with a
  // mass; not owned.
  std::vector<Node*> SupportedNodes;
  std::vector<Node*> MassNodes;

  // One frame's content by display mode; the triad last in every mode.
  void DrawScene();
  // DrawScene in two parts: the model (with the index rectangle), which a
  // view keeps while only the selection changes, and what goes over it:
  // the selection's marks and the search boxes of the structure display,
  // then the triad.
  void DrawSceneModel();
  void DrawSceneMarks();
  // DrawSceneModel of the structure display in parts, from the recording
  // made under the key of now (a full picture drawn between the window's
  // events): BeginModelInParts is false when there is none (the picture is
  // then drawn at once), DrawModelSome draws until `deadline` and is true
  // once the model is drawn. A paint between the parts drops them.
  bool BeginModelInParts();
  bool DrawModelSome(std::chrono::steady_clock::time_point deadline);
  // The structure display's model: grid, line elements, joints, panels,
  // areas, constraints, nodes (with supports) and masses, each by its
  // display item. A paint replays it from `staticScene` while
  // `recordStatic` is on; a pick pass always draws it.
  void DrawStructure();
  SceneBatches staticScene;
  // Deletes the recording's buffers (context current), or forgets them
  // with a context that has gone.
  // The program of the node marks goes with them (see
  // HighlightNodesInDepthOrder).
  void ReleaseRecordings();
  void ForgetRecordings();
  bool recordStatic = true;
  // A lighter picture from the same recording: the section solids' faces
  // left out, everything else as in the full picture (a paint while the
  // camera moves on a large building).
  bool lightPicture = false;
  // A lighter picture from the same recording: its labels (tags, types,
  // sections, load values) left out, everything else as in the full
  // picture (a paint while the camera moves over many labels).
  bool lightLabels = false;
  // Records the structure with the section solids' faces left where the
  // workers computing them put them (PrepareSolidFaces): the recording is
  // made without waiting for them, a picture without the solids
  // (lightPicture) is drawn from it at once, and the faces go into the
  // recording's buffer object later, in slices (staticScene.FillLater), or
  // all at once before a replay that draws them. The first picture of a
  // large building; the recording is the full one.
  bool solidsLater = false;
  // The faces the section solids of the model's line elements have (the
  // structure display draws them when the cross-section item is on);
  // counted again when the scene has changed.
  std::size_t SolidFaceCount();
  // Starts computing the section solids' faces of the model's line
  // elements on worker threads from a copy of their geometry, and returns;
  // the next recording with the solids takes the faces from there (waiting
  // for the workers if they are not done) instead of computing them
  // itself. Nothing is started when the faces of this model are already
  // being computed.
  void PrepareSolidFaces();
  // Off: a recording computes the solids' faces itself, none ahead.
  bool computeSolidsAhead = true;
  // On: a pick pass draws every object under its name, none skipped for
  // lying outside the pick region (what the indexes must agree with).
  bool pickEveryObject = false;
  // What the structure display's model is drawn from now.
  StaticSceneKey StructureKey() const;
  // Whether a pick pass would have to rebuild an index first (the model or
  // the grid scale has changed since they were built), and the rebuild of
  // all of them, which a view runs while idle so that the first pick after
  // an opening or an edit does not wait for it.
  bool PickIndexesStale();
  void RefreshPickIndexes();
  // The same rebuild in slices: works until `deadline` (at least one
  // element or one index's last step) and is true once every index is up
  // to date. A view runs it between the window's events; a change of the
  // model or the scale between two slices starts the rebuild again, and a
  // pick pass meanwhile rebuilds what it needs at once.
  bool RefreshPickIndexesSome(std::chrono::steady_clock::time_point deadline);
  // A pick pass drawing one piece of the structure display: the grid, the
  // columns, beams and braces, the joints, panels and AREAs, the
  // constraints, nodes and masses (each by its display item, as
  // DrawStructure draws them), then what goes over them (DrawSceneMarks).
  // The graphics library prepares its drawing of a context's first pick
  // pass as it meets each kind of drawing, far longer than the pass takes
  // later; passes of one piece each, made while the window is idle, spread
  // that over several steps with the window's events between them.
  static constexpr int kPickPieces = 11;
  void DrawPickPiece(int piece);

  void DrawGrid();
  void DrawColumns();
  void DrawBeams();
  void DrawBraces();
  void DrawJoints();
  void DrawPanels();
  void DrawAREAs();
  void DrawConstraints();
  void DrawNodes();
  // The support symbols of SupportedNodes at the nodes' model coordinates.
  void DrawSupports();
  void DrawMasses();
  void DrawIndexRectangle();
  void DrawElementSearchBox();
  void DrawNodeSearchBox();
  void DrawAxes();
  void DrawRigidEndZones(const LineElement& element);
  void DrawLocalAxes(const LineElement& element);
  void DrawNodalLoad(const Node& node);
  // The element's displayed load: user-given fixed-end forces or the point
  // and uniform loads, every global component.
  void DrawElementLoad(const LineElement& element);
  void DrawSpanLoad(const LineElement& element);
  void DrawFixedEndForceLoad(const LineElement& element);

  // The group display: columns, beams, braces, panels and joints of the
  // shown groups in their group's colour, every other element left out; no
  // names, labels or highlights. The colour map is built once per frame.
  void DrawGroups();

  // The result display (mode shape or deformed step): every object of the
  // model at the displaced position the result readers stored, named for
  // picking like the structure; load areas, joint hinge marks and hinge
  // symbols run under name 0, so a click on them picks nothing.
  void DrawResultShapes();
  void DrawDeformedColumns();
  void DrawDeformedBeams();
  void DrawDeformedBraces();
  // Translucent panels with the red hinge mark of each marked panel, its
  // sides along the undeformed edges.
  void DrawDeformedPanels();
  // The joint shapes at the displaced node i, then the hinge marks while
  // hinges are shown.
  void DrawDeformedJoints();
  // Red squares around the displaced joints that carry a hinge value, in
  // the plane of their released rotation.
  void DrawJointHingeMarkers();
  void DrawDeformedAreas();
  // Prime nodes (listed in SupportedNodes and MassNodes) and secondary
  // nodes with their labels, then the supports at their undeformed places.
  void DrawDeformedNodes();
  void DrawDeformedMasses();
  // The red hinge symbols of every line element: beam-column circles and
  // squares at curve points 1 and 9, axial bars of trusses and dampers.
  void DrawPlasticHinges();

  // The marks of the whole selection, drawn without depth test so that
  // they show through nearer objects: nodes, line elements, panels,
  // joints, areas. Selected secondary nodes get none. The depth buffer
  // may be left changed (see HighlightNodesInDepthOrder) unless
  // `keepDepthUnderMarks` is on.
  void DrawSelectionHighlights();
  bool keepDepthUnderMarks = false;
  // From this many marks of a kind (nodes, areas) on, they are drawn in
  // layers of many marks each; fewer are drawn one by one.
  static constexpr std::size_t kMarksLayeredFrom = 32;
  void HighlightNodes();
  // The marks of many nodes (each a translucent dot, then its opaque
  // dashed ticks) drawn as three passes over all of them with the same
  // pixels as one node after the other: on every pixel, the last node
  // whose ticks cover it leaves their colour, and the dots of the nodes
  // after it blend over that in order. The depth buffer keeps that order:
  // each node's marks get depths rising with its place in the list (a
  // vertex program sets them, the window position as the fixed pipeline
  // computes it); the depth buffer is first cleared to the nearest depth,
  // the ticks then write their node's depth, the dots last blend where
  // their node comes after the ticks there. The depth buffer is left
  // changed. False, nothing drawn, when this cannot be done here: a
  // pick pass, lighting, fog or texturing on, no depth buffer or vertex
  // program, a mark beyond the near or far plane, `keepDepthUnderMarks`.
  bool HighlightNodesInDepthOrder();
  // The same for many areas: the outlines and the diagonals, each pixel
  // keeping the last of those in order, then the fills of the areas after
  // it blended in order (a fill's blend may round one unit of 255 apart
  // on a few pixels, see there).
  bool HighlightAreasInDepthOrder();
  // Whether the marks can be drawn in depth order here with `steps` depths
  // (the vertex program made when needed).
  bool MarksInDepthOrderPossible(std::size_t steps);
  void HighlightLineElements();
  void HighlightPanels();
  void HighlightJoints();
  void HighlightAreas();
  // The element's section swept from end i to end j as lit side faces;
  // none for dampers and brick walls.
  void DrawSectionSolid(const LineElement& element);
  // The faces alone, leaving lighting and blending on for the faces of the
  // next element (a run); EndSolidRun closes the run before anything else
  // is drawn.
  void SectionSolidFaces(const LineElement& element);
  void BeginSolidRun(const std::array<float, 3>& colour);
  void EndSolidRun();
  // The unit normal of (a - b) x (b - c); zero for a degenerate corner.
  static std::array<float, 3> QuadNormal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                                         const std::array<float, 3>& c);
  // v divided by its length, or by 1 when the length is 0.
  static std::array<float, 3> NormalizeVector(const std::array<float, 3>& v);

 private:
  template <class List>
  void DrawDeformedLinePass(const List& list, float width, const DisplayColor& colour);
  template <class List>
  void DrawLinePass(const List& list, float width, const DisplayColor& colour);
  void DrawLineLabels(const LineElement& element);
  // Labels, loads, rigid end zones and local axes of one element.
  void DrawLineExtras(LineElement& element, float width);
  void DrawSearchBox(const float range[6], const DisplayColor& colour);
  // The faces computed ahead for the element, when they are there for the
  // model as it is now (the workers joined first): its quads' corners and
  // normals and their count; false otherwise.
  // Without `wait`, the faces may still be being computed: the recording
  // takes them later (SceneBatches::QuadsLater).
  bool SolidFacesAhead(const LineElement& element, const float*& corners, const float*& normals,
                       std::size_t& count, bool wait = true);
  // Gives the next recording the faces computed ahead as the memory its
  // QuadsLater quads lie in.
  void FillSolidFacesLater();
  struct SolidsAhead;
  struct SolidsAheadDeleter {
    void operator()(SolidsAhead* ahead) const;
  };
  std::shared_ptr<SolidsAhead> solidsAhead_;
  // The quads and normals of one element's solid computed in place.
  std::vector<float> solidCorners_, solidNormals_;
  // Names the object in a pick pass (nothing in a paint); true when the
  // pick pass may skip it because all `count` points lie outside the region.
  bool Name(int kind, const std::string& tag, const float* points, int count);
  bool Picking() const;

  const DisplaySettings& display;
  PickEngine& engine;
  GridDB& grid;
  // Where the drawing calls go: straight to OpenGL, or into the static
  // scene's batches while it records.
  SceneBatches& gl = staticScene;
  bool solidRunOpen_ = false;
  // A pick pass found the solid drawn last to hit (SectionSolidFaces).
  bool solidHit_ = false;
  std::uint64_t solidFacesRevision_ = 0;
  std::size_t solidFaces_ = 0;
  std::array<float, 3> solidRunColour_{};
  // The grid scale S (model units per pixel) of the frame being drawn.
  float S = 1;
  // Vertex arrays of a paint, kept for the next frame.
  std::vector<float> batch_;
  std::vector<float> colourBatch_;
  // The strips of a result paint's run: their vertices, and the first
  // vertex and count of each.
  std::vector<float> stripVertices_;
  std::vector<GLint> stripFirsts_;
  std::vector<GLsizei> stripCounts_;
  // The group colours of the frame, rebuilt by every group display paint.
  GroupColorMap groupColours_;
  std::vector<const LineElement*> symbolElements_;
  // The vertex program of the node marks in depth order (0: not made in
  // this context yet), its depth input, and whether the context failed to
  // make it; the marks' vertices and depths of a paint.
  void ReleaseMarksProgram();
  unsigned marksProgram_ = 0;
  int marksDepthInput_ = -1;
  bool marksProgramFailed_ = false;
  std::vector<float> markDots_, markTicks_, markDotDepths_, markTickDepths_;

  // The pick indexes of the line-element lists (one per list drawn) and of
  // the prime nodes, rebuilt when the model revision has moved on since. A
  // pick pass draws only the objects whose boxes reach the pick region and
  // takes the others' names in one step; a prime node with a displayed load
  // is always drawn, as its arrows reach beyond its point, and an element
  // with a displayed load whose own box misses the region is drawn for its
  // load alone when the load's box reaches it.
  struct LinePickIndex {
    std::uint64_t revision = 0;
    // The grid scale the local-axis tips in the boxes were taken at, and
    // the load scales the loads' boxes were.
    float scale = 0;
    std::array<float, 3> loadScales{};
    const void* list = nullptr;
    PickIndex index;
    std::vector<LineElement*> elements;  // named ones, in drawing order
    std::vector<int> withLoad;
    // Item k: the box of the load of elements[withLoad[k]] (its arrows,
    // lines and values).
    PickIndex loadIndex;
    // Whether a truss with its dots has a displayed load (a pick pass sets
    // the dots' size for it, drawn or not).
    bool loadedTruss = false;
  };
  // Adds element `e` (with both nodes) to `cache` as the next item.
  void AddToLineIndex(LinePickIndex& cache, LineElement& e, std::vector<float>& reach);
  // Whether the line index was built for the model, grid scale and load
  // scales of now.
  bool LineIndexCurrent(const LinePickIndex& cache) const;
  // The points the drawing of the element's displayed load reaches.
  void LoadReach(const LineElement& e, std::vector<float>& points);
  struct NodePickIndex {
    std::uint64_t revision = 0;
    PickIndex index;
    std::vector<Node*> nodes;  // in drawing order
    std::vector<int> withLoad;
    std::vector<Node*> supported, massive;
  };
  struct AreaPickIndex {
    std::uint64_t revision = 0;
    bool built = false;
    PickIndex index;
    std::vector<const AREA*> areas;  // those with four nodes, in drawing order
  };
  LinePickIndex& LineIndexOf(const void* list);
  // The index of `list`, rebuilt when it is stale.
  template <class List>
  LinePickIndex& RefreshLineIndex(const List& list);
  // Every point the element's drawing in a pick pass can reach but its
  // loads: ends, symbol, label points, local-axis tips and section solid.
  void ElementReach(LineElement& e, std::vector<float>& points) const;
  void RefreshNodePickIndex();
  void RefreshAreaPickIndex();
  // Merges `extra` into candidates_ (both sorted).
  void AddCandidates(const std::vector<int>& extra);
  // The items of an indexed list of `count` items, whose pick names follow
  // the current counter, that a pick pass draws, into candidates_ (rising):
  // every one when every object is picked; in the strip passes of a window
  // pick only wanted ones (no other can change the pick); those whose boxes
  // reach the pick region and the items of `always`.
  void FindCandidates(const PickIndex& index, std::size_t count, const std::vector<int>* always);
  // The same for a line list: the elements whose boxes reach the region,
  // and with `loads` those whose displayed load's box does.
  void FindLineCandidates(const LinePickIndex& cache, bool loads);
  // Whether candidate `item` is one whose box reaches the pick region (not
  // only one of `always`), for candidates asked in rising order from `at`
  // = 0: the pass then draws all of it, otherwise only its load.
  bool NextCandidateReaches(std::size_t& at, int item) const;
  // In the rectangle's pass of a window pick: whether all that element
  // `item` of the index draws (its load among it) lies inside the region.
  bool LineWhollyInside(const LinePickIndex& cache, int item) const;
  // One AREA with the corners `c` (x, y, z each): its face and labels.
  void DrawArea(const AREA& area, float c[12]);
  // In a pick pass: whether an edge of the face DrawArea draws for the AREA
  // of corners `c` lies surely inside the pick region.
  bool FaceSurelyHit(const AREA& area, const float c[12]) const;
  std::array<LinePickIndex, 3> linePickIndex_;
  // The rebuild in slices: the index it stands at (the three line lists,
  // the nodes, the AREAs), the elements of a line list taken when its
  // rebuild began, the next of them, and what the rebuild began under.
  struct SlicedRefresh {
    int stage = 0;
    std::vector<LineElement*> elements;
    std::size_t next = 0;
    LinePickIndex built;
    std::uint64_t revision = 0;
    float scale = 0;
    std::array<float, 3> loadScales{};
  };
  SlicedRefresh sliced_;
  NodePickIndex nodePickIndex_;
  AreaPickIndex areaPickIndex_;
  std::vector<int> candidates_, merged_, loadCandidates_;
  // The candidates of the last FindCandidates whose boxes reach the region
  // (rising).
  std::vector<int> reaching_;
};

// One-size joint shapes centred on the current origin: the wire cube
// outline and the solid cube fill. freeglut is initialised on first use.
void DrawJointOutline(float size);
void DrawJointFill(float size);

// The points of a line element's truss or damper figure (x, y, z each):
// the two truss points, or the six damper points P0 … P5; empty for a
// beam-column.
const std::vector<float>& SymbolPoints(const LineElement& element);
// Draws the damper figure of six points as the segments P0–P1, P2–P3,
// P0–P4 and P1–P5 (inside glBegin(GL_LINES)).
void DamperSegments(const std::vector<float>& points);
void DamperSegments(SceneBatches& gl, const std::vector<float>& points);
