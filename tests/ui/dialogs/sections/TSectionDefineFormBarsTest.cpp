// The bars of a reinforced-concrete column entered in the section dialog
// through its widgets, the column evaluated with "Count", refused when it
// cannot carry a moment or while the page differs from it, and renamed
// after its evaluation through a save and a reopen of the project; shapes
// with properties of their own modified, and dimensions whose properties
// overflow refused.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "files/ProjectFileWriter.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "ui/dialogs/sections/SectionListChoice.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The column of the tests: 50 x 50 cm, f'c 280, #4 hoops in two legs at
// 10 cm; twelve bars, four on each face, #8 in the corners and #6 between.
struct Bar {
  const char* top;
  const char* left;
  const char* size;
};
const Bar kBars[12] = {{"6", "6", "#8"},   {"6", "19", "#6"},  {"6", "31", "#6"},  {"6", "44", "#8"},
                       {"19", "6", "#6"},  {"19", "44", "#6"}, {"31", "6", "#6"},  {"31", "44", "#6"},
                       {"44", "6", "#8"},  {"44", "19", "#6"}, {"44", "31", "#6"}, {"44", "44", "#8"}};

std::string SectionLine(const std::string& tag) {
  std::string line = "GUI_Section RC_RECTANGULAR_SECTION " + tag + " ";
  for (const char* suffix : {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                             "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"})
    line += tag + suffix + " ";
  return line + "0 50 50 280 4200 2800 4 4 10 2 0 GUI_PARENT_SECTION_NONE\n";
}

// A project holding the barless column C0 and, when `withC50`, the column
// C50 with its twelve bars, written by hand in the order the reader wants.
std::string Project(bool withC50) {
  std::string text = "VORTAN\nRC columns\nkgf\nm\nGUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0\n";
  text += SectionLine("C0");
  if (withC50) {
    text += SectionLine("C50");
    for (const Bar& bar : kBars)
      text += std::string("GUI_REBAR C50 ") + bar.top + " " + bar.left + " " + bar.size + " 4200 0 0 0\n";
  }
  return text + "STOP\n";
}

class TSectionDefineFormBarsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    fs::current_path(folder);  // "Count" writes its report here
  }
  void TearDown() override {
    CloseDialog();
    fs::current_path(startFolder);
    MainFormFixture::TearDown();
  }
  void CloseDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSectionDefineForm*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = nullptr;
  }
  void OpenProject(const std::string& path) {
    CloseDialog();
    if (form->CloseAll->isEnabled()) form->CloseAll->trigger();
    openName = QString::fromStdString(path);
    form->DataRead->trigger();
    ASSERT_EQ(form->session.projectPath, path);
    form->SpeedButton2->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TSectionDefineForm*>(w); t && t->isVisible()) dialog = t;
    ASSERT_NE(dialog, nullptr);
    user.Reset();
  }
  template <class T>
  T* Child(const char* name) const {
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Selects what the widget holds and types `text` over it.
  static void Type(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  void Type(const char* name, const char* text) {
    if (auto* box = dialog->findChild<QComboBox*>(QString::fromLatin1(name)))
      Type(box->lineEdit(), QString::fromUtf8(text));
    else
      Type(Child<QLineEdit>(name), QString::fromUtf8(text));
  }
  void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
  // The "Click to:" mode, then `tag` chosen from the section list.
  void Choose(int mode, const char* tag) { ChooseSection(dialog, mode, tag); }
  QTableWidget* Grid() const { return Child<QTableWidget>("Bar_StringGrid"); }
  // A click on the grid's row of the bar at `top`, `left` as the grid shows
  // them ("6.", "19.").
  void ClickBar(const QString& top, const QString& left) {
    QTableWidget* grid = Grid();
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 1)->text() == top && grid->item(r, 2)->text() == left) {
        grid->scrollToItem(grid->item(r, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, 1)).center());
        return;
      }
    ADD_FAILURE() << "no bar at " << top.toStdString() << ", " << left.toStdString();
  }
  void EnterBar(const char* top, const char* left, const char* size, const char* fy = "4200") {
    Type("LabeledEdit_Top", top);
    Type("LabeledEdit_Left", left);
    Type("Bar_Size_ComboBox", size);
    Type("LabeledEdit_fy", fy);
    Click("Button18");  // "Add/Edit"
  }
  Texts GridRows() const {
    Texts rows;
    QTableWidget* grid = Grid();
    for (int r = 0; r < grid->rowCount(); ++r) {
      std::string row;
      for (int c = 0; c < 5; ++c) row += (c ? " " : "") + grid->item(r, c)->text().toStdString();
      rows.push_back(row);
    }
    return rows;
  }
  // What "Count" tells once it has written the report of `tag`.
  std::string Written(const std::string& tag) const {
    return "The report of the evaluation of " + tag + " was written to " + (folder / "SCHOOL SECTION.txt").string() +
           ".";
  }
  // "Count" on the shown section with P = 0; the report it wrote.
  std::string Count() {
    Type("LabeledEdit_P", "0");
    Click("Button19");
    return Slurp(folder / "SCHOOL SECTION.txt");
  }
  static std::array<std::string, 9> HingeNames(const SectionFlyweight& s) {
    std::array<std::string, 9> names;
    const auto held = s.GetHingeMaterials();
    for (std::size_t k = 0; k < 9; ++k) names[k] = held[k] ? held[k]->GetTag() : "";
    return names;
  }
  static std::array<std::vector<double>, 9> HingeValues(const SectionFlyweight& s) {
    std::array<std::vector<double>, 9> values;
    const auto held = s.GetHingeMaterials();
    for (std::size_t k = 0; k < 9; ++k) values[k] = held[k]->values;
    return values;
  }

  TempFolder folder{"kelmir-ui-rc-bars"};
  fs::path startFolder = fs::current_path();
  TSectionDefineForm* dialog = nullptr;
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
};

