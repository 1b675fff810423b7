// Every typed number field of the program (TypedField::All), in the real
// dialog the user reaches it in: the dialog is opened from the main window
// as the user does, a number outside the field's domain (a text that is no
// number where every number makes sense) is typed into the widget bound to
// the field, and the button that reads it is clicked. A box above the
// dialog refuses the text by the field's name, answered with a click under
// the window manager; the dialog stays open, the keyboard is back in that
// very field with its text selected, and the project saves as it did.
// One test per dialog; a dialog of the tables that cannot be opened here,
// or a field no widget is bound to, fails.
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>

#include "TypedFieldDialogs.h"
#include "dialogs/RefusedField.h"
#include "util/NumberText.h"

const char* const TypedFieldsFixture::kProject =
    "VORTAN\nFrame\nkN\nm\n"
    "GUI_Analysis  Gravity  G1  DL  1.2  ON\n"
    "GUI_Analysis  LoadControl  L1  DL  1  10  OFF\n"
    "GUI_Analysis  AbsDispControl  A1  DL  1  0.3  50  N3  UX  ON\n"
    "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.05  ON\n"
    "GUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
    "GUI_INCLINED_PLANE  IP1  1  0  -1  0  0  10  0  10  0  10\n"
    "GUI_LoadCase  DL\n"
    "GUI_ForceGp  FG1\nGUI_EnergyGp  EG1\n"
    "Node  N1  0  0  0\nNode  N2  6  0  0\nNode  N3  0  3  0\nNode  N4  6  3  0\n"
    "Node  N5  6  3  4\nNode  N6  0  3  4\nNode  N7  6  0  4\nNode  N8  0  0  4\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\nDOF  N2  -1 -1 -1 -1 -1 -1\n"
    "DOF  N7  -1 -1 -1 -1 -1 -1\nDOF  N8  -1 -1 -1 -1 -1 -1\n"
    "Spring  N3  5000  5000  5000  5000  5000  5000  Kuxuy  5000\n"
    "Constraint  Diaphragm  FL1  N5  N6  N7  N8\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "Material  Bilinear  s1  2.04e6  0.02  2400\n"
    "InteractionSurface  Steel  W1  1  0.15  -1  0.15\n"
    "InteractionSurface  RC  C1  1  2  3  4  5  6  7  8  1  1\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "GUI_Section  I_SHAPE_SECTION  I1  s1 s1 s1 s1 s1 s1 s1 s1 s1  W1  0.3  0.15  0.01  0.15  0.01  0.008\n"
    "GUI_Section  DbChannelSection  DC1  s1  0  0.2  0.08  0.01  0.008  0.02\n"
    "RigidEndZone  Z1  0.1  0.1  0  0  0  0\n"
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
    "GUI_Output  OutFlag  2  2  0  1  1  1  1\nOutput  OutFlag  2  2  0  1  1  1  1\n"
    "GUI_Output  NodeAbs  N3  N4\nOutput  NodeAbs  N3  N4\n"
    "STOP\n";

void TypedFieldsFixture::SetUp() {
  AnsweredBoxesFixture::SetUp();
  if (IsSkipped()) return;
  form->resize(1280, 800);
  project = folder / "frame.ipt";
  std::ofstream(project) << kProject;
  OpenProject(project.string());
  Save();
  saved = Slurp(project);
}

void TypedFieldsFixture::Select(std::vector<const char*> nodeNames, std::vector<const char*> lineNames, bool area) {
  Selection::Lists& whole = form->selection.whole;
  whole.Clear();
  for (const char* name : nodeNames) whole.nodes.push_back(NodeDB::Instance()->FindNode(name));
  for (const char* name : lineNames) whole.lineElements.push_back(ElementDB::Instance()->FindLineElement(name));
  if (area) whole.areas = {*ElementDB::Instance()->areas.begin()};
  form->UpdatePlaneSelection();
}

void TypedFieldsFixture::Trigger(const char* menu, std::initializer_list<const char*> path) {
  QAction* action = ItemAt(MenuOf(*form, menu), path);
  ASSERT_NE(action, nullptr) << menu;
  action->trigger();
}

TypedFieldDialogs::TypedFieldDialogs(std::vector<TypedFieldDialog> dialogs) {
  All().insert(All().end(), dialogs.begin(), dialogs.end());
}

std::vector<TypedFieldDialog>& TypedFieldDialogs::All() {
  static std::vector<TypedFieldDialog> dialogs;
  return dialogs;
}

