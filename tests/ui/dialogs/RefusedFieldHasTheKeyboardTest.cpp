// After a box that refuses a field by its name, the keyboard is in that
// field with its text selected, so that the user types the mended value at
// once: here for the dialogs whose refusals the tables of the other tests
// (typed numbers in every dialog, numbers beyond a float, the section pages)
// do not reach: nodal loads and masses, rigid end zones by offset lengths,
// node moves, element division, output intervals, the new model's grid and
// the master node of a diaphragm; and a field on a page the user does not
// look at, whose page comes forward. The user opens each dialog from the main
// window, types into the field, presses OK as the user does, and answers
// the box with a click under the window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/TOutputSettingForm.h"
#include "app/TMainForm.h"
#include "dialogs/TDivideElemForm.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "dialogs/assign/TAssignNodalLumpMassForm.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "editing/Selection.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"

namespace {

// Four columns and four beams of a roof, with a load case.
const char* const kProject =
    "VORTAN\nFrame\nkN\nm\n"
    "GUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
    "GUI_LoadCase  DL\n"
    "Node  N1  0  0  0\nNode  N2  6  0  0\nNode  N3  0  3  0\nNode  N4  6  3  0\n"
    "Node  N5  6  3  4\nNode  N6  0  3  4\nNode  N7  6  0  4\nNode  N8  0  0  4\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\nDOF  N2  -1 -1 -1 -1 -1 -1\n"
    "DOF  N7  -1 -1 -1 -1 -1 -1\nDOF  N8  -1 -1 -1 -1 -1 -1\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  C1  N1  N3  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C2  N2  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C3  N7  N5  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C4  N8  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E1  N3  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N4  N5  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E3  N5  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E4  N6  N3  R1  0  0  0  0  0  0  0  0\n"
    "STOP\n";

class RefusedFieldHasTheKeyboardTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    form->resize(1280, 800);
    project = folder / "roof.ipt";
    std::ofstream(project) << kProject;
    OpenProject(project.string());
    Save();
    saved = Slurp(project);
  }

  void Select(std::vector<const char*> nodeNames, std::vector<const char*> lineNames = {}) {
    Selection::Lists& whole = form->selection.whole;
    whole.Clear();
    for (const char* name : nodeNames) whole.nodes.push_back(NodeDB::Instance()->FindNode(name));
    for (const char* name : lineNames) whole.lineElements.push_back(ElementDB::Instance()->FindLineElement(name));
    form->UpdatePlaneSelection();
  }
  // The button of `dialog` captioned `caption`.
  static QPushButton* Button(QWidget* dialog, const char* caption) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text().remove(QLatin1Char('&')) == QLatin1String(caption)) return b;
    return nullptr;
  }

  std::filesystem::path project;
  std::string saved;
};

template <class T>
T* As(QWidget* w) {
  return static_cast<T*>(w);
}

