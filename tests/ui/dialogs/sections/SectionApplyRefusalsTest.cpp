// The section dialog tells the user what it refused, in a box above it, and
// leaves the page as the user typed it: Apply with a taken tag on every
// page, Apply with a hinge material box that names no material, and
// "Count" on a section the column evaluation cannot take, which leaves the
// report of the last evaluation as it was. Checked with the window manager
// running; the user's clicks and keys go where the user puts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/sections/TSectionDefineForm.h"
#include "model/UnitControlCenter.h"
#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "ui/dialogs/sections/SectionListChoice.h"
#include "widgets/MultiRowTabBar.h"

namespace {

namespace fs = std::filesystem;
using namespace ConcretePage;

// A project with a section of every concrete kind: the rectangles C1 and
// C1_1, the circle D1 (without bars), the single wing W1, the two wings T1,
// the shear wall S1 and the brick wall B1.
const char* const kProject = KELMIR_FILES_TEST_DATA "/rc_every_kind_saved.ipt";

class SectionApplyRefusalsTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    fs::copy_file(kProject, folder / "rc.ipt");
    fs::current_path(folder);  // "Count" writes its report here
    OpenProject((folder / "rc.ipt").string());
  }
  void TearDown() override {
    fs::current_path(startFolder);
    AnsweredBoxesFixture::TearDown();
  }

  // "Define Sections" from its tool button, ready for the user.
  TSectionDefineForm* OpenSections() {
    ToolAction(*form, "Define Section")->trigger();
    auto* dialog = Shown<TSectionDefineForm>();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && WaitUntilActive(dialog));
    return dialog;
  }
  // "Add New Section", then a click on the tab of `page`.
  static void AddNewOn(TSectionDefineForm* dialog, int page) {
    QTest::mouseClick(dialog->RadioGroup1[0], Qt::LeftButton);
    MultiRowTabBar* tabs = dialog->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    ASSERT_EQ(dialog->PageControl1->currentIndex(), page);
  }
  // "Define Sections" ready for an Add on `page`: a concrete page shows a
  // section of its kind from the project, to be added as a copy; any other
  // page is chosen through "Add New Section" and its numbers typed. Null,
  // and a failure, when the page is not shown.
  TSectionDefineForm* OpenToAdd(int page) {
    const char* const concreteSources[] = {"C1", "T1", "W1", "D1", "B1", "S1"};
    TSectionDefineForm* dialog = OpenSections();
    if (!dialog) return nullptr;
    if (page >= Rectangle) {
      ChooseSection(dialog, 1, concreteSources[page - Rectangle]);
    } else {
      AddNewOn(dialog, page);
      const char* values[] = {"10", "6", "1", "0.5", "4", "1", "2", "3"};
      for (std::size_t i = 0; i < dialog->FieldEdits[page].size(); ++i)
        TypeInto(dialog->FieldEdits[page][i], QString::fromLatin1(values[i]));
    }
    EXPECT_EQ(dialog->PageControl1->currentIndex(), page);
    return dialog->PageControl1->currentIndex() == page ? dialog : nullptr;
  }
  static void Apply(TSectionDefineForm* dialog) { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }
  // Every text of the page's tag, material and number boxes.
  static std::vector<std::string> PageTexts(TSectionDefineForm* dialog, int page) {
    std::vector<std::string> texts{dialog->TagEdits[page]->text().toStdString()};
    for (QComboBox* box : dialog->MaterialCombos[page]) texts.push_back(box->currentText().toStdString());
    for (QLineEdit* edit : dialog->FieldEdits[page]) texts.push_back(edit->text().toStdString());
    return texts;
  }

  fs::path startFolder = fs::current_path();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
};

