#pragma once

#include <QString>

class QDialog;
class QGridLayout;
class QLineEdit;
class QWidget;

// Shared layout helpers of the three result-display dialogs.
namespace ResultDialogLayout {

// The manner of the result dialogs: modeless, freed when closed, fixed
// size, only the window-menu button, on top of the other windows.
void SetUp(QDialog* dialog, const QString& caption);
// Centres the dialog on its screen.
void Centre(QDialog* dialog);
// A labelled box in `grid` at `row`: the label, the box and an optional
// trailing label. The box is a child of `parent`.
QLineEdit* LabeledEdit(QWidget* parent, QGridLayout* grid, int row, const QString& label,
                       const QString& trailing = QString());

}  // namespace ResultDialogLayout
