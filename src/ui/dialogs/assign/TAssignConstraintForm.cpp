#include "dialogs/assign/TAssignConstraintForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/assign/CheckListView.h"
#include "dialogs/ModelessDialog.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "util/UserPort.h"

TAssignConstraintForm::TAssignConstraintForm(QWidget* parent) : TBaseNodeAssignmentForm(parent) {
  setWindowFlag(Qt::Tool, true);
  setWindowTitle(QStringLiteral("Assign Constraint"));
  auto* constraints = new QGroupBox(QStringLiteral("Constraints"), this);
  // A click chooses the constraint clicked alone; a greyed one takes no
  // tick and leaves the others as they are.
  CheckListBox1 = new CheckListView(CheckListView::Rule::kClickOnly, constraints);
  (new QVBoxLayout(constraints))->addWidget(CheckListBox1);
  auto* masterBox = new QGroupBox(QStringLiteral("Master Node"), this);
  ComboBox1 = new QComboBox(masterBox);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  (new QVBoxLayout(masterBox))->addWidget(ComboBox1);
  QHBoxLayout* okRow = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(constraints, 1);
  layout->addWidget(masterBox);
  layout->addLayout(okRow);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignConstraintForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignConstraintForm::BitBtn2Click);
  FormCreate();
}

void TAssignConstraintForm::FormCreate() {
  items = ListConstraintItems();
  AssignmentList shown;
  // A greyed item can be neither chosen nor ticked.
  std::vector<bool> greyed;
  for (const ConstraintItem& entry : items) {
    shown.Append(entry.name, entry.constraint, false);
    greyed.push_back(!entry.enabled);
  }
  CheckListBox1->Show(shown, greyed);
}

void TAssignConstraintForm::SetMasterNodeCandidates(std::vector<Node*> nodes) {
  candidates = std::move(nodes);
  ComboBox1->clear();
  for (const Node* node : candidates) ComboBox1->addItem(NameText::Shown(node->Name()));
  ComboBox1->setEditText(candidates.empty() ? QString() : NameText::Shown(candidates.front()->Name()));
}

void TAssignConstraintForm::CheckListBox1Click() { CheckListBox1->Click(CheckListBox1->currentRow()); }

bool TAssignConstraintForm::ApplyConstraint() {
  // The ticked item, none when nothing is ticked.
  Constraint* chosen = nullptr;
  const AssignmentList& list = CheckListBox1->list;
  for (int i = 0; i < list.Count() && static_cast<std::size_t>(i) < items.size(); ++i)
    if (list.checked[static_cast<std::size_t>(i)] && items[static_cast<std::size_t>(i)].enabled) {
      chosen = items[static_cast<std::size_t>(i)].constraint;
      break;
    }
  return ::ApplyConstraint(chosen, NameText::Bytes(ComboBox1->currentText()), candidates);
}

void TAssignConstraintForm::BitBtn1Click() {
  if (items.empty()) {
    // Nothing can be assigned: the user is told, and the selection stays.
    UserPort::Current().Notify(
        "No constraint is defined: define one with Define > Define Constraints (Rigid Diaphragms) first.");
    close();
    return;
  }
  // Nothing assigned: the user has been told why and may tick a
  // constraint or name another master.
  if (!ApplyConstraint()) return;
  ConstraintDB::Instance()->UpdateVisibleConstraints();
  if (MainForm) {
    MainForm->UpdateSaveButton();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
}

void TAssignConstraintForm::BitBtn2Click() { close(); }
