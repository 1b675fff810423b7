#include "dialogs/TEditGridXZForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/GridFormSteps.h"
#include "dialogs/GridValueGroup.h"
#include "dialogs/ModelessDialog.h"
#include "model/ViewPlaneType.h"

TEditGridXZForm::TEditGridXZForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  SetUpModelessDialog(this, QStringLiteral("Edit Grid X-Z Data"));

  XGroup = new GridValueGroup(QStringLiteral("X Grid Data"), QStringLiteral("X - Number"), QStringLiteral("X Grid"),
                              GridValueList(kPlaneX, "X - ", "X - ", false, "X Grid"), this);
  ZGroup = new GridValueGroup(QStringLiteral("Z Grid Data"), QStringLiteral("Z - Number"), QStringLiteral("Z Grid"),
                              GridValueList(kPlaneZ, "Z - ", "Z - ", false, "Z Grid"), this);

  auto* groups = new QHBoxLayout;
  groups->addWidget(XGroup);
  groups->addWidget(ZGroup);
  QHBoxLayout* buttons = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  // The groups' own add buttons run the dialog's handlers.
  XGroup->AddButton->disconnect();
  ZGroup->AddButton->disconnect();
  connect(XGroup->AddButton, &QToolButton::clicked, this, &TEditGridXZForm::SpeedButton1Click);
  connect(ZGroup->AddButton, &QToolButton::clicked, this, &TEditGridXZForm::SpeedButton2Click);
  connect(XGroup, &GridValueGroup::RowDoubleClicked, this, &TEditGridXZForm::ValueListEditor1DblClick);
  connect(ZGroup, &GridValueGroup::RowDoubleClicked, this, &TEditGridXZForm::ValueListEditor2DblClick);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TEditGridXZForm::BitBtn2Click);
  FillGridLists();
}

void TEditGridXZForm::FillGridLists() {
  for (GridValueGroup* g : {XGroup, ZGroup}) {
    g->list.Fill();
    g->ShowRows();
  }
}

bool TEditGridXZForm::ApplyGridLists() { return WriteGridGroups(MainForm, {XGroup, ZGroup}); }

void TEditGridXZForm::SpeedButton1Click() { XGroup->AddValue(); }

void TEditGridXZForm::SpeedButton2Click() { ZGroup->AddValue(); }

void TEditGridXZForm::DeleteRow(GridValueGroup* group, int row) {
  // A deletion is written at once and the lists are numbered afresh.
  if (group->DeleteRow(row) && ApplyGridLists()) FillGridLists();
}

void TEditGridXZForm::ValueListEditor1DblClick(int row) { DeleteRow(XGroup, row); }

void TEditGridXZForm::ValueListEditor2DblClick(int row) { DeleteRow(ZGroup, row); }

bool TEditGridXZForm::BitBtn1Click() {
  if (!ApplyGridLists()) return false;
  ShowWrittenGrid(MainForm);
  close();
  return true;
}

void TEditGridXZForm::BitBtn2Click() { close(); }
