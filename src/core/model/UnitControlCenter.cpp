/*
 * Keeps the model's current and previous force and length units and translates between unit
 * objects and their names. Names read from a model file go through the by-name lookups into
 * SetUnitsByName, and Write sends the current pair back out through CanonicalName with spellings
 * those lookups accept. The lookups and CanonicalName are parallel lists, so a new unit class
 * needs an entry in both.
 */
#include "model/UnitControlCenter.h"

#include <cctype>

#include "model/KNUnit.h"
#include "model/NUnit.h"
#include "model/TonUnit.h"
#include "model/cmUnit.h"
#include "model/ftUnit.h"
#include "model/inUnit.h"
#include "model/kgfUnit.h"
#include "model/kipUnit.h"
#include "model/lbUnit.h"
#include "model/mUnit.h"
#include "model/mmUnit.h"
#include "util/UserPort.h"

namespace {

// True only when both texts end together, so a prefix does not match: "k" against "kN" stops at i
// = 1 with 'N' left over and gives false, while "KN" gives true.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the casts
    // to unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The pointer form of dynamic_cast yields null on a mismatch, where the reference form would
// throw.
template <class Unit, class Base>
bool Is(const Base& unit) {
  return dynamic_cast<const Unit*>(&unit) != nullptr;
}

// Whole names are compared, so the order of the tests does not matter. Null means an unknown name,
// and the caller chooses the fallback.
std::unique_ptr<ForceUnit> ForceUnitByName(const std::string& name) {
  if (EqualsIgnoringCase(name, "lb")) return std::make_unique<lbUnit>();
  if (EqualsIgnoringCase(name, "kip")) return std::make_unique<kipUnit>();
  if (EqualsIgnoringCase(name, "kN")) return std::make_unique<KNUnit>();
  if (EqualsIgnoringCase(name, "kgf")) return std::make_unique<kgfUnit>();
  if (EqualsIgnoringCase(name, "N")) return std::make_unique<NUnit>();
  if (EqualsIgnoringCase(name, "Ton")) return std::make_unique<TonUnit>();
  return nullptr;
}

std::unique_ptr<LengthUnit> LengthUnitByName(const std::string& name) {
  if (EqualsIgnoringCase(name, "in")) return std::make_unique<inUnit>();
  if (EqualsIgnoringCase(name, "ft")) return std::make_unique<ftUnit>();
  if (EqualsIgnoringCase(name, "mm")) return std::make_unique<mmUnit>();
  if (EqualsIgnoringCase(name, "cm")) return std::make_unique<cmUnit>();
  if (EqualsIgnoringCase(name, "m")) return std::make_unique<mUnit>();
  return nullptr;
}

const char* CanonicalName(const ForceUnit& unit) {
  if (Is<lbUnit>(unit)) return "lb";
  if (Is<kipUnit>(unit)) return "kip";
  if (Is<KNUnit>(unit)) return "kN";
  if (Is<kgfUnit>(unit)) return "kgf";
  if (Is<NUnit>(unit)) return "N";
  if (Is<TonUnit>(unit)) return "Ton";
  return unit.GetName().c_str();
}

const char* CanonicalName(const LengthUnit& unit) {
  if (Is<inUnit>(unit)) return "in";
  if (Is<ftUnit>(unit)) return "ft";
  if (Is<mmUnit>(unit)) return "mm";
  if (Is<cmUnit>(unit)) return "cm";
  if (Is<mUnit>(unit)) return "m";
  return unit.GetName().c_str();
}

}  // namespace

UnitControlCenter* UnitControlCenter::Instance() {
  // Never destroyed: views and dialogs may still hold the pointer while the
  // process shuts down.
  static UnitControlCenter* instance = new UnitControlCenter();
  return instance;
}

// All four pointers start filled and the setters refuse null, so the other methods dereference
// them without a check.
UnitControlCenter::UnitControlCenter()
    : currentLength(std::make_unique<mUnit>()),
      previousLength(std::make_unique<mUnit>()),
      currentForce(std::make_unique<kgfUnit>()),
      previousForce(std::make_unique<kgfUnit>()) {}

void UnitControlCenter::SetLengthUnit(std::unique_ptr<LengthUnit> unit) {
  // Dropping a unit of the same kind protects the previous one: after m to ft, setting ft again
  // still leaves m as previous.
  if (!unit || unit->IsSameUnit(*currentLength)) return;
  // The old unit must move out first; assigning currentLength before this would destroy it.
  previousLength = std::move(currentLength);
  currentLength = std::move(unit);
}

void UnitControlCenter::SetForceUnit(std::unique_ptr<ForceUnit> unit) {
  if (!unit || unit->IsSameUnit(*currentForce)) return;
  previousForce = std::move(currentForce);
  currentForce = std::move(unit);
}

std::unique_ptr<LengthUnit> UnitControlCenter::GetLengthUnit() const {
  return currentLength->Clone();
}

std::unique_ptr<ForceUnit> UnitControlCenter::GetForceUnit() const {
  return currentForce->Clone();
}

void UnitControlCenter::Write(std::ostream& out) const {
  out << CanonicalName(*currentForce) << '\n';
  out << CanonicalName(*currentLength) << '\n';
}

// Uses the same lookup as SetUnitsByName, so the two cannot disagree; the unit built for the test
// is discarded at once.
bool UnitControlCenter::NamesForceUnit(const std::string& name) { return ForceUnitByName(name) != nullptr; }
bool UnitControlCenter::NamesLengthUnit(const std::string& name) { return LengthUnitByName(name) != nullptr; }

void UnitControlCenter::SetUnitsByName(const std::string& forceName,
                                       const std::string& lengthName) {
  std::unique_ptr<ForceUnit> force = ForceUnitByName(forceName);
  if (!force) {
    UserPort::Current().Notify("Invalid Force Unit");
    force = std::make_unique<lbUnit>();
  }
  // Unlike SetForceUnit, this overwrites the previous unit as well, even when the kind is
  // unchanged. The clone has to come before the move, which leaves `force` null.
  previousForce = force->Clone();
  currentForce = std::move(force);

  std::unique_ptr<LengthUnit> length = LengthUnitByName(lengthName);
  if (!length) {
    UserPort::Current().Notify("Invalid Length Unit");
    length = std::make_unique<inUnit>();
  }
  previousLength = length->Clone();
  currentLength = std::move(length);
}
