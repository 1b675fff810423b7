#include "dialogs/assign/TAssignREZForm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/assign/CheckListView.h"
#include "editing/ElementListAssignment.h"
#include "editing/EndAssignment.h"
#include "properties/REZFactory.h"

TAssignREZForm::TAssignREZForm(QWidget* parent)
    : TBaseElementAssignmentForm(parent), registry(REZFactory::Instance()) {
  setWindowTitle(QStringLiteral("Frame End Length Offsets"));
  auto* layout = new QVBoxLayout(this);
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionColumn = new QVBoxLayout(options);
  OptionRadioGroup = new QButtonGroup(options);
  const char* texts[2] = {"Defined by End Offset Lengths", "Defined by Rigid-End-Zone Property"};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(texts[i]), options);
    OptionRadioGroup->addButton(radio, i);
    optionColumn->addWidget(radio);
  }
  OptionRadioGroup->button(0)->setChecked(true);
  layout->addWidget(options);

  REZ_PageControl = new QTabWidget(this);
  auto* page1 = new QWidget(REZ_PageControl);
  auto* page1Layout = new QVBoxLayout(page1);
  auto* offsets = new QGroupBox(QStringLiteral("End Offset Along Length"), page1);
  auto* offsetForm = new QFormLayout(offsets);
  END_I_LabeledEdit = new QLineEdit(QStringLiteral("0"), offsets);
  END_J_LabeledEdit = new QLineEdit(QStringLiteral("0"), offsets);
  offsetForm->addRow(QStringLiteral("End-I Offset Length"), END_I_LabeledEdit);
  offsetForm->addRow(QStringLiteral("End-J Offset Length"), END_J_LabeledEdit);
  page1Layout->addWidget(offsets);
  REZ_PageControl->addTab(page1, QStringLiteral("[1] Defined by Offset Lengths"));
  auto* page2 = new QWidget(REZ_PageControl);
  auto* page2Layout = new QVBoxLayout(page2);
  auto* zoneBox = new QGroupBox(QStringLiteral("Rigid-End-Zone"), page2);
  auto* zoneColumn = new QVBoxLayout(zoneBox);
  CheckListBox1 = new CheckListView(CheckListView::Rule::kCheckRule, zoneBox);
  zoneColumn->addWidget(CheckListBox1);
  page2Layout->addWidget(zoneBox);
  REZ_PageControl->addTab(page2, QStringLiteral("[2] Defined by REZ"));
  layout->addWidget(REZ_PageControl);
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));

  // The fields remember what the dialog wrote; an edit the user leaves as
  // shown changes nothing.
  connect(END_I_LabeledEdit, &QLineEdit::textChanged, this,
          [this](const QString& text) { this->offsets.i.SetText(text.toStdString()); });
  connect(END_J_LabeledEdit, &QLineEdit::textChanged, this,
          [this](const QString& text) { this->offsets.j.SetText(text.toStdString()); });
  connect(OptionRadioGroup, &QButtonGroup::idClicked, this, &TAssignREZForm::OptionRadioGroupClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignREZForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignREZForm::BitBtn2Click);
  OptionRadioGroupClick();
}

void TAssignREZForm::FillControls() {
  CheckListBox1->Show(FillZoneList(SelectedLineElements));
  // The offsets the selection has, blank where the elements differ.
  OffsetLengthFields shown = ShowOffsetLengths(SelectedLineElements);
  END_I_LabeledEdit->setText(QString::fromStdString(shown.i.Text()));
  END_J_LabeledEdit->setText(QString::fromStdString(shown.j.Text()));
  offsets = shown;
  OptionRadioGroupClick();
}

void TAssignREZForm::OptionRadioGroupClick() {
  const int shown = OptionRadioGroup->checkedId();
  for (int i = 0; i < REZ_PageControl->count(); ++i) REZ_PageControl->setTabVisible(i, i == shown);
  REZ_PageControl->setCurrentIndex(shown);
}

void TAssignREZForm::ApplyToSelection() {
  NothingAssigned = false;
  if (REZ_PageControl->currentIndex() == 1)
    NothingAssigned = AssignZoneFromList(CheckListBox1->list, SelectedLineElements) == ListOutcome::kNothing;
  else
    ApplyOffsetLengths();
}

void TAssignREZForm::ApplyOffsetLengths() {
  const OffsetOutcome outcome = ::ApplyOffsetLengths(SelectedLineElements, offsets);
  // Both lengths left as the dialog showed them: there is nothing to give,
  // and the user is told so, as an OK with nothing ticked is.
  if (outcome == OffsetOutcome::kUntouched)
    ::NothingAssigned("neither the End-I nor the End-J Offset Length was changed");
  // A refused length (named in its box) keeps the dialog, the text typed and
  // the selection, so that the user can mend the field.
  NothingAssigned = outcome != OffsetOutcome::kApplied;
}

void TAssignREZForm::BitBtn1Click() {
  ApplyToSelection();
  // An OK that could change nothing (the user was told why) leaves the
  // dialog open and the selection as it was.
  if (NothingAssigned) return;
  if (MainForm) {
    MainForm->UpdateSaveButton();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
}
