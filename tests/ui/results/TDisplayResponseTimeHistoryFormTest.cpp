/*
 * Tests the time history window against result files generated for each test. The fixture builds
 * four nodes, writes matching results and points the session at their folder; a test then opens
 * the window from its tool button, picks a node function and presses BitBtn1, which acts according
 * to the mode in RadioGroup1. Recorders live in a database shared by all windows, while each
 * window keeps its own plot. Confirmations are scripted before the press that asks for them.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/RecorderDB.h"
#include "resultgen/ResultGen.h"
#include "results/TDisplayResponseTimeHistoryForm.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"

namespace {

class TDisplayResponseTimeHistoryFormTest : public MainFormFixture {
 protected:
  // Nodes 1 to 3 are primary nodes at x = 10, 20 and 30, and the secondary node made from the
  // first gets number 4. The generator is told of four nodes so that the secondary one has results
  // as well. A fatal failure here makes the test framework skip the test body.
  void SetUp() override {
    MainFormFixture::SetUp();
    NodeDB* nodes = NodeDB::Instance();
    for (int i = 1; i <= 3; ++i) {
      Node* n = nodes->FindOrAddNodeAt(10.0f * static_cast<float>(i), 0, 0);
      n->number = i;
    }
    secondary = nodes->AddSecondaryNodes({nodes->GetPrimaryNodes()[0]});
    secondary->number = 4;
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.nodes = 4;
    o.nodeSteps = 5;
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
    form->session.SetProjectPath((folder / "frame.ipt").string());
  }
  // Compares the windows before and after the press, because several may be open at once and the
  // new one has to be told apart from the older ones.
  TDisplayResponseTimeHistoryForm* Open() {
    const auto before = form->findChildren<TDisplayResponseTimeHistoryForm*>();
    // The tool button the user presses.
    EXPECT_TRUE(form->SpeedButton30->isEnabled());
    form->SpeedButton30->trigger();
    for (auto* window : form->findChildren<TDisplayResponseTimeHistoryForm*>())
      if (!before.contains(window)) return window;
    return nullptr;
  }
  // Picks `tag` in the node page's list as the user does.
  static void PickNode(TDisplayResponseTimeHistoryForm* w, const QString& tag, int dof, int response) {
    // The choices are set before textActivated is emitted, so the handler sees the final
    // combination when it builds the function name. The signal is sent by hand because
    // setCurrentText does not raise it.
    w->FunctionPageControl->setCurrentIndex(kNodePage);
    auto& page = w->pages[kNodePage];
    page.choices[0]->button(dof)->setChecked(true);
    page.choices[1]->button(response)->setChecked(true);
    page.tags->setCurrentText(tag);
    emit page.tags->textActivated(tag);
  }
  // Delivers pending deleteLater calls at once, without returning to the event loop.
  static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  Node* secondary = nullptr;
  TempFolder folder{"kelmir-plot"};
};

TEST_F(TDisplayResponseTimeHistoryFormTest, OpensOnTheDamperPageWithItsLists) {
  TDisplayResponseTimeHistoryForm* w = Open();
  ASSERT_NE(w, nullptr);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  EXPECT_EQ(w->FunctionPageControl->currentIndex(), kDamperPage);
  EXPECT_EQ(w->FunctionPageControl->tabText(kDamperPage), "[4] Velocity-dependant Element");
  EXPECT_EQ(w->HORIZONTAL_ComboBox->currentText(), "TIME/STEP");
  EXPECT_EQ(w->HORIZONTAL_ComboBox->itemText(0), "TIME/STEP");
  EXPECT_EQ(w->Panel->size(), QSize(816, 169));
  QComboBox* nodes = w->pages[kNodePage].tags;
  ASSERT_EQ(nodes->count(), 4);
  // The three primary nodes come first, so the secondary one is at index 3.
  EXPECT_EQ(nodes->itemText(3).toStdString(), secondary->Name());
  EXPECT_EQ(w->pages[kEnergyGroupPage].tags->itemText(0), "All_Groups");
  EXPECT_TRUE(w->Panel->HasContext());
  w->close();
}

TEST_F(TDisplayResponseTimeHistoryFormTest, AddNamesReadsAndPlotsTheNodeFunction) {
  TDisplayResponseTimeHistoryForm* w = Open();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  const QString tag = QString::fromStdString(NodeDB::Instance()->GetPrimaryNodes()[1]->Name());
  PickNode(w, tag, 2, 0);
  // Button ids count from zero but the name counts from one: dof 2 and response 0 give [3] and
  // [1].
  EXPECT_EQ(w->pages[kNodePage].name->text(), "[NODE]-[" + tag + "]-[3]-[1]");
  user.ScriptAnswers({true});
  w->BitBtn1->click();
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>{"Add New Plot Function"}));
  const std::string name = w->pages[kNodePage].name->text().toStdString();
  ASSERT_NE(RecorderDB::Instance()->GetRecorder(name), nullptr);
  EXPECT_EQ(w->VERTICAL_ComboBox->currentText().toStdString(), name);
  // Twelve values are six X,Y pairs for five generated steps, so one pair comes before the first
  // step. Index 3 is the Y of the second pair and is compared with the value generated for node 2,
  // component 3.
  ASSERT_EQ(w->plot.data.size(), 12u);
  EXPECT_EQ(w->plot.data[3], static_cast<float>(resultgen::NodeValue(1, 2, 3)));

  // A blank typed into the name is dropped with one message.
  w->pages[kNodePage].name->setText("A B");
  EXPECT_EQ(w->pages[kNodePage].name->text(), "AB");
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Incorrect Format"}));

  // The secondary node is plotted too, and a refused name still plots.
  PickNode(w, QString::fromStdString(secondary->Name()), 0, 0);
  // Picking the node has just produced a new name, so the name already taken must be written back
  // after it to provoke the refusal.
  w->pages[kNodePage].name->setText(QString::fromStdString(name));
  user.ScriptAnswers({true});
  w->BitBtn1->click();
  EXPECT_EQ(user.Notices().back(), "Duplicate or Incorrect Plot Function Name!");
  // The value belongs to node 4, which shows that the plot was replaced although no recorder was
  // added.
  EXPECT_EQ(w->plot.data[3], static_cast<float>(resultgen::NodeValue(1, 4, 1)));
  w->close();
}

TEST_F(TDisplayResponseTimeHistoryFormTest, OnlyAddModeNamesAndTheEnergyChoicesFollowAllGroups) {
  TDisplayResponseTimeHistoryForm* w = Open();
  w->show();
  // Leaves add mode, so the node picked below must not overwrite the name typed here.
  w->RadioGroup1->button(1)->setChecked(true);
  w->pages[kNodePage].name->setText("Kept");
  PickNode(w, QString::fromStdString(NodeDB::Instance()->GetPrimaryNodes()[0]->Name()), 1, 1);
  EXPECT_EQ(w->pages[kNodePage].name->text(), "Kept");
  auto& energy = w->pages[kEnergyGroupPage];
  energy.tags->setCurrentText("G1");
  emit energy.tags->textActivated("G1");
  EXPECT_FALSE(energy.choices[0]->button(2)->isEnabled());
  energy.tags->setCurrentText("All_Groups");
  emit energy.tags->textActivated("All_Groups");
  EXPECT_TRUE(energy.choices[0]->button(2)->isEnabled());
  w->close();
}

TEST_F(TDisplayResponseTimeHistoryFormTest, ClickReadsOutThePlotCoordinatesAndThePictureIsThePanel) {
  TDisplayResponseTimeHistoryForm* w = Open();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // Three X,Y pairs, (0,0), (1,2) and (2,4), so the plot spans 0 to 2 across and 0 to 4 upwards.
  w->plot.data = {0, 0, 1, 2, 2, 4};
  w->Panel->grabFramebuffer();  // draws the plot
  // The panel is 816 by 169. Column 408 is half the width, which gives X = 1.00; row 85 is just
  // below the middle at 84.5, so Y comes out slightly under 2.
  QTest::mouseClick(w->Panel, Qt::LeftButton, {}, QPoint(408, 85));
  EXPECT_EQ(w->POSLabel->text(), "(X,Y) = ( 1.00 , 1.98 )");
  const std::string path = (folder / "plot.jpg").string();
  ASSERT_TRUE(w->CapturePictureTo(path));
  QImage picture(QString::fromStdString(path));
  EXPECT_EQ(picture.size(), QSize(816, 169));
  w->close();
}

TEST_F(TDisplayResponseTimeHistoryFormTest, AfterDeleteAllInOneWindowAnotherEditsNothing) {
  TDisplayResponseTimeHistoryForm* one = Open();
  TDisplayResponseTimeHistoryForm* two = Open();
  one->show();
  two->show();
  const QString tag = QString::fromStdString(NodeDB::Instance()->GetPrimaryNodes()[0]->Name());
  PickNode(one, tag, 0, 0);
  user.ScriptAnswers({true});
  one->BitBtn1->click();
  const std::string name = one->pages[kNodePage].name->text().toStdString();
  // The other window plots it (Edit mode looks it up) and so is on it.
  two->VERTICAL_ComboBox->setCurrentText(QString::fromStdString(name));
  two->RadioGroup1->button(1)->click();
  // Without a current function at this point, the null check at the end would prove nothing.
  ASSERT_NE(two->plot.Current(), nullptr);
  // Button 3 is the delete-all mode. It empties the shared database, including the recorder that
  // the other window is currently on.
  one->RadioGroup1->button(3)->setChecked(true);
  user.ScriptAnswers({true});
  one->BitBtn1->click();
  EXPECT_TRUE(RecorderDB::Instance()->IsEmpty());
  const auto asked = user.Confirmations().size();
  two->BitBtn1->click();
  EXPECT_EQ(user.Confirmations().size(), asked) << "Edit without a current function asks nothing";
  // The second window must have let go of the deleted recorder, as a pointer kept here would
  // dangle.
  EXPECT_EQ(two->plot.Current(), nullptr);
  one->close();
  two->close();
}

TEST_F(TDisplayResponseTimeHistoryFormTest, ClosingDuringAReadEndsItAndFreesTheWindowAfterwards) {
  // QPointer turns null when the window is destroyed, so the test can ask whether it still exists
  // without touching freed memory.
  QPointer<TDisplayResponseTimeHistoryForm> w = Open();
  w->show();
  const QString tag = QString::fromStdString(NodeDB::Instance()->GetPrimaryNodes()[0]->Name());
  PickNode(w, tag, 0, 0);
  // Known data from before the read, which an interrupted read must leave as it is.
  w->plot.data = {0, 0, 5, 5};
  auto step = w->plot.settings.step;
  int steps = 0;
  // Wraps the step callback that runs during the read. The first call passes straight through; the
  // second closes the window and then still calls the original. That original is captured by copy,
  // because the setting it came from is being overwritten.
  w->plot.settings.step = [&, step] {
    if (++steps == 2) w->close();
    return step();
  };
  user.ScriptAnswers({true});
  w->BitBtn1->click();
  ASSERT_FALSE(w.isNull()) << "freed only after the read returns";
  // A third call would mean that the read went on after the window was closed.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(w->plot.data, (PlotSeries{0, 0, 5, 5}));
  DeleteClosed();
  EXPECT_TRUE(w.isNull());
}

}  // namespace
