/*
 * Shows one constraint and edits its slave nodes through a ConstraintMembership, which holds the
 * tag, the master, the slaves and the nodes on offer. SetConstraint must be called to fill the
 * dialog, since the constructor leaves it empty. The add and delete buttons both act on the name
 * in the combo box, and after each edit the list is rebuilt from the membership, so the widgets
 * hold no state of their own.
 */
#include "dialogs/TRearrangeConstraintForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/ModelessDialog.h"

TRearrangeConstraintForm::TRearrangeConstraintForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  SetUpModelessDialog(this, QStringLiteral("Constraint Data"));

  auto* constraint = new QGroupBox(QStringLiteral("Constraint "), this);
  TagEdit = new QLineEdit(constraint);
  TagEdit->setReadOnly(true);
  (new QFormLayout(constraint))->addRow(QStringLiteral("Tag"), TagEdit);
  auto* masterGroup = new QGroupBox(QStringLiteral("Master Node"), this);
  MasterEdit = new QLineEdit(masterGroup);
  MasterEdit->setReadOnly(true);
  (new QVBoxLayout(masterGroup))->addWidget(MasterEdit);

  auto* slaves = new QGroupBox(QStringLiteral("Slave Nodes"), this);
  NodeComboBox = new QComboBox(slaves);
  NodeComboBox->setEditable(true);
  // Enter in the edit field would otherwise append the typed name to the choices, which are meant
  // to come from the membership alone.
  NodeComboBox->setInsertPolicy(QComboBox::NoInsert);
  // Keeps the box about ten characters wide instead of letting the longest node name set the width
  // of the dialog.
  NodeComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  NodeComboBox->setMinimumContentsLength(10);
  ListBox1 = new QListWidget(slaves);
  BitBtn3 = new QPushButton(QStringLiteral("+"), slaves);
  BitBtn3->setToolTip(QStringLiteral("Add"));
  BitBtn4 = new QPushButton(QStringLiteral("-"), slaves);
  BitBtn4->setToolTip(QStringLiteral("Delete"));
  auto* slaveButtons = new QHBoxLayout;
  slaveButtons->addWidget(NodeComboBox);
  slaveButtons->addWidget(BitBtn3);
  slaveButtons->addWidget(BitBtn4);
  auto* slavesLayout = new QVBoxLayout(slaves);
  slavesLayout->addLayout(slaveButtons);
  slavesLayout->addWidget(ListBox1);

  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setText(QStringLiteral("RESET"));
  SpeedButton4->setToolTip(QStringLiteral("Reset"));
  BitBtn2 = new QPushButton(QStringLiteral("Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SpeedButton4);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(constraint);
  layout->addWidget(masterGroup);
  layout->addWidget(slaves);
  layout->addLayout(buttons);

  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TRearrangeConstraintForm::ListBox1DblClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TRearrangeConstraintForm::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TRearrangeConstraintForm::BitBtn4Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TRearrangeConstraintForm::SpeedButton4Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TRearrangeConstraintForm::BitBtn2Click);
}

void TRearrangeConstraintForm::ShowTexts() {
  TagEdit->setText(NameText::Shown(membership.tag));
  MasterEdit->setText(NameText::Shown(membership.master));
  NodeComboBox->clear();
  QStringList names;
  names.reserve(static_cast<qsizetype>(membership.nodeChoices.size()));
  for (const std::string& n : membership.nodeChoices) names.append(NameText::Shown(n));
  NodeComboBox->addItems(names);
  // Filling an empty combo box selects its first entry. Clearing the index and the text keeps "+"
  // or "-" from acting on a node the user never picked.
  NodeComboBox->setCurrentIndex(-1);
  NodeComboBox->setEditText(QString());
  FillMemberList();
}

// Replaces the membership's constraint and refreshes every text, so one dialog can be pointed at
// another constraint.
void TRearrangeConstraintForm::SetConstraint(Constraint* constraint) {
  membership.SetConstraint(constraint);
  ShowTexts();
}

void TRearrangeConstraintForm::FillMemberList() {
  ListBox1->clear();
  for (const std::string& n : membership.slaves) ListBox1->addItem(NameText::Shown(n));
}

void TRearrangeConstraintForm::ListBox1DblClick() {
  // Copies the slave's name to the combo box, where "-" reads it: double-click, then "-", removes
  // that slave. The list itself is not changed here.
  if (QListWidgetItem* item = ListBox1->currentItem()) NodeComboBox->setEditText(item->text());
}

void TRearrangeConstraintForm::BitBtn3Click() {
  // The shown text is turned back into the stored form of the name before the lookup. The list is
  // refilled whatever Add did, so a name it did not take simply does not appear.
  membership.Add(NameText::Bytes(NodeComboBox->currentText()));
  FillMemberList();
}

void TRearrangeConstraintForm::BitBtn4Click() {
  // Works on the name in the combo box, not on the row highlighted in the list.
  membership.Delete(NameText::Bytes(NodeComboBox->currentText()));
  FillMemberList();
}

void TRearrangeConstraintForm::SpeedButton4Click() {
  // When Reset gives false the texts stay as they are, along with a name being typed.
  if (membership.Reset()) ShowTexts();
}

void TRearrangeConstraintForm::BitBtn2Click() { close(); }
