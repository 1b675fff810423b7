#include "editing/EndAssignment.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ElementAssignmentFixture.h"
#include "editing/ElementListAssignment.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"

namespace {

class EndAssignmentTest : public ElementAssignmentFixture {
 protected:
  static std::string Record(const REZ* zone) {
    std::ostringstream os;
    zone->Write(os);
    return os.str();
  }
  REZFactory* zones = REZFactory::Instance();
};

TEST_F(EndAssignmentTest, OffsetsAlongTheElement) {
  LineElement* column = Line(kBeamColumn, 0, 0, 0, 0, 3, 0);
  LineElement* brace = Line(kBeamColumn, 4, 0, 0, 0, 3, 0);
  ASSERT_TRUE(ApplyOffsetLengths({column}, "0.5", "0.3"));
  ASSERT_NE(column->GetREZ(), nullptr);
  EXPECT_EQ(Record(column->GetREZ()), "RigidEndZone  E1_REZ  0  0  0.5  0.3  0  0\n");
  ASSERT_TRUE(ApplyOffsetLengths({brace}, "0.5", "0.5"));
  EXPECT_EQ(Record(brace->GetREZ()), "RigidEndZone  E2_REZ  0.4  0.4  0.3  0.3  0  0\n");
  // A sole-user zone is overwritten and keeps its tag.
  REZ* own = column->GetREZ();
  ASSERT_TRUE(ApplyOffsetLengths({column}, "0", "0"));
  EXPECT_EQ(column->GetREZ(), own);
  EXPECT_EQ(Record(own), "RigidEndZone  E1_REZ  0  0  0  0  0  0\n");
  EXPECT_EQ(zones->Count(), 2);
}

TEST_F(EndAssignmentTest, SharedZonesStayAndTakenNamesAreAvoided) {
  LineElement* e1 = Line(kBeamColumn, 0, 0, 0, 0, 3, 0);
  LineElement* e2 = Line(kBeamColumn, 4, 0, 0, 4, 3, 0);
  LineElement* e3 = Line(kBeamColumn, 8, 0, 0, 8, 3, 0);
  auto* z = new REZ("Z", {1, 1, 1}, {1, 1, 1});
  zones->AddREZ(z);
  e1->SetREZ(z);
  e2->SetREZ(z);
  ASSERT_TRUE(ApplyOffsetLengths({e1, e2}, "0.5", "0.5"));
  EXPECT_EQ(Record(z), "RigidEndZone  Z  1  1  1  1  1  1\n");
  EXPECT_EQ(e1->GetREZ()->GetTag(), "E1_REZ");
  EXPECT_EQ(e2->GetREZ()->GetTag(), "E2_REZ");
  // E1_REZ also used by E3: E1 gets E1_REZ_1, E3 keeps E1_REZ unchanged.
  REZ* shared = e1->GetREZ();
  e3->SetREZ(shared);
  ASSERT_TRUE(ApplyOffsetLengths({e1}, "0.3", "0.3"));
  EXPECT_EQ(e1->GetREZ()->GetTag(), "E1_REZ_1");
  EXPECT_EQ(e3->GetREZ(), shared);
  EXPECT_EQ(Record(shared), "RigidEndZone  E1_REZ  0  0  0.5  0.5  0  0\n");
}

TEST_F(EndAssignmentTest, BadInputAndTheZoneList) {
  LineElement* e1 = Line(kBeamColumn, 0, 0, 0, 0, 3, 0);
  LineElement* zero = Line(kBeamColumn, 5, 0, 0, 5, 0, 0);
  // A length that is not a number a float keeps is named by its field.
  const std::pair<std::pair<const char*, const char*>, std::string> bad[] = {
      {{"x", "0.3"}, "Incorrect Input! The End-I Offset Length \"x\" is not a number."},
      {{"0.3", "1,5"}, "Incorrect Input! The End-J Offset Length \"1,5\" is not a number."},
      {{"1e-50", "0.3"},
       "Incorrect Input! The End-I Offset Length \"1e-50\" is too small: a number other than 0 must be at least "
       "1.17549e-38 in size."},
      {{"0.3", "-1e39"}, "Incorrect Input! The End-J Offset Length \"-1e39\" is too large: at most 3.40282e+38."},
  };
  for (const auto& [texts, notice] : bad) {
    user.Reset();
    EXPECT_FALSE(ApplyOffsetLengths({e1}, texts.first, texts.second));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{notice});
    EXPECT_EQ(e1->GetREZ(), nullptr);
    EXPECT_EQ(zones->Count(), 0);
  }
  // A zero-length element gets zero vectors.
  ASSERT_TRUE(ApplyOffsetLengths({zero}, "0.5", "0.5"));
  EXPECT_EQ(Record(zero->GetREZ()), "RigidEndZone  E2_REZ  0  0  0  0  0  0\n");