TEST_F(TSectionDefineFormBarsTest, AColumnBuiltInTheDialogReportsAsTheSameColumnReadFromAFile) {
  OpenProject(folder.Write("c0.ipt", Project(false)));

  // The concrete page is reached through a copy of the barless C0; every
  // value is typed again.
  Choose(1, "C0");
  EXPECT_EQ(Grid()->rowCount(), 0);
  Type("Edit_11_Tag", "C50");
  const std::pair<const char*, const char*> fields[] = {
      {"Edit_11_t3", "50"},        {"Edit_11_t2", "50"},    {"LabeledEdit_fcp", "280"},
      {"LabeledEdit_fyl", "4200"}, {"LabeledEdit_fyt", "2800"}, {"LabeledEdit_cover", "4"},
      {"ComboBox_hoop", "#4"},     {"LabeledEdit_spacing", "10"}, {"LabeledEdit_num_hoop", "2"}};
  for (auto [name, text] : fields) Type(name, text);

  // Twelve bars; the second goes in at a wrong place and is edited, the
  // seventh is deleted and added again.
  for (int i = 0; i < 12; ++i) EnterBar(kBars[i].top, i == 1 ? "21" : kBars[i].left, kBars[i].size);
  ASSERT_EQ(Grid()->rowCount(), 12);
  EXPECT_EQ(GridRows()[1], "2 6. 21. #6 4200.");
  ClickBar("6.", "21.");
  EXPECT_EQ(Child<QLineEdit>("LabeledEdit_Left")->text(), "21.");
  EXPECT_EQ(Child<QComboBox>("Bar_Size_ComboBox")->currentText(), "#6");
  Type("LabeledEdit_Left", "19");
  Click("Button18");
  ClickBar("31.", "6.");
  Click("Button20");  // "Delete"
  EXPECT_EQ(Grid()->rowCount(), 11);
  EnterBar("31", "6", "#6");
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  // A bar outside the section is refused and changes nothing.
  const Texts twelve = GridRows();
  EnterBar("20", "60", "#6");
  EXPECT_EQ(user.Notices(), Texts{"The bar's centre (Top 20., Left 60.) lies outside the section."});
  EXPECT_EQ(GridRows(), twelve);
  user.Reset();
  const Texts rows = GridRows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "1 6. 6. #8 4200.");
  EXPECT_EQ(rows[1], "2 6. 19. #6 4200.");
  EXPECT_EQ(rows[6], "7 31. 6. #6 4200.");
  EXPECT_EQ(rows[11], "12 44. 44. #8 4200.");
  EXPECT_EQ(sections->GetSection("C50"), nullptr);  // the list reaches a section on Apply only

  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  SectionFlyweight* c50 = sections->GetSection("C50");
  ASSERT_NE(c50, nullptr);
  EXPECT_EQ(c50->Rebars.size(), 12u);
  Choose(2, "C50");
  const std::string built = Count();
  EXPECT_EQ(c50->Color, (std::array<float, 3>{1, 1, 0}));
  EXPECT_EQ(user.Notices(), Texts{Written("C50")});
  ASSERT_GT(built.size(), 1000u);

  OpenProject(folder.Write("c50.ipt", Project(true)));
  Choose(2, "C50");
  EXPECT_EQ(GridRows(), rows);
  EXPECT_EQ(Count(), built);
}

