/*
 * Builds the dialog for joint element properties, with one group of controls for the plain joint
 * and another for the 6-dof joint. A JEPDefinition holds the state; the handlers pass it the
 * user's input, and ShowFields redraws the whole form from it, including which groups are visible.
 * Choosing a list entry, an element type or an axis therefore ends in ShowFields, as does OK.
 * Material boxes and fields are kept in arrays under the presenter's own indexes, so one loop can
 * refill them.
 */
#include "dialogs/define/TDefineJEPForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/RefusedField.h"

TDefineJEPForm::TDefineJEPForm(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Joint Element Properties")) {
  QGroupBox* clickTo = NewClickToGroup(QStringLiteral("Click to:"),
                                       {"Add New Joint Properties", "Add Copy of Joint Properties",
                                        "Edit/Show Joint Properties", "Delete Joint Properties"},
                                       FunctionRadioGroup);
  JEP_ComboBox = NewTagBox(this);
  auto* listRow = new QFormLayout;
  listRow->addRow(QStringLiteral("List"), JEP_ComboBox);

  auto* tagGroup = new QGroupBox(QStringLiteral("Tag"), this);
  Edit_Tag = new QLineEdit(tagGroup);
  (new QVBoxLayout(tagGroup))->addWidget(Edit_Tag);
  auto* colorGroup = new QGroupBox(QStringLiteral("Color"), this);
  ColorPanel = NewColorPanel(colorGroup);
  (new QVBoxLayout(colorGroup))->addWidget(ColorPanel);
  auto* typeGroup = new QGroupBox(QStringLiteral("Element Type"), this);
  auto* typeLayout = new QVBoxLayout(typeGroup);
  ElementType[0] = new QRadioButton(QStringLiteral("Joint"), typeGroup);
  ElementType[1] = new QRadioButton(QStringLiteral("6-dof Joint"), typeGroup);
  ElementType[0]->setChecked(true);
  for (QRadioButton* b : ElementType) typeLayout->addWidget(b);

  // Creates the edit with the presenter's present text and stores it under the field's index. Only
  // typing raises textEdited, so ShowFields can set the text without calling FieldChanged.
  auto newField = [this](int field, QWidget* parent) {
    Fields[field] = new QLineEdit(QString::fromStdString(definition.FieldText(field)), parent);
    connect(Fields[field], &QLineEdit::textEdited, this,
            [this, field](const QString& text) { definition.FieldChanged(field, text.toStdString()); });
    return Fields[field];
  };
  // The lambda captures box by value, so each combo box reports under its own index although all
  // of them share one handler and one list of material tags.
  auto newMaterialBox = [this](int box, QWidget* parent) {
    MaterialBoxes[box] = NewTagBox(parent);
    SetItems(MaterialBoxes[box], definition.MaterialTags());
    OnUserText(MaterialBoxes[box], [this, box](const std::string& text) {
      definition.MaterialChanged(box, text);
      return text;
    });
    return MaterialBoxes[box];
  };

  auto* frame = new QGroupBox(QStringLiteral("Joint property"), this);
  auto* frameLayout = new QVBoxLayout(frame);

  JOINT_GroupBox = new QGroupBox(QStringLiteral("Joint Element Properties"), frame);
  auto* joint = new QVBoxLayout(JOINT_GroupBox);
  auto* matGroup = new QGroupBox(QStringLiteral("Material"), JOINT_GroupBox);
  (new QVBoxLayout(matGroup))->addWidget(newMaterialBox(JEPDefinition::kMat, matGroup));
  auto* kiGroup = new QGroupBox(QStringLiteral("Effective initial rotational stiffness"), JOINT_GroupBox);
  (new QFormLayout(kiGroup))->addRow(QStringLiteral("Ki"), newField(JEPDefinition::kKi, kiGroup));
  auto* axisGroup = new QGroupBox(QStringLiteral("Direction of local axis for rotation"), JOINT_GroupBox);
  DOF_ComboBox = new QComboBox(axisGroup);
  DOF_ComboBox->addItems({QStringLiteral("Defined by node K"), QStringLiteral("Global RX"), QStringLiteral("Global RY"),
                          QStringLiteral("Global RZ")});
  (new QVBoxLayout(axisGroup))->addWidget(DOF_ComboBox);
  Node_K_GroupBox = new QGroupBox(QStringLiteral("Node K"), JOINT_GroupBox);
  auto* nodeK = new QFormLayout(Node_K_GroupBox);
  const char* axes[] = {"X", "Y", "Z"};
  // Needs the X, Y and Z positions to have consecutive indexes from kPosX on.
  for (int i = 0; i < 3; ++i) {
    nodeK->addRow(QString::fromLatin1(axes[i]), newField(JEPDefinition::kPosX + i, Node_K_GroupBox));
    // A refusal names the field with its frame ("the Node K Y").
    NameField(Fields[JEPDefinition::kPosX + i], {QStringLiteral("Node K ") + QString::fromLatin1(axes[i])});
  }
  for (QWidget* w : {static_cast<QWidget*>(matGroup), static_cast<QWidget*>(kiGroup),
                     static_cast<QWidget*>(axisGroup), static_cast<QWidget*>(Node_K_GroupBox)})
    joint->addWidget(w);

  SIX_DOF_JOINT_GroupBox = new QGroupBox(QStringLiteral("6-dof Joint Element Properties"), frame);
  auto* six = new QGridLayout(SIX_DOF_JOINT_GroupBox);
  const char* dofs[] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
  // One loop serves six directions, so the materials, C and η fields must each be numbered
  // consecutively in the order of dofs. For d = 4 this gives RY with C5 and η5, placed in row 4 /
  // 3 = 1, column 4 % 3 = 1 of the grid.
  for (int d = 0; d < 6; ++d) {
    auto* group = new QGroupBox(QString::fromLatin1(dofs[d]), SIX_DOF_JOINT_GroupBox);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Material"), newMaterialBox(JEPDefinition::kMatDX + d, group));
    form->addRow(QStringLiteral("C%1").arg(d + 1), newField(JEPDefinition::kC1 + d, group));
    form->addRow(QStringLiteral("η%1").arg(d + 1), newField(JEPDefinition::kEta1 + d, group));
    six->addWidget(group, d / 3, d % 3);
  }
  // Both groups share the frame; ShowFields shows one and hides the other.
  frameLayout->addWidget(JOINT_GroupBox);
  frameLayout->addWidget(SIX_DOF_JOINT_GroupBox);

  auto* side = new QVBoxLayout;
  side->addWidget(tagGroup);
  side->addWidget(typeGroup);
  side->addWidget(colorGroup);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(side);
  body->addWidget(frame, 1);

  // In this form BitBtn3 is OK and BitBtn1 is Cancel.
  QLayout* buttons = NewOkCancelRow(BitBtn3, BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(clickTo);
  layout->addLayout(listRow);
  layout->addLayout(body);
  layout->addLayout(buttons);

  OnUserText(JEP_ComboBox, [this](const std::string& text) {
    definition.ListChanged(text, CurrentAction());
    ShowFields();
    return text;
  });
  OnUserText(Edit_Tag, [this](const std::string& text) { return definition.TagChanged(text); });
  // A switch toggles both radios, one off and one on. Ignoring the off signal makes the handler
  // run once, for the newly checked type.
  for (int k = 0; k < 2; ++k)
    connect(ElementType[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (!on) return;
      definition.SetElementType(static_cast<JEPDefinition::Kind>(k));
      ShowFields();
    });
  // The axis decides whether the Node K group is shown, so the form is redrawn after the presenter
  // has the new index.
  connect(DOF_ComboBox, &QComboBox::activated, this, [this](int index) {
    definition.SetAxisIndex(index);
    ShowFields();
  });
  connect(ColorPanel, &QPushButton::clicked, this, &TDefineJEPForm::ColorPanelClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TDefineJEPForm::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

  FillPropertyList();
  ShowFields();
}

// Reads the radios at the moment of use, from the list handler and from OK. The captions must stay
// in the order of the Action values for the cast to hold.
JEPDefinition::Action TDefineJEPForm::CurrentAction() const {
  return static_cast<JEPDefinition::Action>(CheckedItem(FunctionRadioGroup));
}

void TDefineJEPForm::FillPropertyList() { SetItems(JEP_ComboBox, definition.ListTags()); }

// Redraws everything from the presenter, so it must be called after the presenter has been
// changed, not before.
void TDefineJEPForm::ShowFields() {
  SetText(JEP_ComboBox, definition.ListText());
  SetText(Edit_Tag, definition.TagText());
  const bool six = definition.SixDofGroupVisible();
  {
    // toggled also fires for changes made by code. Unblocked, this setChecked would call
    // SetElementType and enter ShowFields a second time. The other radio still reports that it
    // went off, which its handler ignores. The braces end the block right after the change.
    const QSignalBlocker block(ElementType[six ? 1 : 0]);
    ElementType[six ? 1 : 0]->setChecked(true);
  }
  JOINT_GroupBox->setVisible(!six);
  SIX_DOF_JOINT_GroupBox->setVisible(six);
  DOF_ComboBox->setCurrentIndex(definition.AxisIndex());
  // This group lies inside JOINT_GroupBox, so it can be seen only while the plain joint is shown.
  Node_K_GroupBox->setVisible(definition.NodeKVisible());
  // Fills the boxes and fields of the hidden group too, so both are up to date when the type is
  // switched.
  for (int b = 0; b < JEPDefinition::kMaterialBoxCount; ++b) SetText(MaterialBoxes[b], definition.MaterialText(b));
  for (int f = 0; f < JEPDefinition::kFieldCount; ++f) SetText(Fields[f], definition.FieldText(f));
  PaintColorPanel(ColorPanel, definition.ColorBytes());
}

// The picker starts from the presenter's colour, and what it returns is stored there.
void TDefineJEPForm::ColorPanelClick() {
  definition.SetColorBytes(PickPanelColor(ColorPanel, definition.ColorBytes()));
}

void TDefineJEPForm::BitBtn3Click() {
  // Remembered before Ok, so that the list is rebuilt only when the action changed it.
  const auto listedBefore = definition.ListVersion();
  definition.Ok(CurrentAction());
  if (definition.ListVersion() != listedBefore) FillPropertyList();
  // Comes after the rebuild, so the list box ends with the presenter's text. The main window's
  // selection is then cleared and its views redrawn, whatever Ok did.
  ShowFields();
  DeselectAndRefresh();
}
