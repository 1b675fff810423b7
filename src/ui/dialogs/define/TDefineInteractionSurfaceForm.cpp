/*
 * Builds the dialog for steel and RC interaction surfaces around a table of fixed keys and
 * editable values. An InteractionSurfaceDefinition holds the state: clicks, list text and edited
 * cells go to it, and ShowValues copies its type, keys, values and list text back. The table also
 * reports changes made by code, so the methods that fill it block its signals first. OK runs the
 * checked action, rebuilds the list if needed and shows the presenter's state again.
 */
#include "dialogs/define/TDefineInteractionSurfaceForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using S = InteractionSurfaceDefinition;
}  // namespace

TDefineInteractionSurfaceForm::TDefineInteractionSurfaceForm(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Interaction Surface")) {
  auto* clickTo = new QGroupBox(QStringLiteral("Click to:"), this);
  auto* clickLayout = new QVBoxLayout(clickTo);
  // The order must match the values of S::Action, because CurrentAction casts the button's
  // position.
  const char* actions[] = {"Add", "Edit", "Delete"};
  for (int i = 0; i < 3; ++i) {
    RadioGroup1[i] = new QRadioButton(QString::fromLatin1(actions[i]), clickTo);
    clickLayout->addWidget(RadioGroup1[i]);
  }
  RadioGroup1[0]->setChecked(true);

  auto* typeGroup = new QGroupBox(QStringLiteral("Type"), this);
  auto* typeLayout = new QHBoxLayout(typeGroup);
  ISTypeRadioGroup[0] = new QRadioButton(QStringLiteral("Steel"), typeGroup);
  ISTypeRadioGroup[1] = new QRadioButton(QStringLiteral("RC"), typeGroup);
  ISTypeRadioGroup[0]->setChecked(true);
  typeLayout->addWidget(ISTypeRadioGroup[0]);
  typeLayout->addWidget(ISTypeRadioGroup[1]);

  ComboBox1 = NewTagBox(this);
  auto* listRow = new QFormLayout;
  listRow->addRow(QStringLiteral("List"), ComboBox1);

  auto* dataGroup = new QGroupBox(QStringLiteral("Data"), this);
  ValueListEditor1 = new QTableWidget(S::kRowCount, 2, dataGroup);
  ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Parament"), QStringLiteral("Value")});
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < S::kRowCount; ++row) {
    auto* key = new QTableWidgetItem;
    key->setFlags(Qt::ItemIsEnabled);  // keys are fixed
    // Both cells of a row get an item here, since the later code uses item(row, column) without a
    // null check.
    ValueListEditor1->setItem(row, 0, key);
    ValueListEditor1->setItem(row, 1, new QTableWidgetItem);
  }
  ValueListEditor1->setMinimumHeight(ValueListEditor1->horizontalHeader()->height() +
                                     S::kRowCount * ValueListEditor1->verticalHeader()->defaultSectionSize() + 4);
  (new QVBoxLayout(dataGroup))->addWidget(ValueListEditor1);

  QLayout* buttons = NewOkCancelRow(BitBtn1, BitBtn2);
  auto* top = new QHBoxLayout;
  top->addWidget(clickTo);
  top->addWidget(typeGroup);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(listRow);
  layout->addWidget(dataGroup, 1);
  layout->addLayout(buttons);

  // The presenter must know the new type before the keys are redrawn, as Key(row) is read from it.
  // The value cells are not rewritten on this path.
  for (int i = 0; i < 2; ++i)
    connect(ISTypeRadioGroup[i], &QRadioButton::clicked, this, [this, i] {
      definition.TypeChanged(i);
      ISTypeRadioGroupClick();
    });
  OnUserText(ComboBox1, [this](const std::string& text) {
    definition.ListChanged(text);
    ShowValues();
    return text;
  });
  // Connected after the cells are created, so building the table sends nothing to the presenter.
  // Column 0 holds the keys and is ignored.
  connect(ValueListEditor1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (column == 1) definition.ValueChanged(row, ValueListEditor1->item(row, 1)->text().toStdString());
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TDefineInteractionSurfaceForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);

  SetItems(ComboBox1, definition.ListNames());
  ShowValues();
  // Done last, so that the height hint covers the finished layout.
  resize(320, sizeHint().height());
}

S::Action TDefineInteractionSurfaceForm::CurrentAction() const {
  for (int i = 0; i < 3; ++i)
    if (RadioGroup1[i]->isChecked()) return static_cast<S::Action>(i);
  return S::Action::Add;
}

// Rewrites the key column for the presenter's current type. The blocker silences the table widget
// but not its model, so the view still repaints.
void TDefineInteractionSurfaceForm::ISTypeRadioGroupClick() {
  const QSignalBlocker block(ValueListEditor1);
  for (int row = 0; row < S::kRowCount; ++row)
    ValueListEditor1->item(row, 0)->setText(QString::fromLatin1(definition.Key(row)));
}

// Checking the radio by code raises no clicked signal, so TypeChanged is not called again from
// here.
void TDefineInteractionSurfaceForm::ShowValues() {
  ISTypeRadioGroup[definition.TypeIndex()]->setChecked(true);
  ISTypeRadioGroupClick();
  // A second blocker is needed because the one in ISTypeRadioGroupClick ended with that call.
  // Without it, each setText below would be reported to ValueChanged as if the user had edited the
  // cell.
  const QSignalBlocker block(ValueListEditor1);
  for (int row = 0; row < S::kRowCount; ++row) {
    const QString value = QString::fromStdString(definition.Value(row));
    if (ValueListEditor1->item(row, 1)->text() != value) ValueListEditor1->item(row, 1)->setText(value);
  }
  SetText(ComboBox1, definition.ListText());
}

void TDefineInteractionSurfaceForm::BitBtn1Click() {
  const int listedBefore = definition.ListVersion();
  const auto namesBefore = definition.ListNames().size();
  definition.Ok(CurrentAction());
  // Either a new version or a different number of names causes a rebuild. ShowValues follows in
  // both cases, so the controls show what Ok left in the presenter.
  if (definition.ListVersion() != listedBefore || definition.ListNames().size() != namesBefore)
    SetItems(ComboBox1, definition.ListNames());
  ShowValues();
}
