#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "model/ForceUnit.h"
#include "model/LengthUnit.h"

// The single registry of the model's unit pair: the current force and length
// units and the ones that were current before the last change of each kind.
// The pair only labels the model; choosing another pair converts nothing.
// It starts as kgf and m and lives until the process ends.
class UnitControlCenter {
 public:
  // The registry, created with its defaults on the first request and never
  // destroyed.
  static UnitControlCenter* Instance();

  UnitControlCenter(const UnitControlCenter&) = delete;
  UnitControlCenter& operator=(const UnitControlCenter&) = delete;

  // Makes `unit` current when its class differs from the current unit's; the
  // unit that was current becomes the previous one. A unit of the same class
  // (or null) is dropped and nothing changes.
  void SetLengthUnit(std::unique_ptr<LengthUnit> unit);
  void SetForceUnit(std::unique_ptr<ForceUnit> unit);

  // Copies of the current units; the registry's own objects are never handed
  // out.
  std::unique_ptr<LengthUnit> GetLengthUnit() const;
  std::unique_ptr<ForceUnit> GetForceUnit() const;

  // The units that were current before the last change (for inspection only).
  const LengthUnit& GetPreviousLengthUnit() const { return *previousLength; }
  const ForceUnit& GetPreviousForceUnit() const { return *previousForce; }

  // Writes the project-file lines of the pair: the canonical name of the
  // current force unit's class, then that of the length unit's class, each
  // followed by '\n'.
  void Write(std::ostream& out) const;

  // Sets both the current and the previous units from the names of a model
  // file, compared without regard to case. An unknown force name is reported
  // with "Invalid Force Unit" and gives lb; an unknown length name is
  // reported with "Invalid Length Unit" and gives in.
  void SetUnitsByName(const std::string& forceName, const std::string& lengthName);
  // Whether SetUnitsByName takes `name` as a force unit, or as a length unit.
  static bool NamesForceUnit(const std::string& name);
  static bool NamesLengthUnit(const std::string& name);

 private:
  UnitControlCenter();

  std::unique_ptr<LengthUnit> currentLength;
  std::unique_ptr<LengthUnit> previousLength;
  std::unique_ptr<ForceUnit> currentForce;
  std::unique_ptr<ForceUnit> previousForce;
};
