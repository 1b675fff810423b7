#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class AbsGroup;
class DisplaySettings;
class LineElement;
class PickEngine;
struct BitmapFont;

// The drawing of the plane view: one plane of the building in orthographic
// projection. It reads the model from the registries and the display
// settings at the moment it draws and keeps nothing between paints; the
// view hands it its plane kind, fonts, pick engine and the drawings that
// other parts of the view add (the slots). Every call runs with the view's
// rendering context current.
//
// The same model pass serves the screen and the pick passes. A paint may
// batch segments of equal state and takes no pick names; a pick pass draws
// every object under its own name and skips, name still taken, objects that
// lie wholly outside the pick region.
class PlaneScene {
 public:
  // Drawings of the other plane-view objects, called in the model pass at
  // their place; an empty slot draws nothing.
  struct Slots {
    std::function<void()> panels, joints, areas, constraints, nodes, masses, highlights;
    // Called in each line element's turn, under its pick name.
    std::function<void(LineElement*)> sectionShape, elementLoad;
  };

  const DisplaySettings* display = nullptr;
  PickEngine* pick = nullptr;
  const BitmapFont* elementTagFont = nullptr;
  const BitmapFont* captionFont = nullptr;
  // The plane kind shown; DrawGrid and DrawAxesAndCaption refresh it from
  // the element store.
  int viewType = 0;
  Slots objectDrawings;

  // The model pass: grid, line elements, panels, joints, areas,
  // constraints, nodes, masses, highlights, each by its display item.
  void DrawModel();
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

 private:
  enum Role { kColumnRole, kBeamRole, kBraceRole };
  void DrawLineElements(Role role);
  // One element drawn on its own: line, truss dots or dashpot, then the
  // extras.
  void DrawLineElementPicked(LineElement* element, const std::array<float, 4>& colour, float width);
  // Section shape, labels, loads, rigid-end-zone name and zones.
  void DrawLineElementExtras(LineElement* element);
  // In a pick pass: the element lies wholly outside the pick region.
  bool PickCanSkip(LineElement* element);
  void Segment(const std::array<float, 2>& a, const std::array<float, 2>& b);

  std::vector<float> lineBatch, pointBatch;
};
