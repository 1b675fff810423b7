#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "properties/ElementGeometry.h"
#include "properties/EndForces.h"
#include "properties/LoadDiagram.h"
#include "properties/PartList.h"
#include "util/InternedText.h"

// Direction words of element loads. The first seven belong to point and
// uniform loads (local x, y, z; global X, Y, Z; downward), the last two to
// user-defined end forces.
inline constexpr const char* kLoadDirLX = "LOAD_DIR_LX";
inline constexpr const char* kLoadDirLY = "LOAD_DIR_LY";
inline constexpr const char* kLoadDirLZ = "LOAD_DIR_LZ";
inline constexpr const char* kLoadDirGX = "LOAD_DIR_GX";
inline constexpr const char* kLoadDirGY = "LOAD_DIR_GY";
inline constexpr const char* kLoadDirGZ = "LOAD_DIR_GZ";
inline constexpr const char* kLoadDirGravity = "GRAVITY";
inline constexpr const char* kUserDefinedInLocal = "USER_DEFINED_IN_LOCAL";
inline constexpr const char* kUserDefinedInGlobal = "USER_DEFINED_IN_GLOBAL";

// Kind words of element loads.
inline constexpr const char* kPointLoadType = "POINTLOAD";
inline constexpr const char* kUniformLoadType = "UNIFORMLOAD";
inline constexpr const char* kUserDefineLoadType = "USERDEFINE";
inline constexpr const char* kCompositeLoadType = "COMPOSITELOAD";

// A load on one line element in one load case. It turns itself into the
// twelve fixed-end forces of a member fixed at both ends (Fx, Fy, Fz, Mx, My,
// Mz at end i, then at end j, in the element's local axes), writes its part
// of the element-load record and gives the views a size for drawing.
//
// The simple kinds (point, uniform, user-defined) are the parts of a
// composite load; a line element owns its loads and destroys them through
// this base. A simple load held by a composite belongs to that composite
// only; destroying it takes it out of the composite first.
class ElementLoad {
 public:
  using Parts = PartList;

  virtual ~ElementLoad();
  ElementLoad(const ElementLoad&) = delete;
  ElementLoad& operator=(const ElementLoad&) = delete;

  const std::string& LoadCaseName() const { return loadCaseName; }
  const std::string& LoadType() const { return KindText().str(); }
  // The same texts as shared ones, for comparisons that need not read them.
  const InternedText& CaseText() const { return loadCaseName; }
  // The kind word ("POINTLOAD", ...), which each kind gives; empty for a
  // load that only stands in for one.
  virtual const InternedText& KindText() const;
  // The composite that holds this load, or null.
  ElementLoad* Owner() const { return owner; }

  // Composites only; nothing for a simple load.
  virtual void AddLoad(ElementLoad* part);
  virtual void MergeLoad(ElementLoad* other);
  virtual void RemoveLoad(ElementLoad* part);
  virtual Parts::const_iterator PartsBegin() const;
  virtual Parts::const_iterator PartsEnd() const;

  // Brings `fixedEndForces` up to date for the element (composites); a
  // simple load leaves its own as they are. Always true.
  virtual bool UpdateFixedEndForces(const ElementGeometry& element);
  // Writes `prefix` (the beginning of the "GUI_ElementLoad FEF" record that
  // the line element built), the load's own tail and the end of line.
  virtual void Write(std::ostream& os, const std::string& prefix) const = 0;

  virtual bool IsAllPoint() const { return false; }
  virtual bool IsAllUniform() const { return false; }
  virtual bool IsAllUserDefined() const { return false; }
  virtual bool IsUserDefinedLocal() const { return false; }
  virtual bool IsUserDefinedGlobal() const { return false; }

  // Drawing data (composites only).
  virtual void BuildPointMap() {}
  virtual void BuildLoadDiagram() {}
  virtual void BuildMixedDiagram() {}
  virtual void Subdivide(std::vector<float>& positions, float a, float b) const;

  // Adds the load's twelve end forces into `target`, which is empty (it is
  // first filled with twelve zeros) or holds twelve values; a load without
  // end forces of its own (a composite) leaves it as it is. Always true.
  bool ComputeFixedEndForces(const ElementGeometry& element, std::vector<double>& target) const;
  bool ComputeFixedEndForces(const ElementGeometry& element, EndForces& target) const;
  virtual double Magnitude() const = 0;
  // Largest absolute end force (Fx, Fy, Fz of both ends) and end moment
  // (Mx, My, Mz of both ends); 0 while the end forces are not computed.
  virtual double LargestForceFEF() const;
  virtual double LargestMomentFEF() const;
  virtual bool IsNonZero() const = 0;

  // One of the nine direction words.
  InternedText direction;
  // P of a point load, w of a uniform load.
  float value = 0;
  // Relative position a of a point load from end i (0 at i, 1 at j).
  float position = 0;
  // Empty, or the twelve end forces (a user-defined load keeps the count it
  // was given).
  EndForces fixedEndForces;
  // What the views draw: relative position to load value.
  LoadDiagram diagram;

 protected:
  // A load without case, for loads that only stand in for one.
  ElementLoad() = default;
  explicit ElementLoad(InternedText loadCaseName);

  // Adds the load's end forces into the twelve values at `target`; false
  // (and nothing added) for a load without end forces of its own.
  virtual bool AddFixedEndForces(const ElementGeometry& element, double* target) const;
  // Components along the element's local x, y and z of a load of size `v`
  // in `direction` (one of the seven point and uniform words); false for
  // any other word.
  static bool LocalComponents(const InternedText& direction, double v,
                              const ElementGeometry& element, std::array<double, 3>& local);

 private:
  friend class CompositeElementLoad;

  // Shared by every load of the case.
  InternedText loadCaseName;
  ElementLoad* owner = nullptr;
};
