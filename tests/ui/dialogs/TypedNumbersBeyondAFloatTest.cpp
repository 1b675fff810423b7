// A number typed into a dialog field whose value the model keeps as a float
// is kept, or refused in a box above the dialog that names the field: the
// dialog stays open with the text as typed, the keyboard in the field with
// its text selected, and the project saves as it did.
// The user types into the field that has the focus and presses the dialog's
// own button; the boxes are answered with a click under the window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/TAnalysisSettingForm.h"
#include "app/TMainForm.h"
#include "dialogs/GridValueGroup.h"
#include "dialogs/TEditGridXZForm.h"
#include "dialogs/TEditStoryGridDataForm.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TSetToleranceForm.h"
#include "editing/ToleranceFields.h"
#include "model/GridDB.h"
#include "model/ViewPlaneType.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// A small frame with a load case, a modal and a gravity analysis.
const char* const kProject =
    "VORTAN\nFrame\nkN\nm\n"
    "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.05  ON\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "Analysis  Gravity  DL  1\n"
    "GUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3  6\nGUI_GRID  ZDIR  0  10\n"
    "Node  N1 0 0 0\nNode  N2 0 3 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1\n"
    "LoadPattern  NodalLoad  DL N2 10 0 0 0 0 0\n"
    "GUI_LoadPattern  NodalLoad  DL N2 10 0 0 0 0 0\n"
    "GUI_LoadCase  DL  GUI_AREA_LOAD_DL\n"
    "STOP\n";

// 4e38 written out.
const char* const kBeyond = "400000000000000000000000000000000000000";

using Pages = AnalysisSettingPages;
using Dialog = TAnalysisSettingForm;

class TypedNumbersBeyondAFloatTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    project = folder / "frame.ipt";
    std::ofstream(project) << kProject;
    OpenProject(project.string());
    // The project as F12 saves it before anything is typed.
    Save();
    saved = Slurp(project);
    ASSERT_NE(saved.find("GUI_Analysis  ModeShape  M1"), std::string::npos) << saved;
  }

  // What F12 saves now is what it saved before anything was typed.
  void ExpectSavedAsBefore() {
    Save();
    EXPECT_EQ(Slurp(project), saved);
  }
  // Presses `button` and expects the boxes `texts` above `dialog`; the
  // dialog stays open.
  void Press(QAbstractButton* button, QWidget* dialog, const std::vector<QString>& texts) {
    ExpectBoxes(Answer([&] { QTest::mouseClick(button, Qt::LeftButton); }), texts, dialog);
    EXPECT_TRUE(dialog->isVisible());
  }

  std::filesystem::path project;
  std::string saved;
};

// What the user types on a page besides the field tried.
using Filling = std::vector<std::pair<QLineEdit * Dialog::*, const char*>>;

