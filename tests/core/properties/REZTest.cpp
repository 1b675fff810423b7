/*
 * Checks rigid end zones and the registry that owns them. The first tests cover a zone alone: its
 * record, its cached lengths and its element registrations. The registry tests follow a zone
 * through adding, renaming, removal or purge, and destruction. Removal and purge only take a zone
 * off the list; it stays alive until DestroyUnlisted(), so Clear() followed by that call is what
 * really empties the registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "support/ModelFixture.h"

namespace {

// A zone that counts its destruction.
class CountedREZ final : public REZ {
 public:
  // The counter belongs to the test and must outlive the zone, since the destructor writes through
  // the pointer.
  CountedREZ(const std::string& tag, int* destroyed) : REZ(tag, {}, {}), destroyed(destroyed) {}
  ~CountedREZ() override { ++*destroyed; }

 private:
  int* destroyed;
};

// Returns an unowned zone: a successful AddREZ() hands it to the registry, and a test that expects
// a refusal must wrap it in a unique_ptr.
REZ* Zone(const std::string& tag) { return new REZ(tag, {0.5f, 0, 0}, {0.3f, 0, 0}); }

TEST(REZTest, WritesEndIAndEndJOfEachAxisSideBySide) {
  REZ z1("Z1", {0.5f, 0, 0}, {0.3f, 0, 0});
  std::ostringstream os;
  z1.Write(os);
  EXPECT_EQ(os.str(), "RigidEndZone  Z1  0.5  0.3  0  0  0  0\n");

  // Six different numbers expose the order: x of both ends (1 4), then y (2 5), then z (3 6). The
  // first case, mostly zeros, could not show a mix-up of y and z.
  REZ mixed("M", {1, 2, 3}, {4, 5, 6});
  os.str("");
  mixed.Write(os);
  EXPECT_EQ(os.str(), "RigidEndZone  M  1  4  2  5  3  6\n");
}

TEST(REZTest, LengthsFollowTheOffsetsAfterUpdate) {
  REZ z("Z", {3, 4, 0}, {0, 0, 0});
  // The length is that of the offset vector: 3, 4, 0 gives 5, and below 0, -6, 8 gives the root of
  // 36 + 64, which is 10.
  EXPECT_FLOAT_EQ(z.GetILength(), 5.0f);
  EXPECT_FLOAT_EQ(z.GetJLength(), 0.0f);

  z.jEnd = {0, -6, 8};
  EXPECT_FLOAT_EQ(z.GetJLength(), 0.0f);  // only UpdateLengths recomputes
  z.UpdateLengths();
  EXPECT_FLOAT_EQ(z.GetJLength(), 10.0f);
  EXPECT_FLOAT_EQ(z.GetILength(), 5.0f);
}

TEST(REZTest, DetachRemovesEveryRegistrationOfTheElement) {
  REZ z("Z", {}, {});
  z.AttachElement(FakeUser<LineElement>(0));
  z.AttachElement(FakeUser<LineElement>(0));
  z.AttachElement(FakeUser<LineElement>(1));
  EXPECT_EQ(z.ElementCount(), 3);
  // Element 0 was attached twice and both entries go at once, so the count drops from 3 to 1.
  z.DetachElement(FakeUser<LineElement>(0));
  EXPECT_EQ(z.ElementCount(), 1);
  z.DetachElement(FakeUser<LineElement>(1));
  EXPECT_FALSE(z.IsInUse());
}

class REZFactoryTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    ModelFixture::TearDown();
  }
  // Both calls are needed: Clear() only unlists the zones, and DestroyUnlisted() then deletes
  // them. Running this before and after a test keeps the shared registry from carrying zones over.
  void Reset() {
    f->Clear();
    f->DestroyUnlisted();
  }

  REZFactory* f = REZFactory::Instance();
};

TEST_F(REZFactoryTest, IsValidTagNamesWhatIsWrong) {
  ASSERT_TRUE(f->AddREZ(Zone("Z1")));
  // Tags are case-sensitive, so z1 is free while Z1 is taken. Asking adds nothing, as the count
  // afterwards shows.
  ExpectTagCases(user, [this](const std::string& tag) { return f->IsValidTag(tag); },
                 {
                     {"", false, {"Invalid Tag!"}},
                     {"Undefined!", false, {"Invalid Tag!"}},
                     {"Z1", false, {"Duplicate Tag!"}},
                     {"z1", true, {}},
                     {"Z2", true, {}},
                 });
  EXPECT_EQ(f->Count(), 1);
}

TEST_F(REZFactoryTest, AddingATakenTagShowsDuplicateAndChangesNothing) {
  REZ* z1 = Zone("Z1");
  ASSERT_TRUE(f->AddREZ(z1));
  std::unique_ptr<REZ> again(Zone("Z1"));
  EXPECT_FALSE(f->AddREZ(again.get()));  // refused: still ours
  // Adding reports a taken tag with a different text from the one IsValidTag() shows.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"duplicate!"});
  EXPECT_EQ(f->GetZoneTags(), std::vector<std::string>{"Z1"});
  EXPECT_EQ(f->GetREZ("Z1"), z1);
  EXPECT_EQ(f->GetREZ("z1"), nullptr);
}

TEST_F(REZFactoryTest, RemovalIsRefusedWhileAnElementUsesTheZone) {
  REZ* z1 = Zone("Z1");
  REZ* z2 = Zone("Z2");
  ASSERT_TRUE(f->AddREZ(z1));
  ASSERT_TRUE(f->AddREZ(z2));
  LineElement* beam = FakeUser<LineElement>(0);
  z1->AttachElement(beam);
  EXPECT_FALSE(f->RemoveREZ(z1));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"It has observers!"});
  EXPECT_EQ(f->GetREZ("Z1"), z1);

  // The element is given another zone: the old one can go and stays alive.
  user.Reset();
  z1->DetachElement(beam);
  z2->AttachElement(beam);
  EXPECT_TRUE(f->RemoveREZ(z1));
  EXPECT_EQ(f->GetREZ("Z1"), nullptr);
  // Reading the zone after its removal is allowed because it is only unlisted, not deleted.
  EXPECT_EQ(z1->GetTag(), "Z1");
  EXPECT_FALSE(f->RemoveREZ(z1));  // no longer listed
  EXPECT_FALSE(f->RemoveREZ(nullptr));
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(f->GetZoneTags(), std::vector<std::string>{"Z2"});
}

TEST_F(REZFactoryTest, PurgeUnlistsUnusedZonesAndKeepsTheOrder) {
  int destroyed = 0;
  REZ* z1 = new CountedREZ("Z1", &destroyed);
  REZ* z2 = new CountedREZ("Z2", &destroyed);
  REZ* z3 = new CountedREZ("Z3", &destroyed);
  REZ* z4 = new CountedREZ("Z4", &destroyed);
  for (REZ* z : {z1, z2, z3, z4}) ASSERT_TRUE(f->AddREZ(z));
  z1->AttachElement(FakeUser<LineElement>(0));
  z3->AttachElement(FakeUser<LineElement>(1));
  ASSERT_TRUE(f->RemoveREZ(z4));  // removed earlier: not the purge's business

  f->PurgeUnused();
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(destroyed, 0);  // purged zones live on until the reset, as removed ones
  EXPECT_EQ(f->GetZoneTags(), (std::vector<std::string>{"Z1", "Z3"}));
  EXPECT_EQ(f->GetREZ("Z1"), z1);
  EXPECT_EQ(f->GetREZ("Z2"), nullptr);
  EXPECT_EQ(f->GetREZ("Z3"), z3);
  EXPECT_EQ(Written(*f), "RigidEndZone  Z1  0  0  0  0  0  0\nRigidEndZone  Z3  0  0  0  0  0  0\n");

  // The index was rebuilt: the purged tag is free, the kept ones are taken.
  EXPECT_TRUE(f->IsValidTag("Z2"));
  EXPECT_TRUE(f->AddREZ(Zone("Z2")));
  // The temporary unique_ptr lives through the call and then deletes the refused zone, which the
  // registry did not take.
  EXPECT_FALSE(f->AddREZ(std::unique_ptr<REZ>(Zone("Z3")).get()));
  // The new Z2 goes to the end of the list, not back to the place of the purged one.
  EXPECT_EQ(f->GetZoneTags(), (std::vector<std::string>{"Z1", "Z3", "Z2"}));

  z1->DetachElement(FakeUser<LineElement>(0));
  z3->DetachElement(FakeUser<LineElement>(1));
  // The reset is done here and not left to TearDown(), because the zones count into a local
  // variable that is gone by then.
  f->Clear();
  f->DestroyUnlisted();
  EXPECT_EQ(destroyed, 4);  // z1, z3, the purged z2 and the removed z4, each once
}

TEST_F(REZFactoryTest, EmptyRegistryWritesNothing) {
  EXPECT_EQ(Written(*f), "");
  f->PurgeUnused();
  EXPECT_TRUE(f->IsEmpty());
}

TEST_F(REZFactoryTest, RenamesKeepLookupsTrue) {
  REZ* a = Zone("A");
  REZ* b = Zone("B");
  ASSERT_TRUE(f->AddREZ(a));
  ASSERT_TRUE(f->AddREZ(b));

  // A rename has to move the index entry as well as change the tag: the old name becomes free and
  // the new one taken.
  f->RenameREZ(a, "E1_REZ");
  EXPECT_EQ(a->GetTag(), "E1_REZ");
  EXPECT_EQ(f->GetREZ("A"), nullptr);
  EXPECT_EQ(f->GetREZ("E1_REZ"), a);
  EXPECT_TRUE(f->IsValidTag("A"));
  EXPECT_FALSE(f->IsValidTag("E1_REZ"));

  // The index stays true through a purge after the rename.
  a->AttachElement(FakeUser<LineElement>(0));
  // Zone a is kept because an element is attached, while the unused b is purged. Rebuilding the
  // index must use the new tag.
  f->PurgeUnused();
  EXPECT_EQ(f->GetREZ("E1_REZ"), a);
  EXPECT_EQ(f->GetREZ("B"), nullptr);
  a->DetachElement(FakeUser<LineElement>(0));
  EXPECT_TRUE(f->RemoveREZ(a));
  EXPECT_EQ(f->GetREZ("E1_REZ"), nullptr);
  EXPECT_TRUE(f->IsEmpty());
}

TEST_F(REZFactoryTest, ReaddingARemovedZoneDoesNotOwnItTwice) {
  int destroyed = 0;
  REZ* z = new CountedREZ("Z", &destroyed);
  ASSERT_TRUE(f->AddREZ(z));
  ASSERT_TRUE(f->RemoveREZ(z));
  ASSERT_TRUE(f->AddREZ(z));
  // Adding the zone again must take it off the list of zones awaiting destruction. Otherwise this
  // call would delete a zone that is still listed, and the later reset would delete it a second
  // time.
  f->DestroyUnlisted();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(f->GetREZ("Z"), z);
  f->Clear();
  f->DestroyUnlisted();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(REZFactoryTest, WritableTagRefusesTagsTheFileCannotCarry) {
  EXPECT_TRUE(REZFactory::IsWritableTag("E1_REZ"));
  // The record separates its fields by spaces, so a tag with a space would be read as two fields.
  // Only this refusal shows a notice; the accepted tag shows none.
  EXPECT_FALSE(REZFactory::IsWritableTag("E 1"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
}

}  // namespace
