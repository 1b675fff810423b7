/*
 * Builds the chooser's widgets and keeps its set of names in step with the list. Both buttons work
 * on the text of the combo box, not on the selected row, so a chosen name is taken out by a double
 * click on it and then Remove. NameText turns the text into the name's bytes on the way in and
 * into shown text on the way out.
 */
#include "app/NameChooser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/NameText.h"

NameChooser::NameChooser(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  Combo = new QComboBox(this);
  Combo->setEditable(true);
  // Enter on a typed text must not add it to the offers, which SetOffers alone fills.
  Combo->setInsertPolicy(QComboBox::NoInsert);
  // Long offers (every node of a big building) must not be measured.
  Combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo->setMinimumContentsLength(12);
  offers_ = new QStringListModel(this);
  Combo->setModel(offers_);
  // With rows of one size the popup need not measure each of a long list.
  if (auto* view = qobject_cast<QListView*>(Combo->view())) view->setUniformItemSizes(true);
  List = new QListWidget(this);
  // The rows keep the order of the set, which sorts by the names' bytes.
  List->setSortingEnabled(false);
  AddButton = new QToolButton(this);
  AddButton->setText(QStringLiteral("Add"));
  AddButton->setToolTip(QStringLiteral("Add"));
  RemoveButton = new QToolButton(this);
  RemoveButton->setText(QStringLiteral("Remove"));
  RemoveButton->setToolTip(QStringLiteral("Remove"));

  auto* click = new QGroupBox(QStringLiteral("Click to:"), this);
  auto* clickLayout = new QVBoxLayout(click);
  clickLayout->addWidget(AddButton);
  clickLayout->addWidget(RemoveButton);
  clickLayout->addStretch();

  auto* layout = new QGridLayout(this);
  layout->addWidget(Combo, 0, 0);
  layout->addWidget(List, 1, 0);
  layout->addWidget(click, 0, 1, 2, 1);

  connect(AddButton, &QToolButton::clicked, this, &NameChooser::AddClick);
  connect(RemoveButton, &QToolButton::clicked, this, &NameChooser::RemoveClick);
  connect(List, &QListWidget::itemDoubleClicked, this, &NameChooser::ListDblClick);
}

void NameChooser::SetOffers(const std::vector<std::string>& names) {
  const QStringList list = NameText::ShownList(names);
  // Replacing the model's list keeps the typed text of the combo box.
  const QString typed = Combo->currentText();
  offers_->setStringList(list);
  Combo->setCurrentText(typed);
}

void NameChooser::AddClick() {
  const QString text = Combo->currentText();
  if (text.isEmpty()) return;
  // A name already in the set changes nothing, as does erasing one that is not there.
  chosen_.insert(NameText::Bytes(text));
  ShowChosen();
}

void NameChooser::RemoveClick() {
  const QString text = Combo->currentText();
  if (text.isEmpty()) return;
  chosen_.erase(NameText::Bytes(text));
  ShowChosen();
}

void NameChooser::ListDblClick() {
  if (QListWidgetItem* item = List->currentItem()) Combo->setCurrentText(item->text());
}

void NameChooser::ClearChosen() {
  chosen_.clear();
  ShowChosen();
}

void NameChooser::ShowChosen() {
  // Clearing also drops the current row, so ListDblClick checks for a null item.
  List->clear();
  for (const std::string& name : chosen_) List->addItem(NameText::Shown(name));
}
