// Whether the model differs from its saved state: a frame large enough that
// its project text spans many blocks of the digest, changed at its first
// and last objects and in the middle, then changed back by hand.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editing/QuickModel.h"
#include "editing/UnsavedChanges.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/ModelFixture.h"

namespace {

// Each test starts from a generated frame. The generation takes no arguments, so both grids have
// to be set before it is called.
class UnsavedChangesTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(8, 6, 8, 8);
    grid->SetStoryGrid(6, 3, 3);
    QuickModelGeneration();
  }
};

// One edit and its reverse. The undo is an ordinary edit too, so the model counts as unchanged
// only if its content is compared and edits are not merely noted.
struct Change {
  const char* what;
  std::function<void()> make, undo;
};

}  // namespace

TEST_F(UnsavedChangesTest, EveryChangeCountsUntilItIsUndoneByHand) {
  const std::vector<Node*> nodes = NodeDB::Instance()->PrimeNodes().ToVector();
  const std::vector<LineElement*>& elements = ElementDB::Instance()->GetLineElements();
  // Guards the size of the frame: with a much smaller one, the first, middle and last objects
  // would no longer lie far apart in the project text.
  ASSERT_GT(nodes.size(), 300u);
  ASSERT_GT(elements.size(), 1000u);
  Node* first = nodes.front();
  Node* middle = nodes[nodes.size() / 2];
  Node* last = nodes.back();
  LineElement* lastElement = elements.back();

  UnsavedChanges changes;
  // Before any mark is set, nothing counts as changed, although a model exists.
  EXPECT_FALSE(changes.Changed());
  changes.MarkSaved();
  EXPECT_FALSE(changes.Changed());

  // An undo has to restore the exact value. The steps 0.5 and 1 are exact in binary, while one
  // like 0.1 could leave a rounding remainder. The old name is captured when the table is built,
  // before the renaming runs.
  const Change table[] = {
      {"first node moved", [&] { first->SetPosition(first->X() + 0.5f, first->Y(), first->Z()); },
       [&] { first->SetPosition(first->X() - 0.5f, first->Y(), first->Z()); }},
      {"middle node moved by a digit", [&] { middle->SetPosition(middle->X(), middle->Y(), middle->Z() + 1); },
       [&] { middle->SetPosition(middle->X(), middle->Y(), middle->Z() - 1); }},
      {"last node renamed", [&] { last->SetName("Nlast"); }, [&, name = last->Name()] { last->SetName(name); }},
      {"last element's response output asked for", [&] { lastElement->outputResponse = true; },
       [&] { lastElement->outputResponse = false; }},
  };
  for (const Change& c : table) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_TRUE(changes.Changed());
    c.undo();
    EXPECT_FALSE(changes.Changed());
  }

  // A model never saved counts as changed; no model, as unchanged.
  changes.MarkNeverSaved();
  EXPECT_TRUE(changes.Changed());
  changes.Forget();
  EXPECT_FALSE(changes.Changed());
}

TEST_F(UnsavedChangesTest, TheDigestIsTheSameForTheSameModelAndDiffersForAnother) {
  // Two calls with no edit between them must agree, so the digest may depend on nothing but the
  // model's content.
  const std::uint64_t once = UnsavedChanges::ModelDigest();
  EXPECT_EQ(UnsavedChanges::ModelDigest(), once);
  Node* node = NodeDB::Instance()->PrimeNodes().ToVector().back();
  node->SetPosition(node->X(), node->Y() + 0.25f, node->Z());
  EXPECT_NE(UnsavedChanges::ModelDigest(), once);
}
