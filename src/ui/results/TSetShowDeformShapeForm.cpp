/*
 * Lets the user pick a step and a scale for the deformed shape and passes them as text to the main
 * window's result displays. Init loads the step range, the animation choice and the timer interval
 * after construction. From then on the slider feeds the Step box, and OK reads only the box, so a
 * typed step counts even though the slider does not follow it.
 */
#include "results/TSetShowDeformShapeForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "results/ResultDialogLayout.h"
#include "results/ResultDisplays.h"

using ResultDialogLayout::LabeledEdit;

TSetShowDeformShapeForm::TSetShowDeformShapeForm(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
  ResultDialogLayout::SetUp(this, QStringLiteral("Show Deform Shape"));
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  auto* parameters = new QGroupBox(QStringLiteral("Parameters"), this);
  auto* pGrid = new QGridLayout(parameters);
  LabeledEdit2 = LabeledEdit(parameters, pGrid, 0, QStringLiteral("Step"));
  LabeledEdit1 = LabeledEdit(parameters, pGrid, 1, QStringLiteral("Scale Factor"));
  auto* animation = new QGroupBox(QStringLiteral("Animation"), this);
  auto* aGrid = new QGridLayout(animation);
  CheckBox1 = new QCheckBox(QStringLiteral("Animation"), animation);
  aGrid->addWidget(CheckBox1, 0, 0, 1, 3);
  LabeledEdit3 = LabeledEdit(animation, aGrid, 1, QStringLiteral("Time interval"), QStringLiteral("(1/1000 Sec.)"));
  CheckBox2 = new QCheckBox(QStringLiteral("Record"), animation);
  CheckBox2->setEnabled(false);
  aGrid->addWidget(CheckBox2, 2, 0, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TrackBar1);
  layout->addWidget(parameters);
  layout->addWidget(animation);
  // BitBtn1 and BitBtn2 get their buttons here, before the connects below need them.
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));

  // Set once here and not in Init, so calling Init again keeps a scale the user has typed.
  LabeledEdit1->setText(QStringLiteral("20"));
  connect(TrackBar1, &QSlider::valueChanged, this, &TSetShowDeformShapeForm::TrackBar1Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TSetShowDeformShapeForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TSetShowDeformShapeForm::BitBtn2Click);
  ResultDialogLayout::Centre(this);
}

void TSetShowDeformShapeForm::Init() {
  // With no node steps the upper end is raised to 1, which keeps the range valid.
  TrackBar1->setRange(1, std::max(1, static_cast<int>(mainForm_->Results.header.nodeSteps)));
  TrackBar1->setValue(1);
  // Needed when the slider already stands at 1: setValue then emits no valueChanged and
  // TrackBar1Change does not run.
  LabeledEdit2->setText(QString::number(TrackBar1->value()));
  CheckBox1->setChecked(mainForm_->ResultDisplayOptions[ResultDisplays::kAnimationOption]);
  LabeledEdit3->setText(QString::number(mainForm_->Timer2.interval()));
}

void TSetShowDeformShapeForm::TrackBar1Change() { LabeledEdit2->setText(QString::number(TrackBar1->value())); }

void TSetShowDeformShapeForm::BitBtn1Click() {
  ResultDisplays::DeformedFields fields;
  fields.step = LabeledEdit2->text().toStdString();
  fields.scale = LabeledEdit1->text().toStdString();
  fields.interval = LabeledEdit3->text().toStdString();
  fields.animation = CheckBox1->isChecked();
  // Closes only on kClose; otherwise the texts stay for correction.
  if (mainForm_->ResultDisplayLogic().DeformedOk(fields) == ResultDisplays::Outcome::kClose) close();
}

void TSetShowDeformShapeForm::BitBtn2Click() { close(); }
