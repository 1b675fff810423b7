/*
 * Builds the panel property dialog and keeps its controls in step with a PEPDefinition, which
 * holds the state and does the work. What the user types or picks goes to the definition through
 * the handlers set up in the constructor, and ShowFields carries the definition's texts and colour
 * back into the controls. OK runs the chosen action in the definition, after which the list is
 * filled again if its version has moved.
 */
#include "dialogs/define/TDefinePEPForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


TDefinePEPForm::TDefinePEPForm(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Panel Element Properties")) {
  QGroupBox* clickTo = NewClickToGroup(QStringLiteral("Click to:"),
                                       {"Add New Panel Properties", "Add Copy of Panel Properties",
                                        "Edit/Show Panel Properties", "Delete Panel Properties"},
                                       FunctionRadioGroup);
  PEP_ComboBox = NewTagBox(this);
  auto* listRow = new QFormLayout;
  listRow->addRow(QStringLiteral("List"), PEP_ComboBox);

  auto* tagGroup = new QGroupBox(QStringLiteral("Tag"), this);
  Edit_Tag = new QLineEdit(tagGroup);
  (new QVBoxLayout(tagGroup))->addWidget(Edit_Tag);
  auto* colorGroup = new QGroupBox(QStringLiteral("Color"), this);
  ColorPanel = NewColorPanel(colorGroup);
  (new QVBoxLayout(colorGroup))->addWidget(ColorPanel);

  auto* frame = new QGroupBox(QStringLiteral("Panel property"), this);
  auto* panel = new QGroupBox(QStringLiteral("Panel Element Properties"), frame);
  (new QVBoxLayout(frame))->addWidget(panel);
  auto* panelLayout = new QVBoxLayout(panel);
  auto* matGroup = new QGroupBox(QStringLiteral("Material"), panel);
  Mat_ComboBox = NewTagBox(matGroup);
  // The material choices are read once, while the dialog is being built; ShowFields later sets
  // only the text of this box, not its items.
  SetItems(Mat_ComboBox, definition.MaterialTags());
  (new QVBoxLayout(matGroup))->addWidget(Mat_ComboBox);
  auto* thicknessGroup = new QGroupBox(QStringLiteral("Thickness"), panel);
  Thickness_Edit = new QLineEdit(QString::fromStdString(definition.ThicknessText()), thicknessGroup);
  (new QVBoxLayout(thicknessGroup))->addWidget(Thickness_Edit);
  panelLayout->addWidget(matGroup);
  panelLayout->addWidget(thicknessGroup);

  auto* side = new QVBoxLayout;
  side->addWidget(tagGroup);
  side->addWidget(colorGroup);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(side);
  body->addWidget(frame, 1);

  QLayout* buttons = NewOkCancelRow(BitBtn3, BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(clickTo);
  layout->addLayout(listRow);
  layout->addLayout(body);
  layout->addLayout(buttons);

  // The action goes along with the text, so the definition knows what the pick is for. A pick can
  // change every other field, hence the ShowFields before the text is returned.
  OnUserText(PEP_ComboBox, [this](const std::string& text) {
    definition.ListChanged(text, CurrentAction());
    ShowFields();
    return text;
  });
  OnUserText(Edit_Tag, [this](const std::string& text) { return definition.TagChanged(text); });
  OnUserText(Mat_ComboBox, [this](const std::string& text) {
    definition.MaterialChanged(text);
    return text;
  });
  // textEdited fires for the user's typing but not for text set by code, so ShowFields does not
  // send the thickness back to the definition.
  connect(Thickness_Edit, &QLineEdit::textEdited, this,
          [this](const QString& text) { definition.ThicknessChanged(text.toStdString()); });
  connect(ColorPanel, &QPushButton::clicked, this, &TDefinePEPForm::ColorPanelClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TDefinePEPForm::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

  FillPropertyList();
  ShowFields();
}

PEPDefinition::Action TDefinePEPForm::CurrentAction() const {
  // The number of the checked button is used directly as the enum value, so the captions given to
  // NewClickToGroup must stay in the order of PEPDefinition::Action.
  return static_cast<PEPDefinition::Action>(CheckedItem(FunctionRadioGroup));
}

void TDefinePEPForm::FillPropertyList() { SetItems(PEP_ComboBox, definition.ListTags()); }

void TDefinePEPForm::ShowFields() {
  SetText(PEP_ComboBox, definition.ListText());
  SetText(Edit_Tag, definition.TagText());
  SetText(Mat_ComboBox, definition.MaterialText());
  SetText(Thickness_Edit, definition.ThicknessText());
  PaintColorPanel(ColorPanel, definition.ColorBytes());
}

void TDefinePEPForm::ColorPanelClick() {
  definition.SetColorBytes(PickPanelColor(ColorPanel, definition.ColorBytes()));
}

void TDefinePEPForm::BitBtn3Click() {
  // Read before Ok, which may change the list; comparing afterwards avoids a needless refill when
  // the action left the tags alone.
  const auto listedBefore = definition.ListVersion();
  definition.Ok(CurrentAction());
  if (definition.ListVersion() != listedBefore) FillPropertyList();
  // Comes after the refill, so the List box ends up with the definition's ListText whatever the
  // refill left in it.
  ShowFields();
  DeselectAndRefresh();
}
