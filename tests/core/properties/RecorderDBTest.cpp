/*
 * Exercises the registry of response recorders: adding, finding, renaming, removing and writing
 * them. Recorders are grouped by kind in a sorted map and keep the order of addition within a
 * kind, which fixes both the written text and which recorder a lookup by name finds. The tests go
 * through the one shared instance, so they count on it being empty when each starts. They also
 * check that the name index and the listing numbers stay in step with what the registry holds.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "properties/RecorderDB.h"
#include "support/ModelFixture.h"

namespace {

class RecorderDBTest : public ModelFixture {
 protected:
  RecorderDB* db = RecorderDB::Instance();

  // The items and the flag are set before the recorder is registered. It is handed over as a raw
  // pointer and not deleted here; the returned pointer lets a test check identity.
  Recorder* Add(const std::string& name, const std::string& kind,
                std::initializer_list<std::string> items = {}, bool on = false) {
    auto* r = new Recorder(name, kind);
    r->items = items;
    r->isOn = on;
    db->AddRecorder(r);
    return r;
  }

  std::string Written() const {
    std::ostringstream os;
    db->Write(os);
    return os.str();
  }
};

TEST_F(RecorderDBTest, EmptyRegistryWritesOnlyTheHeader) {
  EXPECT_EQ(Written(), "% RESPONSE HISTORY %\n");
}

TEST_F(RecorderDBTest, WritesKindsInByteOrderAndRecordersInOrderAdded) {
  // T1 is added first but written last, because kinds are sorted by their bytes. B2 stays ahead of
  // B1, which shows that names are not sorted within a kind.
  Add("T1", kTrussResponse, {"E4", "1"}, true);
  Add("P1", kNodeResponse, {"N3", "0", "2"});
  Add("B2", kBeamColumnResponse, {"E1", "0", "1"});
  Add("B1", kBeamColumnResponse, {"E2", "3", "0"});
  EXPECT_EQ(Written(),
            "% RESPONSE HISTORY %\n"
            "GUI_RESPONSE_HISTORY  BEAMCOLUMN_RESPONSE  B2  E1  0  1  FALSE\n"
            "GUI_RESPONSE_HISTORY  BEAMCOLUMN_RESPONSE  B1  E2  3  0  FALSE\n"
            "GUI_RESPONSE_HISTORY  NODE_RESPONSE  P1  N3  0  2  FALSE\n"
            "GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  T1  E4  1  TRUE\n");
}

TEST_F(RecorderDBTest, NamesAreUniqueAcrossKinds) {
  EXPECT_FALSE(db->IsValidName(""));
  EXPECT_TRUE(db->IsValidName("F1"));
  Add("F1", kForceGroupResponse, {"G1", "0"});
  EXPECT_FALSE(db->IsValidName("F1"));
  EXPECT_TRUE(db->IsValidName("f1"));
  EXPECT_FALSE(db->IsValidName("F1")) << "whatever kind is asked for";
}

TEST_F(RecorderDBTest, GetRecorderFindsTheFirstInMapOrder) {
  // The reader does not check names: the same name in two kinds and twice in
  // one kind.
  Add("X", kTrussResponse);
  Recorder* joint = Add("X", kJointResponse);
  Add("X", kJointResponse);
  // The truss recorder was added earlier, but the joint kind comes first in the map, and within it
  // the earlier of the two wins.
  EXPECT_EQ(db->GetRecorder("X"), joint);
  EXPECT_EQ(db->GetRecorder(""), nullptr);
  EXPECT_EQ(db->GetRecorder("Y"), nullptr);
}

TEST_F(RecorderDBTest, RemoveTakesOutEveryRecorderOfTheNameAndKeepsTheOthersInOrder) {
  Add("A", kNodeResponse);
  Recorder* b = Add("B", kNodeResponse);
  Add("C", kNodeResponse);
  Add("B", kPanelResponse);
  db->RemoveRecorder("B");
  db->RemoveRecorder("");
  db->RemoveRecorder("missing");
  EXPECT_EQ(db->GetRecorder("B"), nullptr);
  EXPECT_TRUE(db->IsValidName("B"));
  // The map's at() throws when the kind has no entry, so this also needs the kind to survive the
  // removal. The size is asserted before the elements are indexed.
  const auto& nodes = db->RecordersByKind().at(kNodeResponse);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->Name(), "A");
  EXPECT_EQ(nodes[1]->Name(), "C");
  EXPECT_EQ(Written().find("PANEL"), std::string::npos);
  // A removed recorder stays alive and can be listed again, at the end.
  EXPECT_EQ(b->Name(), "B");
  db->AddRecorder(b);
  EXPECT_EQ(db->RecordersByKind().at(kNodeResponse).back(), b);
}

TEST_F(RecorderDBTest, AddingTheSameRecorderTwiceListsItOnce) {
  Recorder* r = Add("A", kNodeResponse);
  db->AddRecorder(r);
  // A null pointer is ignored: it neither crashes nor adds an entry, so the count stays at one.
  db->AddRecorder(nullptr);
  EXPECT_EQ(db->RecordersByKind().at(kNodeResponse).size(), 1u);
}

TEST_F(RecorderDBTest, DeleteAllAndClearEmptyTheRegistry) {
  Add("A", kNodeResponse);
  Add("B", kDamperResponse);
  db->DeleteAll();
  EXPECT_TRUE(db->IsEmpty());
  EXPECT_TRUE(db->IsValidName("A"));
  Add("C", kEnergyGroupResponse);
  db->Clear();
  EXPECT_TRUE(db->IsEmpty());
  EXPECT_EQ(Written(), "% RESPONSE HISTORY %\n");
}

TEST_F(RecorderDBTest, RenameKeepsTheNameIndexTrue) {
  Recorder* a = Add("A", kNodeResponse, {"N1", "0", "0"});
  Add("B", kTrussResponse, {"E1", "1"});
  // Renaming goes through the registry because names are indexed there: the old name must become
  // free and the new one taken in the same step.
  db->RenameRecorder(a, "C");
  EXPECT_EQ(a->Name(), "C");
  EXPECT_EQ(db->GetRecorder("C"), a);
  EXPECT_EQ(db->GetRecorder("A"), nullptr);
  EXPECT_TRUE(db->IsValidName("A"));
  EXPECT_FALSE(db->IsValidName("C"));
  db->RemoveRecorder("C");
  EXPECT_EQ(db->GetRecorder("C"), nullptr);
  // A recorder out of the registry is not renamed.
  db->RenameRecorder(a, "D");
  // The refused rename leaves both sides alone: the recorder keeps "C" and the name "D" stays
  // free.
  EXPECT_EQ(a->Name(), "C");
  EXPECT_TRUE(db->IsValidName("D"));
}

TEST_F(RecorderDBTest, AListingEndsWithRemovalClearAndReset) {
  Recorder* a = Add("A", kNodeResponse);
  Recorder* b = Add("B", kNodeResponse);
  // A listing number identifies one stay in the registry, not the recorder itself. Zero means not
  // listed, so a real listing is never zero and two listed recorders have different numbers.
  const auto la = db->ListingOf(a), lb = db->ListingOf(b);
  EXPECT_NE(la, 0u);
  EXPECT_NE(la, lb);
  EXPECT_TRUE(db->IsListed(a, la));
  db->RemoveRecorder("A");
  EXPECT_FALSE(db->IsListed(a, la));
  // Listed again, it is another listing: a window holding the old one
  // still forgets it.
  db->AddRecorder(a);
  EXPECT_FALSE(db->IsListed(a, la));
  EXPECT_TRUE(db->IsListed(a, db->ListingOf(a)));
  db->Clear();
  // The check takes the pointer and the number together, so a holder of both can tell that its
  // recorder has left the registry.
  EXPECT_FALSE(db->IsListed(b, lb));
  EXPECT_EQ(db->ListingOf(b), 0u);
  EXPECT_EQ(db->ListingOf(nullptr), 0u);
}

TEST_F(RecorderDBTest, WritableTagsAreThoseTheFileCarries) {
  EXPECT_TRUE(RecorderDB::IsWritableTag("[NODE]-[N12]-[3]-[1]"));
  // A comma, a blank, an empty text and the reserved word are each refused, while brackets and
  // hyphens pass.
  for (const char* tag : {"A,B", "N 1", "", "Undefined!"}) EXPECT_FALSE(RecorderDB::IsWritableTag(tag)) << tag;
}

}  // namespace
