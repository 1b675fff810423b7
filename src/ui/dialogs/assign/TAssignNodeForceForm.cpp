/*
 * Lets the user pick a load case, an option and six load components, and applies them to the
 * selected nodes. The case name drives the window: each change of it goes through ShowNodalLoad
 * into fields and from there into the edits, while typing in an edit updates fields directly. OK
 * passes fields to ApplyNodalLoad and, once that succeeds, makes the main window display the case
 * just used.
 */
#include "dialogs/assign/TAssignNodeForceForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/assign/LoadCaseControls.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "editing/OfferedLoadCases.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"

TAssignNodeForceForm::TAssignNodeForceForm(QWidget* parent) : TBaseNodeAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Nodal Loads"));
  auto* caseBox = new QGroupBox(QStringLiteral("Specify Load Case"), this);
  ComboBox1 = new QComboBox(caseBox);
  ComboBox1->setEditable(true);
  // The box takes typed names as well as listed ones; NoInsert keeps Return from adding the typed
  // text to the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  auto* caseRow = new QHBoxLayout(caseBox);
  caseRow->addWidget(new QLabel(QStringLiteral("Load Case"), caseBox));
  caseRow->addWidget(ComboBox1, 1);

  QGroupBox* options = NewLoadOptionsBox(this, RadioGroup1, static_cast<int>(NodalLoadOption::kReplace));

  auto* loads = new QGroupBox(QStringLiteral("Loads"), this);
  auto* loadForm = new QFormLayout(loads);
  const char* labels[6] = {"Force in X direction", "Force in Y direction", "Force in Z direction",
                           "Moment about X axis",  "Moment about Y axis",  "Moment about Z axis"};
  for (int i = 0; i < 6; ++i) {
    // Text given to a QLineEdit by code emits no textEdited, so fields gets its own "0" to agree
    // with the edit from the start.
    fields[i].SetText("0");
    LabeledEdits[i] = new QLineEdit(QStringLiteral("0"), loads);
    loadForm->addRow(QString::fromLatin1(labels[i]), LabeledEdits[i]);
    connect(LabeledEdits[i], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { fields[i].SetText(text.toStdString()); });
  }
  QHBoxLayout* okRow = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caseBox);
  layout->addWidget(options);
  layout->addWidget(loads);
  layout->addLayout(okRow);
  // currentTextChanged also fires for each typed letter and for text set by code, so the load is
  // looked up again for every partial name.
  connect(ComboBox1, &QComboBox::currentTextChanged, this, &TAssignNodeForceForm::ComboBox1Change);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignNodeForceForm::BitBtn2Click);
}

void TAssignNodeForceForm::FillControls() {
  if (selectedNodes.size() == 1) setWindowTitle(NameText::Shown(selectedNodes.front()->Name()));
  FillLoadCases();
}

void TAssignNodeForceForm::FillLoadCases() {
  FillLoadCaseBox(ComboBox1, OfferedLoadCaseNames());
}

void TAssignNodeForceForm::ComboBox1Change() {
  ShowNodalLoad(selectedNodes, NameText::Bytes(ComboBox1->currentText()), fields);
  ShowFields();
}

void TAssignNodeForceForm::ShowFields() {
  for (int i = 0; i < 6; ++i) LabeledEdits[i]->setText(QString::fromStdString(fields[i].Text()));
}

bool TAssignNodeForceForm::BitBtn1Click() {
  const std::string caseName = NameText::Bytes(ComboBox1->currentText());
  // The checked button's id is cast straight to NodalLoadOption, so the ids in RadioGroup1 must
  // equal the values of that enum.
  if (!ApplyNodalLoad(selectedNodes, caseName, static_cast<NodalLoadOption>(RadioGroup1->checkedId()), fields))
    return false;
  if (MainForm) {
    MainForm->display.DisplayElementLoad = ElementDB::Instance()->SetDisplayedElementLoad(caseName);
    MainForm->display.DisplayNodalLoad = NodeDB::Instance()->PrepareLoadDisplay(caseName);
    // Both display flags are set before this call, so that they are pushed together and the redraw
    // below follows them.
    MainForm->PushDisplayFlags();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
  return true;
}

void TAssignNodeForceForm::BitBtn2Click() { close(); }
