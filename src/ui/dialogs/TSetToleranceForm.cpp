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
#include "editing/ToleranceFields.h"
#include "model/GridDB.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

TSetToleranceForm::TSetToleranceForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Precision"));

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

namespace {

// The dialog's fields in the order it converts and stores them.
struct FieldOfEdit {
  QLineEdit* TSetToleranceForm::*edit;
  ToleranceField field;
};
constexpr FieldOfEdit kFields[] = {
    {&TSetToleranceForm::ColumnBeamEdit, ToleranceField::ColumnBeam},
    {&TSetToleranceForm::LayerEdit, ToleranceField::Layer},
    {&TSetToleranceForm::DuplicateEdit, ToleranceField::Duplicate},
    {&TSetToleranceForm::SnapEdit, ToleranceField::Snap},
    {&TSetToleranceForm::PointEdit, ToleranceField::Point},
};

}  // namespace

void TSetToleranceForm::FormCreate() {
  const double s = GridDB::Instance()->scale;
  for (const FieldOfEdit& f : kFields)
    (this->*f.edit)->setText(QString::fromStdString(FormatPattern(ToleranceOf(f.field) / s, "0.00000")));
  ScaleLabel->setText(QStringLiteral("Scale Factor = ") +
                      QString::number(s, 'g', QLocale::FloatingPointShortest));
}

bool TSetToleranceForm::BitBtn1Click() {
  const double s = GridDB::Instance()->scale;
  for (const FieldOfEdit& f : kFields) {
    double value = 0;
    if (!ParseStrictReal((this->*f.edit)->text().toStdString(), value)) {
      UserPort::Current().Notify("Error!");
      return false;
    }
    SetTolerance(f.field, value * s);
  }
  close();
  return true;
}
