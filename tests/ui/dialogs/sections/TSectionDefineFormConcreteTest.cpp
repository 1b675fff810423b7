/*
 * Drives the section dialog's concrete pages through their widgets and checks the outcome in the
 * section factory that test and dialog share. Open stores the rectangle C1 and brings up the
 * dialog, then Choose sets the mode and names the section to load. Edits and button presses act on
 * the page this fills. An answer to a question has to be queued before the press that asks it,
 * because a click runs its handlers before returning.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include "dialogs/define/TModifyParametersForm.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSWSection.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TempFolder.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

namespace fs = std::filesystem;

class TSectionDefineFormConcreteTest : public GeometryDialogFixture {
 protected:
  // Puts the static factors hook back once the windows are closed. A test may have installed a
  // lambda that refers to one of its own locals, and a later press must not call it after that
  // test has ended. The loop walks a list returned by value, so closing windows does not disturb
  // it.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSectionDefineForm*>(w) || qobject_cast<TModifyParametersForm*>(w)) w->close();
    FreeClosed();
    TSectionDefineForm::OpenFactorsDialog = saved;
    GeometryDialogFixture::TearDown();
  }
  // C1 is stored before the button is pressed, so the dialog can find it as it opens. The result
  // is null when no visible dialog turns up, so callers assert on it first.
  TSectionDefineForm* Open() {
    OpenModel({0, 10}, {0, 3}, {0, 10});
    auto* c1 = new RCRectangularSection("C1", 50, 40, 280);
    c1->fyl = 4200, c1->fyt = 2800, c1->cover = 4, c1->hoop = 4, c1->spacing = 10, c1->num_hoop = 2;
    // Depth, then width, of each bar, not in order: sorted by depth and then width they become
    // (5,4), (5,9), (30,1), (30,2), which is what the grid must show.
    const float places[4][2] = {{30, 2}, {5, 9}, {30, 1}, {5, 4}};
    for (const auto& p : places) c1->Rebars.push_back(std::make_unique<Rebar>("#8", p[0], p[1], 4200.0f));
    sections->AddSection(c1);
    form->SpeedButton2Click();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TSectionDefineForm*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  // Emits textActivated by hand, since Qt sends that signal only when a user picks an item. Mode 1
  // copies the section and mode 2 edits or shows it.
  static void Choose(TSectionDefineForm* dialog, int mode, const char* tag) {
    dialog->RadioGroup1[mode]->click();
    emit dialog->SectionComboBox->textActivated(QString::fromLatin1(tag));
  }
  template <class T>
  static T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
  }
  // Needs an item in every cell of the row, because item() returns null for a cell that was never
  // filled.
  static QStringList Row(QTableWidget* grid, int r) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c) out << grid->item(r, c)->text();
    return out;
  }
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  std::function<void(SectionFlyweight*)> saved = TSectionDefineForm::OpenFactorsDialog;
};

TEST_F(TSectionDefineFormConcreteTest, CopyOfARectangleShowsTheSortedGridAndAddsTheCopy) {
  TSectionDefineForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The concrete pages start with their presets.
  EXPECT_EQ(Child<QComboBox>(dialog, "ComboBox_hoop")->currentText(), "#3");
  EXPECT_EQ(Child<QLineEdit>(dialog, "LabeledEdit_Top")->text(), "20");
  EXPECT_TRUE(dialog->RC_SW_Flange_RadioGroup[1]->isChecked());
  EXPECT_EQ(Child<QComboBox>(dialog, "RC_BRICKWALL_Bond")->currentText(), "[1] 英國式砌法(English Bond)");

  Choose(dialog, 1, "C1");
  // Loading a rectangle leaves its own tab, index 11, as the single visible one.
  for (int i = 0; i < kSectionPageCount; ++i) EXPECT_EQ(dialog->PageControl1->isTabVisible(i), i == 11) << i;
  EXPECT_EQ(dialog->PageControl1->tabText(11), "矩形");
  EXPECT_EQ(dialog->PageControl1->currentIndex(), 11);
  EXPECT_EQ(Child<QLineEdit>(dialog, "Edit_11_Tag")->text(), "C1_1");
  EXPECT_EQ(Child<QComboBox>(dialog, "ComboBox_hoop")->currentText(), "#4");
  QLabel* caption = dialog->PageControl1->widget(11)->findChild<QLabel*>(QStringLiteral("TraskelCaption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Only for TRASKEL ");
  auto* grid = Child<QTableWidget>(dialog, "Bar_StringGrid");
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(Row(grid, 0), (QStringList{"1", "5.", "4.", "#8", "4200."}));
  EXPECT_EQ(Row(grid, 1), (QStringList{"2", "5.", "9.", "#8", "4200."}));
  EXPECT_EQ(Row(grid, 2), (QStringList{"3", "30.", "1.", "#8", "4200."}));
  EXPECT_EQ(Row(grid, 3), (QStringList{"4", "30.", "2.", "#8", "4200."}));
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Bar Size");

  // A double click copies the row into the entry fields.
  grid->setCurrentCell(1, 0);
  // Row 1 is the bar at depth 5 and width 9, hence the "9." expected below.
  emit grid->cellDoubleClicked(1, 0);
  EXPECT_EQ(Child<QLineEdit>(dialog, "LabeledEdit_Left")->text(), "9.");

  // "Property" in copy mode has no section.
  Child<QPushButton>(dialog, "Button17")->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Defined by default"});

  user.ScriptAnswers({true});
  dialog->BitBtn1->click();
  SectionFlyweight* copy = sections->GetSection("C1_1");
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->Rebars.size(), 4u);
  // C1 itself starts with the bar at (30,2); the copy is stored in the grid's sorted order, so its
  // first bar is (5,4).
  EXPECT_EQ(copy->Rebars[0]->DepthPosition, 5.0f);
  EXPECT_EQ(copy->Rebars[0]->WidthPosition, 4.0f);
  EXPECT_EQ(copy->Factors, (std::vector<double>{1, 0.35, 0.35, 1, 1, 1, 1, 1}));
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(Child<QLineEdit>(dialog, "Edit_11_Tag")->text(), "");
}

TEST_F(TSectionDefineFormConcreteTest, CountWritesTheReportOfTheShownRectangle) {
  TempFolder dir("kelmir_form_count");
  const fs::path old = fs::current_path();
  // The report is looked for in this folder and is written under a relative name, so the working
  // directory must change before Button19 is pressed.
  fs::current_path(dir);
  TSectionDefineForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, 2, "C1");
  QTest::keyClicks(Child<QLineEdit>(dialog, "LabeledEdit_P"), QStringLiteral("0"));
  Child<QPushButton>(dialog, "Button19")->click();
  EXPECT_TRUE(fs::exists(dir / "SCHOOL SECTION.txt"));
  EXPECT_EQ(sections->GetSection("C1")->Color, (std::array<float, 3>{1, 1, 0}));
  fs::current_path(old);

  // "Property" in Edit/Show opens the shown section's factors.
  SectionFlyweight* handed = nullptr;
  TSectionDefineForm::OpenFactorsDialog = [&](SectionFlyweight* s) { handed = s; };
  Child<QPushButton>(dialog, "Button17")->click();
  EXPECT_EQ(handed, sections->GetSection("C1"));
}

TEST_F(TSectionDefineFormConcreteTest, WingDirectionAndBrickWallChoicesShowAndModify) {
  TSectionDefineForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* wing = new RCSWSection("S1", 60, 150, 12, 30, 210, 0);
  wing->hoop = 14;
  sections->AddSection(wing);
  sections->AddSection(new RCBRICKWALLSection("B1", 20, 50, 150, 3, 3, 4, 5, 6));
  // Ending on mode 3 makes the click on mode 2 inside Choose a real change of mode, as clicking a
  // checked radio button toggles nothing.
  dialog->RadioGroup1[2]->click();
  dialog->RadioGroup1[3]->click();
  Choose(dialog, 2, "S1");
  // The page's preset is button 1, so a page that was never filled from S1 would fail here.
  EXPECT_TRUE(dialog->RC_SW_Flange_RadioGroup[0]->isChecked());
  EXPECT_EQ(Child<QComboBox>(dialog, "RC_SW_hoop")->currentText(), "#14");
  EXPECT_EQ(dialog->PageControl1->currentIndex(), 13);

  Choose(dialog, 2, "B1");
  EXPECT_EQ(Child<QComboBox>(dialog, "RC_BRICKWALL_Bond")->currentText(), "[3] 二順一丁砌法");
  EXPECT_EQ(Child<QComboBox>(dialog, "RC_BRICKWALL_Confinement")->currentText(), "四面圍束(4-sides)");
  auto* thick = Child<QLineEdit>(dialog, "RC_BRICKWALL_thick");
  thick->clear();
  QTest::keyClicks(thick, QStringLiteral("25"));
  user.ScriptAnswers({true});
  dialog->BitBtn1->click();
  // Apply changes the section stored under the same tag; bond 3, not touched in the dialog, must
  // survive the new thickness.
  EXPECT_EQ(static_cast<RCBRICKWALLSection*>(sections->GetSection("B1"))->thick, 25.0f);
  EXPECT_EQ(static_cast<RCBRICKWALLSection*>(sections->GetSection("B1"))->bond, 3);
}

}  // namespace
