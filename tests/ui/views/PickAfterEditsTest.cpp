// Clicks on the elements where the views draw them after the edits that
// remake or move them: Merge, Divide, Move Nodes and Delete, each through
// its menu item or tool, then a click on every piece in the plane view and
// in the 3D view.
#include <GL/gl.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/TDivideElemForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/views/ViewProjection.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// Two beams one after the other at Y 3 in the plane Z = 0 ("Z - 1"),
// E1 from X 0 to 3 and E2 from 3 to 6, on two columns; sections with a
// shape, as users make them.
const char* const kTwoBeams =
    "VORTAN\n"
    "Two beams\n"
    "kN\n"
    "m\n"
    "GUI_GRID  XDIR  0  3  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "Node  N1  0  0  0\n"
    "Node  N2  6  0  0\n"
    "Node  N3  0  3  0\n"
    "Node  N4  3  3  0\n"
    "Node  N5  6  3  0\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  C1  N1  N3  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C2  N2  N5  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E1  N3  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N4  N5  R1  0  0  0  0  0  0  0  0\n"
    "STOP\n";

class PickAfterEditsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    openName = QString::fromStdString(folder.Write("beams.ipt", kTwoBeams));
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->DataRead->trigger();
    plane = form->PlaneView.data();
    view = form->View3D;
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(view, nullptr);
    form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Z - 1"));
    form->ShowPlaneComboBoxChange();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plane));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->FullPictureCount() > 0 && plane->PaintCount() > 0; }, 10000));
    ASSERT_TRUE(view->HasUsableContext() && plane->HasUsableContext());
    if (!form->SelectSpeedButton->isChecked()) form->SelectSpeedButton->click();
    ASSERT_TRUE(form->SelectSpeedButton->isChecked());
  }

  // The widget point at which the plane view shows plane point (u, v).
  QPoint PlanePixel(float u, float v) { return PlanePixelInView(plane, u, v); }

  // Deselect, then one click at model point (x, y, 0) in the plane view or
  // the 3D view: the line elements it selects.
  std::vector<LineElement*> ClickAt(bool in3D, float x, float y) {
    ToolAction(*form, "Deselect")->trigger();
    QCoreApplication::processEvents();
    if (in3D) {
      view->FinishRequestedPaint();
      QTest::mouseClick(view, Qt::LeftButton, {}, ProjectInView(view, x, y, 0));
    } else {
      plane->FinishRequestedPaint();
      QTest::mouseClick(plane, Qt::LeftButton, {}, PlanePixel(x, y));
    }
    QCoreApplication::processEvents();
    return form->selection.whole.lineElements;
  }

  // Each element of the plane Z = 0 at Y 3 (or above), clicked at its
  // middle in both views, selects itself alone.
  void ExpectEachPickedWhereDrawn(const std::vector<LineElement*>& elements) {
    for (const bool in3D : {false, true})
      for (LineElement* e : elements) {
        const Node* i = e->GetNodeI();
        const Node* j = e->GetNodeJ();
        SCOPED_TRACE(std::string(in3D ? "3D view, " : "plane view, ") + e->Name());
        EXPECT_EQ(ClickAt(in3D, (i->X() + j->X()) / 2, (i->Y() + j->Y()) / 2), std::vector<LineElement*>{e});
      }
  }

  // The beams (not the columns), by increasing X of their middles.
  // The line elements of the frame, beams and braces (a beam whose end
  // moves up is filed as a brace), in X order.
  static std::vector<LineElement*> Beams() {
    std::vector<LineElement*> out(ElementDB::Instance()->beams.begin(), ElementDB::Instance()->beams.end());
    out.insert(out.end(), ElementDB::Instance()->braces.begin(), ElementDB::Instance()->braces.end());
    std::sort(out.begin(), out.end(), [](const LineElement* a, const LineElement* b) {
      return a->GetNodeI()->X() + a->GetNodeJ()->X() < b->GetNodeI()->X() + b->GetNodeJ()->X();
    });
    return out;
  }

  // Clicks, in the plane view, the middles of `elements` one after the
  // other, adding each to the selection.
  void SelectByClicks(const std::vector<LineElement*>& elements) {
    ToolAction(*form, "Deselect")->trigger();
    for (LineElement* e : elements) {
      plane->FinishRequestedPaint();
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      QTest::mouseClick(plane, Qt::LeftButton, {}, PlanePixel((i->X() + j->X()) / 2, (i->Y() + j->Y()) / 2));
      QCoreApplication::processEvents();
    }
    std::vector<LineElement*> selected = form->selection.whole.lineElements;
    std::vector<LineElement*> wanted = elements;
    std::sort(selected.begin(), selected.end());
    std::sort(wanted.begin(), wanted.end());
    ASSERT_EQ(selected, wanted);
  }

  void Merge() {
    QAction* merge = ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Merge"});
    ASSERT_TRUE(merge && merge->isEnabled());
    user.Reset();
    merge->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  }

  void Divide(const char* count) {
    QAction* divide = ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Divide"});
    ASSERT_TRUE(divide && divide->isEnabled());
    divide->trigger();
    auto* dialog = form->findChild<TDivideElemForm*>();
    ASSERT_NE(dialog, nullptr);
    dialog->DivideIntoEdit->setText(count);
    dialog->RatioEdit->setText("1");
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  TempFolder folder{"kelmir_pick_after_edits"};
  TChildForm* plane = nullptr;
  TOpenGLForm* view = nullptr;
};

