// A number typed into a dialog is kept or refused: in the material, damper,
// joint and panel property dialogs, the area and element load dialogs, the
// flexural stiffness dialog, the inclined-plane dialog, the nodal spring
// dialog, the new-node dialog and the modal analysis page, a text that is
// no number, or that the model cannot keep (a float field: beyond a float's
// range, or nonzero below its smallest normal number), is refused in a box
// above the dialog that names the field; the dialog stays open with the
// text as typed, the keyboard in the field with its text selected, and the
// project saves as it did. The user opens each dialog
// from the main window, types into the field that has the focus and presses
// OK, or Return; the boxes are answered with a click under the window
// manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/TAnalysisSettingForm.h"
#include "app/TMainForm.h"
#include "dialogs/TDefineNewNodeForm.h"
#include "dialogs/TEditInclinedPlaneForm.h"
#include "dialogs/assign/TAssignAreaLoadForm.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"
#include "dialogs/assign/TModifyStiffnessForm.h"
#include "dialogs/define/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/define/TDefineJEPForm.h"
#include "dialogs/define/TDefinePEPForm.h"
#include "dialogs/define/TMaterialDefineForm.h"
#include "editing/AnalysisSettingPages.h"
#include "editing/Selection.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"

namespace {

// A roof of four beams on four columns around an AREA with a load, six
// nodes with springs of 5000, and a material, a section, a damper, a joint
// and a panel property set.
const char* const kProject =
    "VORTAN\nFrame\nkN\nm\n"
    "GUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
    "GUI_LoadCase  DL\n"
    "Node  N1  0  0  0\nNode  N2  6  0  0\nNode  N3  0  3  0\nNode  N4  6  3  0\n"
    "Node  N5  6  3  4\nNode  N6  0  3  4\nNode  N7  6  0  4\nNode  N8  0  0  4\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\nDOF  N2  -1 -1 -1 -1 -1 -1\n"
    "DOF  N7  -1 -1 -1 -1 -1 -1\nDOF  N8  -1 -1 -1 -1 -1 -1\n"
    "Spring  N3  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Spring  N4  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Spring  N5  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Spring  N6  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Spring  N7  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Spring  N8  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  5  0.5\n"
    "GUI_JOINT_ELEMENT_PROPERTIES  JP1  JOINT_ELEMENT  M1  2000  RZ  0  0  0\n"
    "GUI_PANEL_ELEMENT_PROPERTIES  PP1  M1  0.2\n"
    "Element  BeamColumn  C1  N1  N3  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C2  N2  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C3  N7  N5  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  C4  N8  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E1  N3  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N4  N5  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E3  N5  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E4  N6  N3  R1  0  0  0  0  0  0  0  0\n"
    "GUI_AREA  A_1  24  N3  N4  N5  N6\n"
    "GUI_AREA_LOAD  A_1  DL  2\n"
    "STOP\n";

// These are the six nodes that kProject gives a Spring record. The spring dialog is opened on them
// by index, so a name added here must also be added to that Select call, and the end of the test
// checks that their springs are still 5000.
const char* const kRoofNodes[] = {"N3", "N4", "N5", "N6", "N7", "N8"};

// 1e-50 and 1e-40 written out, beside the same numbers typed with an
// exponent.
const std::string kTinyWrittenOut = "0." + std::string(49, '0') + "1";
// The 1 stands in the 40th decimal place after 39 zeros, which makes 1e-40. A float can hold that
// only as a denormal, whereas 1e-50 would round to zero, so the two constants reach the lower
// limit in different ways. The row table keeps c_str() pointers into both strings, which works
// because they live as long as the program.
const std::string kDenormalWrittenOut = "0." + std::string(39, '0') + "1";

// True when the dialog opened and the window manager made it the active
// window, so that the user's clicks and keys reach it.
bool Ready(QWidget* dialog) { return dialog && WaitUntilActive(dialog); }

// The fixture opens the project once, saves it, and keeps the saved text as the baseline. The rows
// of the test run one after another on this same open project, so something stored by one row
// would also show in the comparisons of the rows after it.
class TypedNumbersNamedInEveryDialogTest : public AnsweredBoxesFixture {
 protected:
  // A skip in the base SetUp returns from that function alone, so IsSkipped has to be asked here
  // before the form is used.
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    form->resize(1280, 800);
    project = folder / "roof.ipt";
    // The stream is a temporary that closes at the end of the statement, so the text is fully on
    // disk before OpenProject reads it.
    std::ofstream(project) << kProject;
    OpenProject(project.string());
    // The baseline is the program's own output and not kProject, because the hand-written text
    // need not match the layout in which the program writes. Later saves are then compared like
    // with like.
    Save();
    saved = Slurp(project);
    // These records must have survived loading and saving. Had they been dropped, the later saves
    // would lack them too and still equal the baseline, and the test would pass without showing
    // that loads, springs or panels are left alone.
    ASSERT_NE(saved.find("GUI_AREA_LOAD  A_1  DL"), std::string::npos) << saved;
    ASSERT_NE(saved.find("Spring  N8  5000"), std::string::npos) << saved;
    ASSERT_NE(saved.find("GUI_PANEL_ELEMENT_PROPERTIES  PP1"), std::string::npos) << saved;
  }

