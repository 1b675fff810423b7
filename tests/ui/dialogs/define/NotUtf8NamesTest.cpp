// Names whose bytes are not UTF-8, as old Windows programs wrote them: a
// project whose material, section and force group are named with the byte
// 0xE9 (é in Windows-1252) opens, each name shows readably in its dialog,
// can be chosen there and its values edited, and the save keeps every name
// byte for byte with the edits made.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/assign/CheckListView.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignForceGroupForm.h"
#include "dialogs/assign/TAssignSectionForm.h"
#include "dialogs/TSeDisplayGroupForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "dialogs/define/TMaterialDefineForm.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "properties/ForceGpDB.h"
#include "properties/ElementLoad.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"

namespace fs = std::filesystem;

namespace {

// The names as the file has them, and as the screen shows them.
const std::string kMaterial = "M\xE9";
const std::string kSection = "R\xE9";
const std::string kGroup = "F\xE9";
const QString kMaterialShown = QStringLiteral(u"M\u00E9");
const QString kSectionShown = QStringLiteral(u"R\u00E9");
const QString kGroupShown = QStringLiteral(u"F\u00E9");
const std::string kCase = "L\xE9";
const QString kCaseShown = QStringLiteral(u"L\u00E9");

const std::string kProject = "VORTAN\n"
                             "Old names\n"
                             "kN\n"
                             "m\n"
                             "ControlData    GeometricNL  0\n"
                             "GUI_GRID  XDIR  0  6\n"
                             "GUI_GRID  YDIR  0  3\n"
                             "GUI_GRID  ZDIR  0  4\n"
                             "GUI_FORCEGP  " + kGroup + "\n" +
                             "Node  N1  0  0  0\n"
                             "Node  N2  0  3  0\n"
                             "DOF  N1  -1 -1 -1 -1 -1 -1\n"
                             "Material  Elastic  " + kMaterial + "  2e8  0.3\n" +
                             "GUI_Section  RECTANGULAR_SECTION  " + kSection + "  " + kMaterial + " " + kMaterial +
                             " " + kMaterial + " " + kMaterial + " " + kMaterial + " " + kMaterial + " " + kMaterial +
                             " " + kMaterial + " " + kMaterial + "  0  0.4  0.3\n" +
                             "Element  BeamColumn  E1  N1  N2  " + kSection + "  0  0  0  0  0  0  " + kGroup + "  0\n" +
                             "STOP\n";

class NotUtf8NamesTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_not_utf8_names");
    ProjectFileWriter::InstallProjectFileIO();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TBaseDefinitionForm*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }
  template <class T>
  static T* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  // The user picks the entry that shows `shown` from a drop-down list.
  static void Pick(QComboBox* box, const QString& shown) {
    const int row = box->findText(shown, Qt::MatchExactly);
    ASSERT_GE(row, 0) << shown.toStdString();
    box->setCurrentIndex(row);
    emit box->textActivated(box->itemText(row));
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }

  fs::path dir;
};

