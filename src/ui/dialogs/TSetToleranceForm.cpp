#include "dialogs/TSetToleranceForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "editing/StrictNumber.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

TSetToleranceForm::TSetToleranceForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      gridDB_(GridDB::Instance()),
      elementDB_(ElementDB::Instance()),
      nodeDB_(NodeDB::Instance()),
      constraintDB_(ConstraintDB::Instance()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("SetToleranceForm"));

  ColumnBeamEdit = new QLineEdit;
  LayerEdit = new QLineEdit;
  DuplicateEdit = new QLineEdit;
  SnapEdit = new QLineEdit;
  PointEdit = new QLineEdit;
  ScaleLabel = new QLabel;

  auto* group = new QGroupBox(QStringLiteral("Tolerance"));
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Column & Beam Error"), ColumnBeamEdit);
  form->addRow(QStringLiteral("Layer Error"), LayerEdit);
  form->addRow(QStringLiteral("Duplicate Error"), DuplicateEdit);
  form->addRow(QStringLiteral("Snap Error"), SnapEdit);
  form->addRow(QStringLiteral("Point Error"), PointEdit);

  auto* ok = new QPushButton(QStringLiteral("OK"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ScaleLabel);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  FormCreate();
}

void TSetToleranceForm::FormCreate() {
  const double s = gridDB_->scale;
  auto show = [s](QLineEdit* edit, double value) {
    edit->setText(QString::fromStdString(FormatPattern(value / s, "0.00000")));
  };
  show(ColumnBeamEdit, elementDB_->columnTolerance);
  show(LayerEdit, elementDB_->layerTolerance);
  show(DuplicateEdit, nodeDB_->duplicateTolerance);
  show(SnapEdit, gridDB_->snapTolerance);
  show(PointEdit, elementDB_->pointTolerance);
  ScaleLabel->setText(QStringLiteral("Scale Factor = ") +
                      QString::number(s, 'g', QLocale::FloatingPointShortest));
}

bool TSetToleranceForm::BitBtn1Click() {
  const double s = gridDB_->scale;
  double value = 0;
  auto read = [&value](QLineEdit* edit) {
    if (ParseStrictReal(edit->text().toStdString(), value)) return true;
    UserPort::Current().Notify("Error!");
    return false;
  };
  if (!read(ColumnBeamEdit)) return false;
  elementDB_->columnTolerance = static_cast<float>(value * s);
  elementDB_->beamTolerance = static_cast<float>(value * s);
  if (!read(LayerEdit)) return false;
  nodeDB_->layerTolerance = static_cast<float>(value * s);
  elementDB_->layerTolerance = static_cast<float>(value * s);
  constraintDB_->layerTolerance = static_cast<float>(value * s);
  if (!read(DuplicateEdit)) return false;
  nodeDB_->duplicateTolerance = static_cast<float>(value * s);
  if (!read(SnapEdit)) return false;
  gridDB_->snapTolerance = value * s;
  if (!read(PointEdit)) return false;
  nodeDB_->pointTolerance = static_cast<float>(value * s);
  elementDB_->pointTolerance = static_cast<float>(value * s);
  close();
  return true;
}
