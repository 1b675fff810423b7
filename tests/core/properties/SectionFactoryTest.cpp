/*
 * Tests the section registry: which tags it accepts, when a section may be removed, and who
 * destroys it. Removal takes a section off the list and detaches its materials and surface but
 * leaves the object alive; purging derived sections destroys the unused ones at once, and
 * DestroyUnlisted destroys those that were removed or cleared. TracedSection logs each destruction
 * by tag so the tests can tell these cases apart. Messages to the user are checked as well, since
 * some refusals notify and others are silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SteelInteractionSurface.h"

namespace {

// Records the tags of destroyed sections, to tell removal (kept alive) from
// destruction.
std::multiset<std::string>& Destroyed() {
  // A multiset, so that destroying two sections of the same tag, or one twice, shows up as two
  // entries. It outlives a single test, hence the clearing in SetUp.
  static std::multiset<std::string> tags;
  return tags;
}

class TracedSection : public RectSectionFlyweight {
 public:
  explicit TracedSection(const std::string& tag) : RectSectionFlyweight(tag, 2, 1) {}
  // The tag is read in the derived destructor, while the base part that holds it still exists.
  ~TracedSection() override { Destroyed().insert(GetTag()); }
};

class SectionFactoryTest : public SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    // Cleared after the base set-up, so that destructions logged before this point do not count
    // for the test about to run.
    Destroyed().clear();
  }

  // The registry gets a raw pointer from new, and the tests do not delete it. The returned pointer
  // is for identity checks and may dangle after a purge or DestroyUnlisted.
  SectionFlyweight* Add(const std::string& tag) {
    auto* s = new TracedSection(tag);
    EXPECT_TRUE(sections->AddSection(s)) << tag;
    return s;
  }
  MaterialFlyweight* Material(const std::string& tag) {
    auto* m = new ElasticFlyweight(tag, 1, 0);
    EXPECT_TRUE(materials->AddMaterial(m));
    return m;
  }
};

TEST_F(SectionFactoryTest, IsValidTag) {
  Add("S1");
  EXPECT_FALSE(sections->IsValidTag(""));
  EXPECT_FALSE(sections->IsValidTag("Undefined!"));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
  // Drops the two notices above, so that the next check proves a taken tag is refused without a
  // message.
  user.Reset();
  EXPECT_FALSE(sections->IsValidTag("S1"));
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_TRUE(sections->IsValidTag("s1"));
  EXPECT_TRUE(sections->IsValidTag("S2"));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(SectionFactoryTest, IsWritableTagRefusesTagsTheFileCannotCarry) {
  EXPECT_TRUE(SectionFlyweightFactory::IsWritableTag("W14X90"));
  EXPECT_FALSE(SectionFlyweightFactory::IsWritableTag("W14 X90"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
}

TEST_F(SectionFactoryTest, AddSectionRefusesEmptyAndTakenTagsSilently) {
  SectionFlyweight* first = Add("S1");
  // Held by unique_ptr because a refused section is not taken over by the registry: the caller
  // still has to destroy it.
  auto taken = std::make_unique<RectSectionFlyweight>("S1", 4, 4);
  auto empty = std::make_unique<RectSectionFlyweight>("", 4, 4);
  EXPECT_FALSE(sections->AddSection(taken.get()));
  EXPECT_FALSE(sections->AddSection(empty.get()));
  EXPECT_FALSE(sections->AddSection(nullptr));
  EXPECT_EQ(sections->Sections(), std::vector<SectionFlyweight*>{first});
  EXPECT_TRUE(user.Notices().empty());
  // "Undefined!" is refused by IsValidTag only.
  SectionFlyweight* odd = Add("Undefined!");
  EXPECT_EQ(sections->GetSection("Undefined!"), odd);
}

TEST_F(SectionFactoryTest, GetSectionClearsCurrentFirst) {
  SectionFlyweight* a = Add("A");
  Add("B");
  EXPECT_EQ(sections->GetSection("A"), a);
  EXPECT_EQ(sections->GetCurrent(), a);
  // Tags are case sensitive, so this lookup misses. It must also leave no current section, or a
  // caller would go on working with A.
  EXPECT_EQ(sections->GetSection("a"), nullptr);
  EXPECT_EQ(sections->GetCurrent(), nullptr);
}

TEST_F(SectionFactoryTest, SectionInUseByAnElementIsNotRemoved) {
  MaterialFlyweight* m = Material("M");
  auto* surface = new SteelInteractionSurface("PM", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  ASSERT_TRUE(surfaces->AddSurface(surface));
  SectionFlyweight* s = Add("S");
  s->SetMaterial(m);
  s->SetMaterialMzI(m);
  s->SetMaterialPT(m);
  s->SetInteractionSurface(surface);
  LineElement* e = FakeUser<LineElement>(0);
  s->AttachLineElement(e);

  EXPECT_FALSE(sections->RemoveSection(s));
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"This section has been assigned to some elements!"});
  EXPECT_EQ(sections->GetSection("S"), s);
  // Users are counted per slot, not per section: the same material sits in the main, MzI and PT
  // slots and counts three times. The refused removal must not have detached any of them.
  EXPECT_EQ(m->SectionUserCount(), 3);

  s->DetachLineElement(e);
  // With the element detached the same call succeeds, and now frees the material slots and the
  // surface.
  EXPECT_TRUE(sections->RemoveSection(s));
  EXPECT_EQ(sections->GetSection("S"), nullptr);
  EXPECT_FALSE(m->IsInUse());
  EXPECT_FALSE(surface->IsInUse());
  EXPECT_TRUE(Destroyed().empty());  // removed, not destroyed
  EXPECT_EQ(s->GetTag(), "S");
}

TEST_F(SectionFactoryTest, RemovalFindsTheSectionByTag) {
  SectionFlyweight* s = Add("S");
  RectSectionFlyweight stranger("S", 1, 1);
  // The argument is a different object with the same tag, yet the registered section goes. The
  // stranger lives on the stack and is never owned by the registry.
  EXPECT_TRUE(sections->RemoveSection(&stranger));
  EXPECT_FALSE(sections->IsRegistered(s));
  RectSectionFlyweight unknown("X", 1, 1);
  EXPECT_FALSE(sections->RemoveSection(&unknown));
  EXPECT_FALSE(sections->RemoveSection(nullptr));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(SectionFactoryTest, SectionUsedByADamperSetIsKept) {
  SectionFlyweight* s = Add("S");
  // Marks the section as derived, which makes it a candidate for the purge below; the damper set
  // using it is what keeps it.
  s->ParentSection = "P";
  s->AttachDamperProperties(FakeUser<VelocityDepProperties>(0));
  EXPECT_FALSE(sections->RemoveSection(s));
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"This section has been assigned to some elements!"});
  sections->PurgeDerivedSections();
  EXPECT_EQ(sections->GetSection("S"), s);
}

TEST_F(SectionFactoryTest, RemovingTheSecondFiveSlotKindFreesItsMaterials) {
  std::vector<MaterialFlyweight*> five = {Material("MZ"), Material("MY"), Material("VY"),
                                          Material("VZ"), Material("PT")};
  // This kind has its own five slots, apart from the hinge slots of the other kinds, so removal
  // has to release each of them too.
  auto* s = new BCSectionSecondFlyweight("B2", 1, 2, 3, 4, 5, 6, 7, 8);
  s->SetMaterialMz(five[0]);
  s->SetMaterialMy(five[1]);
  s->SetMaterialVy(five[2]);
  s->SetMaterialVz(five[3]);
  s->SetMaterialPT(five[4]);
  ASSERT_TRUE(sections->AddSection(s));
  for (MaterialFlyweight* m : five) EXPECT_TRUE(m->IsInUse());
  ASSERT_TRUE(sections->RemoveSection(s));
  for (MaterialFlyweight* m : five) EXPECT_FALSE(m->IsInUse()) << m->GetTag();
}

TEST_F(SectionFactoryTest, ReleasedSecondKindKeepsItsFiveMaterialsRegistered) {
  MaterialFlyweight* mz = Material("MZ");
  BCSectionSecondFlyweight s("B2", 1, 2, 3, 4, 5, 6, 7, 8);
  s.SetMaterialMz(mz);
  // Releasing ends the use but clears neither side: the material stays registered and the slot
  // still points to it.
  s.ReleaseMaterials();
  EXPECT_EQ(materials->GetMaterial("MZ"), mz);
  EXPECT_EQ(s.GetMaterialMz(), mz);
}

TEST_F(SectionFactoryTest, PurgeDerivedSectionsKeepsOrderAndDestroysUnused) {
  MaterialFlyweight* m = Material("M");
  SectionFlyweight* a = Add("A");
  SectionFlyweight* b = Add("B");
  SectionFlyweight* c = Add("C");
  SectionFlyweight* d = Add("D");
  // Four cases in one list: A and D have no parent and stay, B is derived but used by an element
  // and stays, C is derived and unused and goes. The order of the rest must not change.
  b->ParentSection = "A";
  c->ParentSection = "A";
  c->SetMaterialMzI(m);
  b->AttachLineElement(FakeUser<LineElement>(0));
  sections->PurgeDerivedSections();

  EXPECT_EQ(sections->Sections(), (std::vector<SectionFlyweight*>{a, b, d}));
  EXPECT_EQ(Destroyed(), std::multiset<std::string>{"C"});
  EXPECT_FALSE(m->IsInUse());  // detached before it was destroyed
  // The index follows the purge.
  EXPECT_EQ(sections->GetSection("C"), nullptr);
  EXPECT_EQ(sections->GetSection("D"), d);
  // Adding the tag again would be refused if the index still held the purged section. The count is
  // then A, B, D and the new C.
  Add("C");
  EXPECT_EQ(sections->Count(), 4);
}

TEST_F(SectionFactoryTest, RenameKeepsTheIndexTrue) {
  SectionFlyweight* a = Add("A");
  Add("B");
  EXPECT_TRUE(sections->RenameSection(a, "Z"));
  EXPECT_EQ(a->GetTag(), "Z");
  EXPECT_EQ(sections->GetSection("A"), nullptr);
  EXPECT_EQ(sections->GetSection("Z"), a);
  // Both a taken and an empty tag are refused, and a refusal leaves the section with its present
  // tag.
  EXPECT_FALSE(sections->RenameSection(a, "B"));
  EXPECT_FALSE(sections->RenameSection(a, ""));
  EXPECT_EQ(a->GetTag(), "Z");
  EXPECT_TRUE(sections->IsValidTag("A"));
}

TEST_F(SectionFactoryTest, WriteEmptyRegistry) {
  std::ostringstream os;
  sections->Write(os);
  EXPECT_EQ(os.str(), "\n% SECTION DATA %\n");
}

TEST_F(SectionFactoryTest, WriteEverySectionInOrderFollowedByAnEmptyLine) {
  sections->AddSection(new CircleSectionFlyweight("O", 2));
  sections->AddSection(new BCSectionSecondFlyweight("B2", 1, 2, 3, 4, 5, 6, 7, 8));
  std::ostringstream os;
  sections->Write(os);
  std::ostringstream expected;
  expected << "\n% SECTION DATA %\n";
  // The expected text is put together from each section's own Write, so this test covers the
  // heading, the order and the empty line between records, not the records themselves.
  for (const SectionFlyweight* s : sections->Sections()) {
    s->Write(expected);
    expected << "\n";
  }
  EXPECT_EQ(os.str(), expected.str());
  // The circle's last value, 0.9 * pi, ends its record with a blank and a newline; the second
  // newline is the one the registry adds.
  EXPECT_NE(os.str().find("2.82743 \n\nSection BCSection02 B2"), std::string::npos) << os.str();
  EXPECT_EQ(os.str().substr(os.str().size() - 3), " \n\n");
}

TEST_F(SectionFactoryTest, ClearForgetsAndDestroyUnlistedDestroysOnce) {
  SectionFlyweight* a = Add("A");
  SectionFlyweight* b = Add("B");
  ASSERT_TRUE(sections->RemoveSection(a));
  // Removed and listed again, the section has passed through both states. Ownership recorded twice
  // would show as a second "A" among the destroyed tags below.
  ASSERT_TRUE(sections->AddSection(a));  // added again: still owned once
  ASSERT_EQ(sections->GetSection("B"), b);
  sections->Clear();
  EXPECT_TRUE(sections->IsEmpty());
  EXPECT_FALSE(sections->IsRegistered(a));
  EXPECT_TRUE(Destroyed().empty());
  // Clear leaves the current section set, so the pointer has to remain valid until
  // DestroyUnlisted, which resets it.
  EXPECT_EQ(sections->GetCurrent(), b);  // forgotten, still alive
  sections->DestroyUnlisted();
  EXPECT_EQ(Destroyed(), (std::multiset<std::string>{"A", "B"}));
  EXPECT_EQ(sections->GetCurrent(), nullptr);
  EXPECT_EQ(sections->GetSection("A"), nullptr);
}

TEST_F(SectionFactoryTest, DefaultFactorsAreEightOnes) {
  EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 1.0));
}

}  // namespace