TEST_F(TSectionDefineFormBarsTest, ABarlessColumnIsRefusedAndARenamedColumnKeepsItsHingesThroughSaveAndReopen) {
  OpenProject(folder.Write("c50.ipt", Project(true)));
  SectionFlyweight* c0 = sections->GetSection("C0");
  ASSERT_NE(c0, nullptr);
  const auto c0Values = HingeValues(*c0);
  const auto c0Color = c0->Color;
  const std::string c0Line = [&] {
    std::ostringstream os;
    c0->Write(os);
    return os.str();
  }();
  Choose(2, "C0");
  Count();
  // Refused before the report is touched: only why, and no report.
  const std::string message = "The section C0 cannot be evaluated: it has no longitudinal bars.";
  EXPECT_EQ(user.Notices(), Texts{message});
  EXPECT_FALSE(fs::exists(folder / "SCHOOL SECTION.txt"));
  EXPECT_EQ(HingeValues(*c0), c0Values);
  EXPECT_EQ(c0->Color, c0Color);
  std::ostringstream after;
  c0->Write(after);
  EXPECT_EQ(after.str(), c0Line);

  // C50 evaluated, renamed C51, saved, reopened: the same nine materials.
  Choose(2, "C50");
  Count();
  SectionFlyweight* c50 = sections->GetSection("C50");
  const auto names = HingeNames(*c50);
  const auto values = HingeValues(*c50);
  EXPECT_EQ(names[0], "C50_Mat_Mz_i");
  EXPECT_NE(values[0][4], 100.0);  // evaluated, no longer the placeholder
  Type("Edit_11_Tag", "C51");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  ASSERT_EQ(sections->GetSection("C51"), c50);
  EXPECT_EQ(HingeNames(*c50), names);

  saveName = QString::fromStdString((folder / "renamed.ipt").string());
  form->DataSave->trigger();
  ASSERT_TRUE(fs::exists(folder / "renamed.ipt"));
  const int materialCount = MaterialFlyweightFactory::Instance()->Count();
  OpenProject((folder / "renamed.ipt").string());
  SectionFlyweight* c51 = sections->GetSection("C51");
  ASSERT_NE(c51, nullptr);
  EXPECT_EQ(HingeNames(*c51), names);
  // As saved: six significant digits.
  const auto reread = HingeValues(*c51);
  for (std::size_t k = 0; k < 9; ++k) {
    ASSERT_EQ(reread[k].size(), values[k].size()) << k;
    for (std::size_t i = 0; i < values[k].size(); ++i)
      EXPECT_NEAR(reread[k][i], values[k][i], 1e-5 * std::abs(values[k][i])) << k << " " << i;
  }
  EXPECT_EQ(c51->Color, (std::array<float, 3>{1, 1, 0}));
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->GetMaterial("C51_Mat_Mz_i"), nullptr);
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->Count(), materialCount);
}

