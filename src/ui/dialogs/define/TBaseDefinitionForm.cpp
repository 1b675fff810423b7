/*
 * Supplies the window behaviour and control helpers shared by the definition dialogs. Text from
 * the user passes through a handler that returns the text to show, and SetText writes it back only
 * if it differs. Names are held as byte strings outside the controls and converted by NameText at
 * the border. The signals chosen for user input are not emitted by changes from code, so a
 * write-back does not start the handler again.
 */
#include "dialogs/define/TBaseDefinitionForm.h"
#include "dialogs/DialogFocus.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/StandardBoxes.h"
#include "model/UnitControlCenter.h"

TBaseDefinitionForm::TBaseDefinitionForm(QWidget* owner, const QString& caption)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      Units(UnitControlCenter::Instance()) {
  SetUpModelessDialog(this, caption);
}

void TBaseDefinitionForm::ShowCentred() {
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // The size has to be settled by adjustSize before this. A 400 by 300 frame on an available
    // area of 1920 by 1040 at the origin gets its top left corner at (760, 370).
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  ShowAbove(this);
}

QGroupBox* TBaseDefinitionForm::NewClickToGroup(const QString& caption, const std::array<const char*, 4>& items,
                                                std::array<QRadioButton*, 4>& buttons) {
  auto* group = new QGroupBox(caption, this);
  auto* layout = new QVBoxLayout(group);
  for (std::size_t i = 0; i < items.size(); ++i) {
    buttons[i] = new QRadioButton(QString::fromLatin1(items[i]), group);
    layout->addWidget(buttons[i]);
  }
  // Checking the first button gives the group a choice from the start; CheckedItem falls back to
  // the same index 0.
  buttons[0]->setChecked(true);
  return group;
}

QLayout* TBaseDefinitionForm::NewOkCancelRow(QPushButton*& ok, QPushButton*& cancel) {
  QHBoxLayout* row = OkCancelRow(this, ok, cancel);
  // OkCancelRow fills in both button pointers, so ok can be used only after that call.
  ok->setDefault(true);
  return row;
}

QComboBox* TBaseDefinitionForm::NewTagBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(12);
  // The width comes from the minimum length of 12 characters rather than from the entries, so long
  // lists need not be measured and long tags do not widen the dialog.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

// The box must be editable, as NewTagBox makes it; otherwise lineEdit() is null. The handler is
// copied into both connections, so anything it captures by reference or pointer must outlive the
// dialog's use of it.
void TBaseDefinitionForm::OnUserText(QComboBox* box, std::function<std::string(const std::string&)> handler) {
  auto run = [box, handler](const QString& text) {
    const std::string typed = NameText::Bytes(text);
    const std::string shown = handler(typed);
    if (shown != typed) SetText(box, shown);
  };
  // textEdited comes from typing only; textActivated from picking an entry.
  connect(box->lineEdit(), &QLineEdit::textEdited, this, run);
  connect(box, &QComboBox::textActivated, this, run);
}

void TBaseDefinitionForm::OnUserText(QLineEdit* edit, std::function<std::string(const std::string&)> handler) {
  connect(edit, &QLineEdit::textEdited, this, [edit, handler](const QString& text) {
    const std::string typed = NameText::Bytes(text);
    const std::string shown = handler(typed);
    // Text the handler accepts unchanged is left alone, so the cursor and the undo history survive
    // normal typing.
    if (shown != typed) SetText(edit, shown);
  });
}

void TBaseDefinitionForm::SetItems(QComboBox* box, const std::vector<std::string>& items) {
  // The text is saved first because replacing the list can change it. The index is then set to -1,
  // which clears the edit field, and only afterwards is the text put back; it need not be an entry
  // of the list.
  const QString text = box->currentText();
  const QStringList list = NameText::ShownList(items);
  const QSignalBlocker block(box);
  // A string list model takes the whole list in one reset; the combo box's
  // own item model would make and later free one item object per tag, which
  // dominates refilling a List of 100 000 tags.
  auto* model = qobject_cast<QStringListModel*>(box->model());
  // The first call replaces the combo box's default model; later calls find the string list model
  // and reuse it. The box is its parent and frees it.
  if (!model) {
    model = new QStringListModel(box);
    box->setModel(model);
  }
  model->setStringList(list);
  box->setCurrentIndex(-1);
  box->setEditText(text);
}

void TBaseDefinitionForm::SetText(QComboBox* box, const std::string& text) {
  const QString shown = NameText::Shown(text);
  if (box->currentText() != shown) box->setEditText(shown);
}

void TBaseDefinitionForm::SetText(QLineEdit* edit, const std::string& text) {
  const QString shown = NameText::Shown(text);
  if (edit->text() == shown) return;
  // Calling setText moves the cursor to the end, so its position is saved and restored. It is
  // capped at the new length: position 5 in a text cut to 3 characters becomes 3.
  const int cursor = edit->cursorPosition();
  edit->setText(shown);
  edit->setCursorPosition(std::min(cursor, static_cast<int>(edit->text().size())));
}

std::function<QColor(const QColor&)> TBaseDefinitionForm::ColorPicker = [](const QColor& start) {
  // The definition dialog the user works in asks.
  const QColor picked = ChooseColour(nullptr, start);
  // An invalid colour stands for a cancelled choice, so callers get a usable colour either way.
  return picked.isValid() ? picked : start;
};

QPushButton* TBaseDefinitionForm::NewColorPanel(QWidget* parent) {
  auto* panel = new QPushButton(parent);
  panel->setFlat(true);
  panel->setAutoFillBackground(true);
  panel->setMinimumSize(60, 24);
  return panel;
}

void TBaseDefinitionForm::PaintColorPanel(QPushButton* panel, const std::array<int, 3>& bytes) {
  // The three values go into the style sheet as decimals: {255, 128, 0} gives rgb(255, 128, 0).
  panel->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;")
                           .arg(bytes[0])
                           .arg(bytes[1])
                           .arg(bytes[2]));
}

std::array<int, 3> TBaseDefinitionForm::PickPanelColor(QPushButton* panel, const std::array<int, 3>& bytes) {
  const QColor picked = ColorPicker(QColor(bytes[0], bytes[1], bytes[2]));
  const std::array<int, 3> chosen{picked.red(), picked.green(), picked.blue()};
  // The panel is repainted even when the colour is unchanged, so it matches the returned bytes.
  // The caller has to store them, as the panel keeps no value to read back.
  PaintColorPanel(panel, chosen);
  return chosen;
}

int TBaseDefinitionForm::CheckedItem(const std::array<QRadioButton*, 4>& buttons) {
  for (int i = 0; i < 4; ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

// MainForm is null until the opener sets it, and then nothing happens. The redraw comes last so
// that the views show the emptied selection.
void TBaseDefinitionForm::DeselectAndRefresh() {
  if (!MainForm) return;
  MainForm->UpdateSaveButton();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}