TEST_F(RefusedFieldHasTheKeyboardTest, EveryRefusalByNameLeavesTheKeyboardInTheField) {
  QMenu* assign = MenuOf(*form, "Assign");
  struct Row {
    const char* name;
    // Opens the dialog and fills it but for the field tried.
    std::function<QWidget*()> open;
    std::function<QWidget*(QWidget*)> field;
    const char* typed;
    std::function<QAbstractButton*(QWidget*)> ok;
    // The words that name the field in the refusal.
    const char* named;
  };
  const auto nodalLoads = [&]() -> QWidget* {
    Select({"N3", "N4"});
    ItemAt(assign, {"Assign Node", "Assign Nodal Loads"})->trigger();
    TAssignNodeForceForm* d = form->AssignNodeForceForm;
    if (!d || !WaitUntilActive(d)) return nullptr;
    TypeInto(d->ComboBox1, QStringLiteral("DL"));
    return d;
  };
  const auto masses = [&]() -> QWidget* {
    Select({"N3", "N4"});
    ItemAt(assign, {"Assign Node", "Assign Nodal Mass"})->trigger();
    TAssignNodalLumpMassForm* d = form->AssignNodalLumpMassForm;
    return d && WaitUntilActive(d) ? d : nullptr;
  };
  const auto zones = [&]() -> QWidget* {
    Select({}, {"E1", "E2"});
    ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"})->trigger();
    TAssignREZForm* d = form->AssignREZForm;
    return d && WaitUntilActive(d) ? d : nullptr;
  };
  const auto move = [&]() -> QWidget* {
    Select({"N5"});
    form->Moveodes1->trigger();
    TNodeTranslationForm* d = form->NodeTranslationForm;
    return d && WaitUntilActive(d) ? d : nullptr;
  };
  const auto divide = [&]() -> QWidget* {
    Select({}, {"E1"});
    ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Divide"})->trigger();
    auto* d = Shown<TDivideElemForm>();
    return d && WaitUntilActive(d) ? d : nullptr;
  };
  const auto output = [&]() -> QWidget* {
    form->OutputSetting->trigger();
    auto* d = Shown<TOutputSettingForm>();
    return d && WaitUntilActive(d) ? d : nullptr;
  };
  const auto ok = [](const char* caption) { return [caption](QWidget* d) { return Button(d, caption); }; };
  const Row rows[] = {
      {"nodal loads", nodalLoads, [](QWidget* d) { return As<TAssignNodeForceForm>(d)->LabeledEdits[0]; }, "1,5",
       [](QWidget* d) { return As<TAssignNodeForceForm>(d)->BitBtn1; }, nullptr},
      {"nodal loads, last field", nodalLoads,
       [](QWidget* d) { return As<TAssignNodeForceForm>(d)->LabeledEdits[5]; }, "nan",
       [](QWidget* d) { return As<TAssignNodeForceForm>(d)->BitBtn1; }, nullptr},
      {"nodal masses", masses, [](QWidget* d) { return As<TAssignNodalLumpMassForm>(d)->LabeledEdits[2]; }, "x",
       [](QWidget* d) { return As<TAssignNodalLumpMassForm>(d)->BitBtn1; }, nullptr},
      {"rigid end zones, End-I", zones, [](QWidget* d) { return As<TAssignREZForm>(d)->END_I_LabeledEdit; }, "x",
       [](QWidget* d) { return As<TAssignREZForm>(d)->BitBtn1; }, "End-I Offset Length"},
      {"rigid end zones, End-J", zones, [](QWidget* d) { return As<TAssignREZForm>(d)->END_J_LabeledEdit; },
       "1e-50", [](QWidget* d) { return As<TAssignREZForm>(d)->BitBtn1; }, "End-J Offset Length"},
      {"node moves, Delta Y", move, [](QWidget* d) { return As<TNodeTranslationForm>(d)->DeltaYEdit; }, "1,5",
       [](QWidget* d) { return As<TNodeTranslationForm>(d)->BitBtn1; }, "Delta Y"},
      {"node moves, Delta Z", move, [](QWidget* d) { return As<TNodeTranslationForm>(d)->DeltaZEdit; }, "1e39",
       [](QWidget* d) { return As<TNodeTranslationForm>(d)->BitBtn1; }, "Delta Z"},
      {"division ratio", divide, [](QWidget* d) { return As<TDivideElemForm>(d)->RatioEdit; }, "1e39", ok("OK"),
       "Last/First ratio"},
      {"output intervals", output, [](QWidget* d) { return As<TOutputSettingForm>(d)->Edit_ElemIntv; }, "x",
       [](QWidget* d) { return As<TOutputSettingForm>(d)->BitBtn1; }, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " \"" + row.typed + "\"");
    QPointer<QWidget> dialog = row.open();
    ASSERT_NE(dialog, nullptr);
    QWidget* field = row.field(dialog);
    TypeInto(field, QString::fromUtf8(row.typed));
    QAbstractButton* button = row.ok(dialog);
    ASSERT_NE(button, nullptr);
    const auto seen = Answer([&] { QTest::mouseClick(button, Qt::LeftButton); });
    ASSERT_FALSE(seen.empty());
    const QString refusal = seen.back().text;
    EXPECT_TRUE(refusal.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(row.typed))))
        << refusal.toStdString();
    if (row.named) EXPECT_TRUE(refusal.contains(QString::fromUtf8(row.named))) << refusal.toStdString();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    ExpectKeyboardInField(field);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Save();
    EXPECT_EQ(Slurp(project), saved);
  }
}