// Values outside the lists of their combo boxes (only a hand-edited file
// holds them) are shown as they are and kept by an Apply without an edit.
TEST_F(TSectionDefineFormBarsTest, ValuesOutsideTheListsAreShownAndKept) {
  std::string text = Project(true);
  text.replace(text.find("0 50 50 280 4200 2800 4 4 10 2 0"), 32, "0 50 50 280 4200 2800 4 12 10 2 0");
  std::string wall = "GUI_Section RC_BRICKWALL_SECTION B1 ";
  for (const char* suffix : {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                             "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"})
    wall += std::string("B1") + suffix + " ";
  text.insert(text.find("STOP"), wall + "0 20 100 200 0.5 7 9 40 60 GUI_PARENT_SECTION_NONE\n");
  OpenProject(folder.Write("odd.ipt", text));
  Choose(2, "C0");
  EXPECT_EQ(Child<QComboBox>("ComboBox_hoop")->currentText(), "#12");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  std::ostringstream c0;
  sections->GetSection("C0")->Write(c0);
  EXPECT_NE(c0.str().find(" 4 12 10 2 0 "), std::string::npos) << c0.str();

  Choose(2, "B1");
  EXPECT_EQ(Child<QComboBox>("RC_BRICKWALL_Bond")->currentText(), "[7]");
  EXPECT_EQ(Child<QComboBox>("RC_BRICKWALL_Confinement")->currentText(), "[9]");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  std::ostringstream b1;
  sections->GetSection("B1")->Write(b1);
  EXPECT_NE(b1.str().find(" 0.5 7 9 40 60 "), std::string::npos) << b1.str();
}

// The section dialog stays on top of the main window: the box refusing a
// bar belongs to the dialog, so that it stands above it and not hidden
// behind it.
TEST_F(TSectionDefineFormBarsTest, ARefusalStandsAboveTheDialogThatAsked) {
  OpenProject(folder.Write("c50.ipt", Project(true)));
  Choose(2, "C50");
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QtUserPort port(form.get());
  UserPort::Install(&port);
  Type("LabeledEdit_Top", "20");
  Type("LabeledEdit_Left", "60");
  QWidget* owner = nullptr;
  QString text;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      owner = box->parentWidget();
      text = box->text();
      box->close();
    }
  });
  Click("Button18");  // "Add/Edit"
  UserPort::Install(&user);
  EXPECT_EQ(owner, dialog);
  EXPECT_EQ(text.toStdString(), "The bar's centre (Top 20., Left 60.) lies outside the section.");
  EXPECT_EQ(Grid()->rowCount(), 12);
}

