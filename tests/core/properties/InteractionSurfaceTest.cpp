/*
 * Checks the interaction surfaces' written lines and section registrations, and the registry that
 * lists the surfaces by name. A surface enters through AddSurface, which takes ownership only when
 * it returns true; removing or clearing takes it off the list but leaves it alive until
 * DestroyUnlisted. Registered sections block removal, and refusals to remove show up as notices in
 * the fixture's user object. The registry is one shared instance, so the fixture empties it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "properties/ConcreteInteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/SteelInteractionSurface.h"
#include "support/ModelFixture.h"

namespace {

// Distinct addresses standing in for sections; a surface only stores them.
SectionFlyweight* FakeSection(std::size_t i) {
  // An index gives the same address on each call, which lets a later detach match an earlier
  // attach. It must stay below 4.
  static std::array<std::max_align_t, 4> storage;
  return reinterpret_cast<SectionFlyweight*>(&storage[i]);
}

// A surface that counts its destruction.
class CountedSurface final : public InteractionSurface {
 public:
  CountedSurface(const std::string& name, int* destroyed)
      : InteractionSurface(name, {}), destroyed(destroyed) {}
  // Writes through the pointer given at construction, so the counter must outlive the surface.
  ~CountedSurface() override { ++*destroyed; }
  std::ostream& Write(std::ostream& os) const override { return WriteLine(os, "X  "); }
  const char* KindName() const override { return "counted"; }

 private:
  int* destroyed;
};

// Returns a surface the caller owns until a registry accepts it.
InteractionSurface* Steel(const std::string& name) {
  return new SteelInteractionSurface(name, 1, 0.15, -1, 0.15, 1, 0.4, -1, 0.4, 2, 2);
}

std::string Written(const InteractionSurface& s) {
  std::ostringstream os;
  s.Write(os);
  return os.str();
}

std::string Written(const InteractionSurfaceDB* db) {
  std::ostringstream os;
  db->Write(os);
  return os.str();
}

TEST(InteractionSurfaceKindTest, EachKindWritesItsKeywordNameAndTenCoefficients) {
  SteelInteractionSurface scol("SCOL", 1, 0.15, -1, 0.15, 1, 0.4, -1, 0.4, 2, 2);
  EXPECT_EQ(Written(scol),
            "InteractionSurface  Steel  SCOL  1  0.15  -1  0.15  1  0.4  -1  0.4  2  2\n");
  EXPECT_STREQ(scol.KindName(), "Wide-Flange Steel Type");

  // Argument order is kept; six significant digits.
  ConcreteInteractionSurface rc("C1", 1.23456789, 2, 3, 4, 5, 6, 7, 8, 1e-7, 123456789);
  // The stream's default precision rounds 1.23456789 to 1.23457, and 123456789 needs an exponent
  // at six digits, giving 1.23457e+08.
  EXPECT_EQ(Written(rc), "InteractionSurface  RC  C1  1.23457  2  3  4  5  6  7  8  1e-07  1.23457e+08\n");
  EXPECT_STREQ(rc.KindName(), "RC Column Type");
  EXPECT_FALSE(rc.IsInUse());
}

TEST(InteractionSurfaceKindTest, DetachRemovesEveryRegistrationOfTheSection) {
  SteelInteractionSurface s("S", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  s.AttachSection(FakeSection(0));
  s.AttachSection(FakeSection(1));
  s.AttachSection(FakeSection(0));
  // Attaching does not filter repeats: section 0 is listed twice beside section 1, and the single
  // detach below takes out both entries.
  EXPECT_EQ(s.Sections().size(), 3u);
  s.DetachSection(FakeSection(0));
  EXPECT_EQ(s.Sections().ToVector(), std::vector<SectionFlyweight*>{FakeSection(1)});
  s.DetachSection(FakeSection(1));
  EXPECT_FALSE(s.IsInUse());
}

class InteractionSurfaceDBTest : public ModelFixture {
 protected:
  void SetUp() override {
    // Runs after the base setup and clears whatever an earlier test left in the shared registry.
    ModelFixture::SetUp();
    Reset();
  }
  void TearDown() override {
    // Surfaces are destroyed before the base fixture is taken down.
    Reset();
    ModelFixture::TearDown();
  }
  void Reset() {
    // Clear must come first: DestroyUnlisted frees only surfaces that are off the list, so in the
    // other order the listed ones would stay alive.
    db->Clear();
    db->DestroyUnlisted();
  }

  InteractionSurfaceDB* db = InteractionSurfaceDB::Instance();
};

TEST_F(InteractionSurfaceDBTest, EmptyRegistryWritesNothingAndOthersWriteInOrder) {
  // With no surfaces there is not even a header line.
  EXPECT_EQ(Written(db), "");
  ASSERT_TRUE(db->AddSurface(Steel("B")));
  ASSERT_TRUE(db->AddSurface(new ConcreteInteractionSurface("A", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)));
  EXPECT_EQ(Written(db),
            "InteractionSurface  Steel  B  1  0.15  -1  0.15  1  0.4  -1  0.4  2  2\n"
            "InteractionSurface  RC  A  1  2  3  4  5  6  7  8  9  10\n");
  // Names come in order of addition, not sorted: B was added before A.
  EXPECT_EQ(db->GetSurfaceNames(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(InteractionSurfaceDBTest, NamesAreUniqueAndCaseSensitive) {
  InteractionSurface* s1 = Steel("S1");
  ASSERT_TRUE(db->AddSurface(s1));
  // The unique_ptr keeps ownership because the registry is expected to refuse the name, and a
  // refused surface is not freed by the registry.
  std::unique_ptr<InteractionSurface> again(Steel("S1"));
  EXPECT_FALSE(db->AddSurface(again.get()));  // refused: still ours
  EXPECT_EQ(db->Count(), 1);
  EXPECT_EQ(db->GetSurface("S1"), s1);

  InteractionSurface* lower = Steel("s1");
  EXPECT_TRUE(db->AddSurface(lower));
  EXPECT_EQ(db->GetSurface("s1"), lower);
  EXPECT_EQ(db->GetSurface("S1"), s1);

  EXPECT_TRUE(db->AddSurface(Steel("")));  // the name is not checked here
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(InteractionSurfaceDBTest, LookupOfUndefinedOrUnknownGivesNone) {
  // The name can be registered, yet a lookup treats it as "no surface" and gives null without a
  // notice.
  ASSERT_TRUE(db->AddSurface(Steel("Undefined!")));
  EXPECT_EQ(db->GetSurface("Undefined!"), nullptr);
  EXPECT_EQ(db->GetSurface("nope"), nullptr);
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(InteractionSurfaceDBTest, RemovalIsRefusedForNoneAndForUsedSurfaces) {
  EXPECT_FALSE(db->RemoveSurface(nullptr));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The Interaction doesn't exsist!"});

  user.Reset();
  InteractionSurface* s = Steel("S");
  ASSERT_TRUE(db->AddSurface(s));
  // One registered section is enough to refuse the removal, and the surface stays listed and
  // findable.
  s->AttachSection(FakeSection(0));
  EXPECT_FALSE(db->RemoveSurface(s));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"It has observers!"});
  EXPECT_EQ(db->GetSurface("S"), s);

  // Removed, the surface stays alive; asking again finds nothing listed.
  user.Reset();
  s->DetachSection(FakeSection(0));
  EXPECT_TRUE(db->RemoveSurface(s));
  EXPECT_EQ(db->GetSurface("S"), nullptr);
  EXPECT_EQ(s->GetName(), "S");
  EXPECT_TRUE(user.entries.empty());
  // The pointer is still valid, but its name is no longer listed, so the answer is the same as for
  // null.
  EXPECT_FALSE(db->RemoveSurface(s));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The Interaction doesn't exsist!"});
}

TEST_F(InteractionSurfaceDBTest, SurfaceWhoseOnlySectionSwitchedAwayCanBeRemoved) {
  InteractionSurface* first = Steel("S1");
  InteractionSurface* second = Steel("S2");
  ASSERT_TRUE(db->AddSurface(first));
  ASSERT_TRUE(db->AddSurface(second));
  SectionFlyweight* section = FakeSection(0);
  first->AttachSection(section);
  // What a section's surface setter does: leave the old surface first.
  first->DetachSection(section);
  second->AttachSection(section);

  // The first surface has no section left and goes; the second now carries the section and is
  // refused.
  EXPECT_TRUE(db->RemoveSurface(first));
  EXPECT_FALSE(db->RemoveSurface(second));
  EXPECT_EQ(db->GetSurfaceNames(), std::vector<std::string>{"S2"});
}

TEST_F(InteractionSurfaceDBTest, RemovalFindsTheListedSurfaceByName) {
  InteractionSurface* listed = Steel("S");
  ASSERT_TRUE(db->AddSurface(listed));
  listed->AttachSection(FakeSection(0));
  // A look-alike that was never added is judged by the listed surface.
  SteelInteractionSurface lookalike("S", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // The look-alike has no sections itself, so a refusal can only come from the listed surface
  // found under the name "S".
  EXPECT_FALSE(db->RemoveSurface(&lookalike));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"It has observers!"});
  listed->DetachSection(FakeSection(0));
  // Takes the listed surface off the list although the argument is another object. The look-alike
  // lives on the stack and never becomes the registry's property.
  EXPECT_TRUE(db->RemoveSurface(&lookalike));
  EXPECT_TRUE(db->IsEmpty());
}

TEST_F(InteractionSurfaceDBTest, RenamesKeepLookupsTrue) {
  InteractionSurface* a = Steel("A");
  InteractionSurface* b = Steel("B");
  ASSERT_TRUE(db->AddSurface(a));
  ASSERT_TRUE(db->AddSurface(b));

  // Renaming goes through the registry so that lookups follow: "A" stops answering and "C" starts
  // at once.
  db->RenameSurface(a, "C");
  EXPECT_EQ(a->GetName(), "C");
  EXPECT_EQ(db->GetSurface("A"), nullptr);
  EXPECT_EQ(db->GetSurface("C"), a);
  EXPECT_TRUE(db->AddSurface(Steel("A")));  // the old name is free again
  // The temporary owner lives until the end of the full expression, so the refused surface is
  // freed right after the call.
  EXPECT_FALSE(db->AddSurface(std::unique_ptr<InteractionSurface>(Steel("C")).get()));

  // An edit may give a taken name: the first in list order answers, and
  // removing it uncovers the other.
  db->RenameSurface(b, "C");
  EXPECT_EQ(db->GetSurface("C"), a);
  // The list was a, b, then the new "A", with a and b both named "C". Taking out a leaves b as the
  // first match.
  EXPECT_TRUE(db->RemoveSurface(a));
  EXPECT_EQ(db->GetSurface("C"), b);

  // Renaming an unlisted surface changes only its name.
  db->RenameSurface(a, "B");
  EXPECT_EQ(db->GetSurface("B"), nullptr);
  // Only b and the later "A" are listed; the rename of a did not put it back.
  EXPECT_EQ(db->GetSurfaceNames(), (std::vector<std::string>{"C", "A"}));
}

TEST_F(InteractionSurfaceDBTest, DestroyUnlistedDestroysRemovedAndClearedSurfacesOnce) {
  int destroyed = 0;
  auto* kept = new CountedSurface("K", &destroyed);
  auto* removed = new CountedSurface("R", &destroyed);
  auto* readded = new CountedSurface("A", &destroyed);
  ASSERT_TRUE(db->AddSurface(kept));
  ASSERT_TRUE(db->AddSurface(removed));
  ASSERT_TRUE(db->AddSurface(readded));
  ASSERT_TRUE(db->RemoveSurface(removed));
  ASSERT_TRUE(db->RemoveSurface(readded));
  // Adding back a removed surface is allowed and must protect it from the next DestroyUnlisted.
  ASSERT_TRUE(db->AddSurface(readded));

  db->DestroyUnlisted();
  // Only R was off the list. A had been removed too but was listed again in time.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(db->GetSurfaceNames(), (std::vector<std::string>{"K", "A"}));

  db->Clear();
  EXPECT_TRUE(db->IsEmpty());
  EXPECT_EQ(destroyed, 1);  // clearing only empties the list
  // Must happen before the test ends, since the destructors write to the local counter.
  db->DestroyUnlisted();
  // K and A raise the count from 1 to 3. Another destruction of A, which went through the registry
  // twice, would show as 4.
  EXPECT_EQ(destroyed, 3);
}

TEST_F(InteractionSurfaceDBTest, WritableTagRefusesNamesTheFileCannotCarry) {
  EXPECT_TRUE(InteractionSurfaceDB::IsWritableTag("SCOL"));
  EXPECT_TRUE(user.entries.empty());
  // The blank would split the name into two words on a written line.
  EXPECT_FALSE(InteractionSurfaceDB::IsWritableTag("S COL"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
}

}  // namespace
