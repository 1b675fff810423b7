#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "model/AbsElement.h"
#include "model/InclinedPlane.h"  // Vec3f
#include "model/ViewPlaneType.h"

class Node;
class PanelElementProperties;
class ForceGroup;
class EnergyGroup;

// A four-node wall or floor panel. It refers to one panel property set and
// to a force and an energy group, and keeps the points from which the views
// draw it and its result marker. The element store owns it.
class PanelElement : public AbsElement {
 public:
  // Stores the plane kind and the corners (in order around the panel),
  // registers with each corner that is given, takes the next name
  // "P<serial>" and computes the label points. The creator sets `centre`.
  PanelElement(ViewPlaneType planeKind, Node* corner1, Node* corner2, Node* corner3,
               Node* corner4);
  // Releases nothing.
  ~PanelElement() override;

  // Each corner drops the panel, then corners 1 to 4 register it.
  void AttachToNodes();
  // Corners 1 to 4 drop the panel.
  void DetachFromNodes();

  // Stores the set and registers the panel with it; null only clears the
  // link. The set it replaces is not released: callers release first.
  void SetProperties(PanelElementProperties* set);
  // Unregisters from the linked set and clears the link.
  void ReleaseProperties();
  // Leave the current group, then join `group`; null leaves none.
  void SetForceGroup(ForceGroup* group);
  void ReleaseForceGroup();
  void SetEnergyGroup(EnergyGroup* group);
  void ReleaseEnergyGroup();
  // What deleting a panel releases: the corners, the property set, the force
  // group and the energy group (links cleared).
  void ReleaseAll();

  // When no corner has the node's name, the first corner (1 to 4) at exactly
  // the node's position drops the panel and the node takes its place and
  // registers the panel. Centre and label points stay as they are.
  void ReplaceNode(Node* node);

  // Height of a wall panel: |mean Y of corners 1, 2 - mean Y of corners 3, 4|,
  // or by the other pairing when that is below 1e-6.
  float GetHeight() const;
  // Adjusts `hingeMarker` by threshold t as a joint does.
  void AdjustResultMarker(float threshold);
  // Counts the panel again and takes the count as solver number; writes the
  // "Element  Panel" line and the "GUI_Element  Panel" line. A panel without
  // a property set or material has no solver line: it writes its
  // "GUI_Element  Panel" line alone, is not counted and has no number.
  void Write(std::ostream& os);
  // Whether Write gives the panel a solver line.
  bool HasSolverLine() const;

  // Points on the diagonals at `labelFraction` from each corner.
  void UpdateLabelPoints();
  // The corners pulled 10 % of each diagonal toward the opposite corner
  // (c1 + 0.1 (c3 - c1), c2 + 0.1 (c4 - c2), c1 + 0.9 (c3 - c1),
  // c2 + 0.9 (c4 - c2)), from the corners' positions now: the outline of a
  // shrunk panel in the 3D view. Zeros while a corner is missing.
  std::array<Vec3f, 4> InsetCorners() const;
  // Centre in the current inclined plane's coordinates (nothing without a
  // current inclined plane).
  void UpdateCentreInPlane();
  // The corners' deformed positions in plane coordinates:
  // ((P - origin) . u, (P - origin) . v).
  void ProjectDeformedToPlane(const Vec3f& origin, const Vec3f& u, const Vec3f& v);
  // Centre again, unit directions towards the edge midpoints and the corner
  // directions.
  void ComputeEdgeDirections();

  Node* GetCorner1() const { return corner1; }
  Node* GetCorner2() const { return corner2; }
  Node* GetCorner3() const { return corner3; }
  Node* GetCorner4() const { return corner4; }
  // Corner by index 0..3; null outside.
  Node* GetCorner(int index) const;
  PanelElementProperties* GetProperties() const { return properties; }
  ForceGroup* GetForceGroup() const { return forceGroup; }
  EnergyGroup* GetEnergyGroup() const { return energyGroup; }
  std::int32_t Serial() const { return serial; }

  // Mean of the four corners; set by the creator.
  Vec3f centre{};
  // Result value for the plastic-hinge display.
  float hingeMarker = 0.0f;
  // Near corner 1, near corner 2, near corner 3, near corner 4.
  std::array<Vec3f, 4> labelPoints{};
  // Unit vectors from the centre towards the midpoints of the edges 1-2,
  // 2-3, 3-4, 4-1; then the corner directions towards corners 1 to 4 (sums
  // of the two adjoining edge directions, not normalised).
  std::array<Vec3f, 8> edgeDirections{};
  std::array<float, 2> centreInPlane{};
  std::array<std::array<float, 2>, 4> deformedCornersInPlane{};
  // The plane the panel lies in; the element store files it only in grid
  // planes of this type.
  ViewPlaneType planeKind = kPlaneX;

  // Incremented by every construction and every record write.
  static std::int32_t panelCount;
  // The last panel serial handed out.
  static std::int32_t serialCounter;
  // Zeroes the panel counter (before writing).
  static void ResetWriteCounters() { panelCount = 0; }
  // Zeroes both counters (clearing the store).
  static void ResetCounters() {
    panelCount = 0;
    serialCounter = 0;
  }
  // Fraction of the diagonals at which the label points lie.
  static float labelFraction;
  // Size of the panel's result marker, set by the plastic-hinge display.
  static float markerScale;

 private:
  std::int32_t serial = 0;
  Node* corner1 = nullptr;
  Node* corner2 = nullptr;
  Node* corner3 = nullptr;
  Node* corner4 = nullptr;
  PanelElementProperties* properties = nullptr;
  ForceGroup* forceGroup = nullptr;
  EnergyGroup* energyGroup = nullptr;
};
