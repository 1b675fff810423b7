/*
 * Provides one dialog for four kinds of tag list, with a ListDefinition doing the adding, deleting
 * and picking. The kind passed to the constructor decides which buttons exist and whether closing
 * through a button also finishes the constraints. Add and Delete take effect when pressed and
 * report whether the lists must be filled again, which ShowAfter then does. The classes at the end
 * supply just a kind and its captions.
 */
#include "dialogs/define/TListDefinitionForm.h"
#include "dialogs/DialogFocus.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/TRearrangeConstraintForm.h"

TListDefinitionForm::TListDefinitionForm(QWidget* owner, ListDefinitionKind kind, const QString& caption,
                                         const QString& frameCaption, const QString& buttonsCaption)
    : TBaseDefinitionForm(owner, caption), definition(kind) {
  // Edit and Cancel are made for constraints only. For the other kinds SpeedButton3 and BitBtn2
  // keep their null initial values, so they must be tested before use, as the connects below do.
  const bool constraints = kind == ListDefinitionKind::Constraints;
  auto* frame = new QGroupBox(frameCaption, this);
  ComboBox1 = NewTagBox(frame);
  ListBox1 = new QListWidget(frame);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(ComboBox1);
  frameLayout->addWidget(ListBox1);

  auto* buttons = new QGroupBox(buttonsCaption, this);
  auto* buttonsLayout = new QVBoxLayout(buttons);
  // Makes a text button and appends it to the column, so the order of the calls is the order on
  // screen.
  auto button = [buttons, buttonsLayout](const QString& text, const QString& hint) {
    auto* b = new QToolButton(buttons);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttonsLayout->addWidget(b);
    return b;
  };
  // An empty hint means no tooltip, so the static load case dialog shows none on its buttons.
  const bool hints = kind != ListDefinitionKind::StaticLoadCases;
  SpeedButton1 = button(QStringLiteral("Add"), hints ? QStringLiteral("Add") : QString());
  SpeedButton2 = button(QStringLiteral("Delete"), hints ? QStringLiteral("Delete") : QString());
  if (constraints) SpeedButton3 = button(QStringLiteral("Edit"), QStringLiteral("Edit"));
  buttonsLayout->addStretch();

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setDefault(true);
  auto* side = new QVBoxLayout;
  side->addWidget(buttons);
  side->addWidget(BitBtn1);
  if (constraints) {
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    side->addWidget(BitBtn2);
  }
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(side);

  OnUserText(ComboBox1, [this](const std::string& text) { return definition.TagChanged(text); });
  // The user's keys reach the box, which has the focus, and the box hands
  // them to its line edit directly, past any filter there; a key sent to
  // the line edit itself comes through the line edit.
  ComboBox1->installEventFilter(this);
  ComboBox1->lineEdit()->installEventFilter(this);
  // A completion list open over the box hands Enter to the box past the
  // filter: the box then says so itself.
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TListDefinitionForm::SpeedButton1Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TListDefinitionForm::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TListDefinitionForm::SpeedButton2Click);
  if (SpeedButton3) connect(SpeedButton3, &QToolButton::clicked, this, &TListDefinitionForm::SpeedButton3Click);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TListDefinitionForm::ListBox1DblClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TListDefinitionForm::BitBtn1Click);
  if (BitBtn2) connect(BitBtn2, &QPushButton::clicked, this, &TListDefinitionForm::BitBtn2Click);

  FillLists();
}

// Both controls are filled from the same Tags() sequence, so a row of ListBox1 has the index of
// its tag. ListBox1DblClick depends on this when it passes a row number to the definition.
void TListDefinitionForm::FillLists() {
  SetItems(ComboBox1, definition.Tags());
  ListBox1->clear();
  ListBox1->addItems(NameText::ShownList(definition.Tags()));
}

// On false the controls stay as they are, so the text the user typed is still in the box.
void TListDefinitionForm::ShowAfter(bool refilled) {
  if (!refilled) return;
  SetText(ComboBox1, definition.TagText());
  FillLists();
}

// Reached from the Add button, from Enter caught by eventFilter and from the line edit's
// returnPressed.
void TListDefinitionForm::SpeedButton1Click() { ShowAfter(definition.Add()); }

void TListDefinitionForm::SpeedButton2Click() { ShowAfter(definition.Delete()); }

void TListDefinitionForm::SpeedButton3Click() {
  Constraint* target = definition.EditTarget();
  // A null target means there is no constraint to edit, and no dialog is opened.
  if (!target) return;
  // The membership dialog belongs to the application and lives on after
  // this dialog closes.
  auto* membership = new TRearrangeConstraintForm(nullptr);
  membership->SetConstraint(target);
  ShowAbove(membership);
}

void TListDefinitionForm::ListBox1DblClick() {
  const int row = ListBox1->currentRow();
  // currentRow is -1 when the list has no current row.
  if (row < 0) return;
  // The entry is identified by row rather than by its displayed text, which has passed through
  // NameText::ShownList and need not equal the tag.
  definition.PickListEntry(row);
  SetText(ComboBox1, definition.TagText());
}

void TListDefinitionForm::BitBtn1Click() {
  // The other kinds have nothing left to do at this point, as their adds and deletes were carried
  // out when the buttons were pressed.
  if (definition.Kind() == ListDefinitionKind::Constraints) {
    definition.Finish();
    if (MainForm) {
      MainForm->UpdateSaveButton();
      MainForm->RefreshViews();
    }
  }
  close();
}

// Cancel takes nothing back: tags added or deleted while the dialog was open stay that way, and
// the constraints are finished just as for OK.
void TListDefinitionForm::BitBtn2Click() { BitBtn1Click(); }

void TListDefinitionForm::keyPressEvent(QKeyEvent* event) {
  // QDialog answers Escape with reject(), which would skip Finish and the refresh of the main
  // window. Escape with a modifier still goes to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    BitBtn1Click();
    return;
  }
  TBaseDefinitionForm::keyPressEvent(event);
}

bool TListDefinitionForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ComboBox1 || watched == ComboBox1->lineEdit()) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out before the
    // test: keypad Enter adds the tag, while Ctrl+Enter is passed on.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      SpeedButton1Click();
      // Consuming the key keeps it from also raising returnPressed, which would run Add a second
      // time, and from reaching the default OK button.
      return true;
    }
  }
  return TBaseDefinitionForm::eventFilter(watched, event);
}

TDefineForceGpForm::TDefineForceGpForm(QWidget* owner)
    : TListDefinitionForm(owner, ListDefinitionKind::ForceGroups, QStringLiteral("Define Force Groups"),
                          QStringLiteral("Define Force Group"), QStringLiteral("Click to :")) {}

TDefineEnergyGpForm::TDefineEnergyGpForm(QWidget* owner)
    : TListDefinitionForm(owner, ListDefinitionKind::EnergyGroups, QStringLiteral("Define Energy Groups"),
                          QStringLiteral("Define Energy Group"), QStringLiteral("Click to :")) {}

// This kind is the one that turns on Edit, Cancel and the finishing step in BitBtn1Click.
TDefineConstraintForm::TDefineConstraintForm(QWidget* owner)
    : TListDefinitionForm(owner, ListDefinitionKind::Constraints, QStringLiteral("Define Constraint"),
                          QStringLiteral("Constraints"), QStringLiteral("Click to:")) {}

TDefineStaticLoadForm::TDefineStaticLoadForm(QWidget* owner)
    : TListDefinitionForm(owner, ListDefinitionKind::StaticLoadCases, QStringLiteral("Define Static Load Case"),
                          QStringLiteral("Define Load Case"), QStringLiteral("Click to :")) {}