TEST_F(NotUtf8NamesTest, NamesThatAreNotUtf8AreShownChosenEditedAndSavedAsTheFileHasThem) {
  Spit(dir / "old.ipt", kProject);
  openName = QString::fromStdString((dir / "old.ipt").string());
  form->DataRead->trigger();
  ASSERT_NE(MaterialFlyweightFactory::Instance()->GetMaterial(kMaterial), nullptr);
  ASSERT_NE(SectionFlyweightFactory::Instance()->GetSection(kSection), nullptr);
  user.Reset();

  // Define Materials: the material shows as Mé; chosen under Edit/Show, its
  // E is changed.
  ItemAt(MenuOf(*form, "Define"), {"Define Material Properties"})->trigger();
  auto* materials = OpenDialog<TMaterialDefineForm>();
  ASSERT_NE(materials, nullptr);
  materials->RadioGroup1[2]->click();
  Pick(materials->MaterialComboBox, kMaterialShown);
  EXPECT_EQ(materials->TagEdits[0]->text(), kMaterialShown);
  EXPECT_EQ(materials->FieldEdits[0][0]->text().toDouble(), 2e8);
  Type(materials->FieldEdits[0][0], "3e8");
  user.ScriptAnswers({true});
  QTest::mouseClick(materials->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  MaterialFlyweight* material = MaterialFlyweightFactory::Instance()->GetMaterial(kMaterial);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetValues().front(), 3e8);
  materials->close();

  // Define Sections: the section has its page, with its materials; its
  // width is changed.
  ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"})->trigger();
  auto* sections = OpenDialog<TSectionDefineForm>();
  ASSERT_NE(sections, nullptr);
  QTest::mouseClick(sections->RadioGroup1[2], Qt::LeftButton);
  Pick(sections->SectionComboBox, kSectionShown);
  const int page = sections->PageControl1->currentIndex();
  EXPECT_EQ(sections->TagEdits[page]->text(), kSectionShown);
  ASSERT_FALSE(sections->MaterialCombos[page].empty());
  EXPECT_EQ(sections->MaterialCombos[page][0]->currentText(), kMaterialShown);
  Type(sections->findChild<QLineEdit*>(QStringLiteral("edt_5t2")), "0.35");
  user.ScriptAnswers({true});
  QTest::mouseClick(sections->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  auto* section = dynamic_cast<RectSectionFlyweight*>(SectionFlyweightFactory::Instance()->GetSection(kSection));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->t2, 0.35);
  EXPECT_EQ(section->GetMaterialMzI(), material);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 1);
  sections->close();

  // Define Force Groups lists the group as Fé; adding the name chosen from
  // the list finds the group that is there.
  ItemAt(MenuOf(*form, "Define"), {"Define Force Groups"})->trigger();
  auto* groups = OpenDialog<TDefineForceGpForm>();
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->ListBox1->count(), 1);
  EXPECT_EQ(groups->ListBox1->item(0)->text(), kGroupShown);
  Pick(groups->ComboBox1, kGroupShown);
  QTest::mouseClick(groups->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(ForceGpDB::Instance()->GetGroupNames(), std::vector<std::string>{kGroup});
  EXPECT_EQ(groups->ListBox1->count(), 1);
  groups->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Show Group: the group chosen by its shown name is the one displayed.
  ItemAt(MenuOf(*form, "Display"), {"Show Group"})->trigger();
  TSeDisplayGroupForm* show = form->SeDisplayGroupForm;
  ASSERT_NE(show, nullptr);
  Pick(show->ComboBox1, kGroupShown);
  QTest::mouseClick(show->BitBtn1, Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(form->ShownGroups.size(), 1u);
  EXPECT_EQ(form->ShownGroups[0], ForceGpDB::Instance()->GetGroup(kGroup));

  // Save: the names as they were, the edits made.
  user.Reset();
  user.ScriptAnswers({true});
  ToolAction(*form, "Save")->trigger();
  const std::string saved = Slurp(dir / "old.ipt");
  EXPECT_NE(saved.find("Material  Elastic " + kMaterial + " 3e+08"), std::string::npos) << saved;
  EXPECT_NE(saved.find("RECTANGULAR_SECTION " + kSection + " " + kMaterial), std::string::npos) << saved;
  EXPECT_NE(saved.find(" 0.4 0.35\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("GUI_ForceGp  " + kGroup), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\xEF\xBF\xBD"), std::string::npos);  // no replacement character
  EXPECT_EQ(saved.find("\xC3\xA9"), std::string::npos);      // no é in UTF-8
}

// A project with a plain section and one whose name is not UTF-8; the
// element has the plain one and no group.
const std::string kTwoSections = "VORTAN\n"
                                 "Old names\n"
                                 "kN\n"
                                 "m\n"
                                 "ControlData    GeometricNL  0\n"
                                 "GUI_GRID  XDIR  0  6\n"
                                 "GUI_GRID  YDIR  0  3\n"
                                 "GUI_GRID  ZDIR  0  4\n"
                                 "GUI_FORCEGP  Plain\n"
                                 "GUI_FORCEGP  " + kGroup + "\n" +
                                 "Node  N1  0  0  0\n"
                                 "Node  N2  0  3  0\n"
                                 "DOF  N1  -1 -1 -1 -1 -1 -1\n"
                                 "Material  Elastic  M1  2e8  0.3\n"
                                 "GUI_Section  RECTANGULAR_SECTION  Q1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
                                 "GUI_Section  RECTANGULAR_SECTION  " + kSection +
                                 "  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.5  0.3\n" +
                                 "Element  BeamColumn  E1  N1  N2  Q1  0  0  0  0  0  0  0  0\n"
                                 "STOP\n";

// Clicks the check box of a list row, as the user does.
void ClickCheckBox(CheckListView* list, int row) {
  list->show();
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item);
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.rect = list->visualItemRect(item);
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

// The row of a list that shows `shown`, or -1.
int RowShowing(const CheckListView* list, const QString& shown) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == shown) return i;
  return -1;
}