// Hinge materials belong to one section: C50 evaluated and renamed C50R
// keeps its nine materials; a section added under the freed tag C50 and
// evaluated under another load gets nine of its own, through a save and a
// reopen.
TEST_F(TSectionDefineFormBarsTest, ASectionAddedUnderARenamedSectionsOldTagHasHingesOfItsOwn) {
  OpenProject(folder.Write("c50.ipt", Project(true)));
  Choose(2, "C50");
  Count();
  SectionFlyweight* renamed = sections->GetSection("C50");
  Type("Edit_11_Tag", "C50R");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  ASSERT_EQ(sections->GetSection("C50R"), renamed);
  const auto names = HingeNames(*renamed);
  const auto values = HingeValues(*renamed);
  EXPECT_EQ(names[0], "C50_Mat_Mz_i");

  Choose(1, "C50R");
  Type("Edit_11_Tag", "C50");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  SectionFlyweight* added = sections->GetSection("C50");
  ASSERT_NE(added, nullptr);
  Choose(2, "C50");
  user.Reset();
  Type("LabeledEdit_P", "150000");
  Click("Button19");
  EXPECT_EQ(user.Notices(), Texts{Written("C50")});
  EXPECT_EQ(added->Color, (std::array<float, 3>{1, 1, 0}));
  const auto addedNames = HingeNames(*added);
  const auto addedValues = HingeValues(*added);
  EXPECT_EQ(addedNames[0], "C50_1_Mat_Mz_i");
  EXPECT_EQ(addedNames[8], "C50_1_Mat_P_T");
  EXPECT_NE(addedValues[0], values[0]);  // another load, other hinges
  EXPECT_EQ(HingeNames(*renamed), names);
  EXPECT_EQ(HingeValues(*renamed), values);

  saveName = QString::fromStdString((folder / "two.ipt").string());
  form->DataSave->trigger();
  OpenProject((folder / "two.ipt").string());
  auto near = [](const std::array<std::vector<double>, 9>& a, const std::array<std::vector<double>, 9>& b) {
    for (std::size_t k = 0; k < 9; ++k) {
      if (a[k].size() != b[k].size()) return false;
      for (std::size_t i = 0; i < a[k].size(); ++i)
        if (std::abs(a[k][i] - b[k][i]) > 1e-5 * std::abs(b[k][i])) return false;
    }
    return true;
  };
  SectionFlyweight* renamedBack = sections->GetSection("C50R");
  SectionFlyweight* addedBack = sections->GetSection("C50");
  ASSERT_NE(renamedBack, nullptr);
  ASSERT_NE(addedBack, nullptr);
  EXPECT_EQ(HingeNames(*renamedBack), names);
  EXPECT_TRUE(near(HingeValues(*renamedBack), values));
  EXPECT_EQ(HingeNames(*addedBack), addedNames);
  EXPECT_TRUE(near(HingeValues(*addedBack), addedValues));
  EXPECT_EQ(renamedBack->Color, (std::array<float, 3>{1, 1, 0}));
}

// A 30 x 30 section cannot keep the bars of a 50 x 50 one: Apply refuses
// the modify and the copy, naming the bars, and "Count" refuses such a
// section as a file may hold it; nothing changes.
TEST_F(TSectionDefineFormBarsTest, BarsLeftOutsideASmallerSectionAreRefused) {
  std::string text = Project(true);
  std::string small = SectionLine("C30");
  small.replace(small.find(" 50 50 280 "), 11, " 30 30 280 ");
  text.insert(text.find("STOP"), small + "GUI_REBAR C30 6 6 #8 4200 0 0 0\nGUI_REBAR C30 44 44 #8 4200 0 0 0\n");
  OpenProject(folder.Write("c30.ipt", text));
  const std::string refusal =
      "The section's bars must lie inside it, each at a centre of its own; nothing was changed:\n"
      "Bar No. 3 (Top 6., Left 31.) lies outside the section.\n"
      "Bar No. 4 (Top 6., Left 44.) lies outside the section.\n"
      "Bar No. 6 (Top 19., Left 44.) lies outside the section.\n"
      "Bar No. 7 (Top 31., Left 6.) lies outside the section.\n"
      "Bar No. 8 (Top 31., Left 44.) lies outside the section.\n"
      "Bar No. 9 (Top 44., Left 6.) lies outside the section.\n"
      "Bar No. 10 (Top 44., Left 19.) lies outside the section.\n"
      "Bar No. 11 (Top 44., Left 31.) lies outside the section.\n"
      "Bar No. 12 (Top 44., Left 44.) lies outside the section.";
  SectionFlyweight* c50 = sections->GetSection("C50");
  std::ostringstream before;
  c50->Write(before);
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    Choose(mode, "C50");
    Type("Edit_11_t3", "30");
    Type("Edit_11_t2", "30");
    user.Reset();
    user.ScriptAnswers({true});
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(user.Notices(), Texts{refusal});
    EXPECT_EQ(Grid()->rowCount(), 12);
  }
  std::ostringstream after;
  c50->Write(after);
  EXPECT_EQ(after.str(), before.str());
  EXPECT_EQ(sections->GetSection("C50_1"), nullptr);

  Choose(2, "C30");
  user.Reset();
  Count();
  EXPECT_EQ(user.Notices(), Texts{"The section C30 cannot be evaluated:\n"
                                  "Bar No. 2 (Top 44., Left 44.) lies outside the section."});
  EXPECT_FALSE(fs::exists(folder / "SCHOOL SECTION.txt"));
  EXPECT_NE(sections->GetSection("C30")->Color, (std::array<float, 3>{1, 1, 0}));
}

