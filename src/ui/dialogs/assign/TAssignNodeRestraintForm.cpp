/*
 * Sets the six degrees of freedom of the selected nodes through one radio group and one combo box
 * for each. A NodeRestraintChoice carries the state both ways: SetChoice writes one to the
 * controls, from the nodes or from a Fast Set button, and ReadControls gathers one for OK.
 * FillControls also keeps what it displayed in shown, which ApplyNodeRestraint receives beside the
 * new choice. RadioGroupClick must follow any change of a button made by code.
 */
#include "dialogs/assign/TAssignNodeRestraintForm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/assign/RestraintGroups.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

const char* const kCaption = "Set Node Degrees of Freedom";

}  // namespace

TAssignNodeRestraintForm::TAssignNodeRestraintForm(QWidget* parent)
    : TBaseNodeAssignmentForm(parent), nodeNames(new QStringListModel(this)) {
  setWindowTitle(QString::fromLatin1(kCaption));
  // This object is only a builder: Build creates the controls, and their pointers are copied to
  // the members before it goes out of scope.
  RestraintGroups groups;
  groups.Build(this);
  DOF = groups.DOF;
  RadioGroups = groups.RadioGroups;
  RadioButtons = groups.RadioButtons;
  ComboBoxes = groups.ComboBoxes;
  for (int dof = 0; dof < 6; ++dof) {
    // The six boxes share one list of the node names.
    ComboBoxes[dof]->setModel(nodeNames);
    // Sized by a fixed length, not by measuring every node name; every line
    // of the list is one name, so the list need not measure each either.
    ComboBoxes[dof]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxes[dof]->setMinimumContentsLength(10);
    if (auto* list = qobject_cast<QListView*>(ComboBoxes[dof]->view())) list->setUniformItemSizes(true);
    // idClicked comes from user clicks, not from setChecked, which is why SetChoice and the
    // constructor call RadioGroupClick themselves.
    connect(RadioButtons[dof], &QButtonGroup::idClicked, this, [this, dof] { RadioGroupClick(dof); });
  }
  GroupBox2 = new QGroupBox(QStringLiteral("Fast Set"), this);
  auto* fast = new QHBoxLayout(GroupBox2);
  // Pointers to the members let the loop fill them. The index is also cast to RestraintFastSet, so
  // the order of the texts must match that enum: "Pin" is i = 1.
  QPushButton** buttons[4] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4};
  const char* texts[4] = {"Fixed", "Pin", "Roller", "Free"};
  for (int i = 0; i < 4; ++i) {
    *buttons[i] = new QPushButton(QString::fromLatin1(texts[i]), GroupBox2);
    fast->addWidget(*buttons[i]);
    connect(*buttons[i], &QPushButton::clicked, this,
            [this, i] { SetChoice(FastSetRestraint(static_cast<RestraintFastSet>(i))); });
  }
  QHBoxLayout* okRow = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DOF);
  layout->addWidget(GroupBox2);
  layout->addLayout(okRow);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignNodeRestraintForm::BitBtn2Click);
  FillNodeNames();
  // No click has happened yet, so each combo box and group colour is brought in line with its
  // buttons here.
  for (int dof = 0; dof < 6; ++dof) RadioGroupClick(dof);
}

void TAssignNodeRestraintForm::FillNodeNames() {
  QStringList names;
  names.reserve(static_cast<qsizetype>(nodeDB->PrimeNodes().size()));
  for (const Node* node : nodeDB->PrimeNodes()) names.push_back(NameText::Shown(node->Name()));
  nodeNames->setStringList(names);
  // A combo box given a list shows its first entry; the text starts empty.
  for (QComboBox* combo : ComboBoxes) {
    combo->setCurrentIndex(-1);
    combo->clearEditText();
  }
}

void TAssignNodeRestraintForm::FillControls() {
  if (selectedNodes.size() == 1 && currentNode)
    setWindowTitle(NameText::Shown(currentNode->Name()));
  else
    setWindowTitle(QString::fromLatin1(kCaption));
  // What the selected nodes have; a group where they differ has no button
  // chosen, and OK leaves each node's own there unless the user chooses.
  shown = ShowNodeRestraints(selectedNodes, *nodeDB);
  // This writes the controls only; shown itself stays as it was read, even when the user later
  // presses a Fast Set button.
  SetChoice(shown);
}

void TAssignNodeRestraintForm::SetChoice(const NodeRestraintChoice& choice) {
  for (int dof = 0; dof < 6; ++dof) {
    if (choice.kinds[dof] == NodeRestraintChoice::kMixed) {
      // No button chosen: an exclusive group cannot uncheck its last one.
      RadioButtons[dof]->setExclusive(false);
      for (QAbstractButton* b : RadioButtons[dof]->buttons()) b->setChecked(false);
      RadioButtons[dof]->setExclusive(true);
      ComboBoxes[dof]->clearEditText();
    } else {
      // button() returns null for an id the group lacks, so each kind other than kMixed must be
      // the id of a button.
      RadioButtons[dof]->button(choice.kinds[dof])->setChecked(true);
    }
    if (choice.kinds[dof] == NodeRestraintChoice::kIdenticalTo)
      ComboBoxes[dof]->setEditText(NameText::Shown(choice.links[dof]));
    // This comes last because React has to see the buttons and the text already in their new
    // state.
    RadioGroupClick(dof);
  }
}

NodeRestraintChoice TAssignNodeRestraintForm::ReadControls() const {
  NodeRestraintChoice choice;
  for (int dof = 0; dof < 6; ++dof) {
    // checkedId() gives -1 for a group with no button chosen, which is how a mixed group the user
    // left alone comes out.
    choice.kinds[dof] = RadioButtons[dof]->checkedId();
    // The text is read whatever the kind, so a link may hold a name although its group is not
    // "Identical to".
    choice.links[dof] = NameText::Bytes(ComboBoxes[dof]->currentText());
  }
  return choice;
}

void TAssignNodeRestraintForm::RadioGroupClick(int dof) {
  // The temporary copies only pointers, so React works on the form's own controls. The members are
  // given by position and must keep this order.
  RestraintGroups{DOF, RadioGroups, RadioButtons, ComboBoxes}.React(dof, QColor(255, 0, 0));
}

void TAssignNodeRestraintForm::ApplyToSelection() {
  // An empty selection counts as applied, so OK then closes the dialog without calling
  // ApplyNodeRestraint.
  applied = selectedNodes.empty() || ApplyNodeRestraint(selectedNodes, ReadControls(), shown);
}

bool TAssignNodeRestraintForm::BitBtn1Click() {
  ApplyToSelection();
  if (!applied) return false;
  if (MainForm) {
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
  return true;
}

void TAssignNodeRestraintForm::BitBtn2Click() { close(); }
