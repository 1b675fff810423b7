/*
 * Checks the dialog that edits a section's analysis properties and their modification factors. The
 * first two tests create it directly, once with a section and once without, where it edits the
 * factory's default factors instead. The project test reaches it through the main window, and
 * judges the result by the text of the saved file, above all the solver's line for section W1.
 * There, save, close and reopen are repeated on one file, so each step starts from what the last
 * save wrote.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "dialogs/define/TModifyParametersForm.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "files/ProjectFileWriter.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"
#include "views/plane/TChildForm.h"

namespace {

class ModifyParametersFormTest : public GeometryDialogFixture {
 protected:
  void TearDown() override {
    // The default factors live in a singleton and outlast a test, so the eight ones are put back
    // here even when a test stops early.
    SectionFlyweightFactory::Instance()->DefaultFactors.assign(8, 1.0);
    GeometryDialogFixture::TearDown();
  }
};

TEST_F(ModifyParametersFormTest, EditsASectionsFactorsAndClosesOnOk) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* section = new RectSectionFlyweight("R1", 9, 5);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(section));
  auto* dialog = new TModifyParametersForm(nullptr);
  QPointer<TModifyParametersForm> guard(dialog);
  // The section is set before the dialog is shown; without it the property group stays disabled,
  // as the next test checks.
  dialog->SetSection(section);
  dialog->show();
  EXPECT_EQ(dialog->windowTitle(), "Analysis Property Modification Factors");
  EXPECT_TRUE(dialog->PropertiesGroup->isEnabled());
  // For the 9 by 5 rectangle, Iz = 5 * 9^3 / 12 = 303.75, so the first size is the depth and the
  // second the width.
  EXPECT_EQ(dialog->Edit1_Iz->text(), "303.75");
  EXPECT_EQ(dialog->LabeledEdit_F_Iz->text(), "1.");

  // A bad factor keeps the dialog open and stores nothing.
  dialog->LabeledEdit_F_Iz->clear();
  // A valid Iz factor is typed while the Iy factor is left empty. Storing is all or nothing: the
  // bad field must also hold back the good one, so Factors[1] stays 1.
  QTest::keyClicks(dialog->LabeledEdit_F_Iz, "0.5");
  dialog->LabeledEdit_F_Iy->clear();
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Input error!"});
  EXPECT_EQ(section->Factors[1], 1.0);

  // "Defaults" shows the section's stored factors again.
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  // The refused OK stored nothing, so the stored factor is still 1 and the typed 0.5 is discarded.
  EXPECT_EQ(dialog->LabeledEdit_F_Iz->text(), "1.");
  EXPECT_EQ(dialog->LabeledEdit_F_Iy->text(), "1.");
  dialog->LabeledEdit_F_Iz->clear();
  QTest::keyClicks(dialog->LabeledEdit_F_Iz, "0.5");
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
  // The factor is kept beside the property and not multiplied into it: Properties[1] remains
  // 303.75, not 151.875.
  EXPECT_EQ(section->Factors[1], 0.5);
  EXPECT_EQ(section->Properties[1], 303.75);
}

TEST_F(ModifyParametersFormTest, WithoutASectionShowsTheDefaultsAndClosesOnReset) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  // Any value other than 1 would do: it shows that the fields come from the factory, and that the
  // reset below really changes something.
  SectionFlyweightFactory::Instance()->DefaultFactors.assign(8, 0.5);
  auto* dialog = new TModifyParametersForm(nullptr);
  QPointer<TModifyParametersForm> guard(dialog);
  dialog->ShowParameters();
  dialog->ShowCentred();
  // With no section there are no properties to show, so the group is disabled and its edits are
  // blank; only the factors can be used.
  EXPECT_FALSE(dialog->PropertiesGroup->isEnabled());
  EXPECT_EQ(dialog->Edit1_Area->text(), "");
  EXPECT_EQ(dialog->LabeledEdit_F_Avz->text(), "0.5");
  // The button that brought back a section's factors above acts on the factory here, writing eight
  // ones at once without waiting for OK.
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  EXPECT_EQ(dialog->LabeledEdit_F_Avz->text(), "1.");
  EXPECT_EQ(SectionFlyweightFactory::Instance()->DefaultFactors, std::vector<double>(8, 1.0));

  // The dialog has no parent window, yet resetting the model must still close it.
  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

// A column of an I shape, saved as the window saves it.
const char* const kIShapeColumn =
    "VORTAN\n"
    "Column of an I shape\n"
    "kN\n"
    "m\n"
    "ControlData    GeometricNL  0\n"
    "GUI_GRID  XDIR  0  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "Node  N1  0  0  0\n"
    "Node  N2  0  3  0\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  I_SHAPE_SECTION  W1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.3  0.2  0.012  0.008  0.2  0.012\n"
    "Element  BeamColumn  E1  N1  N2  W1  0  0  0  0  0  0  0  0\n"
    "STOP\n";

// The dialog reached as the user reaches it, on a project opened and saved
// through the File menu.
class ModifyParametersProjectTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    dir = MakeTempFolder("kelmir_modify_parameters");
    ProjectFileWriter::InstallProjectFileIO();
    file = dir / "column.ipt";
    // The same path serves for opening and saving, so a later OpenProject reads what SaveProject
    // last wrote.
    openName = QString::fromStdString(file.string());
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSectionDefineForm*>(w) || qobject_cast<TModifyParametersForm*>(w)) w->close();
    FreeClosed();
    RemoveTempFolder(dir);
    GeometryDialogFixture::TearDown();
  }
  void OpenProject() {
    form->DataRead->trigger();
    ASSERT_TRUE(form->PlaneView);
  }
  // Returns the whole file, which lets a test compare two saves byte for byte.
  std::string SaveProject() {
    form->Save1->trigger();
    return Slurp(file);
  }
  // Define > Define Frame Sections, Edit/Show on W1, its "Property" button.
  TModifyParametersForm* OpenFactorsOfW1() {
    // Any step that fails gives null, which the callers assert on before they use the dialog.
    QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"});
    if (!item) return nullptr;
    item->trigger();
    TSectionDefineForm* sections = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TSectionDefineForm*>(w); t && t->isVisible()) sections = t;
    if (!sections) return nullptr;
    sections->RadioGroup1[2]->click();
    const int at = sections->SectionComboBox->findText(QStringLiteral("W1"));
    if (at < 0) return nullptr;
    sections->SectionComboBox->setCurrentIndex(at);
    // setCurrentIndex does not send textActivated, so the user's pick is completed by hand.
    emit sections->SectionComboBox->textActivated(QStringLiteral("W1"));
    auto* property = sections->findChild<QPushButton*>(QStringLiteral("Button3"));
    if (!property) return nullptr;
    property->click();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TModifyParametersForm*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  void CloseAll() {
    // Queued before the call, so that a question asked while closing finds its answer ready.
    user.ScriptAnswers({true});
    ASSERT_TRUE(form->CloseAllExecute());
    FreeClosed();
  }
  // The solver's line of section W1 in a saved file.
  static std::string SolverLine(const std::string& saved) {
    // The blank after W1 keeps a longer tag such as W10 from matching.
    const std::string head = "Section  BCSection03 W1 ";
    const std::size_t at = saved.find(head);
    if (at == std::string::npos) return {};
    // Runs up to the line break but leaves it out. On a last line without one, the length is cut
    // to the end of the text.
    return saved.substr(at, saved.find('\n', at) - at);
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

// OK with untouched property edits changes nothing; typed properties are
// what the solver gets, after the project is saved, opened and saved again
// too.
TEST_F(ModifyParametersProjectTest, TypedPropertiesSurviveSavingAndReopening) {
  Spit(file, kIShapeColumn);
  OpenProject();
  // The project text above has no solver line for W1; the first save writes it. That save is the
  // baseline, not the hand-written text.
  const std::string computed = SaveProject();
  const std::string computedLine = SolverLine(computed);
  // An empty line would mean the section was not found, and the comparison with the typed line
  // would then prove nothing.
  ASSERT_NE(computedLine, "");

  TModifyParametersForm* dialog = OpenFactorsOfW1();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  FreeClosed();
  // The whole file is compared, so even a digit changed by reading a shown text back would be
  // noticed.
  EXPECT_EQ(SaveProject(), computed);

  dialog = OpenFactorsOfW1();
  ASSERT_NE(dialog, nullptr);
  QPointer<TModifyParametersForm> guard(dialog);
  // Selecting first makes the typed keys replace the old text instead of adding to it.
  dialog->Edit1_Area->selectAll();
  QTest::keyClicks(dialog->Edit1_Area, "0.0123");
  dialog->Edit1_J->selectAll();
  QTest::keyClicks(dialog->Edit1_J, "2e-06");
  dialog->LabeledEdit_F_Iz->selectAll();
  QTest::keyClicks(dialog->LabeledEdit_F_Iz, "0.5");
  // Drops earlier notices, so the list checked below comes from this OK alone.
  user.Reset();
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Parameters of the section have been modifid successfully!"});

  const std::string typed = SaveProject();
  const std::string typedLine = SolverLine(typed);
  // A, then Iz halved by its factor, Iy, then J: the typed values.
  EXPECT_EQ(typedLine.rfind("Section  BCSection03 W1 M1 M1 M1 M1 M1 M1 M1 M1 M1 0 0.0123 ", 0), 0u) << typedLine;
  // The blanks on both sides make sure 2e-06 is a complete field of the line and not part of a
  // longer number.
  EXPECT_NE(typedLine.find(" 2e-06 "), std::string::npos) << typedLine;
  EXPECT_NE(typedLine, computedLine);

  // The model is emptied first, so the values saved next can only have come from the file.
  CloseAll();
  OpenProject();
  EXPECT_EQ(SolverLine(SaveProject()), typedLine);
  // The save in the line above has just rewritten the file, so this compares all of it, not just
  // the line of W1.
  EXPECT_EQ(Slurp(file), typed);

  // "Defaults" gives the shape's own properties back.
  dialog = OpenFactorsOfW1();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  // "Defaults" leaves the dialog open; OK then stores the result and closes it.
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  FreeClosed();
  const std::string restored = SaveProject();
  // The typed properties must leave no record in the file, or reopening would bring them back.
  EXPECT_EQ(restored.find("GUI_SECTION_PROPERTY "), std::string::npos);
  CloseAll();
  OpenProject();
  EXPECT_EQ(SaveProject(), restored);
}

}  // namespace
