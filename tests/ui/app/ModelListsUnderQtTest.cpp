// The model's lists iterate the same way in code that includes Qt, which
// defines the words "slots", "signals" and "emit" as macros.
#include <QObject>

#include <gtest/gtest.h>

#include "model/MemberList.h"
#include "model/SlotList.h"

namespace {

struct Item {
  std::size_t slot = SlotList<Item>::kNoSlot;
  std::size_t& ListSlot() { return slot; }
  std::size_t ListSlot() const { return slot; }
};

}  // namespace

TEST(ModelListsUnderQtTest, SlotAndMemberListsIterateTheirEntries) {
  Item a, b, c;
  SlotList<Item> list;
  MemberList<Item> members;
  for (Item* i : {&a, &b, &c}) {
    list.PushBack(i);
    members.Add(i);
  }
  list.Remove(&b);
  members.Remove(&a);
  std::vector<Item*> seen;
  for (Item* i : list) seen.push_back(i);
  EXPECT_EQ(seen, (std::vector<Item*>{&a, &c}));
  EXPECT_EQ(members.ToVector(), (std::vector<Item*>{&b, &c}));
}