  // The definition dialog of type T that the Define menu's `item` opens,
  // once Ready; none when it did not open.
  template <class T>
  T* OpenDefinition(const char* item) {
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer. A missing item is reported here, and the null result then
    // stops the test at the ASSERT after open().
    QAction* action = ItemAt(MenuOf(*form, "Define"), {item});
    EXPECT_NE(action, nullptr) << item;
    if (action) action->trigger();
    T* dialog = Shown<T>();
    return Ready(dialog) ? dialog : nullptr;
  }

  // Selects the nodes, line elements and AREAs named, as a pick in the
  // views does.
  void Select(std::vector<const char*> nodeNames, std::vector<const char*> lineNames = {},
              bool area = false) {
    // The reference is to the form's own lists, which are emptied first, so a call replaces the
    // previous selection: Select({}, {"E1", "E2"}) leaves two line elements and no node or AREA.
    Selection::Lists& whole = form->selection.whole;
    whole.Clear();
    // What FindNode returns is stored unchecked, as are the line elements below, so the names
    // passed must be ones that kProject defines.
    for (const char* name : nodeNames) whole.nodes.push_back(NodeDB::Instance()->FindNode(name));
    for (const char* name : lineNames)
      whole.lineElements.push_back(ElementDB::Instance()->FindLineElement(name));
    // This takes the first AREA of the database, which is A_1 here because kProject has just one.
    // At least one must be loaded, as begin() of an empty container cannot be dereferenced.
    if (area) whole.areas = {*ElementDB::Instance()->areas.begin()};
    form->UpdatePlaneSelection();
  }

  std::filesystem::path project;
  // Text of the project file after the first save, before a dialog has been opened. SetUp writes
  // it once and the rows compare against it.
  std::string saved;
};

