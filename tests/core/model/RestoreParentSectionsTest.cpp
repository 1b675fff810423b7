/*
 * Exercises ElementDB::RestoreParentSections, which gives elements with a derived section the
 * section named in ParentSection back and then tries to drop the derived one. While another
 * element still uses the derived section, the drop is refused with a notice to the user; once the
 * last user has changed over, the section leaves its registry and its own materials follow. Which
 * elements are restored depends on the section type, the element kind and the role given by the
 * geometry. The tests work on the shared stores, so they check the registries and the recorded
 * notices as well as the elements.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSectionFamily.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"

namespace {

// Must match the notice word for word, since the tests compare whole strings.
constexpr const char* kInUse = "This section has been assigned to some elements!";

// Stands in for a reinforced-concrete section derived from another one.
class DerivedSection final : public SectionFlyweight {
 public:
  // The parent is given by tag, not by pointer, so it can name a section that is not registered;
  // one test depends on that.
  DerivedSection(const std::string& tag, const std::string& type, const std::string& parent) {
    SetTag(tag);
    SetType(type);
    ParentSection = parent;
  }
  // Empty bodies will do: the tests need only the tag, type, parent and materials, never an
  // outline or computed values.
  void BuildOutline() override {}
  void ComputeProperties() override {}
  void Write(std::ostream&) const override {}
};

class RestoreParentSectionsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    parent = new RectSectionFlyweight("P", 0.5, 0.3);
    // Restoring looks the parent up by its tag, so it has to be registered before any test body
    // runs.
    ASSERT_TRUE(sections->AddSection(parent));
  }

  LineElement* Make(ElementType kind, std::array<float, 3> a, std::array<float, 3> b) {
    // The end points decide the role: a difference in Y alone makes a column, equal Y a beam, and
    // anything slanted a brace.
    Node* i = nodes->FindOrAddNodeAt(a[0], a[1], a[2]);
    Node* j = nodes->FindOrAddNodeAt(b[0], b[1], b[2]);
    auto* e = new LineElement(kind, i, j);
    db->AddLineElement(e);
    return e;
  }
  // A registered derived section of `type` with a main and a hinge material
  // of its own.
  DerivedSection* Derive(const std::string& tag, const std::string& type,
                         const std::string& parentTag = "P") {
    auto* s = new DerivedSection(tag, type, parentTag);
    // EXPECT and not ASSERT, because the fatal macros contain a plain return and do not compile in
    // a function that returns a value.
    EXPECT_TRUE(sections->AddSection(s));
    auto* main = new ElasticFlyweight(tag + "_M", 2e6, 0.2);
    auto* hinge = new ElasticFlyweight(tag + "_H", 2e6, 0.2);
    EXPECT_TRUE(materials->AddMaterial(main));
    EXPECT_TRUE(materials->AddMaterial(hinge));
    s->SetMaterial(main);
    // A second material in another slot, so the tests can tell whether every material is released
    // or just the main one.
    s->SetMaterialMzI(hinge);
    return s;
  }

  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  SectionFlyweight* parent = nullptr;
};

TEST_F(RestoreParentSectionsTest, AModelWithoutDerivedSectionsIsLeftAlone) {
  LineElement* column = Make(kBeamColumn, {0, 0, 0}, {0, 3, 0});
  column->SetSection(parent);
  db->RestoreParentSections();
  EXPECT_EQ(column->GetSection(), parent);
  // Only the parent from SetUp is there: nothing was added or dropped.
  EXPECT_EQ(sections->Count(), 1);
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(RestoreParentSectionsTest, ThreeColumnsGetTheirParentAndTheSectionGoesWithTheLast) {
  DerivedSection* derived = Derive("D", "RC_RECTANGULAR_SECTION");
  std::vector<LineElement*> columns = {Make(kBeamColumn, {0, 0, 0}, {0, 3, 0}),
                                       Make(kBeamColumn, {5, 0, 0}, {5, 3, 0}),
                                       Make(kBeamColumn, {9, 0, 0}, {9, 3, 0})};
  for (LineElement* c : columns) c->SetSection(derived);

  db->RestoreParentSections();
  for (const LineElement* c : columns) EXPECT_EQ(c->GetSection(), parent);
  // Three columns but two notices: the drop is tried after each one and refused while two, then
  // one, still use the section. The third try succeeds silently.
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{kInUse, kInUse}));
  // The pointer is dereferenced further down, so leaving the registry must not destroy the
  // section.
  EXPECT_FALSE(sections->IsRegistered(derived));
  EXPECT_EQ(sections->GetSection("D"), nullptr);
  // Its materials were released and, unused, left the registry.
  EXPECT_EQ(derived->GetMaterial(), nullptr);
  EXPECT_EQ(materials->GetMaterial("D_M"), nullptr);
  EXPECT_EQ(materials->GetMaterial("D_H"), nullptr);
  EXPECT_EQ(parent->GetLineElements().size(), 3u);
}

TEST_F(RestoreParentSectionsTest, MaterialsAreReleasedOnlyWhenTheSectionReallyGoes) {
  DerivedSection* derived = Derive("D", "RC_RECTANGULAR_SECTION");
  LineElement* column = Make(kBeamColumn, {0, 0, 0}, {0, 3, 0});
  // A truss column is not restored and keeps the derived section in use.
  LineElement* truss = Make(kTruss, {5, 0, 0}, {5, 3, 0});
  column->SetSection(derived);
  truss->SetSection(derived);

  db->RestoreParentSections();
  EXPECT_EQ(column->GetSection(), parent);
  EXPECT_EQ(truss->GetSection(), derived);
  // One column was restored, so there was one attempt, refused because of the truss. The derived
  // section must then keep its materials, or the truss would be left with a section without any.
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{kInUse}));
  EXPECT_TRUE(sections->IsRegistered(derived));
  // Fatal on purpose: the next line dereferences the material.
  ASSERT_NE(derived->GetMaterial(), nullptr);
  EXPECT_EQ(derived->GetMaterial()->GetTag(), "D_M");
  EXPECT_NE(materials->GetMaterial("D_M"), nullptr);
  EXPECT_NE(materials->GetMaterial("D_H"), nullptr);
}

TEST_F(RestoreParentSectionsTest, NoOpCasesKeepTheDerivedSection) {
  // No section is registered under "GONE", so there is nothing to put in place of the derived one.
  DerivedSection* orphan = Derive("O", "RC_TEE_SECTION", "GONE");
  DerivedSection* plain = Derive("N", "RC_SW_SECTION", "GUI_PARENT_SECTION_NONE");
  LineElement* a = Make(kBeamColumn, {0, 0, 0}, {0, 3, 0});
  LineElement* b = Make(kBeamColumn, {5, 0, 0}, {5, 3, 0});
  // An element without a section must be passed over, not dereferenced.
  LineElement* bare = Make(kBeamColumn, {9, 0, 0}, {9, 3, 0});
  a->SetSection(orphan);
  b->SetSection(plain);
  db->RestoreParentSections();
  EXPECT_EQ(a->GetSection(), orphan);
  EXPECT_EQ(b->GetSection(), plain);
  EXPECT_EQ(bare->GetSection(), nullptr);
  // No element changed its section, so no drop was refused and no notice appears.
  EXPECT_TRUE(user.entries.empty());
}

// The same type can be restored in one role and left alone in another, so each row pairs a type
// with an element kind and a geometry. The brick wall brace, for instance, is restored as a truss
// but not as a beam-column.
TEST_F(RestoreParentSectionsTest, KindsAreRestoredByRoleAndElementKind) {
  struct Case {
    const char* type;
    ElementType kind;
    std::array<float, 3> a, b;  // geometry gives the role
    bool restored;
  };
  const Case cases[] = {
      {"RC_SHEARWALL_SECTION", kBeamColumn, {0, 0, 0}, {0, 3, 0}, true},    // column
      {"RC_SHEARWALL_SECTION", kBeamColumn, {0, 3, 0}, {5, 3, 0}, false},   // beam
      {"RC_CIRCLE_SECTION", kBeamColumn, {0, 3, 0}, {5, 3, 0}, true},       // beam
      {"RC_BRICKWALL_SECTION", kTruss, {0, 0, 0}, {5, 3, 0}, true},         // brace
      {"RC_BRICKWALL_SECTION", kBeamColumn, {0, 0, 0}, {5, 3, 0}, false},   // brace
      {"RC_RECTANGULAR_SECTION", kBeamColumn, {0, 0, 0}, {5, 3, 0}, false}, // brace
      {"RC_BRICKWALL_SECTION", kBeamColumn, {0, 0, 0}, {0, 3, 0}, false},   // column
      {"RECTANGULAR_SECTION", kBeamColumn, {0, 0, 0}, {0, 3, 0}, false},    // not derived
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.kind == kTruss ? " truss" : " beam-column"));
    // Every row registers the tags "P" and "D" again, so stores and notices have to start afresh.
    // The parent made in SetUp belongs to the state before this reset and is replaced below.
    RestoreStartupState();
    user.Reset();
    parent = new RectSectionFlyweight("P", 0.5, 0.3);
    ASSERT_TRUE(sections->AddSection(parent));
    DerivedSection* derived = Derive("D", c.type);
    LineElement* e = Make(c.kind, c.a, c.b);
    e->SetSection(derived);
    db->RestoreParentSections();
    EXPECT_EQ(e->GetSection(), c.restored ? parent : derived);
    // The element is the only user, so a restored section goes at the first attempt, which is why
    // no notice is expected either.
    EXPECT_EQ(sections->IsRegistered(derived), !c.restored);
    EXPECT_TRUE(user.entries.empty());
  }
}

// Real reinforced-concrete sections derived by cloning: each clone owns its
// nine hinge materials, which leave the registry with it and only then.
TEST_F(RestoreParentSectionsTest, DerivedConcreteSectionsGiveBackTheirParent) {
  // Counts how many hinge materials of a section are registered by building each slot's name from
  // the tag: 9 means the full set, 0 that all have gone.
  auto hinges = [this](const std::string& tag) {
    int found = 0;
    for (std::size_t slot = 0; slot < RCSectionFamily::SlotCount; ++slot)
      found += materials->GetMaterial(RCSectionFamily::HingeMaterialName(
                   tag, static_cast<RCSectionFamily::HingeSlot>(slot))) != nullptr;
    return found;
  };
  auto* c1 = new RCRectangularSection("C1", 50, 30, 210);
  ASSERT_TRUE(sections->AddSection(c1));
  // The clone arrives in a unique_ptr; release hands over the raw pointer that AddSection takes
  // further down.
  SectionFlyweight* c1a = c1->Clone("C1_1").release();
  SectionFlyweight* c1b = c1->Clone("C1_2").release();
  auto* s1 = new RCSHEARWALLSection("S1", 300, 40, 40, 20, 40, 40, 280);
  ASSERT_TRUE(sections->AddSection(s1));
  SectionFlyweight* s1a = s1->Clone("S1_1").release();
  for (SectionFlyweight* s : {c1a, c1b, s1a}) ASSERT_TRUE(sections->AddSection(s));
  // Cloning records the source's tag as the parent, which is what the restore goes by.
  ASSERT_EQ(c1a->ParentSection, "C1");
  ASSERT_EQ(hinges("C1_1"), 9);

  LineElement* a = Make(kBeamColumn, {0, 0, 0}, {0, 3, 0});
  LineElement* b = Make(kBeamColumn, {5, 0, 0}, {5, 3, 0});
  LineElement* c = Make(kBeamColumn, {9, 0, 0}, {9, 3, 0});
  LineElement* truss = Make(kTruss, {13, 0, 0}, {13, 3, 0});
  LineElement* wall = Make(kBeamColumn, {17, 0, 0}, {17, 3, 0});
  // Two columns share C1_1, a column and a truss share C1_2, and the wall alone has S1_1. This
  // covers a late drop, a drop that never succeeds and one that works at once.
  a->SetSection(c1a);
  b->SetSection(c1a);
  c->SetSection(c1b);
  truss->SetSection(c1b);
  wall->SetSection(s1a);

  db->RestoreParentSections();
  EXPECT_EQ(a->GetSection(), c1);
  EXPECT_EQ(b->GetSection(), c1);
  EXPECT_EQ(c->GetSection(), c1);
  EXPECT_EQ(truss->GetSection(), c1b);
  EXPECT_EQ(wall->GetSection(), s1);
  // C1_1 refused once while b still used it; C1_2 stays for the truss.
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{kInUse, kInUse}));
  // The tags keep the order of registration, with C1_1 and S1_1 taken out.
  EXPECT_EQ(sections->GetSectionTags(), (std::vector<std::string>{"P", "C1", "S1", "C1_2"}));
  EXPECT_EQ(hinges("C1_1"), 0);
  EXPECT_EQ(hinges("S1_1"), 0);
  EXPECT_EQ(hinges("C1_2"), 9);
  // Not just the same name: the section that stays must still point to the very object in the
  // registry.
  EXPECT_EQ(c1b->GetMaterialMzI(), materials->GetMaterial("C1_2_Mat_Mz_i"));
  // Dropping the clones must not touch the hinges of the section they were made from.
  EXPECT_EQ(hinges("C1"), 9);
  EXPECT_EQ(c1->GetMaterialPT(), materials->GetMaterial("C1_Mat_P_T"));
  // Three sections are left with nine hinges each, C1, S1 and C1_2, and 3 x 9 = 27. The
  // rectangular parent "P" adds none.
  EXPECT_EQ(materials->Count(), 27);
}

}  // namespace
