#include "dialogs/assign/TAssignNodeRestraintForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

const char* const kCaption = "Set Node Degrees of Freedom";
const char* const kGroupCaptions[6] = {
    "[UX] Translation in X direction", "[UY] Translation in Y direction", "[UZ] Translation in Z direction",
    "[RX] Rotation about X axis",      "[RY] Rotation about Y axis",      "[RZ] Rotation about Z axis"};

}  // namespace

TAssignNodeRestraintForm::TAssignNodeRestraintForm(QWidget* parent)
    : TBaseNodeAssignmentForm(parent), nodeNames(new QStringListModel(this)) {
  setWindowTitle(QString::fromLatin1(kCaption));
  DOF = new QGroupBox(QStringLiteral("Restraint in Global Direction"), this);
  auto* grid = new QGridLayout(DOF);
  for (int dof = 0; dof < 6; ++dof) {
    RadioGroups[dof] = new QGroupBox(QString::fromLatin1(kGroupCaptions[dof]), DOF);
    RadioButtons[dof] = new QButtonGroup(RadioGroups[dof]);
    auto* layout = new QGridLayout(RadioGroups[dof]);
    const char* items[3] = {"Active", "Identical to", "Restrained"};
    for (int kind = 0; kind < 3; ++kind) {
      auto* radio = new QRadioButton(QString::fromLatin1(items[kind]), RadioGroups[dof]);
      RadioButtons[dof]->addButton(radio, kind);
      // Two columns: "Active" and "Identical to" in the first, "Restrained"
      // in the second.
      layout->addWidget(radio, kind % 2, kind / 2);
    }
    ComboBoxes[dof] = new QComboBox(RadioGroups[dof]);
    ComboBoxes[dof]->setEditable(true);
    ComboBoxes[dof]->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxes[dof]->setModel(nodeNames);
    // Sized by a fixed length, not by measuring every node name.
    ComboBoxes[dof]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxes[dof]->setMinimumContentsLength(10);
    // Every line of the list is one node name: the list need not measure
    // each of them.
    if (auto* list = qobject_cast<QListView*>(ComboBoxes[dof]->view())) list->setUniformItemSizes(true);
    layout->addWidget(ComboBoxes[dof], 1, 1);
    RadioButtons[dof]->button(NodeRestraintChoice::kActive)->setChecked(true);
    connect(RadioButtons[dof], &QButtonGroup::idClicked, this, [this, dof] { RadioGroupClick(dof); });
    grid->addWidget(RadioGroups[dof], dof % 3, dof / 3);
  }
  GroupBox2 = new QGroupBox(QStringLiteral("Fast Set"), this);
  auto* fast = new QHBoxLayout(GroupBox2);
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
  for (int dof = 0; dof < 6; ++dof) RadioGroupClick(dof);
}

void TAssignNodeRestraintForm::FillNodeNames() {
  QStringList names;
  names.reserve(static_cast<qsizetype>(nodeDB->PrimeNodes().size()));
  for (const Node* node : nodeDB->PrimeNodes()) names.push_back(QString::fromStdString(node->Name()));
  nodeNames->setStringList(names);
  // A combo box given a list shows its first entry; the text starts empty.
  for (QComboBox* combo : ComboBoxes) {
    combo->setCurrentIndex(-1);
    combo->clearEditText();
  }
}

void TAssignNodeRestraintForm::FillControls() {
  NodeRestraintChoice choice;
  if (selectedNodes.size() == 1 && currentNode) {
    setWindowTitle(QString::fromStdString(currentNode->Name()));
    choice = ShowNodeRestraint(*currentNode, *nodeDB);
  } else {
    setWindowTitle(QString::fromLatin1(kCaption));
  }
  SetChoice(choice);
}

void TAssignNodeRestraintForm::SetChoice(const NodeRestraintChoice& choice) {
  for (int dof = 0; dof < 6; ++dof) {
    RadioButtons[dof]->button(choice.kinds[dof])->setChecked(true);
    if (choice.kinds[dof] == NodeRestraintChoice::kIdenticalTo)
      ComboBoxes[dof]->setEditText(QString::fromStdString(choice.links[dof]));
    RadioGroupClick(dof);
  }
}

NodeRestraintChoice TAssignNodeRestraintForm::ReadControls() const {
  NodeRestraintChoice choice;
  for (int dof = 0; dof < 6; ++dof) {
    choice.kinds[dof] = RadioButtons[dof]->checkedId();
    choice.links[dof] = ComboBoxes[dof]->currentText().toStdString();
  }
  return choice;
}

void TAssignNodeRestraintForm::RadioGroupClick(int dof) {
  const int kind = RadioButtons[dof]->checkedId();
  ComboBoxes[dof]->setEnabled(kind == NodeRestraintChoice::kIdenticalTo);
  const char* colour = kind == NodeRestraintChoice::kIdenticalTo  ? "rgb(128,128,0)"
                       : kind == NodeRestraintChoice::kRestrained ? "rgb(255,0,0)"
                                                                  : "rgb(0,128,128)";
  RadioGroups[dof]->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton { color: %1; }").arg(colour));
}

void TAssignNodeRestraintForm::ApplyToSelection() {
  applied = selectedNodes.empty() || ApplyNodeRestraint(selectedNodes, ReadControls());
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
