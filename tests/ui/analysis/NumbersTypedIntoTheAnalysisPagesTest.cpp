// A number typed key by key into Analyze > "Analysis Setting" reaches the
// model as typed, or is refused by its field: every partly typed text ("-",
// "2.5e", "1e-", ".") stays in the field as typed; OK (Add New, Add Copy,
// Edit) or the combination's add button then takes the number, which F12
// saves as typed, or names the field in a box above the dialog after the
// dialog's own words, stores nothing and leaves the text as typed. The user
// types into the field that has the focus; the boxes are answered with a
// click under the window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/TAnalysisSettingForm.h"
#include "app/TMainForm.h"
#include "editing/AnalysisSettingPages.h"
#include "support/TestFiles.h"
#include "ui/dialogs/AnsweredBoxes.h"

namespace {

using Pages = AnalysisSettingPages;
using Dialog = TAnalysisSettingForm;

// A frame with a load case and a modal, a gravity and a load-controlled
// analysis: queue lines M1, G1, LC1.
const char* const kProject =
    "VORTAN\nFrame\nkN\nm\n"
    "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.05  ON\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "GUI_Analysis  LoadControl  LC1  DL  1  10  ON\n"
    "GUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3  6\nGUI_GRID  ZDIR  0  10\n"
    "Node  N1 0 0 0\nNode  N2 0 3 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1\n"
    "LoadPattern  NodalLoad  DL N2 10 0 0 0 0 0\n"
    "GUI_LoadPattern  NodalLoad  DL N2 10 0 0 0 0 0\n"
    "GUI_LoadCase  DL  GUI_AREA_LOAD_DL\n"
    "STOP\n";

constexpr const char* kCheckInput = "Please check your input data! ";

class NumbersTypedIntoTheAnalysisPagesTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    project = folder / "frame.ipt";
    std::ofstream(project) << kProject;
    OpenProject(project.string());
    form->resize(1280, 800);
    Save();
    saved = Slurp(project);
    ASSERT_NE(saved.find("GUI_Analysis  LoadControl  LC1  DL  1  10  ON"), std::string::npos) << saved;
  }

  std::filesystem::path project;
  std::string saved;
};

// What the user types on a page besides the field tried.
using Filling = std::vector<std::pair<QLineEdit * Dialog::*, const char*>>;

struct Row {
  int mode;  // Add New, Add Copy or Edit/Show
  int line;  // the queue line copied or edited
  int page;
  Filling filling;
  const char* label;
  QLineEdit* Dialog::*field;
  const char* typed;
  // The combination's add button, pressed after typing; a refusal then
  // comes from it, before OK.
  QPushButton* Dialog::*add;
  // The sentence that names the refused field; none when the number is
  // taken and F12 saves `savedLine`.
  const char* refusal;
  const char* savedLine;
};