// Every real field of the analysis pages, each added on its page with
// "Add New Analysis", and each scale factor added to its combination.
TEST_F(TypedNumbersBeyondAFloatTest, AnalysisFieldsRefuseANumberBeyondAFloatByName) {
  struct Case {
    int page;
    const char* label;
    std::function<QLineEdit*(Dialog*)> field;
    Filling filling;
    // The combination's add button, or none for OK.
    std::function<QPushButton*(Dialog*)> add;
    const char* typed;
  };
  const Filling modal = {{&Dialog::LabeledEdit17, "M2"},  {&Dialog::LabeledEdit1, "4"},
                         {&Dialog::LabeledEdit2, "1"},    {&Dialog::LabeledEdit3, "2"},
                         {&Dialog::LabeledEdit4, "0.05"}, {&Dialog::LabeledEdit5, "0.05"}};
  const Filling disp = {
      {&Dialog::LabeledEdit25, "D1"}, {&Dialog::LabeledEdit26, "0.3"}, {&Dialog::LabeledEdit27, "10"}};
  const Filling dynamic = {{&Dialog::LabeledEdit18, "EQ"}, {&Dialog::LabeledEdit16, "100"}};
  const auto edit = [](QLineEdit* Dialog::*member) { return [member](Dialog* d) { return d->*member; }; };
  const Case cases[] = {
      {Pages::kModal, "C1", edit(&Dialog::LabeledEdit4), modal, nullptr, kBeyond},
      {Pages::kModal, "C2", edit(&Dialog::LabeledEdit5), modal, nullptr, kBeyond},
      {Pages::kDispControl, "Total Disp.", edit(&Dialog::LabeledEdit26), disp, nullptr, "-1e39"},
      {Pages::kDynamic, "Time Factor (X)", [](Dialog* d) { return d->timeEdits[0]; }, dynamic, nullptr, "1e39"},
      {Pages::kDynamic, "Magnitude Factor (Y)", [](Dialog* d) { return d->magnitudeEdits[1]; }, dynamic, nullptr,
       "-4e38"},
      {Pages::kDynamic, "ZFac", [](Dialog* d) { return d->facEdits[2]; }, dynamic, nullptr, "1e300"},
      {Pages::kDynamic, "StpLength", edit(&Dialog::LabeledEdit15), dynamic, nullptr, kBeyond},
      {Pages::kDynamic, "Alpha", edit(&Dialog::LabeledEdit6), dynamic, nullptr, kBeyond},
      {Pages::kDynamic, "Beta", edit(&Dialog::LabeledEdit7), dynamic, nullptr, kBeyond},
      {Pages::kDynamic, "Beta0", edit(&Dialog::LabeledEdit8), dynamic, nullptr, kBeyond},
      {Pages::kGravity,
       "Scale Factor",
       edit(&Dialog::LabeledEdit19),
       {},
       [](Dialog* d) { return d->BitBtn5; },
       "1e308"},
      {Pages::kLoadControl,
       "Scale Factor",
       edit(&Dialog::LabeledEdit21),
       {},
       [](Dialog* d) { return d->BitBtn8; },
       "-1e39"},
      {Pages::kDispControl,
       "Scale Factor",
       edit(&Dialog::LabeledEdit24),
       {},
       [](Dialog* d) { return d->BitBtn11; },
       "3.5e38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.typed);
    Dialog* dialog = OpenAnalyses();
    ASSERT_NE(dialog, nullptr);
    ClickTab(dialog->PageControl1, c.page);
    for (const auto& [member, text] : c.filling) TypeInto(dialog->*member, QString::fromLatin1(text));
    if (c.page == Pages::kDispControl && !c.add) TypeInto(dialog->ComboBox5, QStringLiteral("N2"));
    QLineEdit* field = c.field(dialog);
    TypeInto(field, QString::fromLatin1(c.typed));
    const QString named = QStringLiteral("The %1 \"%2\" is too large").arg(c.label, c.typed);
    if (c.add)
      Press(c.add(dialog), dialog, {named});
    else
      Press(dialog->BitBtn1, dialog, {QStringLiteral("Add New Analysis"), named});
    EXPECT_EQ(field->text().toStdString(), c.typed);
    ExpectKeyboardInField(field);
    EXPECT_EQ(dialog->PageControl1->currentIndex(), c.page);
    EXPECT_EQ(dialog->CheckListBox1->count(), 2);
    // Nothing reached the combination's lists.
    for (QListWidget* list : {dialog->ListBox2, dialog->ListBox4, dialog->ListBox6}) EXPECT_EQ(list->count(), 0);
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectSavedAsBefore();
  }
}

// Edit/Show of the modal analysis in the queue: OK asks, then names the
// field; the analysis keeps its values, its line stays highlighted and the
// page keeps what was typed.
TEST_F(TypedNumbersBeyondAFloatTest, AnEditRefusesByNameAndKeepsTheAnalysisAndTheSelection) {
  Dialog* dialog = OpenAnalyses();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->modeButtons->button(Pages::kEditShow), Qt::LeftButton);
  DoubleClickLine(dialog->CheckListBox1, 0);
  ASSERT_EQ(dialog->LabeledEdit17->text(), "M1");
  TypeInto(dialog->LabeledEdit2, QStringLiteral("2"));
  TypeInto(dialog->LabeledEdit4, QString::fromLatin1(kBeyond));
  Press(dialog->BitBtn1, dialog,
        {QStringLiteral("Edit M1?"),
         QStringLiteral("The C1 \"%1\" is too large: at most 3.40282e+38.").arg(QString::fromLatin1(kBeyond))});
  EXPECT_EQ(dialog->LabeledEdit4->text().toStdString(), kBeyond);
  ExpectKeyboardInField(dialog->LabeledEdit4);
  EXPECT_EQ(dialog->LabeledEdit2->text(), "2");
  EXPECT_EQ(dialog->CheckListBox1->currentRow(), 0);
  QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
  ExpectSavedAsBefore();
}