// Add with the tag C1, which the rectangle C1 has: on every ordinary page
// through "Add New Section", on every concrete page through a copy of a
// section of its kind. After the question the box names the tag, and the
// page keeps every text the user typed.
TEST_F(SectionApplyRefusalsTest, ATakenTagIsNamedOnEveryPageAndThePageKeepsWhatWasTyped) {
  const std::vector<std::string> before = sections->GetSectionTags();
  for (int page = 0; page < kSectionPageCount; ++page) {
    SCOPED_TRACE(SectionPages()[page].tab);
    TSectionDefineForm* dialog = OpenToAdd(page);
    ASSERT_NE(dialog, nullptr);
    const bool concrete = page >= Rectangle;
    if (!concrete && !dialog->MaterialCombos[page].empty())
      TypeInto(dialog->MaterialCombos[page].front(), QStringLiteral("C1_Mat_Mz_i"));
    TypeInto(dialog->TagEdits[page], QStringLiteral("C1"));
    const std::vector<std::string> typed = PageTexts(dialog, page);

    const auto seen = Answer([&] { Apply(dialog); });
    ExpectBoxes(seen,
                {concrete ? QStringLiteral("Add Copy of Section") : QStringLiteral("Add New Section "),
                 QStringLiteral("Duplicate Section Tag! C1 ")},
                dialog);
    EXPECT_EQ(sections->GetSectionTags(), before);
    EXPECT_EQ(PageTexts(dialog, page), typed);
    CloseDefinitionForms();
  }
}

// "Count" on C1 writes its report; "Count" on the circle D1, which has no
// bars, says only why, and the report of C1 stays as it was.
TEST_F(SectionApplyRefusalsTest, ARefusedCountSaysOnlyWhyAndKeepsTheReportOfTheLastCount) {
  TSectionDefineForm* dialog = OpenSections();
  ASSERT_NE(dialog, nullptr);
  ChooseSection(dialog, 2, "C1");
  TypeInto(dialog->LoadEdits[Rectangle], QStringLiteral("0"));
  ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->CountButtons[Rectangle], Qt::LeftButton); }),
              {QStringLiteral("The report of the evaluation of C1 was written to ")}, dialog);
  const fs::path reportPath = folder / "SCHOOL SECTION.txt";
  const std::string report = Slurp(reportPath);
  ASSERT_GT(report.size(), 1000u);

  ChooseSection(dialog, 2, "D1");
  ASSERT_EQ(dialog->PageControl1->currentIndex(), Circle);
  TypeInto(dialog->LoadEdits[Circle], QStringLiteral("0"));
  const auto hinges = sections->GetSection("D1")->GetHingeMaterials();
  const std::vector<double> before = hinges[0]->values;
  ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->CountButtons[Circle], Qt::LeftButton); }),
              {QStringLiteral("The section D1 cannot be evaluated: it has no longitudinal bars.")}, dialog);
  EXPECT_EQ(Slurp(reportPath), report);
  EXPECT_EQ(hinges[0]->values, before);
}

// "CONC" typed key by key into the Mat-P-T box passes nothing on to the
// eight empty hinge boxes until it names the material, then passes on the
// whole name; a hinge box the user then sets to a text that names no
// material makes Apply refuse, naming the box, which has the keyboard with
// its text selected; nothing is added.
TEST_F(SectionApplyRefusalsTest, MatPTFillsTheHingeBoxesWithAWholeMaterialNameOnly) {
  auto* conc = new ElasticFlyweight("CONC", 250000, 0.2);
  conc->SetUnits(UnitControlCenter::Instance()->GetForceUnit(), UnitControlCenter::Instance()->GetLengthUnit());
  MaterialFlyweightFactory::Instance()->AddMaterial(conc);
  struct Case {
    int page;
    const char* tag;
  };
  for (const Case c : {Case{2, "B3"}, Case{3, "W9"}, Case{9, "R9"}}) {
    SCOPED_TRACE(SectionPages()[c.page].tab);
    TSectionDefineForm* dialog = OpenSections();
    ASSERT_NE(dialog, nullptr);
    AddNewOn(dialog, c.page);
    TypeInto(dialog->TagEdits[c.page], QString::fromLatin1(c.tag));
    const char* values[] = {"10", "6", "1", "0.5", "4", "1", "2", "3"};
    for (std::size_t i = 0; i < dialog->FieldEdits[c.page].size(); ++i)
      TypeInto(dialog->FieldEdits[c.page][i], QString::fromLatin1(values[i]));
    const std::vector<QComboBox*>& boxes = dialog->MaterialCombos[c.page];
    ASSERT_EQ(boxes.size(), 9u);
    // Key by key into the focused Mat-P-T box: the others stay empty while
    // the text names no material.
    TypeInto(boxes[8], QString());
    const QString name = QStringLiteral("CONC");
    for (qsizetype n = 1; n <= name.size(); ++n) {
      QTest::keyClicks(QApplication::focusWidget(), name.mid(n - 1, 1));
      // The box may propose a longer tag after the keys typed.
      ASSERT_TRUE(boxes[8]->lineEdit()->text().startsWith(name.left(n)));
      for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(boxes[i]->currentText(), n < name.size() ? QString() : name) << "after key " << n << ", box " << i;
    }

    EXPECT_EQ(boxes[8]->currentText(), name);
    // A text no material tag starts with, which the box cannot complete.
    TypeInto(boxes[0], QStringLiteral("XCON"));
    ExpectBoxes(Answer([&] { Apply(dialog); }),
                {QStringLiteral("Add New Section "),
                 QStringLiteral("The Mat-Mz-i \"XCON\" names no material; nothing was added.")},
                dialog);
    ExpectKeyboardInField(boxes[0]);
    EXPECT_EQ(sections->GetSection(c.tag), nullptr);
    EXPECT_EQ(dialog->TagEdits[c.page]->text().toStdString(), c.tag);
    EXPECT_EQ(conc->SectionUserCount(), 0);
    CloseDefinitionForms();
  }
}