// In the bar fields Enter adds or edits the bar, as "Add/Edit" does, and
// does not press Apply; a bar at the centre of another is refused.
TEST_F(TSectionDefineFormBarsTest, EnterInABarFieldEntersTheBarAndATwinIsRefused) {
  OpenProject(folder.Write("c50.ipt", Project(true)));
  Choose(2, "C50");
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  Type("LabeledEdit_Top", "25");
  Type("LabeledEdit_Left", "25");
  Type("Bar_Size_ComboBox", "#5");
  Type("LabeledEdit_fy", "2800");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(user.Confirmations().empty());
  ASSERT_EQ(Grid()->rowCount(), 13);
  EXPECT_EQ(GridRows()[6], "7 25. 25. #5 2800.");
  // The same in the bar size box: the chosen bar is edited.
  ClickBar("25.", "25.");
  Type("Bar_Size_ComboBox", "#7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  EXPECT_TRUE(user.Confirmations().empty());
  ASSERT_EQ(Grid()->rowCount(), 13);
  EXPECT_EQ(GridRows()[6], "7 25. 25. #7 2800.");
  EXPECT_EQ(sections->GetSection("C50")->Rebars.size(), 12u);  // Apply was not pressed

  // The centre of bar 1 again, by Enter in "Top".
  const Texts rows = GridRows();
  Type("LabeledEdit_Left", "6");
  Type("LabeledEdit_Top", "6");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(user.Notices(), Texts{"The bar's centre (Top 6., Left 6.) is the centre of bar No. 1 already."});
  EXPECT_EQ(GridRows(), rows);
  EXPECT_TRUE(user.Confirmations().empty());
}

// A value that does not convert is named with its text and the fault.
TEST_F(TSectionDefineFormBarsTest, InputErrorsNameTheFieldAndTheFault) {
  OpenProject(folder.Write("c50.ipt", Project(true)));
  SectionFlyweight* c50 = sections->GetSection("C50");
  std::ostringstream before;
  c50->Write(before);
  Choose(2, "C50");
  Type("LabeledEdit_spacing", "1S");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(user.Notices(), Texts{"Input error! The spacing \"1S\" is not a number."});
  Type("LabeledEdit_spacing", "10");
  Type("LabeledEdit_P", "1e39");
  user.Reset();
  Click("Button19");
  EXPECT_EQ(user.Notices(), Texts{"Input error! The P \"1e39\" is too large: at most 3.40282e+38."});
  std::ostringstream after;
  c50->Write(after);
  EXPECT_EQ(after.str(), before.str());
}

// At the dialog's own size the reinforcement grid shows its five columns
// whole, with no horizontal scroll bar, and the brick wall's "Bond" and
// "Confinement" boxes show their longest caption whole.
TEST_F(TSectionDefineFormBarsTest, TheBarGridAndTheBrickWallCaptionsShowWhole) {
  std::string text = Project(true);
  std::string wall = "GUI_Section RC_BRICKWALL_SECTION B1 ";
  for (const char* suffix : {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                             "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"})
    wall += std::string("B1") + suffix + " ";
  text.insert(text.find("STOP"), wall + "0 20 100 200 0.5 1 2 40 60 GUI_PARENT_SECTION_NONE\n");
  OpenProject(folder.Write("wall.ipt", text));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  ASSERT_LE(dialog->frameGeometry().width(), 1280);
  Choose(2, "C50");
  QApplication::processEvents();
  QTableWidget* grid = Grid();
  ASSERT_EQ(grid->rowCount(), 12);
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  for (int c = 0; c < 5; ++c) {
    SCOPED_TRACE(c);
    const QRect header(grid->horizontalHeader()->sectionViewportPosition(c), 0,
                       grid->horizontalHeader()->sectionSize(c), 1);
    EXPECT_GE(header.left(), 0);
    EXPECT_LE(header.right(), grid->viewport()->width());
    EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c));
    EXPECT_GE(grid->columnWidth(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
  }

  Choose(2, "B1");
  QApplication::processEvents();
  for (const char* name : {"RC_BRICKWALL_Bond", "RC_BRICKWALL_Confinement"}) {
    SCOPED_TRACE(name);
    auto* box = Child<QComboBox>(name);
    ASSERT_TRUE(box->isVisible());
    QLineEdit* edit = box->lineEdit();
    for (int i = 0; i < box->count(); ++i)
      EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(box->itemText(i)) + 4)
          << box->itemText(i).toStdString();
  }
}

