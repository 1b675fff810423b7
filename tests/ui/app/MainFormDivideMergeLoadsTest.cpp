// Element loads through the window's Divide and Merge: File > Open of a
// loaded frame, the edit through Edit > Edit Line Elements, then Save and a
// fresh File > Open of what was saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/TDivideElemForm.h"
#include "editing/ModelFileIO.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "support/ElementLoadsText.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

// Beams at Y 3: E1 from X 0 to 6 at Z 0, with 20 of gravity in DL and a
// point load of -30 at three quarters of its length in LL; E4 and E5 one
// after the other from X 0 to 6 at Z 4, each with 20 of gravity in DL, E5
// also with end forces typed in EQ. DL is the case of the gravity analysis.
const char* const kLoadedBeams =
    "VORTAN\n"
    "Loaded beams\n"
    "kN\n"
    "m\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "GUI_GRID  XDIR  0  3  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "GUI_LoadCase  DL  LL  EQ\n"
    "Node  N3  0  3  0\n"
    "Node  N4  6  3  0\n"
    "Node  N5  0  3  4\n"
    "Node  N6  3  3  4\n"
    "Node  N7  6  3  4\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  E1  N3  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E4  N5  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E5  N6  N7  R1  0  0  0  0  0  0  0  0\n"
    "GUI_ElementLoad FEF DL  E1   UniformElementLoad GRAVITY 20\n"
    "GUI_ElementLoad FEF LL  E1    PointElementLoad  LOAD_DIR_GY -30  0.75\n"
    "GUI_ElementLoad FEF DL  E4   UniformElementLoad GRAVITY 20\n"
    "GUI_ElementLoad FEF DL  E5   UniformElementLoad GRAVITY 20\n"
    "GUI_ElementLoad FEF EQ  E5    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  7  0  0  0  0  0  7  0  0  0  0\n"
    "STOP\n";

class MainFormDivideMergeLoadsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_divide_merge_loads");
    ProjectFileWriter::InstallProjectFileIO();
    Spit(dir / "beams.ipt", kLoadedBeams);
    Open();
  }
  void TearDown() override {
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }
  // File > Open of the project.
  void Open() {
    openName = QString::fromStdString((dir / "beams.ipt").string());
    form->DataRead->trigger();
    ASSERT_TRUE(form->PlaneView);
  }
  // File > Save, File > Close All, File > Open: the model as the saved file
  // gives it.
  void SaveAndReopen() {
    user.Reset();
    form->Save1->trigger();
    ASSERT_TRUE(user.Notices().empty()) << user.Notices().front();
    user.ScriptAnswers({true});
    ASSERT_TRUE(form->CloseAllExecute());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    user.Reset();
    Open();
  }
  // The beams at height Z, by increasing X of their ends.
  static std::vector<LineElement*> BeamsAt(float z) {
    std::vector<LineElement*> out;
    for (LineElement* e : ElementDB::Instance()->beams)
      if (e->GetNodeI()->Z() == z && e->GetNodeJ()->Z() == z) out.push_back(e);
    std::sort(out.begin(), out.end(), [](const LineElement* a, const LineElement* b) {
      return std::min(a->GetNodeI()->X(), a->GetNodeJ()->X()) < std::min(b->GetNodeI()->X(), b->GetNodeJ()->X());
    });
    return out;
  }
  // "case: part, part | case: ..." of the loads `e` holds; a point load
  // with its position measured from the end at the lower X.
  static std::string Loads(const LineElement* e) { return ElementLoadsText(e, 3, true); }
  // Edit > Edit Line Elements > Divide, the two edits, then OK.
  void Divide(const char* count, const char* ratio) {
    QAction* divide = ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Divide"});
    ASSERT_TRUE(divide && divide->isEnabled());
    divide->trigger();
    auto* dialog = form->findChild<TDivideElemForm*>();
    ASSERT_NE(dialog, nullptr);
    dialog->DivideIntoEdit->setText(count);
    dialog->RatioEdit->setText(ratio);
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TDivideElemForm*>(), nullptr);
  }
  QAction* MergeAction() { return ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Merge"}); }

  fs::path dir;
};

TEST_F(MainFormDivideMergeLoadsTest, DividedPiecesKeepTheLoadsThroughSaveAndReopen) {
  form->selection.whole.lineElements = {ElementDB::Instance()->FindLineElement("E1")};
  Divide("3", "1");
  // Nothing to name: no question, then "Done!".
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  const std::vector<std::string> expected = {"DL: U GRAVITY 20", "DL: U GRAVITY 20",
                                             "DL: U GRAVITY 20 | LL: P LOAD_DIR_GY -30 @0.250"};
  std::vector<LineElement*> pieces = BeamsAt(0);
  ASSERT_EQ(pieces.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(Loads(pieces[k]), expected[k]) << k;

  SaveAndReopen();
  const std::string saved = Slurp(dir / "beams.ipt");
  pieces = BeamsAt(0);
  ASSERT_EQ(pieces.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Loads(pieces[k]), expected[k]) << k;
    // The solver gets each piece's dead load.
    EXPECT_NE(saved.find("ElementLoad  FEF  " + pieces[k]->Name() + "_DL  0  "), std::string::npos) << saved;
  }
}