// File > "New Model" after Close All: a count of the grid that is no whole
// number is named, and the keyboard is in its field.
TEST_F(RefusedFieldHasTheKeyboardTest, TheNewModelsGridNamesItsFieldAndTheKeyboardIsThere) {
  Answer([&] { form->CloseAll->trigger(); });
  struct Case {
    QLineEdit* TGridForm::*field;
    const char* typed;
  };
  const Case cases[] = {{&TGridForm::StoryNumberEdit, "x"},
                        {&TGridForm::XBaysEdit, "1,5"},
                        {&TGridForm::ZBaysEdit, "0"},
                        {&TGridForm::ZSpacingEdit, "-3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    title = QStringLiteral("Frame");
    Answer([&] { form->NewModel1->trigger(); });
    TGridForm* grid = Shown<TGridForm>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(WaitUntilActive(grid));
    QLineEdit* field = grid->*c.field;
    TypeInto(field, QString::fromLatin1(c.typed));
    const auto seen = Answer([&] { QTest::mouseClick(grid->BitBtn2, Qt::LeftButton); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.typed))))
        << seen[0].text.toStdString();
    ExpectKeyboardInField(field);
    QTest::mouseClick(grid->BitBtn3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Assign Rigid End Zone on its first page, OK with both lengths as the
// dialog showed them: nothing to assign, which a box above the dialog says;
// the dialog and the selection stay, and the project saves as it did.
TEST_F(RefusedFieldHasTheKeyboardTest, RigidEndZoneOkWithNothingToAssignSaysSoAndKeepsTheDialog) {
  Select({}, {"E1", "E2"});
  const std::vector<LineElement*> selected = form->selection.whole.lineElements;
  ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"})->trigger();
  QPointer<TAssignREZForm> dialog = form->AssignREZForm.data();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(WaitUntilActive(dialog));
  ASSERT_EQ(dialog->REZ_PageControl->currentIndex(), 0);
  ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }),
              {QStringLiteral(
                  "Nothing was assigned: neither the End-I nor the End-J Offset Length was changed.")},
              dialog);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(form->selection.whole.lineElements, selected);
  Save();
  EXPECT_EQ(Slurp(project), saved);
  // The same with Return, as the user leaves the dialog.
  ExpectBoxes(Answer([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
              {QStringLiteral("Nothing was assigned: ")}, dialog);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(form->selection.whole.lineElements, selected);
}

// Output Setting reads the intervals of its first page on OK, which lies
// below the pages: a bad interval refused while the user looks at another
// page brings its page forward, and the keyboard is in the field there.
TEST_F(RefusedFieldHasTheKeyboardTest, ARefusedFieldOnAPageNotShownIsBroughtForward) {
  form->OutputSetting->trigger();
  QPointer<TOutputSettingForm> dialog = Shown<TOutputSettingForm>();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(WaitUntilActive(dialog));
  QLineEdit* interval = dialog->Edit_ElemIntv;
  TypeInto(interval, QStringLiteral("x"));
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    ClickTab(dialog->PageControl1, page);
    ASSERT_FALSE(interval->isVisible());
    const auto seen = Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("\"x\""))) << seen[0].text.toStdString();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(interval->isVisible());
    ExpectKeyboardInField(interval);
  }
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Save();
  EXPECT_EQ(Slurp(project), saved);
}

}  // namespace
