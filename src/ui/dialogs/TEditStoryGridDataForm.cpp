/*
 * Edits the story levels through one GridValueGroup: FillGridList loads its list and shows the
 * rows, and ApplyGridList writes the list back to the grid. OK writes, shows the written grid and
 * closes, while a double-click on a row deletes and writes at once.
 */
#include "dialogs/TEditStoryGridDataForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/GridFormSteps.h"
#include "dialogs/GridValueGroup.h"
#include "dialogs/ModelessDialog.h"
#include "model/ViewPlaneType.h"

TEditStoryGridDataForm::TEditStoryGridDataForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  SetUpModelessDialog(this, QStringLiteral("Edit Story Grid Data"));

  StoryGroup =
      new GridValueGroup(QStringLiteral("Story Grid Data"), QStringLiteral("Story - Item"), QStringLiteral("Y Grid"),
                         GridValueList(kPlaneStory, "Y - ", "Story - ", true, "Y Grid"), this);
  QHBoxLayout* buttons = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StoryGroup);
  layout->addLayout(buttons);

  // Drops every slot connected to the button so far, so that a press runs SpeedButton1Click alone;
  // an earlier connection would otherwise run as well.
  StoryGroup->AddButton->disconnect();
  connect(StoryGroup->AddButton, &QToolButton::clicked, this, &TEditStoryGridDataForm::SpeedButton1Click);
  connect(StoryGroup, &GridValueGroup::RowDoubleClicked, this, &TEditStoryGridDataForm::ValueListEditor1DblClick);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TEditStoryGridDataForm::BitBtn2Click);
  FillGridList();
}

void TEditStoryGridDataForm::FillGridList() {
  StoryGroup->list.Fill();
  StoryGroup->ShowRows();
}

bool TEditStoryGridDataForm::ApplyGridList() { return WriteGridGroups(MainForm, {StoryGroup}); }

void TEditStoryGridDataForm::SpeedButton1Click() { StoryGroup->AddValue(); }

void TEditStoryGridDataForm::ValueListEditor1DblClick(int row) {
  // The deletion is written straight away, so Cancel, which just closes, does not bring the row
  // back. The list is refilled only after a successful write.
  if (StoryGroup->DeleteRow(row) && ApplyGridList()) FillGridList();
}

bool TEditStoryGridDataForm::BitBtn1Click() {
  // A failed write keeps the dialog open.
  if (!ApplyGridList()) return false;
  ShowWrittenGrid(MainForm);
  close();
  return true;
}

void TEditStoryGridDataForm::BitBtn2Click() { close(); }
