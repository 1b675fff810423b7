/*
 * Offers the load cases by name and, on OK, lets ApplyLoadDisplay set the display settings for the
 * chosen one from the element and node databases. The main window then pushes the flags, repaints
 * and shows the name and the returned status text.
 */
#include "dialogs/TSetLoadDisplayForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "editing/DisplayChoices.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"

TSetLoadDisplayForm::TSetLoadDisplayForm(TMainForm* mainForm)
    : QDialog(mainForm, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mainForm_(mainForm) {
  SetUpModelessDialog(this, QStringLiteral("Show Loads"));
  auto* box = new QGroupBox(QStringLiteral("Load Case"), this);
  ComboBox1 = new QComboBox(box);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  CheckBox1 = new QCheckBox(QStringLiteral("Show Loading Values"), box);
  auto* inner = new QVBoxLayout(box);
  inner->addWidget(ComboBox1);
  inner->addWidget(CheckBox1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));

  // The names are read once, here, so a load case added while the dialog is open is not listed.
  for (const LoadCase* lc : LoadCaseFactory::Instance()->GetLoadCases())
    ComboBox1->addItem(NameText::Shown(lc->Name()));
  // Undoes the automatic choice of the first entry: OK without a choice then passes an empty name,
  // not the first load case.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString());
  connect(BitBtn1, &QPushButton::clicked, this, &TSetLoadDisplayForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void TSetLoadDisplayForm::BitBtn1Click() {
  const QString name = ComboBox1->currentText();
  const std::string status = ApplyLoadDisplay(mainForm_->display, *ElementDB::Instance(), *NodeDB::Instance(),
                                              NameText::Bytes(name), CheckBox1->isChecked());
  // An empty name skips the flag push and leaves status text 1 alone, but the views are still
  // repainted and status text 0 is still set.
  if (!name.isEmpty()) mainForm_->PushDisplayFlags();
  mainForm_->RefreshViews();
  if (!name.isEmpty()) mainForm_->SetStatusText(1, name);
  mainForm_->SetStatusText(0, NameText::Shown(status));
  close();
}