// Why the field `label` refuses `typed`, as every dialog says it.
std::string Refusal(const std::string& label, const std::string& typed) {
  // The key is the exact text typed, so a row with a new text needs an entry here, or at() throws.
  // 1e308 fits a double but is beyond a float's 3.40282e+38, while 1e400 is beyond a double as
  // well and so gets a different sentence.
  static const std::map<std::string, std::string> faults = {
      {"1,5", "is not a number."},
      {"1e308", "is too large: at most 3.40282e+38."},
      {"-1e39", "is too large: at most 3.40282e+38."},
      {"1e-50", "is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {"-1e-40", "is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {"nan", "is not a finite number."},
      {"inf", "is not a finite number."},
      {"1e400", "is too large to hold."},
  };
  // An empty text has a sentence without quotes and no entry in the map, so it must be dealt with
  // before the lookup.
  if (typed.empty()) return "the " + label + " is empty.";
  // A number written out in full below a float's smallest normal number.
  const std::string fault = typed.rfind("0.0000", 0) == 0 ? faults.at("1e-50") : faults.at(typed);
  // For the label E and the text 1,5 this gives: the E "1,5" is not a number. It starts in lower
  // case so that it can follow a colon; dialogs that show it as a sentence of its own pass it
  // through Sentence.
  return "the " + label + " \"" + typed + "\" " + fault;
}

// Capitalised, as a sentence of its own.
std::string Sentence(std::string text) {
  // The text must not be empty. The cast to unsigned char is needed because toupper is undefined
  // for negative values, which a plain char can have. The texts passed here begin with "the", so a
  // label such as η is not the character changed.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// One dialog as the user reaches it: opened and filled but for the field
// tried; its OK; and the boxes that come before the refusal (a question).
struct Dialog {
  // Used in the failure trace alone; it is not compared with the window's title.
  const char* name;
  // Opens the dialog anew for a row and returns null when that failed. The other fields must be
  // left with values the dialog accepts, since the refusal has to name the field the row tries and
  // not an earlier one.
  std::function<QWidget*()> open;
  std::function<QAbstractButton*(QWidget*)> ok;  // none: Return in the field
  // Titles or texts of the boxes expected ahead of the refusal, in order. It is empty where OK or
  // Return leads straight to the refusal.
  std::vector<QString> questions;
  // The refusal's first words before the field's sentence.
  std::function<std::string(const std::string&)> refusal;
};

// A field of a dialog and what is typed into it.
struct Row {
  // Points at a Dialog local to the test, which several rows may share. The Dialog must outlive
  // the row table.
  const Dialog* dialog;
  const char* label;
  // A function and not a pointer, because the table is built before the dialogs exist and a new
  // dialog is opened for each row.
  std::function<QLineEdit*(QWidget*)> field;
  const char* typed;
};

// The cast is unchecked: the widget must really be a T. That holds as long as a row pairs its
// field function with a Dialog whose open() makes that class of form.
template <class T>
T* As(QWidget* w) {
  return static_cast<T*>(w);
}

// The test first describes the dialogs, then the functions that find their fields, then a table of
// rows joining a dialog, a field and a text. A single loop plays the rows: open, type over the
// field, press OK or Return, compare the boxes, check the field, close, save and compare the file.
// A new case therefore needs just a new row, unless its dialog or text is new.
TEST_F(TypedNumbersNamedInEveryDialogTest, EveryFieldRefusesByNameWhatItCannotKeepAndNothingIsStored) {
  QMenu* assign = MenuOf(*form, "Assign");
  // The dialogs' own words before the field's sentence.
  const auto definitionWords = [](const char* word) {
    // With E and 1,5 a material's refusal becomes: Please define a material completely! The E
    // "1,5" is not a number. The word is captured as a pointer, so it must be a string literal or
    // live as long.
    return [word](const std::string& why) { return std::string(word) + " " + Sentence(why); };
  };
  const auto colonWords = [](const char* word) {
    return [word](const std::string& why) { return std::string(word) + ": " + why; };
  };
  // Takes a QWidget because it types into combo boxes, such as the load case, as well as into line
  // edits.
  const auto typeIn = [](QWidget* w, const char* text) { TypeInto(w, QString::fromUtf8(text)); };
  const auto clickTab = [](QTabWidget* pages, int page) {
    // The tab is clicked at its centre as a user would do it, and the page is then checked, since
    // typing into a field on a hidden page would prove nothing.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
    EXPECT_EQ(pages->currentIndex(), page);
  };
  // The damper dialog with a new set V9 whose spring has the stiffness 100;
  // its damping still to choose.
  const auto openDamper = [&]() -> TDEFINE_VELOCITY_DEP_ELEMENT_FORM* {
    // The lambda's return type is written out because it returns both nullptr and a form pointer,
    // from which the compiler could not deduce one type.
    auto* d =
        OpenDefinition<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>("Define Velocity-dependent Element Properties");
    if (!d) return nullptr;
    typeIn(d->Edit_Tag, "V9");
    QTest::mouseClick(d->Spring_RadioGroup[1], Qt::LeftButton);
    typeIn(d->Fields[VelocityDepDefinition::kStiffness], "100");
    return d;
  };

  // M9 is a tag that kProject does not use, so OK asks to add a material before the numbers are
  // refused. The fields start out valid (index 0 is E, index 1 is Nu in the rows), and the row
  // then types over one of them.
  const Dialog material{"materials",
                        [&]() -> QWidget* {
                          auto* d = OpenDefinition<TMaterialDefineForm>("Define Material Properties");
                          if (!d) return nullptr;
                          typeIn(d->TagEdits[0], "M9");
                          typeIn(d->FieldEdits[0][0], "2e8");
                          typeIn(d->FieldEdits[0][1], "0.3");
                          return d;
                        },
                        [](QWidget* d) { return As<TMaterialDefineForm>(d)->BitBtn1; },
                        {QStringLiteral("Add New Material")},
                        definitionWords("Please define a material completely!")};
  const Dialog damper{"damper properties",
                      [&]() -> QWidget* {
                        auto* d = openDamper();
                        if (!d) return nullptr;
                        typeIn(d->Fields[VelocityDepDefinition::kC], "5");
                        typeIn(d->Fields[VelocityDepDefinition::kEta], "0.5");
                        return d;
                      },
                      [](QWidget* d) { return As<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>(d)->BitBtn1; },
                      {QStringLiteral("Add New Damper Properties")},
                      definitionWords("Please define the properties completely!")};
  // The same form as damper with the other damping choice. Its OK button, question and opening
  // words are copied from damper, which must therefore be declared first.
  const Dialog bilinearDamper{
      "bilinear damper properties",
      [&]() -> QWidget* {
        auto* d = openDamper();
        if (!d) return nullptr;
        QTest::mouseClick(d->Damping_RadioGroup[1], Qt::LeftButton);
        // The three fields get a valid 1, so that when a row replaces Fr or C2 the refusal can
        // name no other field.
        for (int f : {VelocityDepDefinition::kFr, VelocityDepDefinition::kC1, VelocityDepDefinition::kC2})
          typeIn(d->Fields[f], "1");
        return d;
      },
      damper.ok, damper.questions, damper.refusal};
  const Dialog joint{"joint properties",
                     [&]() -> QWidget* {
                       auto* d = OpenDefinition<TDefineJEPForm>("Define Joint  Element Properties");
                       if (d) typeIn(d->Edit_Tag, "J9");
                       return d;
                     },
                     [](QWidget* d) { return As<TDefineJEPForm>(d)->BitBtn3; },
                     {QStringLiteral("Add New Joint Properties")},
                     definitionWords("Please define the properties completely!")};
  const Dialog sixDofJoint{"6-dof joint properties",
                           [&]() -> QWidget* {
                             // joint is captured by reference and its open() is reused, so the tag
                             // J9 is typed before the element type is switched.
                             QWidget* d = joint.open();
                             if (d) QTest::mouseClick(As<TDefineJEPForm>(d)->ElementType[1], Qt::LeftButton);
                             return d;
                           },
                           joint.ok, joint.questions, joint.refusal};
  const Dialog panel{"panel properties",
                     [&]() -> QWidget* {
                       auto* d = OpenDefinition<TDefinePEPForm>("Define Panel Element Properties");
                       if (d) typeIn(d->Edit_Tag, "P9");
                       return d;
                     },
                     [](QWidget* d) { return As<TDefinePEPForm>(d)->BitBtn3; },
                     {QStringLiteral("Add New Panel Properties")},
                     definitionWords("Please define the properties completely!")};
  // Edit/Show of the panel set PP1, picked by typing its tag into the list.
  const Dialog panelEdit{"panel properties edited",
                         [&]() -> QWidget* {
                           auto* d = OpenDefinition<TDefinePEPForm>("Define Panel Element Properties");
                           if (!d) return nullptr;
                           QTest::mouseClick(d->FunctionRadioGroup[2], Qt::LeftButton);
                           typeIn(d->PEP_ComboBox, "PP1");
                           // 0.2 is the thickness kProject gives PP1, so this shows that the
                           // stored set was loaded into the dialog. These rows then try to change
                           // an existing set, and no question about adding one is expected.
                           EXPECT_EQ(d->Thickness_Edit->text(), "0.2");
                           return d;
                         },
                         panel.ok,
                         {},
                         panel.refusal};
  const Dialog areaLoad{"area loads",
                        [&]() -> QWidget* {
                          Select({}, {}, true);
                          form->AssignAreaLoad->trigger();
                          TAssignAreaLoadForm* d = form->AssignAreaLoadForm;
                          // The form is returned even when it did not become active; the loop's
                          // own ASSERT then stops the test.
                          if (Ready(d)) typeIn(d->ComboBox1, "DL");
                          return d;
                        },
                        nullptr,
                        {},
                        colonWords("Invalid Value")};
  // Makes an open function for one tab of the element load dialog. The page is captured by value
  // because the parameter is gone once elementLoads returns; the helpers it uses are captured by
  // reference and live until the test ends.
  const auto elementLoads = [&](int page) {
    return [&, page]() -> QWidget* {
      Select({}, {"E1", "E2"});
      ItemAt(assign, {"Assign Line Element ", "Assign Element Load"})->trigger();
      TAssignElementLoadForm* d = form->AssignElementLoadForm;
      if (!Ready(d)) return nullptr;
      typeIn(d->ComboBox2, "DL");
      clickTab(d->PageControl1, page);
      return d;
    };
  };
  const Dialog fixedEndForces{"fixed-end forces",
                              elementLoads(0),
                              [](QWidget* d) { return As<TAssignElementLoadForm>(d)->BitBtn1; },
                              {},
                              colonWords("Invalid Value")};
  const Dialog uniformLoad{
      "uniform element loads", elementLoads(1), nullptr, {}, colonWords("Invalid Value")};
  const Dialog pointLoad{"point element loads",
                         elementLoads(2),
                         [](QWidget* d) -> QAbstractButton* {
                           // "+" reads the typed load and its position before
                           // it lists them.
                           return As<TAssignElementLoadForm>(d)->BitBtn7;
                         },
                         {},
                         colonWords("Invalid Value")};
  const Dialog stiffness{"flexural stiffness",
                         [&]() -> QWidget* {
                           Select({}, {"E1", "E2"});
                           ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"})
                               ->trigger();
                           // Returned without waiting, since the loop checks for null and waits
                           // until the dialog is active.
                           return form->ModifyStiffnessForm.data();
                         },
                         nullptr,
                         {},
                         [](const std::string& why) { return Sentence(why); }};
  const Dialog inclinedPlane{"inclined planes",
                             [&]() -> QWidget* {
                               form->EditInclinedPlane1->trigger();
                               return form->EditInclinedPlaneForm.data();
                             },
                             [](QWidget* d) { return As<TEditInclinedPlaneForm>(d)->Button1; },
                             {},
                             colonWords("Error")};
  const Dialog springs{
      "nodal springs",
      [&]() -> QWidget* {
        Select({kRoofNodes[0], kRoofNodes[1], kRoofNodes[2], kRoofNodes[3], kRoofNodes[4], kRoofNodes[5]});
        ItemAt(assign, {"Assign Node", "Assign Nodal Linear Spring"})->trigger();
        TAssignNodeLinearSpringForm* d = form->AssignNodeLinearSpringForm;
        if (Ready(d)) {
          // Row 0, column 1 is the Kuxuy term. The six nodes have the same springs in kProject,
          // and the dialog must show their common value before a row types over a term.
          EXPECT_EQ(d->Edits[0][1]->text(), "5000.");
        }
        return d;
      },
      nullptr,
      {},
      [](const std::string& why) { return "Invalid Value: " + why; }};
  // The same dialog and refusal as springs, but by a click on OK instead of Return, so that both
  // ways of applying are tried.
  const Dialog springsByOk{"nodal springs by OK",
                           springs.open,
                           [](QWidget* d) { return As<TAssignNodeLinearSpringForm>(d)->BitBtn1; },
                           {},
                           springs.refusal};
  const Dialog newNode{"new node",
                       [&]() -> QWidget* {
                         form->DrawaNode1->trigger();
                         TDefineNewNodeForm* d = form->DefineNewNodeForm;
                         if (Ready(d)) typeIn(d->Edit1, "N9");
                         return d;
                       },
                       [](QWidget* d) { return As<TDefineNewNodeForm>(d)->BitBtn1; },
                       {},
                       [](const std::string& why) { return Sentence(why); }};
  const Dialog modal{"modal analysis",
                     [&]() -> QWidget* {
                       form->AnalysisSetting1->trigger();
                       TAnalysisSettingForm* d = form->AnalysisSettingForm;
                       if (!Ready(d)) return nullptr;
                       // The tab must be chosen before its fields are typed into. The last two,
                       // LabeledEdit4 and LabeledEdit5, are the C1 and C2 of the rows and start at
                       // a valid 0.05.
                       clickTab(d->PageControl1, AnalysisSettingPages::kModal);
                       typeIn(d->LabeledEdit17, "M2");
                       typeIn(d->LabeledEdit1, "4");
                       typeIn(d->LabeledEdit2, "1");
                       typeIn(d->LabeledEdit3, "2");
                       typeIn(d->LabeledEdit4, "0.05");
                       typeIn(d->LabeledEdit5, "0.05");
                       return d;
                     },
                     [](QWidget* d) { return As<TAnalysisSettingForm>(d)->BitBtn1; },
                     {QStringLiteral("Add New Analysis")},
                     [](const std::string& why) { return Sentence(why); }};

  // The same page, a text that is no number: the dialog's own words first.
  const Dialog modalNoNumber{"modal analysis", modal.open, modal.ok, modal.questions,
                             definitionWords("Please check your input data!")};

  using VDD = VelocityDepDefinition;
  // Like the helpers below, this takes an index and returns a function that finds that field in
  // whichever dialog is open at the time.
  const auto damperField = [](int f) {
    return [f](QWidget* d) { return As<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>(d)->Fields[f]; };
  };
  const auto jointField = [](int f) { return [f](QWidget* d) { return As<TDefineJEPForm>(d)->Fields[f]; }; };
  const auto materialField = [](int f) {
    return [f](QWidget* d) { return As<TMaterialDefineForm>(d)->FieldEdits[0][f]; };
  };
  const auto thickness = [](QWidget* d) { return As<TDefinePEPForm>(d)->Thickness_Edit; };
  const auto fef = [](int i) {
    return [i](QWidget* d) { return As<TAssignElementLoadForm>(d)->LabeledEdits[i]; };
  };
  // The nine edits hold three points of three coordinates, so the index is 3 * (point - 1) + axis:
  // Y2 is 3 * 1 + 1 = 4 and Z3 is 3 * 2 + 2 = 8.
  const auto point = [](int i) {
    return [i](QWidget* d) { return As<TEditInclinedPlaneForm>(d)->PointEdits[i]; };
  };
  const auto areaLoadField = [](QWidget* d) { return As<TAssignAreaLoadForm>(d)->LabeledEdit1; };
  const auto loadPerLength = [](QWidget* d) { return As<TAssignElementLoadForm>(d)->LabeledEdit13; };
  const auto pointLoadField = [](QWidget* d) { return As<TAssignElementLoadForm>(d)->LabeledEdit14; };
  const auto pointPosition = [](QWidget* d) { return As<TAssignElementLoadForm>(d)->LabeledEdit15; };
  // A pointer to member names the edit without needing a form, so the table can be built first and
  // the edit is read from the dialog later.
  const auto nodeCoordinate = [](QLineEdit* TDefineNewNodeForm::*edit) {
    return [edit](QWidget* d) { return As<TDefineNewNodeForm>(d)->*edit; };
  };
  const auto modalField = [](QLineEdit* TAnalysisSettingForm::*edit) {
    return [edit](QWidget* d) { return As<TAnalysisSettingForm>(d)->*edit; };
  };
  // Row and column count ux, uy, uz, rx, ry, rz from 0, so (2, 3) is Kuzrx and (4, 5) is Kryrz.
  // The rows use terms on or above the diagonal.
  const auto term = [](int r, int c) {
    return [r, c](QWidget* d) { return As<TAssignNodeLinearSpringForm>(d)->Edits[r][c]; };
  };
  // Joint fields are reached by offset from the first of a run: kC1 + 2 is C3 and kEta1 + 5 is η6.
  // The label must be spelled as the dialog says it, because it goes into the expected refusal.
  const Row rows[] = {
      {&material, "E", materialField(0), "1,5"},
      {&material, "Nu", materialField(1), "nan"},
      {&material, "E", materialField(0), "inf"},
      {&material, "Nu", materialField(1), ""},
      {&material, "E", materialField(0), "1e400"},
      {&damper, "Stiffness", damperField(VDD::kStiffness), "1e308"},
      {&damper, "C", damperField(VDD::kC), "-1e39"},
      {&damper, "η", damperField(VDD::kEta), "1e-50"},
      {&damper, "C", damperField(VDD::kC), "1,5"},
      {&damper, "Stiffness", damperField(VDD::kStiffness), ""},
      {&bilinearDamper, "Fr", damperField(VDD::kFr), "nan"},
      {&bilinearDamper, "C2", damperField(VDD::kC2), "-1e-40"},
      {&joint, "Ki", jointField(JEPDefinition::kKi), "-1e39"},
      {&joint, "Node K Y", jointField(JEPDefinition::kPosY), "1e-50"},
      {&joint, "Ki", jointField(JEPDefinition::kKi), "1,5"},
      {&sixDofJoint, "C3", jointField(JEPDefinition::kC1 + 2), "inf"},
      {&sixDofJoint, "η6", jointField(JEPDefinition::kEta1 + 5), "1e308"},
      {&panel, "Thickness", thickness, "1e-50"},
      {&panel, "Thickness", thickness, "1,5"},
      {&panel, "Thickness", thickness, ""},
      {&panelEdit, "Thickness", thickness, "1e-50"},
      {&panelEdit, "Thickness", thickness, "-1e39"},
      {&areaLoad, "Load", areaLoadField, "1,5"},
      {&areaLoad, "Load", areaLoadField, "1e308"},
      {&areaLoad, "Load", areaLoadField, "1e-50"},
      {&areaLoad, "Load", areaLoadField, "nan"},
      {&areaLoad, "Load", areaLoadField, ""},
      {&fixedEndForces, "PXi", fef(0), "1,5"},
      {&fixedEndForces, "MZj", fef(11), "inf"},
      {&uniformLoad, "Load/Length", loadPerLength, "-1e39"},
      {&uniformLoad, "Load/Length", loadPerLength, "1e-50"},
      {&uniformLoad, "Load/Length", loadPerLength, ""},
      {&pointLoad, "Point load", pointLoadField, "nan"},
      {&pointLoad, "Relative Position From I node", pointPosition, "1e308"},
      {&stiffness, "KZii", [](QWidget* d) { return As<TModifyStiffnessForm>(d)->Edits[0]; }, "1e-50"},
      {&stiffness, "KYij", [](QWidget* d) { return As<TModifyStiffnessForm>(d)->Edits[5]; }, "1,5"},
      {&inclinedPlane, "X1", point(0), "1,5"},
      {&inclinedPlane, "Y2", point(4), "1e308"},
      {&inclinedPlane, "Z3", point(8), "1e-50"},
      {&inclinedPlane, "Y1", point(1), "inf"},
      {&springs, "term Kux", term(0, 0), "1,5"},
      {&springs, "term Kuxuy", term(0, 1), "1e308"},
      {&springs, "term Kuy", term(1, 1), "-1e39"},
      {&springs, "term Kuzrx", term(2, 3), "1e-50"},
      {&springsByOk, "term Krz", term(5, 5), "nan"},
      {&springsByOk, "term Kryrz", term(4, 5), "inf"},
      {&springsByOk, "term Kux", term(0, 0), ""},
      {&newNode, "X", nodeCoordinate(&TDefineNewNodeForm::XEdit), "1e-50"},
      {&newNode, "Z", nodeCoordinate(&TDefineNewNodeForm::ZEdit), "-1e-40"},
      {&modal, "C1", modalField(&TAnalysisSettingForm::LabeledEdit4), kTinyWrittenOut.c_str()},
      {&modal, "C2", modalField(&TAnalysisSettingForm::LabeledEdit5), kDenormalWrittenOut.c_str()},
      {&modal, "C1", modalField(&TAnalysisSettingForm::LabeledEdit4), "1e-50"},
      {&modal, "C2", modalField(&TAnalysisSettingForm::LabeledEdit5), "-1e-40"},
      {&modalNoNumber, "C1", modalField(&TAnalysisSettingForm::LabeledEdit4), "1,5"},
      {&modalNoNumber, "C2", modalField(&TAnalysisSettingForm::LabeledEdit5), "nan"},
  };
  for (const Row& row : rows) {
    // The rows share the same checks, so a failure would not tell which row it came from without
    // this trace.
    SCOPED_TRACE(std::string(row.dialog->name) + ": " + row.label + " \"" + row.typed + "\"");
    // A QPointer turns null by itself when the dialog is destroyed, which is how the check after
    // the boxes can tell that the dialog was kept.
    QPointer<QWidget> dialog = row.dialog->open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntilActive(dialog));
    QLineEdit* typed = row.field(dialog);
    // Typing here comes last, so the focus is in the tried field when Return is sent to the focus
    // widget below.
    TypeInto(typed, QString::fromUtf8(row.typed));
    // A copy of the questions, to which the refusal is added. A material row thus expects two
    // boxes in order, and an area load row one.
    std::vector<QString> boxes = row.dialog->questions;
    boxes.push_back(QString::fromStdString(row.dialog->refusal(Refusal(row.label, row.typed))));
    ExpectBoxes(Answer([&] {
                  // The function is tested before it is called, because calling an empty
                  // std::function throws. Without an OK button the null pointer leads to the
                  // Return key instead.
                  if (QAbstractButton* ok = row.dialog->ok ? row.dialog->ok(dialog) : nullptr)
                    QTest::mouseClick(ok, Qt::LeftButton);
                  else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }),
                boxes, dialog);
    // This must stop the test before the typed field is read again: the field belongs to the
    // dialog and would be gone with it.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(typed->text(), QString::fromUtf8(row.typed));
    // The keyboard is back in the field named, its text selected.
    ExpectKeyboardInField(typed);
    dialog->close();
    // Deletion asked for with deleteLater waits for an event of its own. Sending it now removes
    // the closed dialog before the project is saved and the next row opens another.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nothing was stored: the project saves as it did.
    Save();
    // The whole file is compared, so a new set such as M9, a changed load or a lost record would
    // all show.
    EXPECT_EQ(Slurp(project), saved);
  }
  // After the last row the springs are also checked in the model itself, apart from how they are
  // written to the file. Exact comparison is right, as a float holds 5000 exactly.
  for (const char* name : kRoofNodes) {
    const Node* node = NodeDB::Instance()->FindNode(name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->springs.get().at("Kux"), 5000.0f) << name;
    EXPECT_EQ(node->springs.get().at("Kuxuy"), 5000.0f) << name;
  }
}

}  // namespace
