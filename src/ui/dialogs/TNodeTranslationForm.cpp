/*
 * Reads three increments as text and hands them with the selected nodes to MoveNodes, which does
 * the converting and the moving. The node lists and the main window pointer come from the base
 * form, so they must be set before FillControls or OK runs. After a move the main window drops its
 * command history and refreshes its plane choice.
 */
#include "dialogs/TNodeTranslationForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "editing/NodeTranslation.h"
#include "editing/ProjectSession.h"
#include "model/Node.h"

TNodeTranslationForm::TNodeTranslationForm(QWidget* parent) : TBaseNodeAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Move Nodes"));
  auto* group = new QGroupBox(QStringLiteral("Change Coordinates by:"), this);
  DeltaXEdit = new QLineEdit(QStringLiteral("0"), group);
  DeltaYEdit = new QLineEdit(QStringLiteral("0"), group);
  DeltaZEdit = new QLineEdit(QStringLiteral("0"), group);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Delta X"), DeltaXEdit);
  form->addRow(QStringLiteral("Delta Y"), DeltaYEdit);
  form->addRow(QStringLiteral("Delta Z"), DeltaZEdit);
  QHBoxLayout* buttons = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TNodeTranslationForm::BitBtn2Click);
}

void TNodeTranslationForm::FillControls() {
  // The size test also guards front(), which must not be called on an empty list.
  setWindowTitle(selectedNodes.size() == 1 ? NameText::Shown(selectedNodes.front()->Name())
                                           : QStringLiteral("Move Nodes"));
}

bool TNodeTranslationForm::BitBtn1Click() {
  // Without a main window there is no session to ask, so the beam span mode is used.
  const std::string mode = MainForm ? MainForm->session.areaLoadMode : std::string(kBeamSpanLoadMode);
  // A refusal returns here, before the command history is touched.
  if (!MoveNodes(selectedNodes, secondNodes, DeltaXEdit->text().toStdString(), DeltaYEdit->text().toStdString(),
                 DeltaZEdit->text().toStdString(), mode))
    return false;
  if (MainForm) {
    MainForm->ClearCommandHistory();
    MainForm->ShowPlaneComboBoxChange();
  }
  close();
  return true;
}

void TNodeTranslationForm::BitBtn2Click() { close(); }
