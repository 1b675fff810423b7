/*
 * Translates between unit-pair texts and unit objects, with one table serving both directions.
 * From text to units, the matching row's canonical names choose the classes to create; from units
 * to text, the names that the units report are looked up in the same rows. Apply and Current tell
 * the user when no row matches, while the other lookups only return false.
 */
#include "editing/UnitText.h"

#include <array>
#include <memory>

#include "model/KNUnit.h"
#include "model/NUnit.h"
#include "model/TonUnit.h"
#include "model/UnitControlCenter.h"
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

constexpr const char* kNoSuchUnit = "No this Unit type";

struct Pair {
  const char* text;
  const char* force;   // canonical force-unit name
  const char* length;  // canonical length-unit name
};

// The recognised pairs, in the order a text is tested.
constexpr std::array<Pair, 16> kPairs{{
    {"lb-in", "lb", "in"},    {"lb-ft", "lb", "ft"},    {"kip-in", "kip", "in"},
    {"kip-ft", "kip", "ft"},  {"kN-mm", "kN", "mm"},    {"kN-cm", "kN", "cm"},
    {"kN-m", "kN", "m"},      {"kgf-mm", "kgf", "mm"},  {"kgf-cm", "kgf", "cm"},
    {"kgf-m", "kgf", "m"},    {"N-mm", "N", "mm"},      {"N-cm", "N", "cm"},
    {"N-m", "N", "m"},        {"Ton-mm", "Ton", "mm"},  {"Ton-cm", "Ton", "cm"},
    {"Ton-m", "Ton", "m"},
}};

// Folds only the letters A to Z, so the result does not depend on the locale. The lengths must
// agree too: "kN-m" against "kN-mm" matches for four characters, then fails the final test because
// the second text has not ended.
bool EqualNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// A name not tested for falls through to TonUnit, so a new force name in kPairs needs its own line
// here.
std::unique_ptr<ForceUnit> MakeForce(const std::string& name) {
  if (name == "lb") return std::make_unique<lbUnit>();
  if (name == "kip") return std::make_unique<kipUnit>();
  if (name == "kN") return std::make_unique<KNUnit>();
  if (name == "kgf") return std::make_unique<kgfUnit>();
  if (name == "N") return std::make_unique<NUnit>();
  return std::make_unique<TonUnit>();
}

// Falls through to mUnit in the same way for a length name that is not listed.
std::unique_ptr<LengthUnit> MakeLength(const std::string& name) {
  if (name == "in") return std::make_unique<inUnit>();
  if (name == "ft") return std::make_unique<ftUnit>();
  if (name == "mm") return std::make_unique<mmUnit>();
  if (name == "cm") return std::make_unique<cmUnit>();
  return std::make_unique<mUnit>();
}

}  // namespace

bool UnitText::Apply(const std::string& text) {
  for (const Pair& p : kPairs) {
    if (!EqualNoCase(text, p.text)) continue;
    UnitControlCenter* units = UnitControlCenter::Instance();
    units->SetForceUnit(MakeForce(p.force));
    units->SetLengthUnit(MakeLength(p.length));
    return true;
  }
  UserPort::Current().Notify(kNoSuchUnit);
  return false;
}

bool UnitText::Current(std::string& text) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  // The registry must already hold a force and a length unit, since both are dereferenced here.
  if (PairName(*units->GetForceUnit(), *units->GetLengthUnit(), text)) return true;
  UserPort::Current().Notify(kNoSuchUnit);
  return false;
}

bool UnitText::InForce(std::string& text) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  return PairName(*units->GetForceUnit(), *units->GetLengthUnit(), text);
}

bool UnitText::PairName(const ForceUnit& force, const LengthUnit& length, std::string& text) {
  for (const Pair& p : kPairs) {
    // Both names must match in the same row. The rows join lb and kip only with in and ft, and the
    // other forces only with mm, cm and m, so lb with mm has no text.
    if (EqualNoCase(force.GetName(), p.force) && EqualNoCase(length.GetName(), p.length)) {
      text = p.text;
      return true;
    }
  }
  return false;
}

bool UnitText::MakePair(const std::string& text, std::unique_ptr<ForceUnit>& force,
                        std::unique_ptr<LengthUnit>& length) {
  for (const Pair& p : kPairs) {
    // Unlike Apply, this compares exactly: "kn-m" makes nothing here.
    if (text != p.text) continue;
    // Assigning destroys any units the caller's pointers held; without a match they keep them.
    force = MakeForce(p.force);
    length = MakeLength(p.length);
    return true;
  }
  return false;
}

std::string UnitText::StatusText(const std::string& text) { return "units: " + text + "   "; }
