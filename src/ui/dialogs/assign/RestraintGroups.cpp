/*
 * Builds six groups of radio buttons with a combo box each and recolours a group after its choice.
 * Build creates the widgets and must come first; React reads the checked id of one group and sets
 * its combo box and colour from it. Build connects no signals and does not call React, so the
 * caller does both.
 */
#include "dialogs/assign/RestraintGroups.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {

const char* const kGroupCaptions[6] = {
    "[UX] Translation in X direction", "[UY] Translation in Y direction", "[UZ] Translation in Z direction",
    "[RX] Rotation about X axis",      "[RY] Rotation about Y axis",      "[RZ] Rotation about Z axis"};

}  // namespace

void RestraintGroups::Build(QWidget* parent) {
  DOF = new QGroupBox(QStringLiteral("Restraint in Global Direction"), parent);
  auto* grid = new QGridLayout(DOF);
  for (int dof = 0; dof < 6; ++dof) {
    RadioGroups[dof] = new QGroupBox(QString::fromLatin1(kGroupCaptions[dof]), DOF);
    RadioButtons[dof] = new QButtonGroup(RadioGroups[dof]);
    auto* layout = new QGridLayout(RadioGroups[dof]);
    const char* items[3] = {"Active", "Identical to", "Restrained"};
    for (int kind = 0; kind < 3; ++kind) {
      auto* radio = new QRadioButton(QString::fromLatin1(items[kind]), RadioGroups[dof]);
      RadioButtons[dof]->addButton(radio, kind);
      // Two columns: "Active" and "Identical to" in the first, "Restrained"
      // in the second.
      layout->addWidget(radio, kind % 2, kind / 2);
    }
    ComboBoxes[dof] = new QComboBox(RadioGroups[dof]);
    ComboBoxes[dof]->setEditable(true);
    ComboBoxes[dof]->setInsertPolicy(QComboBox::NoInsert);
    // The buttons fill cells (0,0), (1,0) and (0,1), which leaves (1,1) for the combo box, to the
    // right of "Identical to".
    layout->addWidget(ComboBoxes[dof], 1, 1);
    RadioButtons[dof]->button(0)->setChecked(true);
    // Translations fill the left column and rotations the right: index 4, RY, lands in row 1,
    // column 1.
    grid->addWidget(RadioGroups[dof], dof % 3, dof / 3);
  }
}

void RestraintGroups::React(int dof, const QColor& restrained) const {
  const int kind = RadioButtons[dof]->checkedId();
  ComboBoxes[dof]->setEnabled(kind == 1);
  // Any id other than 1 or 2 takes the last colour. The style sheet names only group boxes and
  // radio buttons, so the combo box is not recoloured by it.
  const QColor colour = kind == 1 ? QColor(128, 128, 0) : kind == 2 ? restrained : QColor(0, 128, 128);
  RadioGroups[dof]->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton { color: rgb(%1,%2,%3); }")
                                      .arg(colour.red())
                                      .arg(colour.green())
                                      .arg(colour.blue()));
}