TEST_F(PickAfterEditsTest, EveryPieceIsPickedWhereItIsDrawnAfterMergeDivideMoveAndDelete) {
  ElementDB* store = ElementDB::Instance();
  LineElement* e1 = store->FindLineElement("E1");
  LineElement* e2 = store->FindLineElement("E2");
  ASSERT_TRUE(e1 && e2);
  ExpectEachPickedWhereDrawn({e1, e2});

  // Merge: one beam from X 0 to 6, picked at the old middles of both.
  SelectByClicks({e1, e2});
  Merge();
  std::vector<LineElement*> beams = Beams();
  ASSERT_EQ(beams.size(), 1u);
  LineElement* merged = beams.front();
  // As the user goes on: a click at the old middle of E1 right after the
  // Merge, with what the Merge left selected, selects the merged beam.
  plane->FinishRequestedPaint();
  QTest::mouseClick(plane, Qt::LeftButton, {}, PlanePixel(1.5f, 3));
  QCoreApplication::processEvents();
  EXPECT_EQ(form->selection.whole.lineElements, std::vector<LineElement*>{merged});
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D view" : "plane view");
    EXPECT_EQ(ClickAt(in3D, 1.5f, 3), std::vector<LineElement*>{merged});
    EXPECT_EQ(ClickAt(in3D, 4.5f, 3), std::vector<LineElement*>{merged});
  }

  // Divide the merged beam, selected by a click at the old middle of E1,
  // into three: each piece at its place.
  ASSERT_EQ(ClickAt(false, 1.5f, 3), std::vector<LineElement*>{merged});
  Divide("3");
  beams = Beams();
  ASSERT_EQ(beams.size(), 3u);
  ExpectEachPickedWhereDrawn(beams);

  // Move Nodes: the node at X 2 up by 1; the two pieces that meet there
  // are picked at their new middles, not at the old ones.
  Node* moved = beams[0]->GetNodeJ();
  ASSERT_NEAR(moved->X(), 2, 1e-4);
  ClickAt(false, 2, 3);
  ASSERT_EQ(form->selection.whole.nodes, std::vector<Node*>{moved});
  form->Moveodes1->trigger();
  auto* move = form->findChild<TNodeTranslationForm*>();
  ASSERT_NE(move, nullptr);
  move->DeltaXEdit->setText("0");
  move->DeltaYEdit->setText("1");
  move->DeltaZEdit->setText("0");
  move->BitBtn1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  ASSERT_NEAR(moved->Y(), 4, 1e-4);
  beams = Beams();
  ASSERT_EQ(beams.size(), 3u);
  ExpectEachPickedWhereDrawn(beams);
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D view, the old middle of the first piece" : "plane view, the old middle of the first piece");
    EXPECT_TRUE(ClickAt(in3D, 1, 3).empty());
  }

  // Delete the middle piece: the others still picked, nothing where it was.
  SelectByClicks({beams[1]});
  const float gone[2] = {(beams[1]->GetNodeI()->X() + beams[1]->GetNodeJ()->X()) / 2,
                         (beams[1]->GetNodeI()->Y() + beams[1]->GetNodeJ()->Y()) / 2};
  user.ScriptAnswers({true});
  ToolAction(*form, "Delete")->trigger();
  QCoreApplication::processEvents();
  ASSERT_EQ(Beams().size(), 2u);
  ExpectEachPickedWhereDrawn({beams[0], beams[2]});
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D view, the deleted piece" : "plane view, the deleted piece");
    EXPECT_TRUE(ClickAt(in3D, gone[0], gone[1]).empty());
  }
}

}  // namespace
