/*
 * Edits six stiffness coefficients as texts and writes them to the selected line elements. The
 * array fields is the working copy between the controls and the model: FillControls loads it from
 * the selection, typing and the preset buttons change it, and ApplyToSelection hands it to
 * ApplyStiffness. Nothing reaches the elements before OK, which first tries the conversion on a
 * copy.
 */
#include "dialogs/assign/TModifyStiffnessForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ModelessDialog.h"

TModifyStiffnessForm::TModifyStiffnessForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Modify Flexural Stiffness"));
  auto* layout = new QVBoxLayout(this);
  auto* axes = new QHBoxLayout;
  const char* labels[6] = {"KZii", "KZjj", "KZij", "KYii", "KYjj", "KYij"};
  for (int frame = 0; frame < 2; ++frame) {
    auto* box = new QGroupBox(frame == 0 ? QStringLiteral("Local Z axis") : QStringLiteral("Local Y axis"), this);
    auto* form = new QFormLayout(box);
    for (int k = 0; k < 3; ++k) {
      // The first frame covers indices 0 to 2 and the second 3 to 5; frame 1 with k = 2 gives 5,
      // which is KYij. Labels, Edits and fields all share this index.
      const int i = frame * 3 + k;
      Edits[i] = new QLineEdit(QString::fromStdString(fields[i].Text()), box);
      form->addRow(QString::fromLatin1(labels[i]), Edits[i]);
      // The signal textEdited comes from typing only, so the setText calls in ShowFields do not
      // write back into fields.
      connect(Edits[i], &QLineEdit::textEdited, this,
              [this, i](const QString& text) { fields[i].SetText(text.toStdString()); });
    }
    axes->addWidget(box);
  }
  layout->addLayout(axes);
  auto* fast = new QGroupBox(QStringLiteral("Fast Set"), this);
  auto* fastColumn = new QVBoxLayout(fast);
  const char* presets[5] = {"Pin at local Z-axis at End I", "Pin at local Z-axis at End J",
                            "Pin at local Y-axis at End I", "Pin at local Y-axis at End J", "Default (BeamColumn)"};
  for (int b = 0; b < 5; ++b) {
    FastSetButtons[b] = new QPushButton(QString::fromLatin1(presets[b]), fast);
    fastColumn->addWidget(FastSetButtons[b]);
    connect(FastSetButtons[b], &QPushButton::clicked, this, [this, b] {
      // The button index is cast straight to the enumeration, so the captions must stay in the
      // order of the StiffnessPreset values. The preset changes only fields, and ShowFields then
      // brings the boxes into line.
      ApplyStiffnessPreset(static_cast<StiffnessPreset>(b), fields);
      ShowFields();
    });
  }
  layout->addWidget(fast);
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TModifyStiffnessForm::BitBtn2Click);
}

void TModifyStiffnessForm::ShowFields() {
  for (int i = 0; i < 6; ++i) Edits[i]->setText(QString::fromStdString(fields[i].Text()));
}

void TModifyStiffnessForm::FillControls() {
  ShowStiffness(SelectedLineElements, fields);
  ShowFields();
}

void TModifyStiffnessForm::ApplyToSelection() { ApplyStiffness(SelectedLineElements, fields); }

bool TModifyStiffnessForm::BitBtn1Click() {
  // The texts are read before anything changes: a bad one keeps the
  // dialog open.
  StiffnessFields probe = fields;
  // With no elements to write to, the call serves only to test the texts. It works on a copy, so
  // fields keeps the user's input when the test fails.
  if (!ApplyStiffness({}, probe)) return false;
  ApplyToSelection();
  close();
  return true;
}