  auto* z = new REZ("Z", {0, 1, 0}, {0, 1, 0});
  zones->AddREZ(z);
  AssignmentList list = FillZoneList({e1});
  EXPECT_EQ(list.items, (std::vector<std::string>{"E2_REZ", "Z"}));
  list.ToggleCheck(1);
  list.ApplyCheckRule();
  AssignZoneFromList(list, {e1, zero});
  EXPECT_EQ(e1->GetREZ(), z);
  EXPECT_EQ(FillZoneList({e1}).checked, (std::vector<bool>{false, true}));
  // Nothing ticked: nothing changes, and the user is told.
  const REZ* zeroZone = zero->GetREZ();
  user.Reset();
  list = FillZoneList({e1, zero});
  EXPECT_EQ(AssignZoneFromList(list, {e1, zero}), ListOutcome::kNothing);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Nothing was assigned: no rigid end zone is ticked."});
  EXPECT_EQ(e1->GetREZ(), z);
  EXPECT_EQ(zero->GetREZ(), zeroZone);
  // The one element's zone, ticked on filling and unticked by the user, is
  // released.
  list = FillZoneList({e1});
  list.ToggleCheck(1);
  list.ApplyCheckRule();
  EXPECT_EQ(AssignZoneFromList(list, {e1}), ListOutcome::kReleased);
  EXPECT_EQ(e1->GetREZ(), nullptr);
}

TEST_F(EndAssignmentTest, StiffnessShownPresetAndApplied) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* b = Line(kDamper, 0, 3, 0, 4, 3, 0);
  StiffnessFields fields = DefaultStiffnessFields();
  ShowStiffness({a}, fields);
  const char* shown[6] = {"4.", "4.", "2.", "4.", "4.", "2."};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fields[i].Text(), shown[i]);
  fields[3].SetText("1.5");
  ApplyStiffnessPreset(StiffnessPreset::kPinZJ, fields);
  ASSERT_TRUE(ApplyStiffness({a, b}, fields));
  for (LineElement* e : {a, b}) {
    EXPECT_EQ(e->KZii, 3);
    EXPECT_EQ(e->KZjj, 0);
    EXPECT_EQ(e->KZij, 0);
    EXPECT_EQ(e->KYii, 1.5f);
    EXPECT_EQ(e->KYjj, 4);
  }
  // A bad text: nothing changed, the coefficient named.
  fields[5].SetText("k");
  EXPECT_FALSE(ApplyStiffness({a}, fields));
  EXPECT_EQ(a->KYij, 2);
  EXPECT_EQ(a->KZii, 3);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The KYij \"k\" is not a number."});
  user.Reset();
  fields[5].SetText("2");
  fields[1].SetText("1e-50");
  EXPECT_FALSE(ApplyStiffness({a}, fields));
  EXPECT_EQ(a->KZjj, 0);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{
                                "The KZjj \"1e-50\" is too small: a number other than 0 must be at least "
                                "1.17549e-38 in size."});
  user.Reset();
  // Values left as shown keep the stored value.
  a->KZii = 1.23456789f;
  StiffnessFields again = DefaultStiffnessFields();
  ShowStiffness({a}, again);
  ASSERT_TRUE(ApplyStiffness({a}, again));
  EXPECT_EQ(a->KZii, 1.23456789f);
}

