/*
 * Lets the user type six mass terms and puts them on the selected nodes. What the user types goes
 * straight into fields, and OK hands those texts, not the edits, to ApplyNodalMass. FillControls
 * works the other way, from the nodes through fields to the edits, so it needs selectedNodes set
 * beforehand.
 */
#include "dialogs/assign/TAssignNodalLumpMassForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/RefusedField.h"
#include "model/Node.h"

TAssignNodalLumpMassForm::TAssignNodalLumpMassForm(QWidget* parent) : TBaseNodeAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Nodal Lumped Masses"));
  auto* outer = new QGroupBox(QStringLiteral("Assign Nodal Lumped Masses"), this);
  outer->setObjectName(QStringLiteral("AssignNodalLumpMassForm"));
  auto* masses = new QGroupBox(QStringLiteral("Masses in Global Directions"), outer);
  auto* inertia = new QGroupBox(QStringLiteral("Mom. of Inertia in Global Directions"), outer);
  auto* massForm = new QFormLayout(masses);
  auto* inertiaForm = new QFormLayout(inertia);
  const char* labels[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  for (int i = 0; i < 6; ++i) {
    fields[i].SetText("0");
    // The first three terms go in the left box and the rest in the right one: i = 2 (UZ) is still
    // a mass, i = 3 (RX) is an inertia.
    LabeledEdits[i] = new QLineEdit(QStringLiteral("0"), i < 3 ? masses : inertia);
    (i < 3 ? massForm : inertiaForm)->addRow(QString::fromLatin1(labels[i]), LabeledEdits[i]);
    // A refused field is named with its frame's word ("the mass UX").
    NameField(LabeledEdits[i], {QString::fromLatin1(kNodalMassLabels[static_cast<std::size_t>(i)])});
    // textEdited fires for typing only, so the setText calls in FillControls do not write back
    // into fields.
    connect(LabeledEdits[i], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { fields[i].SetText(text.toStdString()); });
  }
  auto* groups = new QHBoxLayout(outer);
  groups->addWidget(masses);
  groups->addWidget(inertia);
  QHBoxLayout* okRow = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(outer);
  layout->addLayout(okRow);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignNodalLumpMassForm::BitBtn2Click);
}

void TAssignNodalLumpMassForm::FillControls() {
  // ShowNodalMass fills fields while it answers the condition, so the loop that copies fields into
  // the edits must come after it.
  if (ShowNodalMass(selectedNodes, fields)) setWindowTitle(NameText::Shown(selectedNodes.front()->Name()));
  for (int i = 0; i < 6; ++i) LabeledEdits[i]->setText(QString::fromStdString(fields[i].Text()));
}

bool TAssignNodalLumpMassForm::BitBtn1Click() {
  // A refusal returns before the main window is touched, so the selection and the typed texts stay
  // for another try.
  if (!ApplyNodalMass(selectedNodes, fields)) return false;
  if (MainForm) {
    MainForm->UpdateSaveButton();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
  return true;
}

void TAssignNodalLumpMassForm::BitBtn2Click() { close(); }
