/*
 * Builds the dialog that chooses how plastic hinges are drawn and passes the choice to the main
 * window's result displays. The constructor creates the widgets with starting values; Init then
 * loads the current state from the main window, so it runs after construction. The sliders only
 * write into the Step box, and OK sends the text of that box, not a slider position. BitBtn1Click
 * gathers the fields, HingeOk judges them, and its outcome decides whether the dialog closes.
 */
#include "results/TSetPlasticHingeDisplayForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "results/ResultDialogLayout.h"
#include "results/ResultDisplayTexts.h"
#include "results/ResultDisplays.h"

using ResultDialogLayout::LabeledEdit;

namespace {

// Tints the caption in column 0 of the row and returns the edit unchanged, so the call can wrap
// the one that builds the row. Column 0 must already be filled, because itemAtPosition gives null
// for an empty cell; this holds here since the LabeledEdit argument is evaluated before the body
// runs.
QLineEdit* Coloured(QLineEdit* edit, QGridLayout* grid, int row, const char* colour) {
  if (auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget()))
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
  return edit;
}

}  // namespace

TSetPlasticHingeDisplayForm::TSetPlasticHingeDisplayForm(TMainForm* mainForm)
    : QDialog(mainForm), mainForm_(mainForm) {
  ResultDialogLayout::SetUp(this, QStringLiteral("Show Plastic Hinges"));
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  auto* parameters = new QGroupBox(QStringLiteral("Parameters"), this);
  auto* pGrid = new QGridLayout(parameters);
  LabeledEdit2 = LabeledEdit(parameters, pGrid, 0, QStringLiteral("Step"));
  LabeledEdit3 = Coloured(LabeledEdit(parameters, pGrid, 1, QStringLiteral("Standard Size")), pGrid, 1, "maroon");
  auto* optionBox = new QGroupBox(QStringLiteral("Option"), parameters);
  auto* optionColumn = new QVBoxLayout(optionBox);
  PH_DisplayRadioGroup = new QButtonGroup(this);
  // Button ids follow the order of the texts from 0, so checkedId is the option index itself: the
  // second text gets id 1.
  int id = 0;
  for (const char* text : {"[1] Show Plastic Hinges according to Standard Size",
                           "[2] Show Plastic Hinges greater than Standard Size",
                           "[3] Show Plastic Hinges in an Identical Size"}) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), optionBox);
    optionColumn->addWidget(radio);
    PH_DisplayRadioGroup->addButton(radio, id++);
  }
  pGrid->addWidget(optionBox, 2, 0, 1, 3);
  CheckBox1 = new QCheckBox(QStringLiteral("Show Deformed Shape"), parameters);
  CheckBox1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
  pGrid->addWidget(CheckBox1, 3, 0, 1, 3);
  LabeledEdit1 = Coloured(LabeledEdit(parameters, pGrid, 4, QStringLiteral("Scale Factor")), pGrid, 4, "navy");
  // Keeps the widget in column 0 of the scale row, so that it can be hidden and shown together
  // with its edit.
  scaleRow_ = pGrid->itemAtPosition(4, 0)->widget();

  auto* stateBox = new QGroupBox(QStringLiteral("State"), this);
  auto* stateColumn = new QVBoxLayout(stateBox);
  RadioGroup1 = new QButtonGroup(this);
  // The ids start again at 0, giving "Now" 0 and "Accumulative(-)" 4. Counting on from the options
  // would make "Now" 3, and SetState(0) would find no button.
  id = 0;
  for (const char* text : {"Now", "Envelope (+)", "Envelope (-)", "Accumulative(+)", "Accumulative(-)"}) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), stateBox);
    stateColumn->addWidget(radio);
    RadioGroup1->addButton(radio, id++);
  }
  auto* animation = new QGroupBox(QStringLiteral("Animation"), this);
  auto* aGrid = new QGridLayout(animation);
  CheckBox2 = new QCheckBox(QStringLiteral("Animation"), animation);
  aGrid->addWidget(CheckBox2, 0, 0, 1, 3);
  LabeledEdit4 = LabeledEdit(animation, aGrid, 1, QStringLiteral("Time Interval"), QStringLiteral("(1/1000 Sec.)"));
  CheckBox3 = new QCheckBox(QStringLiteral("Record"), animation);
  CheckBox3->setEnabled(false);
  aGrid->addWidget(CheckBox3, 2, 0, 1, 3);

  auto* right = new QVBoxLayout;
  right->addWidget(stateBox);
  right->addWidget(animation);
  auto* columns = new QHBoxLayout;
  columns->addWidget(parameters);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TrackBar1);
  layout->addLayout(columns);
  // OkCancelRow sets BitBtn1 and BitBtn2, so it has to run before the connects below use them.
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));

  // A second track bar, placed beyond the right edge of the client area.
  TrackBar2 = new QSlider(Qt::Horizontal, this);
  TrackBar2->setRange(0, 200);

  LabeledEdit3->setText(QStringLiteral("0.01"));
  SetOption(0);
  LabeledEdit1->setText(QStringLiteral("20"));
  LabeledEdit1->setVisible(false);
  scaleRow_->setVisible(false);
  SetState(0);
  connect(TrackBar1, &QSlider::valueChanged, this, &TSetPlasticHingeDisplayForm::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TSetPlasticHingeDisplayForm::TrackBar2Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TSetPlasticHingeDisplayForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TSetPlasticHingeDisplayForm::BitBtn2Click);
  ResultDialogLayout::Centre(this);
  // TrackBar2 is in no layout, so its place is set by hand: a dialog 400 pixels wide puts it at x
  // = 416.
  TrackBar2->setGeometry(width() + 16, 0, 100, 20);
}

