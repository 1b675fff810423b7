/*
 * Exercises the links between sections and the materials, interaction surfaces, line elements and
 * dampers around them, then the default hooks, the torsion coefficient and the text a section
 * writes. A link has two ends: a setter fills the section's slot and registers the section with
 * the material or surface, so the tests check both ends after a change. Materials and surfaces go
 * into registries that the fixture empties before and after a test, while the sections are locals
 * of the test body. Those locals are destroyed before the fixture's teardown runs, so they
 * unregister while the objects they point to still exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "SectionTestSupport.h"
#include "model/LineElement.h"
#include "model/UnitControlCenter.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/Rebar.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SteelInteractionSurface.h"

namespace {

class SectionTest : public SectionFixture {
 protected:
  // A material registered with the material registry.
  MaterialFlyweight* Material(const std::string& tag) {
    // The tests do not delete this pointer; cleaning up is left to the registry, which the fixture
    // empties. That is also why several tests can use the same tag, such as "M", without meeting
    // each other's material.
    auto* m = new ElasticFlyweight(tag, 1, 0);
    EXPECT_TRUE(materials->AddMaterial(m));
    return m;
  }
  InteractionSurface* Surface(const std::string& name) {
    // The ten numbers merely fill the constructor; the tests here look at who uses the surface,
    // not at its shape.
    auto* s = new SteelInteractionSurface(name, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    EXPECT_TRUE(surfaces->AddSurface(s));
    return s;
  }
};

TEST_F(SectionTest, FreshSectionHasDefaultsAndNoLinks) {
  BCSectionThirdFlyweight s("S", 1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_EQ(s.GetTag(), "S");
  EXPECT_EQ(s.GetType(), "BCSection03");
  // The fixture resets the registry's default factors to eight ones before the test, so a value
  // left by an earlier test cannot show up here.
  EXPECT_EQ(s.Factors, std::vector<double>(8, 1.0));
  EXPECT_EQ(s.Color, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(s.ParentSection, "GUI_PARENT_SECTION_NONE");
  EXPECT_EQ(s.GetMaterial(), nullptr);
  for (MaterialFlyweight* m : s.GetHingeMaterials()) EXPECT_EQ(m, nullptr);
  EXPECT_EQ(s.GetInteractionSurface(), nullptr);
  EXPECT_FALSE(s.IsInUse());
  EXPECT_TRUE(s.Rebars.empty());
  EXPECT_TRUE(s.OutlineV.empty());
  EXPECT_EQ(s.Results, (std::array<float, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(s.GetLengthUnit(), nullptr);
  // The eight constructor numbers differ from one another, so two properties stored in swapped
  // places would fail the comparison.
  EXPECT_EQ(s.Properties, (SectionProperties{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Follows the user counts through replacing, nulling and removing. Material A goes 1, 2 as two
// slots take it, 1 when MzI moves to B, and 0 when PT is set to null; B goes 1 and then 0. Setting
// null and calling the remove method must therefore both give back exactly one registration.
TEST_F(SectionTest, SettersReplaceUnlinkAndKeepEachSlotApart) {
  MaterialFlyweight* a = Material("A");
  MaterialFlyweight* b = Material("B");
  RectSectionFlyweight s("R", 2, 1);

  s.SetMaterialMzI(a);
  s.SetMaterialPT(a);  // one material in two slots: two registrations
  EXPECT_EQ(a->SectionUserCount(), 2);
  s.SetMaterialMzI(b);  // the old material forgets one registration
  EXPECT_EQ(a->SectionUserCount(), 1);
  EXPECT_EQ(b->SectionUserCount(), 1);
  EXPECT_EQ(s.GetMaterialMzI(), b);
  s.SetMaterialPT(nullptr);
  EXPECT_EQ(a->SectionUserCount(), 0);
  EXPECT_EQ(s.GetMaterialPT(), nullptr);
  s.RemoveMaterialMzI();
  EXPECT_EQ(b->SectionUserCount(), 0);

  s.SetMaterial(a);
  EXPECT_EQ(a->SectionUserCount(), 1);
  s.RemoveMaterial();
  EXPECT_EQ(a->SectionUserCount(), 0);
}

TEST_F(SectionTest, EachHingeSetterFillsItsOwnSlot) {
  MaterialFlyweight* m = Material("M");
  RectSectionFlyweight s("R", 2, 1);
  using Setter = void (SectionFlyweight::*)(MaterialFlyweight*);
  // The order of this table must match the order of the array that GetHingeMaterials returns,
  // because the loop uses one index for both. A new hinge slot needs an entry at the same position
  // and a larger bound in the loops.
  const Setter setters[9] = {&SectionFlyweight::SetMaterialMzI, &SectionFlyweight::SetMaterialMzJ,
                             &SectionFlyweight::SetMaterialMyI, &SectionFlyweight::SetMaterialMyJ,
                             &SectionFlyweight::SetMaterialVyI, &SectionFlyweight::SetMaterialVyJ,
                             &SectionFlyweight::SetMaterialVzI, &SectionFlyweight::SetMaterialVzJ,
                             &SectionFlyweight::SetMaterialPT};
  // Each round fills one slot, checks all nine, and empties the slot again. Without the emptying,
  // round 1 would still find the material in slot 0 and fail.
  for (int i = 0; i < 9; ++i) {
    (s.*setters[i])(m);
    auto hinges = s.GetHingeMaterials();
    for (int k = 0; k < 9; ++k) EXPECT_EQ(hinges[k], k == i ? m : nullptr) << i << " " << k;
    (s.*setters[i])(nullptr);
  }
  // Nine fills and nine clears must balance, so a setter that registers without unregistering
  // shows up here even if its slot looks right.
  EXPECT_EQ(m->SectionUserCount(), 0);
}

TEST_F(SectionTest, SurfaceLinkFollowsTheSetter) {
  InteractionSurface* p = Surface("P");
  InteractionSurface* q = Surface("Q");
  RectSectionFlyweight s("R", 2, 1);
  s.SetInteractionSurface(p);
  EXPECT_TRUE(p->Sections().Contains(&s));
  // Setting Q while P is linked must first take the section off P's list; otherwise P would go on
  // counting a section that no longer points to it.
  s.SetInteractionSurface(q);
  EXPECT_FALSE(p->IsInUse());
  EXPECT_TRUE(q->Sections().Contains(&s));
  s.RemoveInteractionSurface();
  EXPECT_FALSE(q->IsInUse());
  EXPECT_EQ(s.GetInteractionSurface(), nullptr);
}

// Attaching does not filter duplicates, but detaching removes every entry of that user. Two
// attaches give a list of two, and one detach leaves it empty, so attach and detach calls are not
// counted in pairs as material registrations are.
TEST_F(SectionTest, UsersAreListedTwiceAndDetachedAtOnce) {
  RectSectionFlyweight s("R", 2, 1);
  LineElement* e = FakeUser<LineElement>(0);
  s.AttachLineElement(e);
  s.AttachLineElement(e);
  EXPECT_EQ(s.GetLineElements().size(), 2u);
  s.DetachLineElement(e);
  EXPECT_TRUE(s.GetLineElements().empty());
  EXPECT_FALSE(s.IsInUse());

  VelocityDepProperties* d = FakeUser<VelocityDepProperties>(1);
  s.AttachDamperProperties(d);
  s.AttachDamperProperties(d);
  EXPECT_TRUE(s.IsInUse());
  s.DetachDamperProperties(d);
  EXPECT_FALSE(s.IsInUse());
}

TEST_F(SectionTest, AxialMaterialByKind) {
  MaterialFlyweight* main = Material("MAIN");
  MaterialFlyweight* pt = Material("PT");

  RectSectionFlyweight rect("R", 2, 1);
  IShapeSectionFlyweight ishape("I", 4.16, 4.06, 0.345, 0.28, 4.06, 0.345);
  BCSectionFlyweight bc("B1", 1, 1, 1, 1, 1, 1, 1, 1);
  BCSectionThirdFlyweight bc3("B3", 1, 1, 1, 1, 1, 1, 1, 1);
  BCSectionSecondFlyweight bc2("B2", 1, 1, 1, 1, 1, 1, 1, 1);
  // The casts give the braced list one common element type; with five different pointer types the
  // loop's list could not be deduced.
  for (SectionFlyweight* s :
       {static_cast<SectionFlyweight*>(&rect), static_cast<SectionFlyweight*>(&ishape),
        static_cast<SectionFlyweight*>(&bc), static_cast<SectionFlyweight*>(&bc3),
        static_cast<SectionFlyweight*>(&bc2)})
    s->SetMaterial(main);

  // Without a P-T material only the base rule falls back to the main one.
  EXPECT_EQ(rect.GetAxialMaterial(), main);
  EXPECT_EQ(bc.GetAxialMaterial(), main);
  EXPECT_EQ(ishape.GetAxialMaterial(), nullptr);
  EXPECT_EQ(bc3.GetAxialMaterial(), nullptr);
  EXPECT_EQ(bc2.GetAxialMaterial(), nullptr);

  rect.SetMaterialPT(pt);
  ishape.SetMaterialPT(pt);
  bc3.SetMaterialPT(pt);
  bc2.SetMaterialPT(pt);  // the kind's own P-T slot
  EXPECT_EQ(rect.GetAxialMaterial(), pt);
  EXPECT_EQ(ishape.GetAxialMaterial(), pt);
  EXPECT_EQ(bc3.GetAxialMaterial(), pt);
  EXPECT_EQ(bc2.GetAxialMaterial(), pt);
  // BCSection02 keeps its P-T material in a slot of its own, so the base slot stays null even
  // after its setter ran. Code that reads the base slot directly would miss the material;
  // GetAxialMaterial is the call that finds it through either type.
  EXPECT_EQ(bc2.SectionFlyweight::GetMaterialPT(), nullptr);
  // Through the base, the axial material is the same.
  EXPECT_EQ(static_cast<SectionFlyweight&>(bc2).GetAxialMaterial(), pt);
}

// One material sits in four slots, so DetachAll must give back four registrations to bring its
// count to 0. The line element stays attached, which is why the section still counts as in use
// afterwards.
TEST_F(SectionTest, DetachAllUnlinksMaterialsAndSurfaceButKeepsUsers) {
  MaterialFlyweight* m = Material("M");
  InteractionSurface* p = Surface("P");
  RectSectionFlyweight s("R", 2, 1);
  s.SetMaterial(m);
  s.SetMaterialMzI(m);
  s.SetMaterialVzJ(m);
  s.SetMaterialPT(m);
  s.SetInteractionSurface(p);
  s.AttachLineElement(FakeUser<LineElement>(0));
  s.DetachAll();
  EXPECT_EQ(m->SectionUserCount(), 0);
  EXPECT_FALSE(p->IsInUse());
  EXPECT_EQ(s.GetMaterial(), nullptr);
  EXPECT_EQ(s.GetMaterialPT(), nullptr);
  EXPECT_EQ(s.GetInteractionSurface(), nullptr);
  EXPECT_TRUE(s.IsInUse());
}

// Releasing empties the section's material slots first and then drops from the registry those
// materials that have no section left. SAME and HINGE go, while SHARED stays with a count of 1
// because the other section still holds it.
TEST_F(SectionTest, ReleaseMaterialsOffersEachMaterialAndKeepsTheSurface) {
  MaterialFlyweight* same = Material("SAME");
  MaterialFlyweight* shared = Material("SHARED");
  MaterialFlyweight* hinge = Material("HINGE");
  InteractionSurface* p = Surface("P");
  RectSectionFlyweight other("O", 2, 1);
  other.SetMaterialMzI(shared);

  RectSectionFlyweight s("R", 2, 1);
  s.SetMaterial(same);
  s.SetMaterialPT(same);  // offered twice, removed once
  s.SetMaterialMyJ(shared);
  s.SetMaterialVyI(hinge);
  s.SetInteractionSurface(p);
  s.ReleaseMaterials();

  EXPECT_EQ(materials->GetMaterial("SAME"), nullptr);
  EXPECT_EQ(materials->GetMaterial("HINGE"), nullptr);
  EXPECT_EQ(materials->GetMaterial("SHARED"), shared);  // still used by the other section
  EXPECT_EQ(shared->SectionUserCount(), 1);
  // This reads through the pointer after the registry stopped listing the material, so the test
  // relies on the object outliving its removal from the list.
  EXPECT_EQ(same->SectionUserCount(), 0);
  EXPECT_EQ(s.GetMaterial(), nullptr);
  EXPECT_EQ(s.GetMaterialMyJ(), nullptr);
  EXPECT_EQ(s.GetInteractionSurface(), p);
  EXPECT_TRUE(p->Sections().Contains(&s));
}

TEST_F(SectionTest, ObserversTextListsLineElementsOnly) {
  RectSectionFlyweight s("R", 2, 1);
  s.ShowObservers();
  ASSERT_EQ(user.Notices().size(), 1u);
  // With no elements the name part is empty, which leaves two spaces between the arrow and the
  // full stop.
  EXPECT_EQ(user.Notices()[0], "Total Observers : 0 ---->  . ");

  // Elements from records naming no nodes: they only need their names.
  LineElement e1(kBeamColumn, "E1", "", "");
  LineElement e2(kTruss, "B7", "", "");
  s.AttachLineElement(&e1);
  s.AttachLineElement(&e2);
  s.AttachDamperProperties(FakeUser<VelocityDepProperties>(2));
  // The attached damper is a user too, yet the total is 2: both the number and the names come from
  // the line elements.
  EXPECT_EQ(s.ObserversText(), "Total Observers : 2 ----> E1 ; B7 . ");
  // Both elements were declared after the section, so they are destroyed before it. Detaching them
  // here keeps the section from holding pointers to dead elements when its own destructor runs.
  s.DetachLineElement(&e1);
  s.DetachLineElement(&e2);
}

TEST_F(SectionTest, DestroyedSectionLeavesNoRegistrationBehind) {
  MaterialFlyweight* m = Material("M");
  InteractionSurface* p = Surface("P");
  {
    RectSectionFlyweight s("R", 2, 1);
    s.SetMaterial(m);
    s.SetMaterialMzJ(m);
    s.SetInteractionSurface(p);
    BCSectionSecondFlyweight bc2("B2", 1, 1, 1, 1, 1, 1, 1, 1);
    bc2.SetMaterialVz(m);
    // Three registrations: the main and MzJ slots of the first section, and the Vz slot of the
    // second. The closing brace below destroys both sections, and their destructors must give all
    // three back.
    EXPECT_EQ(m->SectionUserCount(), 3);
  }
  EXPECT_FALSE(m->IsInUse());
  EXPECT_FALSE(p->IsInUse());
}

// A plain rectangle answers the evaluation calls with NotEvaluated and returns null from Clone, so
// a caller holding a base pointer has to check both results. The remaining hooks must leave the
// report, the properties and the number of outline values as they were.
TEST_F(SectionTest, ReinforcedConcreteHooksDoNothingInTheBase) {
  RectSectionFlyweight s("R", 9, 5);
  const SectionProperties before = s.Properties;
  std::ostringstream report;
  EXPECT_EQ(s.EvaluateColumnHinges(300, 1000, report), SectionEvaluation::NotEvaluated);
  EXPECT_EQ(s.EvaluateBeamHinges(300, 0, report), SectionEvaluation::NotEvaluated);
  EXPECT_EQ(s.EvaluateBrickWallHinges(300, 200, report), SectionEvaluation::NotEvaluated);
  EXPECT_EQ(s.EvaluateShearWallHinges(1000, report), SectionEvaluation::NotEvaluated);
  s.ComputeDriftCapacities(1, report);
  s.ComputeBeamHingeParameters(1, report);
  s.SetOutlineDepth(50);
  s.MakeElastic();
  s.RemoveShearFailure();
  s.ConvertLengthUnit(100);
  s.ConvertDisplayLengthUnit(100);
  EXPECT_EQ(s.Clone("COPY"), nullptr);
  EXPECT_TRUE(report.str().empty());
  EXPECT_EQ(s.Properties, before);
  EXPECT_EQ(s.OutlineV.size(), 8u);
}

TEST_F(SectionTest, SectionKeepsItsUnitAndRebars) {
  RectSectionFlyweight s("R", 2, 1);
  s.SetLengthUnit(UnitControlCenter::Instance()->GetLengthUnit());
  ASSERT_NE(s.GetLengthUnit(), nullptr);
  EXPECT_EQ(s.GetLengthUnit()->GetName(), "m");
  s.Rebars.push_back(std::make_unique<Rebar>("#5", 4, 5, 4200));
  EXPECT_FLOAT_EQ(s.Rebars.front()->Diameter, 1.59f);
}

// These are static functions that need no registry, so the test runs without the fixture.
TEST(SectionCalculation, TorsionCoefficientAndExtremes) {
  EXPECT_NEAR(SectionFlyweight::TorsionCoefficient(1, 1), 0.1406667f, 1e-6);
  // r = 5/9
  EXPECT_NEAR(SectionFlyweight::TorsionCoefficient(9, 5), 0.2175842f, 1e-6);
  // A thickness of 0 is the thin limit and gives one third, whereas a first side of 0 or below
  // gives 0 instead of a division by it. The tiny negative side below stands for what rounding can
  // leave when nearly equal lengths are subtracted.
  EXPECT_NEAR(SectionFlyweight::TorsionCoefficient(10, 0), 1.0f / 3.0f, 1e-7);
  EXPECT_EQ(SectionFlyweight::TorsionCoefficient(0, 3), 0.0f);
  EXPECT_EQ(SectionFlyweight::TorsionCoefficient(-2.7e-17f, 0.5f), 0.0f);
  EXPECT_EQ(SectionFlyweight::MaxOf(2, 3), 3);
  EXPECT_EQ(SectionFlyweight::MaxOf(3, 2), 3);
  EXPECT_EQ(SectionFlyweight::MinOf(2, 3), 2);
  EXPECT_EQ(SectionFlyweight::MinOf(3, 2), 2);
}

}  // namespace

namespace {

// A material name a file gave a slot that no material has is written in the
// slot's place; linking the slot again, a material or none, drops it, and
// it never stands in for another slot.
TEST_F(SectionTest, AWordKeptForAnEmptySlotIsWrittenUntilTheSlotIsLinkedAgain) {
  MaterialFlyweight* a = Material("A");
  BCSectionFlyweight first("S1", 1, 2, 3, 4, 5, 6, 7, 8);
  first.SetMaterial(nullptr);
  // The word goes to the slot that the preceding setter call touched, so the setter must come
  // first. M9 thus belongs to the main slot here, and M8 further down to the P-T slot.
  first.KeepWordOfEmptySlot("M9");
  BCSectionSecondFlyweight second("S2", 1, 2, 3, 4, 5, 6, 7, 8);
  second.SetMaterialMz(a);
  second.SetMaterialPT(nullptr);
  second.KeepWordOfEmptySlot("M8");
  second.SetMaterialVy(a);
  second.KeepWordOfEmptySlot("M7");  // the slot holds a material: nothing kept
  auto written = [](const SectionFlyweight& s) {
    std::ostringstream os;
    s.Write(os);
    return os.str();
  };
  EXPECT_EQ(written(first), "Section BCSection S1 M9 0 1 2 3 4 5 6 7 8 \n");
  EXPECT_EQ(first.AxialMaterialWord(), "M9");
  // Material A stands in the first and third places, set through Mz and Vy, and M8 in the fifth.
  // M7 appears nowhere because Vy already held a material when it was offered.
  EXPECT_EQ(written(second), "Section BCSection02 S2 A 0 A 0 M8 0 1 2 3 4 5 6 7 8 \n");
  EXPECT_EQ(second.AxialMaterialWord(), "M8");

  first.SetMaterial(a);
  EXPECT_EQ(written(first), "Section BCSection S1 A 0 1 2 3 4 5 6 7 8 \n");
  first.RemoveMaterial();
  // The slot now writes 0 and not M9: linking A discarded the kept word, and emptying the slot
  // again does not bring it back.
  EXPECT_EQ(written(first), "Section BCSection S1 0 0 1 2 3 4 5 6 7 8 \n");
  EXPECT_EQ(first.AxialMaterialWord(), "");
  second.RemoveMaterialPT();
  EXPECT_EQ(written(second), "Section BCSection02 S2 A 0 A 0 0 0 1 2 3 4 5 6 7 8 \n");
  first.DetachAll();
  second.DetachAll();
}

}  // namespace