// "Count" evaluates the section as stored, so it refuses while the page
// shows anything else (a bar changed with "Add/Edit", a dimension typed)
// and leaves the last report as it was; after Apply it evaluates the
// applied section, which the page then shows, and says where it wrote.
TEST_F(TSectionDefineFormBarsTest, CountEvaluatesWhatThePageShowsOrAsksForAnApplyFirst) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a bar", [this] {
         ClickBar("6.", "19.");
         Type("Bar_Size_ComboBox", "#8");
         Click("Button18");  // "Add/Edit"
       }},
      {"a dimension", [this] { Type("Edit_11_t3", "60"); }},
  };
  OpenProject(folder.Write("c50.ipt", Project(true)));
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Choose(2, "C50");
    const std::string stored = Count();
    EXPECT_EQ(user.Notices(), Texts{Written("C50")});
    user.Reset();
    change.make();
    EXPECT_EQ(Count(), stored);
    EXPECT_EQ(user.Notices(), Texts{"Apply the changes first: Count evaluates the section C50 as stored, and the "
                                    "page differs from it."});
    user.Reset();
    user.ScriptAnswers({true});
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(user.Confirmations(), Texts{"Modify C50?"});
    EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
    // The page still shows the applied section: "Count" evaluates it.
    const std::string applied = Count();
    EXPECT_EQ(user.Notices(), Texts{Written("C50")});
    EXPECT_NE(applied, stored);
    user.Reset();
  }
  // What the last Apply stored reports as it does once read from a file.
  saveName = QString::fromStdString((folder / "applied.ipt").string());
  form->DataSave->trigger();
  const std::string applied = Slurp(folder / "SCHOOL SECTION.txt");
  OpenProject((folder / "applied.ipt").string());
  Choose(2, "C50");
  EXPECT_EQ(Count(), applied);
}

// A shape imported with its own A and J keeps them through an Apply that
// changes no dimension (a material or nothing at all), and through a save;
// an Apply with a new dimension computes them and says so.
TEST_F(TSectionDefineFormBarsTest, AModifyKeepsImportedPropertiesUntilADimensionChanges) {
  const std::string text =
      "VORTAN\nImported\nkN\nm\nNode  1 0 0 0\nNode  2 0 4 0\n"
      "Element  BeamColumn   1 1 2 W2 0 0 0  0 0 0  0  0\n"
      "Material  Bilinear STEEL 29000 0.02 36 36 0.3\n"
      "Material  Elastic  M2  2e8  0.3\n"
      "GUI_Section I_SHAPE_SECTION W2 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL 0 0.3 0.2 0.012 0.008 "
      "0.2 0.012\n"
      "GUI_SECTION_PROPERTY_FACTOR W2 1 1 1 1 1 1 1 1\n"
      "GUI_SECTION_PROPERTY W2 0.0123 0.000113607 1.60118e-05 2e-06 0.000757379 0.000160118 0.0024 0.004\n"
      "STOP\n";
  OpenProject(folder.Write("imported.ipt", text));
  SectionFlyweight* w2 = sections->GetSection("W2");
  ASSERT_NE(w2, nullptr);
  const std::vector<double> entered = w2->Properties;
  ASSERT_EQ(entered[0], 0.0123);
  const std::string kept = "GUI_SECTION_PROPERTY W2 0.0123 0.000113607 1.60118e-05 2e-06 0.000757379 0.000160118 "
                           "0.0024 0.004 \n";
  for (const char* material : {"", "M2"}) {
    SCOPED_TRACE(material);
    Choose(2, "W2");
    if (*material) Type("ComboBox1_Mat_Mz_i", material);
    user.ScriptAnswers({true});
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(user.Confirmations(), Texts{"Modify W2?"});
    EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
    EXPECT_EQ(w2->Properties, entered);
    user.Reset();
  }
  EXPECT_EQ(w2->GetMaterialMzI()->GetTag(), "M2");
  saveName = QString::fromStdString((folder / "kept.ipt").string());
  form->DataSave->trigger();
  const std::string saved = Slurp(folder / "kept.ipt");
  EXPECT_NE(saved.find(kept), std::string::npos) << saved;

  Choose(2, "W2");
  Type("edt_1t3", "0.31");
  user.ScriptAnswers({true});
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(user.Notices(),
            Texts{"The properties entered for W2 are replaced by the ones computed from its changed dimensions."});
  EXPECT_NE(w2->Properties[0], 0.0123);
  EXPECT_NEAR(w2->Properties[0], 2 * 0.2 * 0.012 + (0.31 - 0.024) * 0.008, 1e-9);
  form->DataSave->trigger();
  EXPECT_EQ(Slurp(folder / "kept.ipt").find("GUI_SECTION_PROPERTY W2"), std::string::npos);
}