// Divided into 3 with ratio 2, the 6 long beam gets nodes at 4/3 and 10/3,
// which the file keeps to six digits: they lie there from the division on,
// so the pieces' end forces of the first save are those of the reopened
// model, and the next save writes the same bytes.
TEST_F(MainFormDivideMergeLoadsTest, ADivisionWithRatioTwoSavesTheSameBytesAfterReopening) {
  form->selection.whole.lineElements = {ElementDB::Instance()->FindLineElement("E1")};
  Divide("3", "2");
  ASSERT_EQ(BeamsAt(0).size(), 3u);
  user.Reset();
  form->Save1->trigger();
  ASSERT_TRUE(user.Notices().empty()) << user.Notices().front();
  const std::string first = Slurp(dir / "beams.ipt");
  EXPECT_NE(first.find(" 1.33333 3 0\n"), std::string::npos) << first;
  EXPECT_NE(first.find(" 3.33333 3 0\n"), std::string::npos) << first;

  SaveAndReopen();
  EXPECT_EQ(Slurp(dir / "beams.ipt"), first);
  user.Reset();
  form->Save1->trigger();
  EXPECT_EQ(Slurp(dir / "beams.ipt"), first);
}

TEST_F(MainFormDivideMergeLoadsTest, MergeNamesTypedEndForcesFirstAndCancelKeepsTheBeams) {
  ElementDB* db = ElementDB::Instance();
  LineElement* e4 = db->FindLineElement("E4");
  LineElement* e5 = db->FindLineElement("E5");
  QAction* merge = MergeAction();
  ASSERT_TRUE(merge && merge->isEnabled());

  form->selection.whole.lineElements = {e4, e5};
  user.ScriptAnswers({false});
  merge->trigger();
  ASSERT_EQ(user.Confirmations().size(), 1u);
  const std::string question = user.Confirmations().front();
  EXPECT_NE(question.find("E5, load case EQ: end forces typed by the user"), std::string::npos) << question;
  EXPECT_EQ(user.entries.back().title, "Please note!");
  EXPECT_TRUE(user.Notices().empty());
  // Cancel: both beams as they were.
  EXPECT_EQ(BeamsAt(4), (std::vector<LineElement*>{e4, e5}));
  EXPECT_EQ(Loads(e4), "DL: U GRAVITY 20");
  EXPECT_EQ(Loads(e5), "DL: U GRAVITY 20 | EQ: D USER_DEFINED_IN_LOCAL");

  user.Reset();
  form->selection.whole.lineElements = {e4, e5};
  user.ScriptAnswers({true});
  merge->trigger();
  EXPECT_EQ(user.Confirmations().size(), 1u);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  ASSERT_EQ(BeamsAt(4).size(), 1u);
  EXPECT_EQ(Loads(BeamsAt(4).front()), "DL: U GRAVITY 20");

  SaveAndReopen();
  ASSERT_EQ(BeamsAt(4).size(), 1u);
  EXPECT_EQ(Loads(BeamsAt(4).front()), "DL: U GRAVITY 20");
}

TEST_F(MainFormDivideMergeLoadsTest, DividingBackAndMergingAgainGivesTheBeamItsLoads) {
  // The pieces of E1 merged again: the shared dead load once, the point
  // load where it acted.
  form->selection.whole.lineElements = {ElementDB::Instance()->FindLineElement("E1")};
  Divide("2", "3");
  user.Reset();
  form->selection.whole.lineElements = BeamsAt(0);
  ASSERT_EQ(form->selection.whole.lineElements.size(), 2u);
  MergeAction()->trigger();
  EXPECT_TRUE(user.Confirmations().empty());
  ASSERT_EQ(BeamsAt(0).size(), 1u);
  EXPECT_EQ(Loads(BeamsAt(0).front()), "DL: U GRAVITY 20 | LL: P LOAD_DIR_GY -30 @0.750");

  SaveAndReopen();
  ASSERT_EQ(BeamsAt(0).size(), 1u);
  EXPECT_EQ(Loads(BeamsAt(0).front()), "DL: U GRAVITY 20 | LL: P LOAD_DIR_GY -30 @0.750");
}

TEST_F(MainFormDivideMergeLoadsTest, DivideAsksBeforeDroppingTypedEndForces) {
  LineElement* e5 = ElementDB::Instance()->FindLineElement("E5");
  form->selection.whole.lineElements = {e5};
  user.ScriptAnswers({false});
  Divide("2", "1");
  ASSERT_EQ(user.Confirmations().size(), 1u);
  EXPECT_NE(user.Confirmations().front().find("E5, load case EQ: end forces typed by the user"), std::string::npos);
  // Cancel: no division, so no "Done!".
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_TRUE(ElementDB::Instance()->IsListed(e5));
  EXPECT_EQ(Loads(e5), "DL: U GRAVITY 20 | EQ: D USER_DEFINED_IN_LOCAL");

  user.Reset();
  form->selection.whole.lineElements = {e5};
  user.ScriptAnswers({true});
  Divide("2", "1");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  const std::vector<LineElement*> beams = BeamsAt(4);
  ASSERT_EQ(beams.size(), 3u);
  for (const LineElement* e : beams) EXPECT_EQ(Loads(e), "DL: U GRAVITY 20") << e->Name();
}

}  // namespace
