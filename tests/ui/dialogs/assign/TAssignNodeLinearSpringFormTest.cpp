/*
 * Exercises the 6 x 6 grid of spring terms, where a coupling term shows in two mirrored cells but
 * is stored under one key. Text goes in through real key events followed by a loss of focus, which
 * is when the dialog tidies and mirrors a cell. OK then either names the first bad term and stores
 * nothing, or writes the nonzero terms to each selected node.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "ui/MenuItems.h"

namespace {

class TAssignNodeLinearSpringFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    n1 = NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
    n1->SetName("N1");
    n2 = NodeDB::Instance()->FindOrAddNodeAt(4, 0, 0);
    n2->SetName("N2");
  }
  TAssignNodeLinearSpringForm* Open(std::vector<Node*> selected, QAction* action) {
    form->selection.whole.nodes = std::move(selected);
    action->trigger();
    return form->AssignNodeLinearSpringForm;
  }
  // Types into the edit as the user does, then leaves it for the next
  // cell (Return would confirm the whole dialog).
  static void Type(QLineEdit* edit, const char* text) {
    // Selecting all and pressing Backspace also covers an empty text, for which keyClicks sends no
    // key at all.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // The event is sent straight to the cell, so the test doesn't depend on the window having the
    // real focus. sendEvent delivers it before returning and takes no ownership, so it can live on
    // the stack.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leave);
  }
  Node* n1 = nullptr;
  Node* n2 = nullptr;
};

TEST_F(TAssignNodeLinearSpringFormTest, MenuItemsOpenItCaptioned) {
  QAction* item = ItemAt(MenuOf(*form, "Assign"), {"Assign Node", "Assign Nodal Linear Spring"});
  ASSERT_EQ(item, form->AssignNodalLinearSpring);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(Open({}, item), nullptr);
  TAssignNodeLinearSpringForm* several = Open({n1, n2}, item);
  ASSERT_NE(several, nullptr);
  EXPECT_EQ(several->windowTitle(), "Assign Nodal Linear Spring");
  EXPECT_EQ(several->Edits[3][1]->text(), "0.");
  EXPECT_FALSE(several->Edits[3][1]->isEnabled());
  // Object names count from 1, the array from 0: [1][3] is Edit2_4.
  EXPECT_EQ(several->Edits[1][3]->objectName(), "Edit2_4");
  several->close();
  FreeClosed();
  TAssignNodeLinearSpringForm* one = Open({n1}, form->PopupAssignNodalLinearSpring);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->windowTitle(), "N1");
  EXPECT_EQ(one->Edits[0][0]->text(), "0.0");
}

TEST_F(TAssignNodeLinearSpringFormTest, TypedTermsMirrorAndOkStoresThem) {
  TAssignNodeLinearSpringForm* d = Open({n1, n2}, form->AssignNodalLinearSpring);
  ASSERT_NE(d, nullptr);
  Type(d->Edits[0][1], "-5");
  EXPECT_EQ(d->Edits[1][0]->text(), "-5");
  // A typo stays as typed, mirrored, for OK to refuse by the term's key.
  Type(d->Edits[1][2], "q");
  EXPECT_EQ(d->Edits[1][2]->text(), "q");
  EXPECT_EQ(d->Edits[2][1]->text(), "q");
  Type(d->Edits[2][2], "");
  d->BitBtn1->click();
  FreeClosed();
  ASSERT_NE(form->AssignNodeLinearSpringForm, nullptr);
  // Two cells are bad here, the empty diagonal Kuz and the "q" in Kuyuz, but one notice appears,
  // for the diagonal. The valid -5 isn't stored either.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value: the term Kuz is empty."});
  EXPECT_FALSE(n1->HasSprings());
  Type(d->Edits[2][2], "0");
  user.Reset();
  d->BitBtn1->click();
  FreeClosed();
  ASSERT_NE(form->AssignNodeLinearSpringForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value: the term Kuyuz \"q\" is not a number."});
  EXPECT_FALSE(n1->HasSprings());
  // An emptied coupling term is none.
  Type(d->Edits[1][2], "");
  EXPECT_EQ(d->Edits[1][2]->text(), "0.0");
  EXPECT_EQ(d->Edits[2][1]->text(), "0.0");
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignNodeLinearSpringForm, nullptr);
  // Zero terms leave no entry, so the map holds the -5 alone, under the key of the cell above the
  // diagonal.
  EXPECT_EQ(n1->springs, (std::map<std::string, float>{{"Kuxuy", -5}}));
  EXPECT_EQ(n2->springs, n1->springs);
}

TEST_F(TAssignNodeLinearSpringFormTest, ReversedKeyShowsInItsCellAndIsRewritten) {
  n1->springs = {{"Kuyux", 7}};
  TAssignNodeLinearSpringForm* d = Open({n1}, form->AssignNodalLinearSpring);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Edits[0][1]->text(), "7.");
  EXPECT_EQ(d->Edits[1][0]->text(), "7.");
  // Nothing was edited, yet OK replaces the key Kuyux by Kuxuy and keeps the value 7, with no
  // second entry left behind.
  d->BitBtn1->click();
  EXPECT_EQ(n1->springs, (std::map<std::string, float>{{"Kuxuy", 7}}));
}

}  // namespace
