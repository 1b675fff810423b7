#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "model/AbsElement.h"
#include "model/InclinedPlane.h"  // Vec3f

class Node;
class JointElementProperties;
class EnergyGroup;

// The spring between two nodes at the same place: as a rule a prime node
// (node i) and its secondary node (node j), whose degrees of freedom follow
// the prime node except one rotation, which the joint carries (or all six
// with six-degree-of-freedom properties). It refers to one joint property set
// and one energy group through two-sided registrations; the element store
// owns it.
class JointElement : public AbsElement {
 public:
  // Registers with node i, then node j (a missing node stays empty), derives
  // the released rotation from node j and takes the next name "J<serial>".
  JointElement(Node* nodeI, Node* nodeJ);
  // Releases nothing: neither the nodes nor the properties nor the group.
  ~JointElement() override;

  // Node i, then node j registers the joint (once, however often called).
  void AttachToNodes();
  // Node i, then node j drops the joint.
  void DetachFromNodes();

  // Releases the current set, then registers with `set`; null leaves the
  // link empty.
  void SetProperties(JointElementProperties* set);
  void ReleaseProperties();
  // Leaves the current group, then joins `group`; null leaves none.
  void SetEnergyGroup(EnergyGroup* group);
  void ReleaseEnergyGroup();
  // Detaches from both nodes, releases the properties and the energy group.
  void ReleaseAll();

  // Adjusts `hingeMarker` for the plastic-hinge display by threshold t:
  // t > 0 leaves it; t = 0 turns a non-zero marker into 0.01; t < 0 zeroes a
  // marker smaller than |t| and turns a non-zero one into 0.01.
  void AdjustResultMarker(float threshold);
  // Counts the joint again and takes the count as solver number; writes the
  // "Element  Joint" line (properties of type "JOINT_ELEMENT") or the
  // "Element  6DJoint" line (any other type) when it has properties, then
  // always its "GUI_Element  Joint" line.
  void Write(std::ostream& os);
  // Whether Write gives the joint a solver line (it has properties).
  bool HasSolverLine() const { return properties != nullptr; }

  // "RX", "RY" or "RZ" when node j has exactly that rotation free and the
  // other five degrees of freedom linked; "0" otherwise (or without node j).
  static std::string DeriveReleasedDof(const Node* nodeJ);

  Node* GetNodeI() const { return endI; }
  Node* GetNodeJ() const { return endJ; }
  JointElementProperties* GetProperties() const { return properties; }
  EnergyGroup* GetEnergyGroup() const { return energyGroup; }
  std::int32_t Serial() const { return serial; }

  // Released rotation: "RX", "RY", "RZ" or "0". The element store sets "0"
  // for a joint made in the inclined plane; the readers may set it.
  std::string releasedDof = "0";
  // Node i's position plus the inclined plane's (a, b, c) for a joint made
  // in the inclined plane; (0, 0, 0) otherwise.
  Vec3f axisPoint{};
  // Result value for the plastic-hinge display.
  float hingeMarker = 0.0f;
  // Size of the joint's result marker per unit of `hingeMarker`, set by the
  // plastic-hinge display.
  static float markerScale;

  // Incremented by every construction and every record write; the element
  // store zeroes it before writing and on clearing.
  static std::int32_t jointCount;
  // The last joint serial handed out; zeroed on clearing and reset to the
  // largest number in use when writing.
  static std::int32_t serialCounter;
  // Zeroes the joint counter (before writing).
  static void ResetWriteCounters() { jointCount = 0; }
  // Zeroes both counters (clearing the store).
  static void ResetCounters() {
    jointCount = 0;
    serialCounter = 0;
  }

 private:
  JointElementProperties* properties = nullptr;
  std::int32_t serial = 0;
  EnergyGroup* energyGroup = nullptr;
  Node* endI = nullptr;
  Node* endJ = nullptr;
};
