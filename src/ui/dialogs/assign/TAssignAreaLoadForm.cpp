/*
 * Lets the user store one uniform surface load on a set of areas, then shows the result in the
 * main window. The caller hands over the areas with SetAreas, fills the case list with
 * FillLoadCases and sets MainForm; the constructor does none of these. OK passes the typed case,
 * option and load text to ApplyAreaLoad, and only when that succeeds are the loads distributed,
 * the views redrawn and the dialog closed.
 */
#include "dialogs/assign/TAssignAreaLoadForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "app/NameText.h"
#include "dialogs/assign/LoadCaseControls.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "editing/AreaLoadAssignment.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/OfferedLoadCases.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

TAssignAreaLoadForm::TAssignAreaLoadForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  SetUpModelessDialog(this, QStringLiteral("Uniform surface loads"));
  auto* caseBox = new QGroupBox(QStringLiteral("Load Case"), this);
  ComboBox1 = new QComboBox(caseBox);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  (new QVBoxLayout(caseBox))->addWidget(ComboBox1);

  QGroupBox* options = NewLoadOptionsBox(this, RadioGroup1, static_cast<int>(AreaLoadOption::kReplace));

  auto* loadBox = new QGroupBox(QStringLiteral("Uniform Load in Gravity direction"), this);
  LabeledEdit1 = new QLineEdit(loadBox);
  (new QFormLayout(loadBox))->addRow(QStringLiteral("Load "), LabeledEdit1);

  QHBoxLayout* okRow = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caseBox);
  layout->addWidget(options);
  layout->addWidget(loadBox);
  layout->addLayout(okRow);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignAreaLoadForm::BitBtn2Click);
}

void TAssignAreaLoadForm::SetAreas(std::vector<AREA*> list) { areas = std::move(list); }

void TAssignAreaLoadForm::FillLoadCases() {
  ComboBox1->clear();
  for (const std::string& name : OfferedLoadCaseNames()) ComboBox1->addItem(NameText::Shown(name));
  // An empty combo box makes the first item added current, so the choice is undone here. Otherwise
  // OK could load a case the user never picked.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->clearEditText();
}

bool TAssignAreaLoadForm::BitBtn1Click() {
  const std::string caseName = NameText::Bytes(ComboBox1->currentText());
  // The checked button's id is cast straight to AreaLoadOption, so the ids given in
  // NewLoadOptionsBox must equal the enum values.
  if (!ApplyAreaLoad(areas, caseName, static_cast<AreaLoadOption>(RadioGroup1->checkedId()),
                     LabeledEdit1->text().toStdString()))
    return false;
  if (MainForm) {
    MainForm->display.DisplayElementLoad = ElementDB::Instance()->SetDisplayedElementLoad(caseName);
    MainForm->display.DisplayNodalLoad = NodeDB::Instance()->PrepareLoadDisplay(caseName);
    MainForm->display.DisplayLoadTag = true;
    // Distribution has to follow ApplyAreaLoad, which stores the load it spreads, and precede
    // RefreshViews, so that the redraw finds the new frame loads.
    NameAreasReachingNoBeam(MainForm->DistributeAreaLoads());
    MainForm->PushDisplayFlags();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
  return true;
}

void TAssignAreaLoadForm::BitBtn2Click() { close(); }