// The assignment dialogs list the names readably; the one chosen there is
// given to the selected element and saved with its bytes.
TEST_F(NotUtf8NamesTest, AssignmentDialogsShowTheNamesAndTheSaveKeepsTheChosenBytes) {
  Spit(dir / "two.ipt", kTwoSections);
  openName = QString::fromStdString((dir / "two.ipt").string());
  form->DataRead->trigger();
  const std::vector<LineElement*> lines = ElementDB::Instance()->GetLineElements();
  ASSERT_EQ(lines.size(), 1u);
  LineElement* element = lines.front();
  user.Reset();

  // Assign Section: the section shows as Ré; checking it and OK gives it to
  // the element.
  form->selection.whole.lineElements = {element};
  QAction* assignSection = ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Assign Section"});
  ASSERT_NE(assignSection, nullptr);
  assignSection->trigger();
  TAssignSectionForm* sections = form->AssignSectionForm;
  ASSERT_NE(sections, nullptr);
  const int sectionRow = RowShowing(sections->CheckListBox1, kSectionShown);
  ASSERT_GE(sectionRow, 0);
  ClickCheckBox(sections->CheckListBox1, sectionRow);
  QTest::mouseClick(sections->BitBtn1, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(element->GetSection(), nullptr);
  EXPECT_EQ(element->GetSection()->GetTag(), kSection);

  // Assign Force Group: the group shows as Fé and is given to the element.
  form->selection.whole.lineElements = {element};
  QAction* assignGroup = ItemAt(MenuOf(*form, "Assign"), {"Assign Group", "Assign Force Group"});
  ASSERT_NE(assignGroup, nullptr);
  assignGroup->trigger();
  TAssignForceGroupForm* groups = form->AssignForceGroupForm;
  ASSERT_NE(groups, nullptr);
  const int groupRow = RowShowing(groups->CheckListBox1, kGroupShown);
  ASSERT_GE(groupRow, 0);
  ClickCheckBox(groups->CheckListBox1, groupRow);
  QTest::mouseClick(groups->BitBtn1, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(element->GetForceGroup(), ForceGpDB::Instance()->GetGroup(kGroup));

  // Assign Element Load: the load case shows as Lé; the uniform load given
  // under it is the element's load of that case.
  LoadCaseFactory::Instance()->GetLoadCase(kCase);
  form->selection.whole.lineElements = {element};
  QAction* assignLoad = ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Assign Element Load"});
  ASSERT_NE(assignLoad, nullptr);
  assignLoad->trigger();
  TAssignElementLoadForm* loads = form->AssignElementLoadForm;
  ASSERT_NE(loads, nullptr);
  Pick(loads->ComboBox2, kCaseShown);
  loads->PageControl1->setCurrentIndex(1);
  loads->UNIFORM_LOAD_RadioGroup->button(4)->click();
  QTest::keyClicks(loads->LabeledEdit13, "2.5");
  QTest::mouseClick(loads->BitBtn3, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  ASSERT_EQ(element->ElementLoads().size(), 1u);
  EXPECT_EQ(element->ElementLoads().front()->LoadCaseName(), kCase);

  // Save: the element's line names the section and the group as the file
  // had them.
  user.Reset();
  user.ScriptAnswers({true});
  ToolAction(*form, "Save")->trigger();
  const std::string saved = Slurp(dir / "two.ipt");
  std::string line;
  for (std::size_t at = 0; at < saved.size(); at = saved.find('\n', at) + 1) {
    line = saved.substr(at, saved.find('\n', at) - at);
    if (line.rfind("Element", 0) == 0 && line.find(" E1 ") != std::string::npos) break;
    line.clear();
    if (saved.find('\n', at) == std::string::npos) break;
  }
  ASSERT_FALSE(line.empty()) << saved;
  EXPECT_NE(line.find(" " + kSection + " "), std::string::npos) << line;
  EXPECT_NE(line.find(" " + kGroup + " "), std::string::npos) << line;
  EXPECT_NE(saved.find(" " + kCase + " "), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\xEF\xBF\xBD"), std::string::npos);  // no replacement character
  EXPECT_EQ(saved.find("\xC3\xA9"), std::string::npos);      // no é in UTF-8
}

// The mapping itself: UTF-8 shows as UTF-8 and comes back as typed; bytes
// that are not UTF-8 show one character each (Windows-1252) and the shown
// text gives back exactly those bytes.
TEST(NameTextTest, ShownTextGivesBackTheBytes) {
  const std::vector<std::string> names{"", "COL1", "S\xC3\xA4ule", "M\xE9", "\x80\x81\x9F\xFF", "a\xC3", "\xEF\xBB\xBFX"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const QString shown = NameText::Shown(name);
    EXPECT_EQ(NameText::Bytes(shown), name);
  }
  EXPECT_EQ(NameText::Shown("S\xC3\xA4ule"), QStringLiteral(u"S\u00E4ule"));
  EXPECT_EQ(NameText::Shown("M\xE9"), QStringLiteral(u"M\u00E9"));
  EXPECT_EQ(NameText::Shown("\x80\x9F"), QStringLiteral(u"\u20AC\u0178"));
  // Text the user types is UTF-8.
  EXPECT_EQ(NameText::Bytes(QStringLiteral(u"N\u00E9w")), "N\xC3\xA9w");
}

}  // namespace
