/*
 * Checks the length and force unit classes by themselves, then the control center that keeps a
 * current and a previous unit of both kinds. Two list builders supply one object per class, and
 * two helpers choose the named factor accessor by runtime type, so that FactorFrom can be compared
 * with it over all pairs. The control center tests drive one shared instance and read it back
 * through its getters, its written text and the notices the fixture's user records. They count on
 * starting from kgf and metre, so the fixture has to restore that state between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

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
#include "support/ModelFixture.h"

namespace {

// The text form serves as a compact probe of the current units: force name first, then length
// name, each closed by a newline, as in "kgf\nm\n". The previous units do not show up in it and
// are checked through their getters.
std::string Written() {
  std::ostringstream out;
  UnitControlCenter::Instance()->Write(out);
  return out.str();
}

// The order is part of the contract: the names test pairs entry i with row i of its own table. A
// class added here needs a row there and a branch in LengthFactorToClassOf.
std::vector<std::unique_ptr<LengthUnit>> AllLengthUnits() {
  std::vector<std::unique_ptr<LengthUnit>> units;
  units.push_back(std::make_unique<mUnit>());
  units.push_back(std::make_unique<cmUnit>());
  units.push_back(std::make_unique<mmUnit>());
  units.push_back(std::make_unique<ftUnit>());
  units.push_back(std::make_unique<inUnit>());
  return units;
}

// The order must match the `forces` table of the names test, and a new class also needs a branch
// in ForceFactorToClassOf.
std::vector<std::unique_ptr<ForceUnit>> AllForceUnits() {
  std::vector<std::unique_ptr<ForceUnit>> units;
  units.push_back(std::make_unique<TonUnit>());
  units.push_back(std::make_unique<NUnit>());
  units.push_back(std::make_unique<kgfUnit>());
  units.push_back(std::make_unique<KNUnit>());
  units.push_back(std::make_unique<kipUnit>());
  units.push_back(std::make_unique<lbUnit>());
  return units;
}

// The factor from `other` to the class of `unit`, read through the named
// accessor that matches that class.
double LengthFactorToClassOf(const LengthUnit& unit, const LengthUnit& other) {
  // typeid compares the exact dynamic class behind the reference, so the choice does not lean on
  // IsSameUnit, which is itself under test.
  if (typeid(unit) == typeid(mUnit)) return other.FactorToM();
  if (typeid(unit) == typeid(cmUnit)) return other.FactorToCm();
  if (typeid(unit) == typeid(mmUnit)) return other.FactorToMm();
  if (typeid(unit) == typeid(ftUnit)) return other.FactorToFt();
  if (typeid(unit) == typeid(inUnit)) return other.FactorToIn();
  // ADD_FAILURE marks the test as failed without leaving the function, so a value still has to be
  // returned.
  ADD_FAILURE() << "unknown length unit " << unit.GetName();
  return 0;
}

// The class comes from `unit` but the number from `other`. With an NUnit as `unit` and a KNUnit as
// `other` this reads KNUnit's FactorToN, the same 1000 that NUnit().FactorFrom(KNUnit()) is
// expected to give.
double ForceFactorToClassOf(const ForceUnit& unit, const ForceUnit& other) {
  if (typeid(unit) == typeid(TonUnit)) return other.FactorToTon();
  if (typeid(unit) == typeid(NUnit)) return other.FactorToN();
  if (typeid(unit) == typeid(kgfUnit)) return other.FactorToKgf();
  if (typeid(unit) == typeid(KNUnit)) return other.FactorToKN();
  if (typeid(unit) == typeid(kipUnit)) return other.FactorToKip();
  if (typeid(unit) == typeid(lbUnit)) return other.FactorToLb();
  ADD_FAILURE() << "unknown force unit " << unit.GetName();
  return 0;
}

}  // namespace

// Identity is tested in two ways, by typeid and by IsSameUnit, because a clone made through the
// base class must keep both its class and its values.
TEST(UnitClassesTest, NamesGravitiesAndClonesKeepTheClass) {
  struct Expected {
    const char* name;
    float gravity;
  };
  // The gravities are float literals because EXPECT_EQ compares exactly: a double 9.81 would not
  // equal the float 9.81f.
  const Expected lengths[] = {{"m", 9.81f}, {"cm", 981.0f}, {"mm", 9810.0f},
                              {"ft", 32.185f}, {"in", 386.22f}};
  auto units = AllLengthUnits();
  for (std::size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(lengths[i].name);
    EXPECT_EQ(units[i]->GetName(), lengths[i].name);
    EXPECT_EQ(units[i]->GetGravity(), lengths[i].gravity);
    std::unique_ptr<LengthUnit> copy = units[i]->Clone();
    EXPECT_EQ(typeid(*copy), typeid(*units[i]));
    EXPECT_TRUE(copy->IsSameUnit(*units[i]));
    EXPECT_EQ(copy->GetName(), units[i]->GetName());
    EXPECT_EQ(copy->GetGravity(), units[i]->GetGravity());
    // Only the diagonal may match; m against cm is false even though both are lengths.
    for (std::size_t j = 0; j < units.size(); ++j)
      EXPECT_EQ(units[i]->IsSameUnit(*units[j]), i == j);
  }

  const char* forces[] = {"Ton", "N", "kgf", "kN", "kip", "lb"};
  auto forceUnits = AllForceUnits();
  for (std::size_t i = 0; i < forceUnits.size(); ++i) {
    SCOPED_TRACE(forces[i]);
    EXPECT_EQ(forceUnits[i]->GetName(), forces[i]);
    std::unique_ptr<ForceUnit> copy = forceUnits[i]->Clone();
    EXPECT_EQ(typeid(*copy), typeid(*forceUnits[i]));
    EXPECT_EQ(copy->GetName(), forces[i]);
    for (std::size_t j = 0; j < forceUnits.size(); ++j)
      EXPECT_EQ(forceUnits[i]->IsSameUnit(*forceUnits[j]), i == j);
  }
}

// FactorFrom gives the number that turns a value in the argument's unit into this unit: 1 in is
// 0.0254 m, so mUnit from inUnit is 0.0254.
TEST(UnitClassesTest, FactorFromAsksTheOtherUnitForItsFactorToThisClass) {
  EXPECT_EQ(mUnit().FactorFrom(inUnit()), 0.0254);
  // The comparison is exact, so both directions are pinned to their own rounded constants. The
  // reciprocal of 0.0254 is 39.3700787..., not 39.370079, so computing one factor from the other
  // would fail here.
  EXPECT_EQ(inUnit().FactorFrom(mUnit()), 39.370079);
  EXPECT_EQ(ftUnit().FactorFrom(inUnit()), 0.083333333);
  EXPECT_EQ(mmUnit().FactorFrom(cmUnit()), 10.0);
  EXPECT_EQ(kgfUnit().FactorFrom(kipUnit()), 453.59);
  EXPECT_EQ(kipUnit().FactorFrom(kgfUnit()), 0.0022046341);
  EXPECT_EQ(TonUnit().FactorFrom(NUnit()), 0.0001019367992);
  EXPECT_EQ(NUnit().FactorFrom(KNUnit()), 1000.0);
  EXPECT_EQ(lbUnit().FactorFrom(TonUnit()), 2204.6341);

  auto lengths = AllLengthUnits();
  for (const auto& a : lengths)
    for (const auto& b : lengths) {
      SCOPED_TRACE(a->GetName() + " from " + b->GetName());
      EXPECT_EQ(a->FactorFrom(*b), LengthFactorToClassOf(*a, *b));
      // This compares the unique_ptrs, hence the addresses, and so holds only when both loops
      // stand on the same object. A unit's factor to itself must be exactly 1, not merely close to
      // it.
      if (a == b) {
        EXPECT_EQ(a->FactorFrom(*b), 1.0);
      }
    }
  auto forces = AllForceUnits();
  for (const auto& a : forces)
    for (const auto& b : forces) {
      SCOPED_TRACE(a->GetName() + " from " + b->GetName());
      EXPECT_EQ(a->FactorFrom(*b), ForceFactorToClassOf(*a, *b));
      if (a == b) {
        EXPECT_EQ(a->FactorFrom(*b), 1.0);
      }
    }
}

class UnitControlCenterTest : public ModelFixture {};

TEST_F(UnitControlCenterTest, StartsWithKgfAndMetreAndIsOneInstance) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  EXPECT_EQ(units, UnitControlCenter::Instance());
  // The getter returns an owning pointer; the temporary lives until the end of the full
  // expression, long enough for typeid to look at the object.
  EXPECT_EQ(typeid(*units->GetForceUnit()), typeid(kgfUnit));
  EXPECT_EQ(typeid(*units->GetLengthUnit()), typeid(mUnit));
  EXPECT_EQ(Written(), "kgf\nm\n");
  EXPECT_TRUE(user.entries.empty());
}

// The path is m, cm, m, m. The last step is the telling one: if it were treated as a change, the
// previous unit would become m and cm would be lost.
TEST_F(UnitControlCenterTest, SetLengthUnitKeepsThePreviousAndIgnoresTheSameClass) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  units->SetLengthUnit(std::make_unique<cmUnit>());
  EXPECT_EQ(typeid(*units->GetLengthUnit()), typeid(cmUnit));
  // The previous unit is not dereferenced here, unlike the current one: this getter hands out the
  // unit itself and not an owning pointer.
  EXPECT_EQ(typeid(units->GetPreviousLengthUnit()), typeid(mUnit));

  units->SetLengthUnit(std::make_unique<mUnit>());
  EXPECT_EQ(typeid(*units->GetLengthUnit()), typeid(mUnit));
  EXPECT_EQ(typeid(units->GetPreviousLengthUnit()), typeid(cmUnit));

  // The same class again changes nothing; the previous unit stays cm.
  units->SetLengthUnit(std::make_unique<mUnit>());
  EXPECT_EQ(typeid(*units->GetLengthUnit()), typeid(mUnit));
  EXPECT_EQ(typeid(units->GetPreviousLengthUnit()), typeid(cmUnit));
  EXPECT_EQ(Written(), "kgf\nm\n");
}

TEST_F(UnitControlCenterTest, SetForceUnitKeepsThePreviousAndIgnoresTheSameClass) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  // kgf is already the starting unit, so this call falls under the same-class rule.
  units->SetForceUnit(std::make_unique<kgfUnit>());
  EXPECT_EQ(typeid(*units->GetForceUnit()), typeid(kgfUnit));
  EXPECT_EQ(typeid(units->GetPreviousForceUnit()), typeid(kgfUnit));

  // Two real changes in a row show that only one step is remembered: after kgf, kN, Ton the
  // previous unit is kN and the kgf is gone.
  units->SetForceUnit(std::make_unique<KNUnit>());
  units->SetForceUnit(std::make_unique<TonUnit>());
  EXPECT_EQ(typeid(*units->GetForceUnit()), typeid(TonUnit));
  EXPECT_EQ(typeid(units->GetPreviousForceUnit()), typeid(KNUnit));
  EXPECT_EQ(Written(), "Ton\nm\n");
}

TEST_F(UnitControlCenterTest, GetUnitHandsOutAFreshCopyEachTime) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  units->SetLengthUnit(std::make_unique<ftUnit>());
  std::unique_ptr<LengthUnit> first = units->GetLengthUnit();
  std::unique_ptr<LengthUnit> second = units->GetLengthUnit();
  // Both copies are alive at this point, so different addresses prove two objects. Had the first
  // been freed, its address could have been used again.
  ASSERT_NE(first.get(), second.get());
  EXPECT_EQ(typeid(*first), typeid(ftUnit));
  EXPECT_EQ(typeid(*second), typeid(ftUnit));
  EXPECT_EQ(first->GetName(), second->GetName());
  EXPECT_EQ(first->GetGravity(), 32.185f);
  EXPECT_EQ(second->GetGravity(), first->GetGravity());

  std::unique_ptr<ForceUnit> f1 = units->GetForceUnit();
  std::unique_ptr<ForceUnit> f2 = units->GetForceUnit();
  EXPECT_NE(f1.get(), f2.get());
  EXPECT_EQ(typeid(*f1), typeid(*f2));
  // Dropping the copies leaves the registry's units intact.
  first.reset();
  f1.reset();
  EXPECT_EQ(Written(), "kgf\nft\n");
}

// Force and length are resolved independently: an unknown force name becomes lb and an unknown
// length name becomes in, with one notice for each, while a valid partner is kept.
TEST_F(UnitControlCenterTest, SetUnitsByNameIgnoresCaseAndFallsBackToLbAndIn) {
  struct Case {
    const char* force;
    const char* length;
    const char* written;
    std::vector<std::string> notices;
  };
  // The rows run one after another on the same instance, so each must replace both units whatever
  // the row before left. Names have to match in full apart from case: "tonf" is not taken as ton,
  // and " kgf" and "m " fail because blanks are not trimmed. With {"", "cm"} only the force falls
  // back, giving lb and cm.
  const Case cases[] = {
      {"KIP", "FT", "kip\nft\n", {}},
      {"kn", "MM", "kN\nmm\n", {}},
      {"KGF", "M", "kgf\nm\n", {}},
      {"ton", "Cm", "Ton\ncm\n", {}},
      {"n", "IN", "N\nin\n", {}},
      {"Lb", "m", "lb\nm\n", {}},
      {"tonf", "meter", "lb\nin\n", {"Invalid Force Unit", "Invalid Length Unit"}},
      {"", "cm", "lb\ncm\n", {"Invalid Force Unit"}},
      {"kgf", "", "kgf\nin\n", {"Invalid Length Unit"}},
      {" kgf", "m ", "lb\nin\n", {"Invalid Force Unit", "Invalid Length Unit"}},
  };
  UnitControlCenter* units = UnitControlCenter::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.force) + "/" + c.length);
    // Clears the notices of the row before; otherwise they would add up and the comparison below
    // would fail after the first bad name.
    user.Reset();
    units->SetUnitsByName(c.force, c.length);
    EXPECT_EQ(Written(), c.written);
    EXPECT_EQ(user.Notices(), c.notices);
    // The previous units are set to the new ones as well.
    EXPECT_TRUE(units->GetPreviousForceUnit().IsSameUnit(*units->GetForceUnit()));
    EXPECT_TRUE(units->GetPreviousLengthUnit().IsSameUnit(*units->GetLengthUnit()));
  }
}

TEST_F(UnitControlCenterTest, SetUnitsByNameReplacesThePreviousUnits) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  units->SetLengthUnit(std::make_unique<cmUnit>());
  units->SetForceUnit(std::make_unique<NUnit>());
  units->SetUnitsByName("kip", "ft");
  // cm and N were current just before the call, yet neither becomes the previous unit, unlike with
  // the single setters.
  EXPECT_EQ(typeid(units->GetPreviousLengthUnit()), typeid(ftUnit));
  EXPECT_EQ(typeid(units->GetPreviousForceUnit()), typeid(kipUnit));
  // The previous unit being a copy of the current one, setting the same class
  // is still ignored and setting another class makes ft the previous unit.
  units->SetLengthUnit(std::make_unique<ftUnit>());
  EXPECT_EQ(typeid(units->GetPreviousLengthUnit()), typeid(ftUnit));
  units->SetLengthUnit(std::make_unique<inUnit>());
  EXPECT_EQ(typeid(*units->GetLengthUnit()), typeid(inUnit));
  EXPECT_EQ(typeid(units->GetPreviousLengthUnit()), typeid(ftUnit));
  EXPECT_TRUE(user.entries.empty());
}