namespace {

// The dialogs of the tables, each once, in the order of their first field.
std::vector<std::string> DialogsOfTheTables() {
  std::vector<std::string> names;
  for (const TypedField* f : TypedField::All())
    if (std::find(names.begin(), names.end(), f->Dialog()) == names.end()) names.push_back(f->Dialog());
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// A text the field refuses for its domain: just outside a bound, or for a
// field where every number makes sense, a text that is no number.
std::string OutsideText(const TypedField& f) {
  const NumberDomain& d = f.Domain();
  const bool whole = f.Kind() == FieldKind::Whole;
  const auto text = [&](double v) { return whole ? std::to_string(static_cast<long long>(v)) : StreamNumber(v); };
  const auto step = [&](double at) { return whole ? 1.0 : std::max(1.0, std::fabs(at)) * 0.5; };
  if (d.HasLow()) return text(d.LowHeld() ? d.Low() - step(d.Low()) : d.Low());
  if (d.HasHigh()) return text(d.HighHeld() ? d.High() + step(d.High()) : d.High());
  return "1,5";
}

class TypedFieldsInTheirDialogsTest : public TypedFieldsFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  // Types `text` where the user types into the field: a line edit or combo
  // box, or the bound column's cell of the list's first row, whose editor
  // the user opens with a double click and closes with Return.
  static void TypeIntoField(QWidget* widget, const TypedField& field, const std::string& text) {
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
      const int column = BoundTableColumn(table, field);
      ASSERT_GE(column, 0);
      ASSERT_GT(table->rowCount(), 0) << "no row to type into";
      const QRect cell = table->visualRect(table->model()->index(0, column));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
      QWidget* editor = QApplication::focusWidget();
      ASSERT_TRUE(editor && table->isAncestorOf(editor));
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor, QString::fromStdString(text));
      QTest::keyClick(editor, Qt::Key_Return);
      return;
    }
    TypeInto(widget, QString::fromStdString(text));
  }
  static std::string TextOf(QWidget* widget, const TypedField& field) {
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
      const QTableWidgetItem* item = table->rowCount() > 0 ? table->item(0, BoundTableColumn(table, field)) : nullptr;
      return item ? item->text().toStdString() : std::string();
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentText().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    return {};
  }
  static void ExpectKeyboardInCell(QTableWidget* table, int column) {
    ASSERT_TRUE(WaitUntilActive(table->window()));
    EXPECT_TRUE(WaitFor([&] {
      const QWidget* focused = QApplication::focusWidget();
      return focused && (focused == table || table->isAncestorOf(focused)) && table->currentRow() == 0 &&
             table->currentColumn() == column;
    }));
  }
};

TEST_P(TypedFieldsInTheirDialogsTest, EveryFieldRefusesANumberOutsideItsDomainByNameAndKeepsTheKeyboard) {
  const std::string name = GetParam();
  const std::vector<TypedFieldDialog>& dialogs = TypedFieldDialogs::All();
  const auto how = std::find_if(dialogs.begin(), dialogs.end(),
                                [&](const TypedFieldDialog& d) { return d.dialog == name; });
  ASSERT_NE(how, dialogs.end()) << "no way to open the dialog \"" << name << "\" in the test's dialogs";
  QPointer<QWidget> dialog;
  int fields = 0;
  for (const TypedField* f : TypedField::All()) {
    if (f->Dialog() != name) continue;
    ++fields;
    SCOPED_TRACE(f->Label());
    if (!dialog || !dialog->isVisible()) dialog = how->open(*this);
    ASSERT_TRUE(dialog) << "the dialog did not open";
    if (how->show) how->show(dialog, *f);
    QWidget* widget = BoundWidget(dialog, *f);
    ASSERT_NE(widget, nullptr) << "no widget of the dialog is bound to the field";
    const std::string before = TextOf(widget, *f);
    const std::string typed = OutsideText(*f);
    TypeIntoField(widget, *f, typed);
    QAbstractButton* ok = how->ok(dialog, *f);
    ASSERT_NE(ok, nullptr);
    const std::vector<Seen> seen = Answer([&] { QTest::mouseClick(ok, Qt::LeftButton); });
    ASSERT_FALSE(seen.empty()) << "\"" << typed << "\" was taken";
    const std::string refusal = seen.back().text.toStdString();
    EXPECT_NE(refusal.find("he " + f->Label() + " \"" + typed + "\""), std::string::npos) << refusal;
    EXPECT_EQ(seen.back().owner, dialog.data());
    ASSERT_TRUE(dialog && dialog->isVisible()) << "the dialog closed";
    if (auto* table = qobject_cast<QTableWidget*>(widget))
      ExpectKeyboardInCell(table, BoundTableColumn(table, *f));
    else
      ExpectKeyboardInField(widget);
    EXPECT_EQ(TextOf(widget, *f), typed);
    // The field as it was, for the next one.
    TypeIntoField(widget, *f, before);
  }
  EXPECT_GT(fields, 0);
  if (dialog) dialog->close();
  Save();
  EXPECT_EQ(Slurp(project), saved) << "a refused number changed the model";
}

INSTANTIATE_TEST_SUITE_P(Dialog, TypedFieldsInTheirDialogsTest, ::testing::ValuesIn(DialogsOfTheTables()), TestName);

}  // namespace