// A number box that Apply refuses by its name, on every page (the ordinary
// pages through "Add New Section", the concrete pages through a copy of a
// section of their kind): once the box is answered the keyboard is in that
// box with its text selected, and nothing was added.
TEST_F(SectionApplyRefusalsTest, ARefusedBoxOnEveryPageHasTheKeyboard) {
  const std::vector<std::string> before = sections->GetSectionTags();
  for (int page = 0; page < kSectionPageCount; ++page) {
    SCOPED_TRACE(SectionPages()[page].tab);
    TSectionDefineForm* dialog = OpenToAdd(page);
    ASSERT_NE(dialog, nullptr);
    TypeInto(dialog->TagEdits[page], QStringLiteral("NEW9"));
    ASSERT_FALSE(dialog->FieldEdits[page].empty());
    // The last box of the page, which the user filled last.
    QLineEdit* refused = dialog->FieldEdits[page].back();
    TypeInto(refused, QStringLiteral("1,5"));
    const auto seen = Answer([&] { Apply(dialog); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("\"1,5\""))) << seen[1].text.toStdString();
    ExpectKeyboardInField(refused);
    EXPECT_EQ(refused->text(), QStringLiteral("1,5"));
    EXPECT_EQ(sections->GetSectionTags(), before);
    CloseDefinitionForms();
  }
}

// A bar field refused by its name ("The bar's Top "x" is not a number.",
// "The bar size "x" is not one of ...") on every concrete page with bars:
// once the box is answered, the keyboard is in that field with its text
// selected, not on the "Add/Edit" button the user clicked.
TEST_F(SectionApplyRefusalsTest, ARefusedBarFieldOnEveryPageHasTheKeyboard) {
  for (int page : {Rectangle, Tee, SingleWing, Circle, ShearWall}) {
    SCOPED_TRACE(SectionPages()[page].tab);
    TSectionDefineForm* dialog = OpenToAdd(page);
    ASSERT_NE(dialog, nullptr);
    // The page's "Add/Edit" button, beside its bar fields.
    QPushButton* addEdit = nullptr;
    for (QPushButton* button : dialog->BarTopEdits[page]->parentWidget()->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Add/Edit")) addEdit = button;
    ASSERT_NE(addEdit, nullptr);
    // Each field with a text it takes, then one at a time refused.
    QComboBox* size = dialog->BarSizeCombos[page];
    ASSERT_GT(size->count(), 0);
    const std::pair<QWidget*, QString> fields[] = {{dialog->BarTopEdits[page], QStringLiteral("1")},
                                                   {dialog->BarLeftEdits[page], QStringLiteral("1")},
                                                   {size, size->itemText(0)},
                                                   {dialog->BarFyEdits[page], QStringLiteral("2800")}};
    for (const auto& [field, good] : fields) TypeInto(field, good);
    for (const auto& [refused, good] : fields) {
      SCOPED_TRACE(refused->objectName().toStdString());
      TypeInto(refused, QStringLiteral("x"));
      const auto seen = Answer([&] { QTest::mouseClick(addEdit, Qt::LeftButton); });
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("The bar"))) << seen[0].text.toStdString();
      ExpectKeyboardInField(refused);
      TypeInto(refused, good);
    }
    CloseDefinitionForms();
  }
}

}  // namespace
