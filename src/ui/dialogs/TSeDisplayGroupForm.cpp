/*
 * Lets the user choose force or energy groups by name and puts the main window into group display.
 * The radio buttons decide which registry fills the combo box, and OK reads the same button again
 * to look the chosen text up in that registry. OK then sets the shown groups, their colours and
 * the display mode on the main window before it repaints the views.
 */
#include "dialogs/TSeDisplayGroupForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "editing/DisplayChoices.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"

TSeDisplayGroupForm::TSeDisplayGroupForm(TMainForm* mainForm)
    : QDialog(mainForm, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mainForm_(mainForm),
      forceGroups_(ForceGpDB::Instance()),
      energyGroups_(EnergyGpDB::Instance()) {
  SetUpModelessDialog(this, QStringLiteral("Show Groups"));
  auto* box = new QGroupBox(QStringLiteral("Group List"), this);
  RadioButton1 = new QRadioButton(QStringLiteral("Force Group"), box);
  RadioButton2 = new QRadioButton(QStringLiteral("Energy Group"), box);
  auto* radios = new QHBoxLayout(box);
  radios->addWidget(RadioButton1);
  radios->addWidget(RadioButton2);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(ComboBox1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(BitBtn1);
  layout->addLayout(row);

  RadioButton1->setChecked(true);
  ComboBox1->setEditText(QString());
  // The radio buttons are connected by clicked, which setChecked does not emit, so the first list
  // has to be filled by hand.
  FillForceGroups();
  connect(RadioButton1, &QRadioButton::clicked, this, &TSeDisplayGroupForm::FillForceGroups);
  connect(RadioButton2, &QRadioButton::clicked, this, &TSeDisplayGroupForm::FillEnergyGroups);
  connect(BitBtn1, &QPushButton::clicked, this, &TSeDisplayGroupForm::BitBtn1Click);
}

void TSeDisplayGroupForm::FillForceGroups() { Fill(*forceGroups_); }

void TSeDisplayGroupForm::FillEnergyGroups() { Fill(*energyGroups_); }

// Rebuilds the choices from one registry. With entries the text becomes "All Groups", whatever
// stood there, so a force group's name is not carried over to the energy list; with none the
// previous text is put back.
void TSeDisplayGroupForm::Fill(const GroupRegistry& registry) {
  // Clearing the list must not clear a text typed or left from before.
  const QString text = ComboBox1->currentText();
  ComboBox1->clear();
  const std::vector<std::string> entries = GroupListEntries(registry);
  for (const std::string& name : entries) ComboBox1->addItem(NameText::Shown(name));
  ComboBox1->setEditText(entries.empty() ? text : QStringLiteral("All Groups"));
}

void TSeDisplayGroupForm::BitBtn1Click() {
  const QString text = ComboBox1->currentText();
  const bool force = RadioButton1->isChecked();
  // The text goes to ChosenGroups as it stands, whether picked from the list or typed.
  mainForm_->ShownGroups = ChosenGroups(force ? *forceGroups_ : *energyGroups_, NameText::Bytes(text));
  mainForm_->AssignGroupColors();
  // The two mode flags are switched together and before RefreshViews, so that the repaint already
  // finds the group display on.
  mainForm_->StructureMode = false;
  mainForm_->GroupMode = true;
  mainForm_->RefreshViews();
  mainForm_->SetStatusText(1, text);
  mainForm_->SetStatusText(0, force ? QStringLiteral("Show Force Group - Ready") : QStringLiteral("Show Energy Group - Ready"));
  close();
}