TEST_F(NumbersTypedIntoTheAnalysisPagesTest, EveryPartlyTypedNumberStaysAndOkTakesItAsTypedOrNamesTheField) {
  const Filling modal = {{&Dialog::LabeledEdit17, "M2"},  {&Dialog::LabeledEdit1, "4"},
                         {&Dialog::LabeledEdit2, "1"},    {&Dialog::LabeledEdit3, "2"},
                         {&Dialog::LabeledEdit4, "0.05"}, {&Dialog::LabeledEdit5, "0.05"}};
  const Filling loadControl = {{&Dialog::LabeledEdit22, "LC2"}, {&Dialog::LabeledEdit23, "10"}};
  const Filling disp = {
      {&Dialog::LabeledEdit25, "D1"}, {&Dialog::LabeledEdit26, "0.3"}, {&Dialog::LabeledEdit27, "10"}};
  const Filling dynamic = {{&Dialog::LabeledEdit18, "EQ"}, {&Dialog::LabeledEdit16, "100"}};
  const Filling gravity = {{&Dialog::LabeledEdit20, "G2"}};
  const auto addNew = [](int page, const Filling& filling, const char* label, QLineEdit* Dialog::*field,
                         const char* typed, const char* refusal, const char* savedLine = nullptr) {
    return Row{Pages::kAddNew, -1, page, filling, label, field, typed, nullptr, refusal, savedLine};
  };
  const Row rows[] = {
      // Taken as typed.
      addNew(Pages::kModal, modal, "C2", &Dialog::LabeledEdit5, "2.5e-3", nullptr,
             "GUI_Analysis  ModeShape  M2  4  1  2  0.05  0.0025  ON"),
      addNew(Pages::kModal, modal, "C1", &Dialog::LabeledEdit4, "1e-4", nullptr,
             "GUI_Analysis  ModeShape  M2  4  1  2  0.0001  0.05  ON"),
      addNew(Pages::kDynamic, dynamic, "StpLength", &Dialog::LabeledEdit15, "2.5e-3", nullptr,
             "GUI_Analysis  Dynamic  Newmark  EQ  none 0 0 0 none 0 0 0 none 0 0 0 0.0025  100  0  0  0  ON"),
      addNew(Pages::kDynamic, dynamic, "Beta", &Dialog::LabeledEdit7, "1e-4", nullptr,
             "GUI_Analysis  Dynamic  Newmark  EQ  none 0 0 0 none 0 0 0 none 0 0 0 0  100  0  0.0001  0  ON"),
      addNew(Pages::kDispControl, disp, "Total Disp.", &Dialog::LabeledEdit26, "-2.5e-2", nullptr,
             "GUI_Analysis  AbsDispControl  D1  -0.025  10  N2  UX  ON"),
      {Pages::kEditShow, 0, Pages::kModal, {}, "C2", &Dialog::LabeledEdit5, "1e-4", nullptr, nullptr,
       "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.0001  ON"},
      {Pages::kAddNew, -1, Pages::kGravity, gravity, "Scale Factor", &Dialog::LabeledEdit19, "2.5e-3",
       &Dialog::BitBtn5, nullptr, "GUI_Analysis  Gravity  G2  DL  0.0025  ON"},
      // Refused by the field's name.
      addNew(Pages::kLoadControl, loadControl, "Load Steps", &Dialog::LabeledEdit23, "10.7",
             "The Load Steps \"10.7\" is not a whole number."),
      addNew(Pages::kLoadControl, loadControl, "Load Steps", &Dialog::LabeledEdit23, "-3",
             "The Load Steps \"-3\" is not a whole number above 0."),
      addNew(Pages::kModal, modal, "C1", &Dialog::LabeledEdit4, "1,5", "The C1 \"1,5\" is not a number."),
      addNew(Pages::kModal, modal, "Modes", &Dialog::LabeledEdit1, "-", "The Modes \"-\" is not a number."),
      addNew(Pages::kModal, modal, "Modes", &Dialog::LabeledEdit1, "0",
             "The Modes \"0\" is not a whole number above 0."),
      addNew(Pages::kModal, modal, "ID_M1", &Dialog::LabeledEdit2, "+", "The ID_M1 \"+\" is not a number."),
      addNew(Pages::kModal, modal, "C2", &Dialog::LabeledEdit5, "2.5e", "The C2 \"2.5e\" is not a number."),
      addNew(Pages::kDynamic, dynamic, "AnaSteps", &Dialog::LabeledEdit16, "1e-",
             "The AnaSteps \"1e-\" is not a number."),
      addNew(Pages::kDynamic, dynamic, "Alpha", &Dialog::LabeledEdit6, "-0.5", "The Alpha \"-0.5\" is below 0."),
      // The Rayleigh coefficients of the modal page are not below 0, typed
      // with an exponent or not, on Add New as on Edit/Show.
      addNew(Pages::kModal, modal, "C2", &Dialog::LabeledEdit5, "-2.5e-3", "The C2 \"-2.5e-3\" is below 0."),
      addNew(Pages::kModal, modal, "C1", &Dialog::LabeledEdit4, "-1", "The C1 \"-1\" is below 0."),
      {Pages::kEditShow, 0, Pages::kModal, {}, "C2", &Dialog::LabeledEdit5, "-0.05", nullptr,
       "The C2 \"-0.05\" is below 0.", nullptr},
      addNew(Pages::kDynamic, dynamic, "StpLength", &Dialog::LabeledEdit15, ".",
             "The StpLength \".\" is not a number."),
      addNew(Pages::kDispControl, disp, "Steps", &Dialog::LabeledEdit27, "2.5",
             "The Steps \"2.5\" is not a whole number."),
      {Pages::kAddCopy, 2, Pages::kLoadControl, {}, "Load Steps", &Dialog::LabeledEdit23, "-3", nullptr,
       "The Load Steps \"-3\" is not a whole number above 0.", nullptr},
      {Pages::kEditShow, 2, Pages::kLoadControl, {}, "Load Steps", &Dialog::LabeledEdit23, "10.7", nullptr,
       "The Load Steps \"10.7\" is not a whole number.", nullptr},
      {Pages::kEditShow, 0, Pages::kModal, {}, "Modes", &Dialog::LabeledEdit1, "-", nullptr,
       "The Modes \"-\" is not a number.", nullptr},
      {Pages::kAddNew, -1, Pages::kGravity, gravity, "Scale Factor", &Dialog::LabeledEdit19, "1,5",
       &Dialog::BitBtn5, "The Scale Factor \"1,5\" is not a number.", nullptr},
      {Pages::kAddNew, -1, Pages::kLoadControl, loadControl, "Scale Factor", &Dialog::LabeledEdit21, "1e-",
       &Dialog::BitBtn8, "The Scale Factor \"1e-\" is not a number.", nullptr},
  };
  const char* const tags[] = {"M1", "G1", "LC1"};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.label) + " \"" + row.typed + "\" in mode " + std::to_string(row.mode));
    Dialog* dialog = OpenAnalyses();
    ASSERT_NE(dialog, nullptr);
    std::vector<QString> questions;
    if (row.mode == Pages::kAddNew) {
      ClickTab(dialog->PageControl1, row.page);
      questions.push_back(QStringLiteral("Add New Analysis"));
    } else {
      QTest::mouseClick(dialog->modeButtons->button(row.mode), Qt::LeftButton);
      DoubleClickLine(dialog->CheckListBox1, row.line);
      ASSERT_EQ(dialog->PageControl1->currentIndex(), row.page);
      questions.push_back(row.mode == Pages::kAddCopy ? QStringLiteral("Add Copy of Analysis")
                                                      : QStringLiteral("Edit %1?").arg(tags[row.line]));
    }
    for (const auto& [member, text] : row.filling) TypeInto(dialog->*member, QString::fromLatin1(text));
    if (row.page == Pages::kDispControl) TypeInto(dialog->ComboBox5, QStringLiteral("N2"));

    // Every key leaves the text as typed so far.
    QLineEdit* field = dialog->*row.field;
    const QString typed = QString::fromLatin1(row.typed);
    ExpectEveryKeyKept(TypeKeyByKey(field, typed), typed);

    std::vector<QString> boxes;
    if (row.add) {
      std::vector<QString> refused;
      if (row.refusal) refused.push_back(QString::fromLatin1(kCheckInput) + row.refusal);
      ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->*row.add, Qt::LeftButton); }), refused, dialog);
    }
    if (!row.add || !row.refusal) {
      boxes = questions;
      if (row.refusal) boxes.push_back(QString::fromLatin1(kCheckInput) + row.refusal);
      ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }), boxes, dialog);
    }
    EXPECT_TRUE(dialog->isVisible());
    if (row.refusal) {
      // The dialog keeps the text; nothing was added.
      EXPECT_EQ(field->text(), typed);
      EXPECT_EQ(dialog->CheckListBox1->count(), 3);
      EXPECT_EQ(dialog->PageControl1->currentIndex(), row.page);
    }
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Save();
    const std::string now = Slurp(project);
    if (row.refusal) {
      EXPECT_EQ(now, saved);
    } else {
      EXPECT_NE(now.find(std::string(row.savedLine) + "\n"), std::string::npos) << now;
      // The next row starts from the project as it was.
      Answer([&] { form->CloseAll->trigger(); });
      std::ofstream(project) << kProject;
      Answer([&] { form->DataRead->trigger(); });
      Save();
      EXPECT_EQ(Slurp(project), saved);
    }
  }
}

}  // namespace