// The grid dialogs: a value added from the edit, and one typed into a row
// of the table and taken by OK.
TEST_F(TypedNumbersBeyondAFloatTest, GridValuesBeyondAFloatAreRefusedByNameAndTheDialogStays) {
  struct Case {
    QAction* TMainForm::*opener;
    bool story;
    bool zGroup;
    const char* typed;
    const char* named;
  };
  const Case cases[] = {
      {&TMainForm::EditStoryGridData, true, false, "1e308", "The Y Grid \"1e308\" is too large"},
      {&TMainForm::EditXZGridData, false, false, "3.5e38", "The X Grid \"3.5e38\" is too large"},
      {&TMainForm::EditXZGridData, false, true, "-1e39", "The Z Grid \"-1e39\" is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    (form.get()->*c.opener)->trigger();
    QDialog* dialog = c.story ? static_cast<QDialog*>(form->EditStoryGridDataForm.data())
                              : static_cast<QDialog*>(form->EditGridXZForm.data());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntilActive(dialog));
    GridValueGroup* group = c.story    ? form->EditStoryGridDataForm->StoryGroup
                            : c.zGroup ? form->EditGridXZForm->ZGroup
                                       : form->EditGridXZForm->XGroup;
    const int rows = group->Table->rowCount();
    TypeInto(group->ValueEdit, QString::fromLatin1(c.typed));
    Press(group->AddButton, dialog, {QString::fromLatin1(c.named)});
    EXPECT_EQ(group->ValueEdit->text().toStdString(), c.typed);
    ExpectKeyboardInField(group->ValueEdit);
    EXPECT_EQ(group->Table->rowCount(), rows);

    // The same number typed over the last row's value, then OK.
    QTableWidget* table = group->Table;
    const int last = rows - 1;
    const QPoint at = table->visualItemRect(table->item(last, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(table->currentRow(), last);
    ASSERT_EQ(QApplication::focusWidget(), table);
    // F2 opens the cell's editor, which takes the focus and the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && table->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    // The table takes the editor's text once the key has been handled.
    ASSERT_TRUE(WaitFor([&] { return table->item(last, 1)->text() == QLatin1String(c.typed); }));
    const QString key = table->item(last, 0)->text();
    QAbstractButton* ok = c.story ? form->EditStoryGridDataForm->BitBtn1 : form->EditGridXZForm->BitBtn1;
    Press(ok, dialog, {QStringLiteral("The value of %1 \"%2\" is too large").arg(key, QString::fromLatin1(c.typed))});
    EXPECT_EQ(table->item(last, 1)->text().toStdString(), c.typed);
    // The keyboard is in the row named, its value's editor open with the
    // text selected.
    EXPECT_TRUE(WaitFor([&] {
      const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return editor && table->isAncestorOf(editor) && editor->selectedText() == QLatin1String(c.typed);
    }));
    EXPECT_EQ(table->currentRow(), last);
    QTest::mouseClick(c.story ? form->EditStoryGridDataForm->BitBtn2 : form->EditGridXZForm->BitBtn2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectSavedAsBefore();
  }
}

// Option > "Precision": a pixel count beyond a float is refused by the
// field's name before any field is stored, so that a count typed into
// another field is not taken either; the dialog stays open with the texts.
TEST_F(TypedNumbersBeyondAFloatTest, PrecisionRefusesACountBeyondAFloatByNameAndStoresNoField) {
  QAction* precision = ItemAt(MenuOf(*form, "Option"), {"Precision"});
  ASSERT_NE(precision, nullptr);
  struct Case {
    QLineEdit* TSetToleranceForm::*field;
    const char* label;
    const char* typed;
    // A count the stores would take, typed into another field.
    QLineEdit* TSetToleranceForm::*other;
  };
  const Case cases[] = {
      {&TSetToleranceForm::ColumnBeamEdit, "Column & Beam Error", "1e39", &TSetToleranceForm::PointEdit},
      {&TSetToleranceForm::LayerEdit, "Layer Error", "-1e39", &TSetToleranceForm::ColumnBeamEdit},
      {&TSetToleranceForm::DuplicateEdit, "Duplicate Error", kBeyond, &TSetToleranceForm::LayerEdit},
      {&TSetToleranceForm::SnapEdit, "Snap Error", "1e300", &TSetToleranceForm::ColumnBeamEdit},
      {&TSetToleranceForm::PointEdit, "Point Error", "3.5e38", &TSetToleranceForm::SnapEdit},
  };
  constexpr ToleranceField kAll[] = {ToleranceField::ColumnBeam, ToleranceField::Layer, ToleranceField::Duplicate,
                                     ToleranceField::Snap, ToleranceField::Point};
  auto tolerances = [&] {
    std::vector<double> out;
    for (ToleranceField f : kAll) out.push_back(ToleranceOf(f));
    return out;
  };
  const std::vector<double> before = tolerances();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    precision->trigger();
    TSetToleranceForm* dialog = Shown<TSetToleranceForm>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntilActive(dialog));
    TypeInto(dialog->*c.other, QStringLiteral("7"));
    TypeInto(dialog->*c.field, QString::fromLatin1(c.typed));
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
      if (b->text() == "OK") ok = b;
      if (b->text() == "Cancel") cancel = b;
    }
    ASSERT_TRUE(ok && cancel);
    Press(ok, dialog, {QStringLiteral("The %1 \"%2\" is too large").arg(c.label, c.typed)});
    EXPECT_EQ((dialog->*c.field)->text().toStdString(), c.typed);
    ExpectKeyboardInField(dialog->*c.field);
    EXPECT_EQ((dialog->*c.other)->text(), "7");
    EXPECT_EQ(tolerances(), before);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Shown<TSetToleranceForm>(), nullptr);
  }
}