// The offsets page shows what the selection has; OK leaves a field as
// shown alone, rewrites no zone the user named, and gives trusses and
// dampers no zone.
TEST_F(EndAssignmentTest, OffsetsShownAndOnlyWhatWasTypedApplied) {
  LineElement* e1 = Line(kBeamColumn, 0, 0, 0, 0, 3, 0);
  LineElement* e2 = Line(kBeamColumn, 4, 0, 0, 4, 3, 0);
  LineElement* truss = Line(kTruss, 0, 0, 0, 4, 3, 0);
  LineElement* damper = Line(kDamper, 4, 0, 0, 0, 3, 0);
  auto* z1 = new REZ("Z1", {0, 0.2f, 0}, {0, 0.2f, 0});
  zones->AddREZ(z1);
  e1->SetREZ(z1);
  OffsetLengthFields fields = ShowOffsetLengths({e1});
  EXPECT_EQ(fields.i.Text(), "0.2");
  EXPECT_EQ(fields.j.Text(), "0.2");
  // Differing lengths show blank; trusses and dampers are not asked.
  fields = ShowOffsetLengths({e1, e2, truss, damper});
  EXPECT_EQ(fields.i.Text(), "");
  EXPECT_EQ(fields.j.Text(), "");
  EXPECT_EQ(ShowOffsetLengths({e2, truss}).i.Text(), "0.");

  // OK untouched: nothing at all changes.
  EXPECT_EQ(ApplyOffsetLengths({e1, e2, truss, damper}, fields), OffsetOutcome::kUntouched);
  EXPECT_EQ(Record(z1), "RigidEndZone  Z1  0  0  0.2  0.2  0  0\n");
  EXPECT_EQ(zones->Count(), 1);
  EXPECT_EQ(e2->GetREZ(), nullptr);
  EXPECT_TRUE(user.Notices().empty());

  // End-J typed, End-I left blank: each keeps its own i-end; Z1, the zone
  // E1 alone uses, is not rewritten: E1 gets a zone of its own.
  fields.j.SetText("0.6");
  EXPECT_EQ(ApplyOffsetLengths({e1, e2, truss, damper}, fields), OffsetOutcome::kApplied);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{
                                "Trusses and dampers take no rigid end zone: 2 selected elements were left as they were."});
  EXPECT_EQ(Record(z1), "RigidEndZone  Z1  0  0  0.2  0.2  0  0\n");
  EXPECT_EQ(Record(e1->GetREZ()), "RigidEndZone  E1_REZ  0  0  0.2  0.6  0  0\n");
  EXPECT_EQ(Record(e2->GetREZ()), "RigidEndZone  E2_REZ  0  0  0  0.6  0  0\n");
  EXPECT_EQ(truss->GetREZ(), nullptr);
  EXPECT_EQ(damper->GetREZ(), nullptr);
  EXPECT_EQ(z1->ElementCount(), 0);

  // Typing what the field showed is no change; only trusses and dampers:
  // nothing is done, and the user is told why.
  user.Reset();
  REZ* own = e1->GetREZ();
  fields = ShowOffsetLengths({e1});
  fields.i.SetText("0.2");
  EXPECT_EQ(ApplyOffsetLengths({e1}, fields), OffsetOutcome::kUntouched);
  EXPECT_EQ(e1->GetREZ(), own);
  fields = ShowOffsetLengths({truss, damper});
  fields.i.SetText("0.5");
  EXPECT_EQ(ApplyOffsetLengths({truss, damper}, fields), OffsetOutcome::kNothing);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Nothing was assigned: no beam-column is selected (trusses and "
                                                     "dampers take no rigid end zone)."});
  EXPECT_EQ(truss->GetREZ(), nullptr);
  EXPECT_EQ(zones->Count(), 3);

  // The zone list gives no truss a zone either.
  AssignmentList list = FillZoneList({e2, truss});
  ASSERT_EQ(list.items[0], "Z1");
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  user.Reset();
  EXPECT_EQ(AssignZoneFromList(list, {e2, truss}), ListOutcome::kAssigned);
  EXPECT_EQ(e2->GetREZ(), z1);
  EXPECT_EQ(truss->GetREZ(), nullptr);
}

// Stiffness edits where the selected elements differ show blank and, left
// so, keep each element's own coefficient.
TEST_F(EndAssignmentTest, StiffnessBlankWhereTheElementsDiffer) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* b = Line(kBeamColumn, 0, 3, 0, 4, 3, 0);
  a->KZii = 3;
  a->KZjj = 0;
  StiffnessFields fields = DefaultStiffnessFields();
  ShowStiffness({a, b}, fields);
  EXPECT_EQ(fields[0].Text(), "");
  EXPECT_EQ(fields[2].Text(), "2.");
  ASSERT_TRUE(ApplyStiffness({a, b}, fields));
  EXPECT_EQ(a->KZii, 3);
  EXPECT_EQ(a->KZjj, 0);
  EXPECT_EQ(b->KZii, 4);
  fields[2].SetText("1");
  ASSERT_TRUE(ApplyStiffness({a, b}, fields));
  EXPECT_EQ(a->KZij, 1);
  EXPECT_EQ(b->KZij, 1);
  EXPECT_EQ(a->KZii, 3);
  EXPECT_EQ(b->KZjj, 4);
}

}  // namespace
