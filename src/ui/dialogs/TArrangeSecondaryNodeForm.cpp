#include "dialogs/TArrangeSecondaryNodeForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "model/Node.h"

TArrangeSecondaryNodeForm::TArrangeSecondaryNodeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  SetUpModelessDialog(this, QStringLiteral("Set node-to-elemet relationship"));

  auto* group = new QGroupBox(QStringLiteral("Node-to-Element Relationship"), this);
  StringGrid1 = new QTableWidget(0, 4, group);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Tag"), QString(), QString()});
  StringGrid1->verticalHeader()->setVisible(false);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  StringGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  StringGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  (new QVBoxLayout(group))->addWidget(StringGrid1);
  QHBoxLayout* buttons = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  resize(480, 320);

  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { StringGrid1DblClick(row + 1, column); });
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int column) { StringGrid1DblClick(0, column); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TArrangeSecondaryNodeForm::BitBtn2Click);
}

void TArrangeSecondaryNodeForm::ShowObservers(Node* node1, Node* node2) {
  relationship.ShowObservers(node1, node2);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Tag"),
                                          node1 ? NameText::Shown(node1->Name()) : QString(),
                                          node2 ? NameText::Shown(node2->Name()) : QString()});
  ShowRows();
}

void TArrangeSecondaryNodeForm::ShowRows() {
  const auto& rows = relationship.Rows();
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    const QString texts[4] = {NameText::Shown(row.type), NameText::Shown(row.tag),
                              row.toNode1 ? QStringLiteral("Y") : QStringLiteral("N"),
                              row.toNode1 ? QStringLiteral("N") : QStringLiteral("Y")};
    for (int c = 0; c < 4; ++c) {
      QTableWidgetItem* item = StringGrid1->item(r, c);
      if (!item) StringGrid1->setItem(r, c, item = new QTableWidgetItem);
      item->setText(texts[c]);
    }
  }
}

void TArrangeSecondaryNodeForm::StringGrid1DblClick(int row, int column) {
  if (relationship.Rows().empty()) return;
  if (row == 0)
    relationship.ToggleAll(column);
  else
    relationship.ToggleRow(static_cast<std::size_t>(row - 1), column);
  ShowRows();
}

bool TArrangeSecondaryNodeForm::BitBtn1Click() {
  if (!relationship.Apply()) return false;
  if (MainForm) {
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
  return true;
}

void TArrangeSecondaryNodeForm::BitBtn2Click() { close(); }
