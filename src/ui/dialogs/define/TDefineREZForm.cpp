/*
 * Builds the rigid end zone dialog over a REZDefinition, which holds the tag and the six offsets
 * being edited. Typing updates the definition field by field, and picking from the list loads
 * another zone whose values ShowFields then displays. OK passes the checked action to the
 * definition and uses two separate answers: the returned flag for the main window and the list
 * version for the tag list.
 */
#include "dialogs/define/TDefineREZForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/TMainForm.h"

TDefineREZForm::TDefineREZForm(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Rigid End Zone")) {
  QGroupBox* clickTo =
      NewClickToGroup(QStringLiteral("Click to :"), {"Add", "Edit", "Delete", "Delete Redundant REZs"}, RadioGroup1);

  ComboBox1 = NewTagBox(this);
  auto* listRow = new QFormLayout;
  listRow->addRow(QStringLiteral("List"), ComboBox1);

  auto* zone = new QGroupBox(QStringLiteral("Rigid End Zone"), this);
  LabeledEdit7 = new QLineEdit(zone);
  (new QFormLayout(zone))->addRow(QStringLiteral("Tag"), LabeledEdit7);

  auto* ends = new QHBoxLayout;
  const char* labels[] = {"Xi", "Yi", "Zi", "Xj", "Yj", "Zj"};
  for (int end = 0; end < 2; ++end) {
    auto* group = new QGroupBox(end == 0 ? QStringLiteral("End I") : QStringLiteral("End J"), this);
    auto* form = new QFormLayout(group);
    for (int axis = 0; axis < 3; ++axis) {
      // Numbers the offsets 0 to 5, end by end, to match labels and the definition's fields: the Z
      // offset of End J is 1 * 3 + 2 = 5, which is "Zj".
      const int field = end * 3 + axis;
      OffsetEdits[field] = new QLineEdit(QString::fromStdString(definition.FieldText(field)), group);
      form->addRow(QString::fromLatin1(labels[field]), OffsetEdits[field]);
      // The field number is captured by value because the handler outlives this loop.
      connect(OffsetEdits[field], &QLineEdit::textEdited, this,
              [this, field](const QString& text) { definition.FieldChanged(field, text.toStdString()); });
    }
    ends->addWidget(group);
  }

  QLayout* buttons = NewOkCancelRow(BitBtn1, BitBtn2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(clickTo);
  layout->addLayout(listRow);
  layout->addWidget(zone);
  layout->addLayout(ends);
  layout->addLayout(buttons);

  OnUserText(ComboBox1, [this](const std::string& text) {
    definition.ListChanged(text);
    ShowFields();
    return text;
  });
  OnUserText(LabeledEdit7, [this](const std::string& text) { return definition.TagChanged(text); });
  connect(BitBtn1, &QPushButton::clicked, this, &TDefineREZForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);

  FillList();
}

void TDefineREZForm::FillList() { SetItems(ComboBox1, definition.ListTags()); }

// The List box is left out here: the list handler returns that box's text itself, and BitBtn1Click
// sets it separately.
void TDefineREZForm::ShowFields() {
  SetText(LabeledEdit7, definition.TagText());
  for (int i = 0; i < 6; ++i) SetText(OffsetEdits[i], definition.FieldText(i));
}

void TDefineREZForm::BitBtn1Click() {
  // Add stands if no button is checked. Otherwise the button's index becomes the enum value, so
  // the captions and REZDefinition::Action must keep the same order.
  auto action = REZDefinition::Action::Add;
  for (int i = 0; i < 4; ++i)
    if (RadioGroup1[i]->isChecked()) action = static_cast<REZDefinition::Action>(i);
  const auto listedBefore = definition.ListVersion();
  const bool refresh = definition.Ok(action);
  // MainForm may be null, in which case the action has still been carried out and only the main
  // window's update is left out.
  if (refresh && MainForm) {
    MainForm->UpdateSaveButton();
    MainForm->RefreshViews();
  }
  if (definition.ListVersion() != listedBefore) FillList();
  SetText(ComboBox1, definition.ListText());
  ShowFields();
}