// Dimensions whose properties are too large to keep (1e120 cubed) are
// refused by Add and by Modify; the section stays as it was and no save
// holds "inf".
TEST_F(TSectionDefineFormBarsTest, DimensionsWhosePropertiesOverflowAreRefused) {
  const std::string text =
      "VORTAN\nRectangle\nkN\nm\nMaterial  Elastic  M1  2e8  0.3\n"
      "GUI_Section RECTANGULAR_SECTION R1 M1 M1 M1 M1 M1 M1 M1 M1 M1 0 0.5 0.3\nSTOP\n";
  OpenProject(folder.Write("rect.ipt", text));
  SectionFlyweight* r1 = sections->GetSection("R1");
  ASSERT_NE(r1, nullptr);
  const std::vector<double> before = r1->Properties;
  const std::string refusal =
      "The dimensions give section properties too large to keep (Iz, Sz); nothing was changed.";
  // Modify, then a copy added under R1_1.
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    Choose(mode, "R1");
    Type("edt_5t3", "1e120");
    user.ScriptAnswers({true});
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(user.Notices(), Texts{refusal});
    EXPECT_EQ(Child<QLineEdit>("edt_5t3")->text(), "1e120");  // kept to be mended
    user.Reset();
  }
  EXPECT_EQ(r1->Properties, before);
  EXPECT_EQ(sections->GetSection("R1_1"), nullptr);
  saveName = QString::fromStdString((folder / "saved.ipt").string());
  form->DataSave->trigger();
  const std::string saved = Slurp(folder / "saved.ipt");
  EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
  EXPECT_NE(saved.find("RECTANGULAR_SECTION R1 M1 M1 M1 M1 M1 M1 M1 M1 M1 0 0.5 0.3"), std::string::npos) << saved;

  // A concrete column the same, on Modify and on a copy: its dimensions are
  // read back in single precision, so a depth beyond a float is refused by
  // the field's name before its properties are computed.
  OpenProject(folder.Write("c50.ipt", Project(true)));
  SectionFlyweight* c50 = sections->GetSection("C50");
  std::ostringstream c50Before;
  c50->Write(c50Before);
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    Choose(mode, "C50");
    Type("Edit_11_t3", "1e100");
    user.ScriptAnswers({true});
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(user.Notices(), Texts{std::string(mode == 2 ? "Input error!" : "Please define a section completely!") +
                                    " The Depth (t3) \"1e100\" is too large: at most 3.40282e+38."});
    user.Reset();
  }
  std::ostringstream c50After;
  c50->Write(c50After);
  EXPECT_EQ(c50After.str(), c50Before.str());
  EXPECT_EQ(sections->GetSection("C50_1"), nullptr);
}

}  // namespace
