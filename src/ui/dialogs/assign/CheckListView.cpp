#include "dialogs/assign/CheckListView.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/ModelessDialog.h"

CheckListView::CheckListView(Rule rule, QWidget* parent) : QListWidget(parent), rule(rule) {
  // Every row is one line of text: the view need not measure each item,
  // which keeps lists of many thousand entries quick to fill.
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemClicked, this, &CheckListView::OnClicked);
  connect(this, &QListWidget::itemChanged, this, &CheckListView::OnChanged);
  connect(this, &QListWidget::itemDoubleClicked, this, &CheckListView::OnDoubleClicked);
}

void CheckListView::Show(const AssignmentList& shown, const std::vector<bool>& greyed) {
  list = shown;
  list.current = -1;
  mirroring = true;
  clear();
  for (int i = 0; i < list.Count(); ++i) {
    // Made whole before it joins the list, so that the list reports one
    // insertion per item and no changes.
    auto* item = new QListWidgetItem(NameText::Shown(list.items[i]));
    item->setCheckState(list.checked[i] ? Qt::Checked : Qt::Unchecked);
    const bool grey = static_cast<std::size_t>(i) < greyed.size() && greyed[static_cast<std::size_t>(i)];
    item->setFlags(grey ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    addItem(item);
  }
  setCurrentRow(-1);
  mirroring = false;
}

void CheckListView::Mirror() {
  mirroring = true;
  for (int i = 0; i < count() && i < list.Count(); ++i)
    item(i)->setCheckState(list.checked[i] ? Qt::Checked : Qt::Unchecked);
  if (list.current < 0) {
    setCurrentRow(-1);
    clearSelection();
  } else {
    setCurrentRow(list.current);
  }
  mirroring = false;
}

bool CheckListView::Greyed(int at) const {
  const QListWidgetItem* shown = item(at);
  return !shown || !(shown->flags() & Qt::ItemIsEnabled);
}

void CheckListView::Click(int at) {
  if (at < 0 || at >= list.Count() || Greyed(at)) return;
  if (rule == Rule::kClickOnly)
    list.ClickOnly(at);
  else
    list.current = at;
  Mirror();
}

void CheckListView::OnClicked(QListWidgetItem* clicked) {
  const int index = row(clicked);
  // The view reports a click on a greyed item too: it ticks nothing, and
  // the item the view has made current (the first it can take, once it has
  // the keyboard) is not the one clicked.
  if (index < 0 || Greyed(index)) return;
  // The click that toggled a check box has been handled as a check-box
  // change: it must not make an item current that the rule left none.
  if (index == toggledRow) {
    toggledRow = -1;
    if (rule != Rule::kClickOnly) return;
  }
  Click(index);
}

void CheckListView::OnChanged(QListWidgetItem* changed) {
  if (mirroring) return;
  const int index = row(changed);
  if (index < 0 || index >= list.Count()) return;
  if (Greyed(index)) {
    Mirror();
    return;
  }
  list.checked[index] = changed->checkState() == Qt::Checked;
  toggledRow = index;
  QTimer::singleShot(0, this, [this] { toggledRow = -1; });
  list.current = index;
  if (rule == Rule::kCheckRule) list.ApplyCheckRule();
  if (rule == Rule::kClickOnly) list.ClickOnly(index);
  Mirror();
}

void CheckListView::OnDoubleClicked(QListWidgetItem* clicked) {
  if (rule != Rule::kDoubleClickRule) return;
  const int index = row(clicked);
  if (index < 0 || Greyed(index)) return;
  list.current = index;
  list.ApplyCheckRule();
  Mirror();
}

void LayOutCheckListDialog(QDialog* dialog, const QString& frame, CheckListView* list, QPushButton*& ok,
                           QPushButton*& cancel) {
  auto* box = new QGroupBox(frame, dialog);
  auto* inner = new QVBoxLayout(box);
  list->setParent(box);
  inner->addWidget(list);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(box);
  layout->addLayout(OkCancelRow(dialog, ok, cancel));
}