int TSetPlasticHingeDisplayForm::Option() const { return PH_DisplayRadioGroup->checkedId(); }
int TSetPlasticHingeDisplayForm::State() const { return RadioGroup1->checkedId(); }
// The option must be one of the ids given in the constructor, 0 to 2, since button() returns null
// for others.
void TSetPlasticHingeDisplayForm::SetOption(int option) { PH_DisplayRadioGroup->button(option)->setChecked(true); }
// A state without a button leaves the present choice as it is.
void TSetPlasticHingeDisplayForm::SetState(int state) {
  if (QAbstractButton* b = RadioGroup1->button(state)) b->setChecked(true);
}

void TSetPlasticHingeDisplayForm::Init() {
  const ResultHeader& header = mainForm_->Results.header;
  // A result without element steps still gives the valid range 1 to 1.
  TrackBar1->setRange(1, std::max(1, static_cast<int>(header.elementSteps)));
  TrackBar1->setValue(1);
  // Written directly because setValue emits nothing when the slider already stands at 1, and the
  // box would keep its old text.
  LabeledEdit2->setText(QString::number(TrackBar1->value()));
  const bool scaleShown = mainForm_->ResultDisplayLogic().HingeOnDeformedShape();
  LabeledEdit1->setVisible(scaleShown);
  scaleRow_->setVisible(scaleShown);
  SetState(mainForm_->HingeStateIndex);
  CheckBox2->setChecked(mainForm_->ResultDisplayOptions[ResultDisplays::kAnimationOption]);
  CheckBox1->setChecked(mainForm_->ResultDisplayOptions[ResultDisplays::kDeformedOption]);
  // One stored number carries both the option and the size text; HingeSizeChoiceOf splits it
  // again.
  const HingeSizeChoice choice = HingeSizeChoiceOf(mainForm_->HingeDisplayScale);
  SetOption(choice.option);
  LabeledEdit3->setText(QString::fromStdString(choice.text));
  LabeledEdit1->setText(QString::number(mainForm_->ResultDisplayLogic().integerScale));
  LabeledEdit4->setText(QString::number(mainForm_->Timer3.interval()));
}

void TSetPlasticHingeDisplayForm::TrackBar1Change() { LabeledEdit2->setText(QString::number(TrackBar1->value())); }
void TSetPlasticHingeDisplayForm::TrackBar2Change() { LabeledEdit2->setText(QString::number(TrackBar2->value())); }

// The numbers travel as typed text, so reading them is left to HingeOk. The scale is sent even
// while its row is hidden.
void TSetPlasticHingeDisplayForm::BitBtn1Click() {
  ResultDisplays::HingeFields fields;
  fields.option = Option();
  fields.size = LabeledEdit3->text().toStdString();
  fields.step = LabeledEdit2->text().toStdString();
  fields.scale = LabeledEdit1->text().toStdString();
  fields.interval = LabeledEdit4->text().toStdString();
  fields.deformed = CheckBox1->isChecked();
  fields.animation = CheckBox2->isChecked();
  // State() is -1 when no button is checked; that becomes 0, "Now".
  fields.stateIndex = std::max(0, State());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto outcome = mainForm_->ResultDisplayLogic().HingeOk(fields);
  QApplication::restoreOverrideCursor();
  // Any other outcome keeps the dialog open with its texts for another try.
  if (outcome == ResultDisplays::Outcome::kClose) close();
}

void TSetPlasticHingeDisplayForm::BitBtn2Click() { close(); }
