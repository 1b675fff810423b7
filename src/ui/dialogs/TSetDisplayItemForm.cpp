/*
 * Edits a working copy of the display settings, options_, through check boxes, colour panels and
 * text fields that are built from the DisplayOptions tables. LoadSettings must run after
 * construction to fill the copy and the widgets. Clicks on boxes and panels go into the copy at
 * once, while the texts are collected only on OK. OK stores the copy into the main window's
 * settings, pushes them to the views, writes the preference files and repaints.
 */
#include "dialogs/TSetDisplayItemForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/StandardBoxes.h"
#include "editing/DisplaySettings.h"
#include "model/ConstraintDB.h"
#include "util/UserPort.h"

TSetDisplayItemForm::TSetDisplayItemForm(TMainForm* mainForm)
    : QDialog(mainForm, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mainForm_(mainForm) {
  SetUpModelessDialog(this, QStringLiteral("Set Building View Options"));
  // An invalid colour means the user cancelled, which is passed on as an empty optional. As a
  // replaceable function it lets a caller answer without opening a dialog.
  ChooseColor = [this](const DisplayOptions::Bytes& now) -> std::optional<DisplayOptions::Bytes> {
    const QColor c = ChooseColour(this, QColor(now[0], now[1], now[2]));
    if (!c.isValid()) return std::nullopt;
    return DisplayOptions::Bytes{c.red(), c.green(), c.blue()};
  };

  auto* items = new QGroupBox(QStringLiteral("Display Items"), this);
  auto* itemsLayout = new QHBoxLayout(items);
  // Keyed by group title: the box name of each captioned item must be one of the three below, or
  // the lookup would give a null layout.
  std::map<std::string, QVBoxLayout*> boxes;
  for (const char* name : {"Node Information", "Element/Area Information", "Others"}) {
    auto* box = new QGroupBox(QString::fromLatin1(name), items);
    boxes[name] = new QVBoxLayout(box);
    itemsLayout->addWidget(box);
  }
  for (int r = 0; r < DisplayOptions::kItemCount; ++r) {
    const auto& row = DisplayOptions::Items()[r];
    auto* box = new QCheckBox(QString::fromLatin1(row.caption), this);
    CheckBoxes[r] = box;
    // An item without a caption still gets a check box, only hidden, so that loops over CheckBoxes
    // never meet a null pointer.
    if (*row.caption) boxes[row.box]->addWidget(box);
    else box->setVisible(false);
    connect(box, &QCheckBox::clicked, this, [this, r](bool on) { CheckBoxClicked(r, on); });
  }

  // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
  auto* colours = new QGroupBox(QStringLiteral("Color && Size"), this);
  auto* grid = new QGridLayout(colours);
  for (int r = 0; r < DisplayOptions::kColorCount; ++r) {
    const auto& row = DisplayOptions::Colors()[r];
    grid->addWidget(new QLabel(QString::fromLatin1(row.label), colours), r, 0);
    Panels[r] = new QPushButton(colours);
    Panels[r]->setFixedSize(40, 18);
    Panels[r]->setFlat(true);
    Panels[r]->setAutoFillBackground(true);
    grid->addWidget(Panels[r], r, 1);
    connect(Panels[r], &QPushButton::clicked, this, [this, r] { PickPanelColor(r); });
    // A negative field means the colour has no number beside it. Edits is indexed by field, not by
    // row, and ShowOptions and OK use every entry, so each field needs a colour row that names it.
    if (row.field >= 0) {
      auto* edit = new QLineEdit(colours);
      edit->setMaximumWidth(60);
      Edits[row.field] = edit;
      if (DisplayOptions::Fields()[row.field].kind == DisplayOptions::kOpacity)
        grid->addWidget(new QLabel(QStringLiteral("alpha"), colours), r, 2);
      grid->addWidget(edit, r, 3);
    }
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(items);
  layout->addWidget(colours);
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BitBtn1, &QPushButton::clicked, this, &TSetDisplayItemForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void TSetDisplayItemForm::LoadSettings() {
  options_.Load(mainForm_->display);
  ShowOptions();
}

// Copies options_ to all widgets. This overwrites typed texts that OK has not yet collected, so it
// suits loading, not a refresh after one click.
void TSetDisplayItemForm::ShowOptions() {
  for (int r = 0; r < DisplayOptions::kItemCount; ++r) {
    const QSignalBlocker block(CheckBoxes[r]);
    CheckBoxes[r]->setChecked(options_.checked[r]);
  }
  for (int r = 0; r < DisplayOptions::kColorCount; ++r) {
    // The three bytes are red, green and blue: 255, 128, 0 gives "rgb(255, 128, 0)".
    const auto& b = options_.panels[r];
    Panels[r]->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black;")
                                 .arg(b[0])
                                 .arg(b[1])
                                 .arg(b[2]));
  }
  for (int f = 0; f < DisplayOptions::kFieldCount; ++f) Edits[f]->setText(QString::fromStdString(options_.texts[f]));
}

void TSetDisplayItemForm::CheckBoxClicked(int row, bool on) {
  options_.SetChecked(row, on);
  // Every box is set again, not just the clicked one, so that the boxes follow whatever SetChecked
  // left in options_.
  for (int r = 0; r < DisplayOptions::kItemCount; ++r) {
    const QSignalBlocker block(CheckBoxes[r]);
    CheckBoxes[r]->setChecked(options_.checked[r]);
  }
}

void TSetDisplayItemForm::PickPanelColor(int row) {
  // A cancelled choice is passed on too, as an empty optional. The panel is then painted from
  // options_, not from the answer, so it shows what the copy holds.
  options_.PickColor(mainForm_->display, row, ChooseColor(options_.panels[row]));
  const auto& b = options_.panels[row];
  Panels[row]->setStyleSheet(
      QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black;").arg(b[0]).arg(b[1]).arg(b[2]));
}

void TSetDisplayItemForm::BitBtn1Click() {
  for (int f = 0; f < DisplayOptions::kFieldCount; ++f) options_.texts[f] = Edits[f]->text().trimmed().toStdString();
  // Store gives the index of a field it refuses, or a negative number when all is well. On a
  // refusal the dialog stays open with that text selected, and nothing is pushed or written to
  // file.
  const int bad = options_.Store(mainForm_->display);
  if (bad >= 0) {
    UserPort::Current().Notify("Invalid Value");
    Edits[bad]->setFocus();
    Edits[bad]->selectAll();
    return;
  }
  mainForm_->PushDisplayColors();
  mainForm_->PushDisplaySizes();
  mainForm_->PushDisplayFlags();
  // Each file is tried; the ones not written are named together.
  std::string failed;
  if (!mainForm_->WriteDisplayColorFile()) failed += std::string(" ") + DisplaySettings::kColorFileName;
  if (!mainForm_->WriteDisplaySizeFile()) failed += std::string(" ") + DisplaySettings::kSizeFileName;
  if (!mainForm_->WriteDisplayItemsFile()) failed += std::string(" ") + DisplaySettings::kItemsFileName;
  // A failed write is only reported: the settings are already stored and pushed, so the dialog
  // still repaints and closes.
  if (!failed.empty()) UserPort::Current().Notify("Cannot write the display settings file(s):" + failed);
  // Comes before the repaint, so that the views draw with the updated set of constraints.
  ConstraintDB::Instance()->UpdateVisibleConstraints();
  mainForm_->RefreshViews();
  close();
}
