/*
 * Tests moving selected nodes by typed offsets, through the window that the main form opens for
 * its selection. The fixture holds a prime node at the origin, a secondary node derived from it at
 * the same place, and N2 at x = 4. Open replaces the selection and triggers the action, Type fills
 * the three offsets, and a click on OK either moves the nodes and closes the window or gives a
 * notice and keeps it open. Further tests follow the effect of a move on beam loads, on the undo
 * history and on load areas.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <sstream>

#include "GeometryDialogFixture.h"
#include "dialogs/TNodeTranslationForm.h"
#include "model/AREA.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/UniformElementLoad.h"
#include "support/UniformLoad.h"

namespace {

class TNodeTranslationFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    nodes = NodeDB::Instance();
    prime = nodes->FindOrAddNodeAt(0, 0, 0);
    n2 = nodes->FindOrAddNodeAt(4, 0, 0);
    n2->SetName("N2");
    // The secondary node is made from the prime one, so the prime must exist first; the store then
    // holds it as its first secondary node.
    nodes->AddSecondaryNodes({prime});
    secondary = nodes->GetSecondaryNodes().at(0);
  }
  // Returns null when both lists are empty, because the action then opens no window.
  TNodeTranslationForm* Open(std::vector<Node*> primes, std::vector<Node*> secondaries) {
    form->selection.whole.nodes = std::move(primes);
    form->selection.whole.secondaryNodes = std::move(secondaries);
    form->Moveodes1->trigger();
    return form->NodeTranslationForm;
  }
  static void Type(TNodeTranslationForm* d, const char* dx, const char* dy, const char* dz) {
    d->DeltaXEdit->setText(dx);
    d->DeltaYEdit->setText(dy);
    d->DeltaZEdit->setText(dz);
  }
  NodeDB* nodes = nullptr;
  Node* prime = nullptr;
  Node* n2 = nullptr;
  Node* secondary = nullptr;
};

}  // namespace

TEST_F(TNodeTranslationFormTest, CaptionStartTextsAndNothingSelected) {
  EXPECT_EQ(Open({}, {}), nullptr);
  TNodeTranslationForm* one = Open({n2}, {});
  ASSERT_NE(one, nullptr);
  // A single node gives the window its own name as caption; two or more nodes give the general
  // one.
  EXPECT_EQ(one->windowTitle(), "N2");
  EXPECT_EQ(one->DeltaXEdit->text(), "0");
  EXPECT_EQ(one->DeltaZEdit->text(), "0");
  TNodeTranslationForm* two = Open({n2, prime}, {});
  EXPECT_EQ(two->windowTitle(), "Move Nodes");
  EXPECT_TRUE(Open({}, {secondary}));
}

TEST_F(TNodeTranslationFormTest, APrimeAndItsSecondaryNodeMoveTogetherTheNodeAloneSeparates) {
  TNodeTranslationForm* d = Open({prime}, {secondary});
  ASSERT_NE(d, nullptr);
  Type(d, "0", "3", "0");
  // The window is destroyed after a successful OK, so its end is watched through a QPointer and
  // not through d.
  QPointer<TNodeTranslationForm> alive(d);
  d->BitBtn1->click();
  EXPECT_FLOAT_EQ(prime->Y(), 3);
  EXPECT_FLOAT_EQ(secondary->Y(), 3);
  FreeClosed();
  EXPECT_FALSE(alive);

  // With just the prime node selected, its secondary node stays at x = 0 and the two separate. The
  // offset also shows that exponent notation is read.
  d = Open({prime}, {});
  Type(d, "1e-3", "0", "0");
  d->BitBtn1->click();
  EXPECT_FLOAT_EQ(prime->X(), 0.001f);
  EXPECT_FLOAT_EQ(secondary->X(), 0);

  d = Open({prime}, {});
  Type(d, "abc", "0", "0");
  alive = d;
  d->BitBtn1->click();
  FreeClosed();
  // Input that does not convert keeps the window open and leaves the node at the 0.001 of the
  // previous move.
  EXPECT_TRUE(alive);
  EXPECT_FLOAT_EQ(prime->X(), 0.001f);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The Delta X \"abc\" is not a number."});
}

TEST_F(TNodeTranslationFormTest, MovingABeamEndRecomputesItsEndForcesAndClearsTheHistory) {
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G");
  gravity->caseFactors["DL"] = 1.0f;
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  auto* beam = new LineElement(kBeamColumn, "E5", prime, n2);
  ElementDB::Instance()->AddLineElement(beam);
  beam->AddElementLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), UniformLoad("DL", "LOAD_DIR_GY", 2.5f));

  TNodeTranslationForm* d = Open({n2}, {});
  // N2 goes from x = 4 to x = 6. With q = 2.5 and length 6 the end shear is 2.5 * 6 / 2 = 7.5 and
  // the end moment 2.5 * 36 / 12 = 7.5. The old length 4 would give 5 and 3.33, so forces that
  // were not recomputed would show.
  Type(d, "2", "0", "0");
  d->BitBtn1->click();
  std::ostringstream os;
  beam->WriteElementLoads(os);
  EXPECT_NE(os.str().find("ElementLoad  FEF  E5_DL  0  0  -7.5  0  0  0  -7.5  0  -7.5  0  0  0  7.5  \n"),
            std::string::npos)
      << os.str();
  EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
}

// Move Nodes through its window: the four nodes of one load area moved onto
// the four corner places of another would load that floor twice. OK is
// refused with both AREAs named, the window stays with what was typed and
// no node moves; a move to other places goes on.
TEST_F(TNodeTranslationFormTest, AMoveThatBringsAnAreaOntoAnotherIsRefused) {
  ElementDB* store = ElementDB::Instance();
  std::vector<Node*> first = {nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(4, 3, 0),
                              nodes->FindOrAddNodeAt(4, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4)};
  std::vector<Node*> second = {nodes->FindOrAddNodeAt(8, 3, 0), nodes->FindOrAddNodeAt(12, 3, 0),
                               nodes->FindOrAddNodeAt(12, 3, 4), nodes->FindOrAddNodeAt(8, 3, 4)};
  store->areas.push_back(new AREA("A_1", first[0], first[1], first[2], first[3]));
  store->areas.push_back(new AREA("A_2", second[0], second[1], second[2], second[3]));

  TNodeTranslationForm* d = Open(second, {});
  ASSERT_NE(d, nullptr);
  // By -8 the corners at x = 8 and 12 land on 0 and 4, exactly the four places of A_1.
  Type(d, "-8", "0", "0");
  QPointer<TNodeTranslationForm> alive(d);
  user.Reset();
  d->BitBtn1->click();
  FreeClosed();
  // The steps below go on using d, so the test has to stop here if the window is gone.
  ASSERT_TRUE(alive);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No node was moved: the AREA A_2 would stand on the corners of "
                                                     "the AREA A_1, and their floor would carry its load twice."});
  EXPECT_FLOAT_EQ(second[0]->X(), 8);
  EXPECT_EQ(d->DeltaXEdit->text(), "-8");

  // By -4 the corners come to x = 4 and 8. A_2 then shares two places with A_1 along x = 4, which
  // is allowed because not all four coincide.
  Type(d, "-4", "0", "0");
  user.Reset();
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_FLOAT_EQ(second[0]->X(), 4);
}
