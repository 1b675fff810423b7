#include "dialogs/TSetToleranceForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>
#include <string>

#include "editing/DefinitionFields.h"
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
  const char* label;
};
constexpr FieldOfEdit kFields[] = {
    {&TSetToleranceForm::ColumnBeamEdit, ToleranceField::ColumnBeam, "Column & Beam Error"},
    {&TSetToleranceForm::LayerEdit, ToleranceField::Layer, "Layer Error"},
    {&TSetToleranceForm::DuplicateEdit, ToleranceField::Duplicate, "Duplicate Error"},
    {&TSetToleranceForm::SnapEdit, ToleranceField::Snap, "Snap Error"},
    {&TSetToleranceForm::PointEdit, ToleranceField::Point, "Point Error"},
};

// Why the pixel count typed into `f` gives no tolerance the stores keep as a
// float: a number beyond a float's range, or one that the scale carries
// beyond it. Empty when it gives one, and also when the text is no number
// at all, which OK reports in its turn.
std::string BeyondAFloat(const FieldOfEdit& f, const std::string& text, double scale) {
  float pixels = 0;
  if (!ParseStrictSingle(text, pixels)) return SingleRangeRefusal(f.label, text);
  if (std::isfinite(static_cast<float>(static_cast<double>(pixels) * scale))) return {};
  return std::string("The ") + f.label + " \"" + text + "\" times the scale " + StreamNumber(scale) +
         " is too large: at most " + StreamNumber(FLT_MAX) + ".";
}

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
  // A number too large for a tolerance is refused by its field's name before
  // anything is stored, so that the tolerances stay as they were. The
  // fields are looked at in order up to the first that is no number at all:
  // that one is reported with "Error!" once the fields before it are stored.
  for (const FieldOfEdit& f : kFields) {
    const std::string text = (this->*f.edit)->text().toStdString();
    double value = 0;
    const std::string why = BeyondAFloat(f, text, s);
    if (!why.empty()) {
      UserPort::Current().Notify(why);
      return false;
    }
    if (!ParseStrictReal(text, value)) break;
  }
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
