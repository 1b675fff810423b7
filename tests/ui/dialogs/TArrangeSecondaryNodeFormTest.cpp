/*
 * Drives the dialog that shares out elements between a prime node and the secondary node at the
 * same point, from the main window's command to the changed element ends. The fixture builds a
 * small model in the databases, Open sets the selection and triggers the command, and the tests
 * then read and double-click the grid. A double-click alters only the "Y" and "N" marks; the
 * elements' end nodes are checked after BitBtn1, which applies the marks. The second test covers
 * two nodes that do not coincide, and nodes that no element meets.
 */
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "GeometryDialogFixture.h"
#include "dialogs/TArrangeSecondaryNodeForm.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

// The prime node P and its secondary node S at (0, 3, 0): a beam and a
// column at P, a brace at S.
class TArrangeSecondaryNodeFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 6}, {0, 3}, {0, 6});
    NodeDB* nodes = NodeDB::Instance();
    p = nodes->FindOrAddNodeAt(0, 3, 0);
    p->SetName("P");
    nodes->AddSecondaryNodes({p});
    // The model has just this one secondary node, so index 0 is the one made from P.
    s = nodes->GetSecondaryNodes().at(0);
    s->SetName("S");
    beam = Line(kBeamColumn, "B1", p, nodes->FindOrAddNodeAt(6, 3, 0));
    column = Line(kBeamColumn, "C1", nodes->FindOrAddNodeAt(0, 0, 0), p);
    brace = Line(kTruss, "D1", s, nodes->FindOrAddNodeAt(6, 0, 0));
  }
  static LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j) {
    auto* e = new LineElement(kind, name, i, j);
    ElementDB::Instance()->AddLineElement(e);
    return e;
  }
  // Replaces both node lists of the selection before the trigger, since the command works from
  // them. The result is null when no dialog opens, as with P alone.
  TArrangeSecondaryNodeForm* Open(std::vector<Node*> primes, std::vector<Node*> secondaries) {
    form->selection.whole.nodes = std::move(primes);
    form->selection.whole.secondaryNodes = std::move(secondaries);
    form->ArrangeSecondaryNode->trigger();
    return form->ArrangeSecondaryNodeForm;
  }
  // Reads the cells unchecked, so the row must exist: assert the row count first.
  static std::vector<QString> Row(QTableWidget* t, int r) {
    std::vector<QString> out;
    for (int c = 0; c < 4; ++c) out.push_back(t->item(r, c)->text());
    return out;
  }
  Node* p = nullptr;
  Node* s = nullptr;
  LineElement* beam = nullptr;
  LineElement* column = nullptr;
  LineElement* brace = nullptr;
};

}  // namespace

TEST_F(TArrangeSecondaryNodeFormTest, ThePrimeAndItsSecondaryNodeThroughTheCommand) {
  EXPECT_EQ(Open({p}, {}), nullptr);
  TArrangeSecondaryNodeForm* d = Open({p}, {s});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Set node-to-elemet relationship");
  QTableWidget* grid = d->StringGrid1;
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Type");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "P");
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "S");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(Row(grid, 0), (std::vector<QString>{"BeamColumn", "B1", "Y", "N"}));
  EXPECT_EQ(Row(grid, 2), (std::vector<QString>{"Truss", "D1", "N", "Y"}));

  // A "Y" in S's column goes to P; the type column does nothing.
  DoubleClickCell(grid, 2, 3);
  EXPECT_EQ(Row(grid, 2), (std::vector<QString>{"Truss", "D1", "Y", "N"}));
  DoubleClickCell(grid, 2, 0);
  EXPECT_EQ(Row(grid, 2)[2], "Y");

  // The header of S sends every element to S.
  emit grid->horizontalHeader()->sectionDoubleClicked(3);
  // Row 0 goes from "Y", "N" to a "Y" under S, and row 2 gets back the "Y" it lost above.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(grid->item(r, 3)->text(), "Y");
  d->BitBtn1->click();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Do you want to modify these elements?"});
  EXPECT_EQ(beam->GetNodeI(), s);
  EXPECT_EQ(column->GetNodeJ(), s);
  EXPECT_EQ(brace->GetNodeI(), s);
  EXPECT_TRUE(form->selection.whole.nodes.empty());
}

TEST_F(TArrangeSecondaryNodeFormTest, TwoPrimeNodesApartChangeNothingAndAnEmptyGridIsInert) {
  Node* far = NodeDB::Instance()->FindNode(beam->GetNodeJ()->Name());
  TArrangeSecondaryNodeForm* d = Open({p, far}, {});
  ASSERT_NE(d, nullptr);
  // The beam ends at both nodes: listed twice.
  ASSERT_EQ(d->StringGrid1->rowCount(), 3);
  // Rows follow the nodes in turn: B1 and C1 at P, then B1 again at the far node.
  EXPECT_EQ(d->StringGrid1->item(2, 1)->text(), "B1");
  emit d->StringGrid1->horizontalHeader()->sectionDoubleClicked(3);
  d->BitBtn1->click();
  EXPECT_EQ(beam->GetNodeI(), p);
  EXPECT_EQ(beam->GetNodeJ(), far);
  EXPECT_EQ(column->GetNodeJ(), p);

  Node* lone1 = NodeDB::Instance()->FindOrAddNodeAt(6, 3, 6);
  Node* lone2 = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 6);
  d = Open({lone1, lone2}, {});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->StringGrid1->rowCount(), 0);
  emit d->StringGrid1->horizontalHeader()->sectionDoubleClicked(2);
  EXPECT_EQ(d->StringGrid1->rowCount(), 0);
  user.ScriptAnswers({true});
  // The dialog is deleted below, which would leave d dangling; a QPointer turns null instead.
  QPointer<TArrangeSecondaryNodeForm> alive(d);
  ASSERT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_FALSE(alive);
}
