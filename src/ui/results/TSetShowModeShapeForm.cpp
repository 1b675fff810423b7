/*
 * Asks for a mode number and an amplitude and passes them as text to the main window's result
 * displays. Each of the two boxes has arrows that work on a stored range and position, which Init
 * sets from the mode-shape reader. The arrows write into the boxes, but typing in a box does not
 * move the position, and OK sends what the boxes show.
 */
#include "results/TSetShowModeShapeForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "results/ResultDialogLayout.h"
#include "results/ResultDisplayTexts.h"
#include "results/ResultDisplays.h"

using ResultDialogLayout::LabeledEdit;

namespace {

// The two arrows of an up-down, stacked beside its box.
QWidget* UpDownButtons(QWidget* parent, std::function<void(int)> step) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* up = new QToolButton(box);
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(box);
  down->setArrowType(Qt::DownArrow);
  column->addWidget(up);
  column->addWidget(down);
  // Each lambda holds its own copy of step. With box as the context object, the connections end
  // when box is destroyed.
  QObject::connect(up, &QToolButton::clicked, box, [step] { step(1); });
  QObject::connect(down, &QToolButton::clicked, box, [step] { step(-1); });
  return box;
}

}  // namespace

TSetShowModeShapeForm::TSetShowModeShapeForm(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
  ResultDialogLayout::SetUp(this, QStringLiteral("Show Mode Shape"));
  auto* grid = new QGridLayout;
  LabeledEdit1 = LabeledEdit(this, grid, 0, QStringLiteral("N-th Mode"));
  grid->addWidget(UpDownButtons(this, [this](int d) { StepUpDown(1, d); }), 0, 2);
  LabeledEdit2 = LabeledEdit(this, grid, 1, QStringLiteral("Scale Factor"));
  grid->addWidget(UpDownButtons(this, [this](int d) { StepUpDown(2, d); }), 1, 2);
  CheckBox1 = new QCheckBox(QStringLiteral("Animation"), this);
  grid->addWidget(CheckBox1, 2, 0, 1, 3);
  LabeledEdit3 = LabeledEdit(this, grid, 3, QStringLiteral("Time Interval"), QStringLiteral("(1/1000 Sec.)"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));
  connect(BitBtn1, &QPushButton::clicked, this, &TSetShowModeShapeForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TSetShowModeShapeForm::BitBtn2Click);
  ResultDialogLayout::Centre(this);
}

void TSetShowModeShapeForm::Init() {
  ReadModeShape3D* reader = mainForm_->Results.ModeShapeReader.get();
  ResultDisplays& displays = mainForm_->ResultDisplayLogic();
  // Without a reader, or with a count of 0, the range becomes 1 to 1. The upper end must not fall
  // below 1, because std::clamp in StepUpDown requires min <= max.
  UpDown1 = {1, std::max(1, reader ? reader->GetModeCount() : 1), 1};
  // The cast drops the fraction, so a scale of 2.7 starts at 2. A scale beyond the range is kept
  // until the first step: 1500 goes to 1000 on either arrow.
  UpDown2 = {-1000, 1000, reader ? static_cast<int>(reader->scale) : 20};
  LabeledEdit1->setText(QString::number(mainForm_->ModeNumber));
  LabeledEdit2->setText(QString::fromStdString(ShortestNumberText(displays.swingAmplitude)));
  CheckBox1->setChecked(mainForm_->ResultDisplayOptions[ResultDisplays::kAnimationOption]);
  LabeledEdit3->setText(QString::number(mainForm_->Timer1.interval()));
}

// Steps from the stored position, not from the text. With a range of 1 to 5, up from 4 gives 5,
// and another up rewrites 5.
void TSetShowModeShapeForm::StepUpDown(int which, int delta) {
  UpDown& upDown = which == 1 ? UpDown1 : UpDown2;
  upDown.position = std::clamp(upDown.position + delta, upDown.min, upDown.max);
  (which == 1 ? LabeledEdit1 : LabeledEdit2)->setText(QString::number(upDown.position));
}

void TSetShowModeShapeForm::BitBtn1Click() {
  ResultDisplays::ModeFields fields;
  fields.mode = LabeledEdit1->text().toStdString();
  fields.scale = LabeledEdit2->text().toStdString();
  fields.interval = LabeledEdit3->text().toStdString();
  fields.animation = CheckBox1->isChecked();
  if (mainForm_->ResultDisplayLogic().ModeOk(fields) == ResultDisplays::Outcome::kClose) close();
}

void TSetShowModeShapeForm::BitBtn2Click() { close(); }