// File > "New Model" after Close All: a spacing or height a float cannot
// hold, or whose farthest line it cannot, is named by OK; the grid dialog
// stays open with the text as typed and nothing is built.
TEST_F(TypedNumbersBeyondAFloatTest, NewModelRefusesLengthsBeyondAFloatByNameAndBuildsNothing) {
  Answer([&] { form->CloseAll->trigger(); });
  ASSERT_FALSE(form->PlaneView || form->View3D);
  struct Case {
    QLineEdit* TGridForm::*field;
    std::string typed;
    std::string named;
  };
  // Written out.
  const std::string zeros38(38, '0');
  const std::string x = "3" + zeros38, z = "1" + zeros38 + "0", bottom = "5" + zeros38, general = "1" + zeros38;
  const Case cases[] = {
      {&TGridForm::XSpacingEdit, x, "The Spacing in X Direction \"" + x + "\" times 6 bays is too large"},
      {&TGridForm::ZSpacingEdit, z, "The Spacing in Z Direction \"" + z + "\" is too large"},
      {&TGridForm::BottomStoryHeightEdit, bottom, "The Bottom Story Height \"" + bottom + "\" is too large"},
      {&TGridForm::GeneralStoryHeightEdit, general, "The General Story Height \"" + general + "\" over 8 stories"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    title = QStringLiteral("Frame");
    Answer([&] { form->NewModel1->trigger(); });
    TGridForm* grid = Shown<TGridForm>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(WaitUntilActive(grid));
    QLineEdit* field = grid->*c.field;
    TypeInto(field, QString::fromStdString(c.typed));
    Press(grid->BitBtn2, grid, {QString::fromStdString(c.named)});
    EXPECT_EQ(field->text().toStdString(), c.typed);
    ExpectKeyboardInField(field);
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_FALSE(form->PlaneView || form->View3D);
    QTest::mouseClick(grid->BitBtn3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
