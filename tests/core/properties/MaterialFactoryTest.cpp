/*
 * Checks the registry of materials: adding, finding, writing, renaming, removing, purging and
 * destroying them by tag. The registry owns what AddMaterial accepts, while a refused material
 * stays with the caller. Removal and Clear only unlist a material, DestroyUnlisted frees the
 * unlisted ones, and PurgeUnusedMaterials destroys listed materials without users at once. Traced
 * materials record their tag on destruction, which is how the tests tell these steps apart. All
 * tests share one registry instance, so the fixture empties it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "properties/BilinearFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/HardeningFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "support/ModelFixture.h"

namespace {

template <class T>
T* Fake(std::size_t i) {
  // Each T has its own array, and an index gives the same address every time, so attach and detach
  // can name the same user. The index must stay below 8.
  static std::array<std::max_align_t, 8> storage;
  return reinterpret_cast<T*>(&storage[i]);
}

// Records the tags of destroyed materials, to tell removal (kept alive)
// from destruction.
std::set<std::string>& Destroyed() {
  // Lives for the whole run, so the fixture clears it per test. A set shows which tags were
  // destroyed, not how often.
  static std::set<std::string> tags;
  return tags;
}

class TracedMaterial : public ElasticFlyweight {
 public:
  explicit TracedMaterial(const std::string& tag) : ElasticFlyweight(tag, 1, 0) {}
  // The base part still exists while this body runs, so the tag can be read here.
  ~TracedMaterial() override { Destroyed().insert(GetTag()); }
};

class MaterialFactoryTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // Clear has to precede DestroyUnlisted, which spares materials that are still listed.
    factory->Clear();
    factory->DestroyUnlisted();
    // Comes last, because destroying leftovers just above may itself record tags.
    Destroyed().clear();
  }
  void TearDown() override {
    // Users must be detached by now where a test attached them: the attached addresses have no
    // objects behind them.
    factory->Clear();
    factory->DestroyUnlisted();
    ModelFixture::TearDown();
  }

  // Adds a new material that the registry must accept.
  MaterialFlyweight* Add(const std::string& tag, double E = 1) {
    // Ownership passes to the registry on acceptance; the returned pointer is only for looking at
    // the material and dies with DestroyUnlisted or a purge.
    auto* m = new ElasticFlyweight(tag, E, 0);
    EXPECT_TRUE(factory->AddMaterial(m)) << tag;
    return m;
  }
  MaterialFlyweight* AddTraced(const std::string& tag) {
    auto* m = new TracedMaterial(tag);
    EXPECT_TRUE(factory->AddMaterial(m)) << tag;
    return m;
  }
  std::string Written() const {
    std::ostringstream os;
    factory->Write(os);
    return os.str();
  }

  MaterialFlyweightFactory* factory = MaterialFlyweightFactory::Instance();
};

TEST_F(MaterialFactoryTest, InstanceIsTheOneRegistry) {
  EXPECT_EQ(MaterialFlyweightFactory::Instance(), factory);
  EXPECT_TRUE(factory->IsEmpty());
}

TEST_F(MaterialFactoryTest, ASecondMaterialOfATakenTagIsRefusedAndStaysWithTheCaller) {
  MaterialFlyweight* first = Add("Steel", 2.04e6);
  // Owned here, since a refusal leaves the material with the caller. Its different kind does not
  // matter: tags are unique across all kinds of material.
  auto second = std::make_unique<BilinearFlyweight>("Steel", 1, 2, 3, 4, 5);
  EXPECT_FALSE(factory->AddMaterial(second.get()));
  EXPECT_EQ(factory->Count(), 1);
  EXPECT_EQ(factory->GetMaterial("Steel"), first);
  EXPECT_EQ(factory->GetMaterialTags(), std::vector<std::string>{"Steel"});
  // The same object offered again is refused as well.
  EXPECT_FALSE(factory->AddMaterial(first));
  EXPECT_FALSE(factory->AddMaterial(nullptr));
  EXPECT_EQ(factory->Count(), 1);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(MaterialFactoryTest, AddToFactoryIsTheRegistrationStep) {
  auto* m = new ElasticFlyweight("Concrete", 2.5e5, 0.2);
  // Same result as AddMaterial: true means the registry now owns the object, so it is not deleted
  // here.
  EXPECT_TRUE(m->AddToFactory(factory));
  EXPECT_EQ(factory->GetMaterial("Concrete"), m);
  // A stack object is fine in this place because both calls below must refuse it, the first for
  // its taken tag and the second for lack of a registry.
  ElasticFlyweight again("Concrete", 1, 0);
  EXPECT_FALSE(again.AddToFactory(factory));
  EXPECT_FALSE(again.AddToFactory(nullptr));
}

TEST_F(MaterialFactoryTest, IsValidTagIsCaseSensitiveAndShowsNothing) {
  Add("Steel");
  struct {
    const char* tag;
    bool valid;
  } cases[] = {{"steel", true}, {"STEEL", true}, {"Concrete", true}, {"Steel", false},
               {"", false},     {"Undefined!", false}};
  // The empty tag and "Undefined!" are invalid without being registered, while "steel" is free
  // beside "Steel". The tag is quoted in the message so that an empty one can be seen.
  for (const auto& c : cases) EXPECT_EQ(factory->IsValidTag(c.tag), c.valid) << '"' << c.tag << '"';
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(MaterialFactoryTest, IsWritableTagRefusesTagsThatCannotSurviveTheFile) {
  EXPECT_TRUE(MaterialFlyweightFactory::IsWritableTag("A36"));
  EXPECT_TRUE(user.Notices().empty());
  // The written line separates its fields by blanks, so this tag would read back as two words.
  EXPECT_FALSE(MaterialFlyweightFactory::IsWritableTag("mild steel"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
}

TEST_F(MaterialFactoryTest, UndefinedIsNeverFoundEvenWhenRegistered) {
  // Readers add whatever tag the file holds.
  MaterialFlyweight* undefined = Add("Undefined!");
  // Counted and listed like any other material, yet the lookup by tag answers null, as it does for
  // an absent tag.
  EXPECT_EQ(factory->Count(), 1);
  EXPECT_EQ(factory->GetMaterial("Undefined!"), nullptr);
  EXPECT_EQ(factory->GetMaterial("Absent"), nullptr);
  EXPECT_EQ(factory->GetMaterial(""), nullptr);
  // Its tag still counts as taken.
  ElasticFlyweight second("Undefined!", 1, 0);
  EXPECT_FALSE(factory->AddMaterial(&second));
  EXPECT_EQ(factory->GetMaterials(), std::vector<MaterialFlyweight*>{undefined});
}

// The leading empty line and the header are written even with nothing to list, unlike the surface
// registry, which then writes nothing.
TEST_F(MaterialFactoryTest, AnEmptyRegistryWritesTheHeaderOnly) { EXPECT_EQ(Written(), "\n% MATERIAL DATA %\n"); }

TEST_F(MaterialFactoryTest, WriteGivesEachMaterialsLineInOrderFollowedByAnEmptyLine) {
  Add("Steel", 2.04e6);
  // The third argument is written last, after the nine zeros and 0.3. It appears as 1000000 and
  // not as 1e+06, the form a double of that value takes at the default precision.
  factory->AddMaterial(new HardeningFlyweight("H", 2.1e6, 1000000, std::vector<double>(9, 0), 0.3));
  Add("Concrete", 250000);
  EXPECT_EQ(Written(),
            "\n% MATERIAL DATA %\n"
            "Material  Elastic Steel 2.04e+06 0 \n\n"
            "Material  Hardening H 2.1e+06 0 0 0 0 0 0 0 0 0 0.3 1000000 \n\n"
            "Material  Elastic Concrete 250000 0 \n\n");
}

TEST_F(MaterialFactoryTest, GetMaterialsKeepsTheOrderOfAddition) {
  MaterialFlyweight* c = Add("C");
  MaterialFlyweight* a = Add("A");
  MaterialFlyweight* b = Add("B");
  EXPECT_EQ(factory->GetMaterials(), (std::vector<MaterialFlyweight*>{c, a, b}));
  EXPECT_EQ(factory->GetMaterialTags(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(MaterialFactoryTest, RemovalIsRefusedWhileAnyKindOfUserHoldsTheMaterial) {
  enum Kind { kSection, kJoint, kPanel };
  // Each round repeats the same steps with another kind of user, so all three user lists are shown
  // to block removal.
  for (Kind kind : {kSection, kJoint, kPanel}) {
    // Adds the kind's number to failure messages, which would otherwise look alike in all three
    // rounds.
    SCOPED_TRACE(kind);
    // The neighbours on both sides show that a refusal or a removal leaves the order of the others
    // alone.
    MaterialFlyweight* before = Add("Before");
    MaterialFlyweight* m = Add("Used");
    MaterialFlyweight* after = Add("After");
    switch (kind) {
      case kSection: m->AttachSection(Fake<SectionFlyweight>(0)); break;
      case kJoint: m->AttachJointProperties(Fake<JointElementProperties>(0)); break;
      case kPanel: m->AttachPanelProperties(Fake<PanelElementProperties>(0)); break;
    }
    EXPECT_FALSE(factory->RemoveMaterial(m));
    EXPECT_EQ(factory->GetMaterials(), (std::vector<MaterialFlyweight*>{before, m, after}));
    EXPECT_EQ(factory->GetMaterial("Used"), m);
    // The refusal is silent here; surfaces and groups in use raise a notice instead.
    EXPECT_TRUE(user.Notices().empty());

    switch (kind) {
      case kSection: m->DetachSection(Fake<SectionFlyweight>(0)); break;
      case kJoint: m->DetachJointProperties(Fake<JointElementProperties>(0)); break;
      case kPanel: m->DetachPanelProperties(Fake<PanelElementProperties>(0)); break;
    }
    // The same call succeeds once the single user is gone, so nothing else was holding the
    // material.
    EXPECT_TRUE(factory->RemoveMaterial(m));
    EXPECT_EQ(factory->GetMaterials(), (std::vector<MaterialFlyweight*>{before, after}));
    EXPECT_EQ(factory->GetMaterial("Used"), nullptr);
    EXPECT_EQ(Written(), "\n% MATERIAL DATA %\nMaterial  Elastic Before 1 0 \n\nMaterial  Elastic After 1 0 \n\n");
    // The next round uses the same three tags, which must be free again. DestroyUnlisted also
    // frees the removed material, so m is invalid afterwards.
    factory->Clear();
    factory->DestroyUnlisted();
  }
}

TEST_F(MaterialFactoryTest, RemovalComparesTagsAndKeepsTheRemovedMaterialAlive) {
  MaterialFlyweight* registered = AddTraced("Steel");
  // Another object of the same tag names the registered one.
  ElasticFlyweight standIn("Steel", 9, 9);
  // Only the tag of the argument counts; its values of 9 differ from those of the registered
  // material, which is the one taken off the list.
  EXPECT_TRUE(factory->RemoveMaterial(&standIn));
  EXPECT_TRUE(factory->IsEmpty());
  EXPECT_TRUE(Destroyed().empty());
  EXPECT_EQ(registered->GetTag(), "Steel");  // still a valid object
  EXPECT_TRUE(factory->IsValidTag("Steel"));

  // Absent tags: nothing to remove, nothing shown.
  EXPECT_FALSE(factory->RemoveMaterial(&standIn));
  // Null is refused in the same quiet way as an absent tag.
  EXPECT_FALSE(factory->RemoveMaterial(nullptr));
  EXPECT_TRUE(user.Notices().empty());

  // A removed material can be registered again without being owned twice.
  EXPECT_TRUE(factory->AddMaterial(registered));
  EXPECT_EQ(factory->GetMaterial("Steel"), registered);
  // The material is listed again, so it has to be cleared off before DestroyUnlisted will free it.
  factory->Clear();
  factory->DestroyUnlisted();
  EXPECT_EQ(Destroyed(), std::set<std::string>{"Steel"});
}

TEST_F(MaterialFactoryTest, RemovalLooksAtTheRegisteredMaterialsUsers) {
  MaterialFlyweight* registered = Add("Steel");
  registered->AttachSection(Fake<SectionFlyweight>(1));
  ElasticFlyweight unused("Steel", 1, 0);
  // The argument has no users, so the refusal must come from the section attached to the
  // registered material.
  EXPECT_FALSE(factory->RemoveMaterial(&unused));
  EXPECT_EQ(factory->GetMaterial("Steel"), registered);
  registered->DetachSection(Fake<SectionFlyweight>(1));
}

TEST_F(MaterialFactoryTest, ClearEmptiesTheListAndDestroyUnlistedFreesWhatIsOut) {
  AddTraced("A");
  MaterialFlyweight* b = AddTraced("B");
  AddTraced("C");
  // Puts B alone off the list, so the first DestroyUnlisted has one material to free and two to
  // spare.
  EXPECT_TRUE(factory->RemoveMaterial(b));
  factory->DestroyUnlisted();
  EXPECT_EQ(Destroyed(), std::set<std::string>{"B"});
  factory->Clear();
  EXPECT_TRUE(factory->IsEmpty());
  EXPECT_EQ(factory->GetMaterial("A"), nullptr);
  EXPECT_EQ(Written(), "\n% MATERIAL DATA %\n");
  EXPECT_EQ(Destroyed().size(), 1u);  // clearing destroys nothing
  factory->DestroyUnlisted();
  // B was freed earlier and stays in the record; A and C join it now that Clear has unlisted them.
  EXPECT_EQ(Destroyed(), (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(MaterialFactoryTest, PurgeDestroysUnusedMaterialsAndKeepsTheOrderOfTheRest) {
  MaterialFlyweight* a = AddTraced("A");
  AddTraced("B");
  MaterialFlyweight* c = AddTraced("C");
  AddTraced("D");
  MaterialFlyweight* e = AddTraced("E");
  // One user of each kind keeps A, C and E; B and D, lying between them, have none.
  a->AttachSection(Fake<SectionFlyweight>(0));
  c->AttachJointProperties(Fake<JointElementProperties>(0));
  e->AttachPanelProperties(Fake<PanelElementProperties>(0));

  // Unlike removal, a purge destroys at once, so a pointer to an unused material is invalid after
  // this call.
  factory->PurgeUnusedMaterials();
  EXPECT_EQ(factory->GetMaterials(), (std::vector<MaterialFlyweight*>{a, c, e}));
  EXPECT_EQ(Destroyed(), (std::set<std::string>{"B", "D"}));
  // The tag index follows: purged tags are free, kept ones are found.
  EXPECT_EQ(factory->GetMaterial("B"), nullptr);
  EXPECT_EQ(factory->GetMaterial("C"), c);
  EXPECT_EQ(factory->GetMaterial("E"), e);
  // The purged tag is accepted again, and the new material goes to the end: A, C, E, B.
  MaterialFlyweight* b2 = Add("B");
  EXPECT_EQ(factory->GetMaterialTags(), (std::vector<std::string>{"A", "C", "E", "B"}));
  EXPECT_EQ(factory->GetMaterial("B"), b2);

  // Takes the made-up users off again before the teardown destroys the materials.
  a->DetachSection(Fake<SectionFlyweight>(0));
  c->DetachJointProperties(Fake<JointElementProperties>(0));
  e->DetachPanelProperties(Fake<PanelElementProperties>(0));
}

TEST_F(MaterialFactoryTest, PurgeLeavesRemovedMaterialsAlive) {
  MaterialFlyweight* gone = AddTraced("Gone");
  AddTraced("Unused");
  EXPECT_TRUE(factory->RemoveMaterial(gone));
  // Looks at listed materials only. "Gone" has no users either, but it is off the list and
  // therefore waits for DestroyUnlisted.
  factory->PurgeUnusedMaterials();
  EXPECT_TRUE(factory->IsEmpty());
  EXPECT_EQ(Destroyed(), std::set<std::string>{"Unused"});
  // Reading the tag needs a live object, and the record above shows that "Gone" was not destroyed.
  EXPECT_EQ(gone->GetTag(), "Gone");
}

TEST_F(MaterialFactoryTest, RenameChangesTheWrittenTagAndTheLookups) {
  Add("First");
  MaterialFlyweight* m = Add("Steel", 2.04e6);
  Add("Last");
  // Goes through the registry rather than the material, so that the lookup by tag changes together
  // with the tag itself.
  EXPECT_TRUE(factory->RenameMaterial(m, "A572"));
  EXPECT_EQ(m->GetTag(), "A572");
  EXPECT_EQ(factory->GetMaterial("Steel"), nullptr);
  EXPECT_EQ(factory->GetMaterial("A572"), m);
  EXPECT_TRUE(factory->IsValidTag("Steel"));
  EXPECT_FALSE(factory->IsValidTag("A572"));
  // The renamed material keeps its place between its neighbours; only the tag in the middle
  // changes.
  EXPECT_EQ(factory->GetMaterialTags(), (std::vector<std::string>{"First", "A572", "Last"}));
  EXPECT_NE(Written().find("Material  Elastic A572 2.04e+06 0 \n"), std::string::npos);
  EXPECT_EQ(Written().find("Steel"), std::string::npos);

  // A tag another registered material has is refused; its own tag is fine.
  EXPECT_FALSE(factory->RenameMaterial(m, "Last"));
  EXPECT_EQ(m->GetTag(), "A572");
  EXPECT_EQ(factory->GetMaterial("Last")->GetTag(), "Last");
  EXPECT_TRUE(factory->RenameMaterial(m, "A572"));

  // Renamed material is removed under its new tag.
  EXPECT_TRUE(factory->RemoveMaterial(m));
  EXPECT_EQ(factory->GetMaterialTags(), (std::vector<std::string>{"First", "Last"}));
}

}  // namespace
