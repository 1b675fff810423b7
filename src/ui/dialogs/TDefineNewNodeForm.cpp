#include "dialogs/TDefineNewNodeForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "model/NodeDB.h"
#include "util/UserPort.h"

namespace {

// A box of node names that shares its list with the others and never
// measures the whole list, so that a building of many nodes opens fast.
QComboBox* NodeBox(QStringListModel* names, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(10);
  box->setModel(names);
  return box;
}

}  // namespace

TDefineNewNodeForm::TDefineNewNodeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), nodeNames(new QStringListModel(this)) {
  SetUpModelessDialog(this, QStringLiteral("Define a New Node"));

  Edit1 = new QLineEdit(this);
  auto* position = new QGroupBox(QStringLiteral("Position"), this);
  XEdit = new QLineEdit(QStringLiteral("1"), position);
  YEdit = new QLineEdit(QStringLiteral("1"), position);
  ZEdit = new QLineEdit(QStringLiteral("1"), position);
  auto* positionLayout = new QFormLayout(position);
  positionLayout->addRow(QStringLiteral("X"), XEdit);
  positionLayout->addRow(QStringLiteral("Y"), YEdit);
  positionLayout->addRow(QStringLiteral("Z"), ZEdit);

  auto* copy = new QGroupBox(QStringLiteral("Copy from the existing node"), this);
  CopyComboBox = NodeBox(nodeNames, copy);
  (new QFormLayout(copy))->addRow(QStringLiteral("Node"), CopyComboBox);

  auto* restraint = new QGroupBox(QStringLiteral("Restraint in Global Direction"), this);
  auto* restraintLayout = new QGridLayout(restraint);
  const char* captions[6] = {"[UX] Translation in X direction", "[UY] Translation in Y direction",
                             "[UZ] Translation in Z direction", "[RX] Rotation about X axis",
                             "[RY] Rotation about Y axis",      "[RZ] Rotation about Z axis"};
  for (int dof = 0; dof < 6; ++dof) {
    DofGroups[dof] = new QGroupBox(QString::fromLatin1(captions[dof]), restraint);
    DofGroups[dof]->setAutoFillBackground(true);
    DofChoices[dof] = new QButtonGroup(DofGroups[dof]);
    auto* items = new QHBoxLayout(DofGroups[dof]);
    int id = 0;
    for (const char* item : {"Active", "Identical to", "Restrained"}) {
      auto* button = new QRadioButton(QString::fromLatin1(item), DofGroups[dof]);
      DofChoices[dof]->addButton(button, id++);
      items->addWidget(button);
    }
    DofChoices[dof]->button(0)->setChecked(true);
    DofNodeBoxes[dof] = NodeBox(nodeNames, restraint);
    restraintLayout->addWidget(DofGroups[dof], dof, 0);
    restraintLayout->addWidget(DofNodeBoxes[dof], dof, 1);
    connect(DofChoices[dof], &QButtonGroup::idClicked, this, [this, dof] { RadioGroupClick(dof); });
  }

  QHBoxLayout* buttons = OkCancelRow(this, BitBtn1, BitBtn2);

  auto* top = new QFormLayout;
  top->addRow(QStringLiteral("Tag"), Edit1);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(position);
  left->addWidget(copy);
  left->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addWidget(restraint);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(buttons);

  connect(Edit1, &QLineEdit::textChanged, this, &TDefineNewNodeForm::Edit1Change);
  connect(CopyComboBox, &QComboBox::currentTextChanged, this, &TDefineNewNodeForm::CopyComboBoxChange);
  connect(BitBtn1, &QPushButton::clicked, this, &TDefineNewNodeForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TDefineNewNodeForm::BitBtn2Click);
  for (int dof = 0; dof < 6; ++dof) RadioGroupClick(dof);
}

void TDefineNewNodeForm::FillNodeLists() {
  const SlotList<Node>& primes = NodeDB::Instance()->PrimeNodes();
  QStringList names;
  names.reserve(static_cast<qsizetype>(primes.size()));
  for (const Node* n : primes) names.append(NameText::Shown(n->Name()));
  {
    const QSignalBlocker block(CopyComboBox);
    nodeNames->setStringList(names);
    // The boxes start empty: a filled list chooses nothing.
    CopyComboBox->setCurrentIndex(-1);
    CopyComboBox->setEditText(QString());
  }
  for (QComboBox* box : DofNodeBoxes) {
    box->setCurrentIndex(-1);
    box->setEditText(QString());
  }
  for (int dof = 0; dof < 6; ++dof) RadioGroupClick(dof);
}

void TDefineNewNodeForm::Edit1Change() {
  int removed = 0;
  const std::string kept = RemoveBlanks(NameText::Bytes(Edit1->text()), removed);
  if (removed == 0) return;
  for (int k = 0; k < removed; ++k) UserPort::Current().Notify("Incorrect Format");
  Edit1->setText(NameText::Shown(kept));
}

void TDefineNewNodeForm::CopyComboBoxChange() {
  NewNodeInput input = Input();
  if (!CopyFromNode(NameText::Bytes(CopyComboBox->currentText()), input)) return;
  XEdit->setText(QString::fromStdString(input.x));
  YEdit->setText(QString::fromStdString(input.y));
  ZEdit->setText(QString::fromStdString(input.z));
  for (int dof = 0; dof < 6; ++dof) {
    DofChoices[dof]->button(static_cast<int>(DofChoice::kIdenticalTo))->setChecked(true);
    DofNodeBoxes[dof]->setEditText(NameText::Shown(input.links[static_cast<std::size_t>(dof)]));
    RadioGroupClick(dof);
  }
}

void TDefineNewNodeForm::RadioGroupClick(int dof) {
  const int choice = DofChoices[dof]->checkedId();
  DofNodeBoxes[dof]->setEnabled(choice == static_cast<int>(DofChoice::kIdenticalTo));
  QColor colour(0x00, 0x80, 0x80);  // teal: Active
  if (choice == static_cast<int>(DofChoice::kIdenticalTo)) colour = QColor(0x80, 0x80, 0x00);  // olive
  if (choice == static_cast<int>(DofChoice::kRestrained)) colour = QColor(0xFF, 0x00, 0x00);   // red
  QPalette palette = DofGroups[dof]->palette();
  palette.setColor(QPalette::Window, colour);
  DofGroups[dof]->setPalette(palette);
}

NewNodeInput TDefineNewNodeForm::Input() const {
  NewNodeInput input;
  input.tag = NameText::Bytes(Edit1->text());
  input.x = XEdit->text().toStdString();
  input.y = YEdit->text().toStdString();
  input.z = ZEdit->text().toStdString();
  for (int dof = 0; dof < 6; ++dof) {
    const auto k = static_cast<std::size_t>(dof);
    input.choices[k] = static_cast<DofChoice>(DofChoices[dof]->checkedId());
    input.links[k] = NameText::Bytes(DofNodeBoxes[dof]->currentText());
  }
  return input;
}

Node* TDefineNewNodeForm::AddNewNode() { return ::AddNewNode(Input()); }

void TDefineNewNodeForm::BitBtn1Click() {
  // A refusal that is certain comes before the question, and keeps what
  // was typed and the selection.
  if (!NewNodeAcceptable(Input())) return;
  if (!UserPort::Current().Confirm("Add the new node to your model?", kPleaseNote)) return;
  AddNewNode();
  if (!MainForm) return;
  MainForm->ShowPlaneComboBoxChange();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}

void TDefineNewNodeForm::BitBtn2Click() { close(); }
