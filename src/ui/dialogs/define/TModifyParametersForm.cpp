/*
 * Edits the properties of a section and their modification factors as two parallel columns of text
 * fields, with a ModifyParametersDefinition holding the values. Row k means the same quantity in
 * both columns, in the labels and in the definition. SetSection, ShowParameters and Defaults
 * change the definition first and then call FillEdits, while edits travel the other way through
 * the textChanged handlers. OK closes the dialog only if the definition accepts.
 */
#include "dialogs/define/TModifyParametersForm.h"
#include "dialogs/DialogFocus.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"

TModifyParametersForm::TModifyParametersForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  SetUpModelessDialog(this, QStringLiteral("Analysis Property Modification Factors"));

  PropertiesGroup = new QGroupBox(QStringLiteral("Section Properties"), this);
  FactorsGroup = new QGroupBox(QStringLiteral("Property Modifiers"), this);
  auto* propertyForm = new QFormLayout(PropertiesGroup);
  auto* factorForm = new QFormLayout(FactorsGroup);
  // Addresses of the member pointers, so that one loop can create and connect both fields of a
  // row. The order must match kLabels, PropertyEdits and FactorEdits: k = 1 is Iz, giving Edit1_Iz
  // and LabeledEdit_F_Iz.
  QLineEdit** propertySlots[] = {&Edit1_Area, &Edit1_Iz, &Edit1_Iy, &Edit1_J,
                                 &Edit1_Sz,   &Edit1_Sy, &Edit1_Avy, &Edit1_Avz};
  QLineEdit** factorSlots[] = {&LabeledEdit_F_Area, &LabeledEdit_F_Iz,  &LabeledEdit_F_Iy,  &LabeledEdit_F_J,
                               &LabeledEdit_F_Sz,   &LabeledEdit_F_Sy, &LabeledEdit_F_Avy, &LabeledEdit_F_Avz};
  for (int k = 0; k < ModifyParametersDefinition::kCount; ++k) {
    const QString label = QString::fromLatin1(ModifyParametersDefinition::kLabels[k]);
    *propertySlots[k] = new QLineEdit(PropertiesGroup);
    *factorSlots[k] = new QLineEdit(FactorsGroup);
    propertyForm->addRow(label, *propertySlots[k]);
    factorForm->addRow(label, *factorSlots[k]);
    // textChanged also fires when code sets a different text, so the definition hears of what
    // FillEdits writes as well as of what the user types.
    connect(*propertySlots[k], &QLineEdit::textChanged, this,
            [this, k](const QString& text) { definition.PropertyChanged(k, text.toStdString()); });
    connect(*factorSlots[k], &QLineEdit::textChanged, this,
            [this, k](const QString& text) { definition.FactorChanged(k, text.toStdString()); });
  }

  BitBtn3 = new QPushButton(QStringLiteral("Defaults"), this);
  QHBoxLayout* buttons = OkCancelRow(this, BitBtn1, BitBtn2);
  BitBtn1->setDefault(true);
  // Index 0 puts Defaults in front of everything already in the button row.
  buttons->insertWidget(0, BitBtn3);

  auto* groups = new QHBoxLayout;
  groups->addWidget(PropertiesGroup);
  groups->addWidget(FactorsGroup);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TModifyParametersForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
  connect(BitBtn3, &QPushButton::clicked, this, &TModifyParametersForm::BitBtn3Click);
}

// Repeats the order of propertySlots in the constructor; FillEdits uses the position as the
// definition's index.
std::array<QLineEdit*, ModifyParametersDefinition::kCount> TModifyParametersForm::PropertyEdits() const {
  return {Edit1_Area, Edit1_Iz, Edit1_Iy, Edit1_J, Edit1_Sz, Edit1_Sy, Edit1_Avy, Edit1_Avz};
}

std::array<QLineEdit*, ModifyParametersDefinition::kCount> TModifyParametersForm::FactorEdits() const {
  return {LabeledEdit_F_Area, LabeledEdit_F_Iz, LabeledEdit_F_Iy,  LabeledEdit_F_J,
          LabeledEdit_F_Sz,   LabeledEdit_F_Sy, LabeledEdit_F_Avy, LabeledEdit_F_Avz};
}

void TModifyParametersForm::SetSection(SectionFlyweight* section) {
  definition.SetSection(section);
  FillEdits();
}

void TModifyParametersForm::ShowParameters() {
  definition.ShowParameters();
  FillEdits();
}

void TModifyParametersForm::FillEdits() {
  const auto properties = PropertyEdits();
  const auto factors = FactorEdits();
  for (int k = 0; k < ModifyParametersDefinition::kCount; ++k) {
    // A setText that changes the field calls PropertyChanged(k) or FactorChanged(k) before it
    // returns, so the definition is called back in the middle of this loop.
    properties[k]->setText(QString::fromStdString(definition.PropertyText(k)));
    factors[k]->setText(QString::fromStdString(definition.FactorText(k)));
  }
  // Only the properties depend on a section; the factors remain editable without one.
  PropertiesGroup->setEnabled(definition.Section() != nullptr);
}

void TModifyParametersForm::BitBtn1Click() {
  // When Ok returns false the dialog stays open with the user's texts still in the fields.
  if (definition.Ok()) close();
}

void TModifyParametersForm::BitBtn3Click() {
  // This changes the definition alone, so FillEdits has to follow for the fields to show the
  // result. The dialog stays open.
  definition.Defaults();
  FillEdits();
}

void TModifyParametersForm::ShowCentred() { ShowAbove(this); }

void TModifyParametersForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (placed) return;
  placed = true;
  adjustSize();
  // Stays invalid if no visible main window is found, and the primary screen's available area is
  // used instead.
  QRect area;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<TMainForm*>(top) && top->isVisible()) area = top->frameGeometry();
  if (!area.isValid())
    if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  move(frame.topLeft());
}
