/*
 * Edits a symmetric 6 x 6 spring matrix and gives it to the selected nodes. The texts live in
 * matrix, and the edits are a view of it: typing goes into matrix, and ShowCell copies texts back
 * out to the cell and its mirror. OK applies matrix through ApplyToSelection, which leaves its
 * result in applied.
 */
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/RefusedField.h"
#include "model/Node.h"

TAssignNodeLinearSpringForm::TAssignNodeLinearSpringForm(QWidget* parent) : TBaseNodeAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Nodal Linear Spring"));
  auto* group = new QGroupBox(QStringLiteral("Nodal Linear Spring 6 X6 Matrix"), this);
  auto* grid = new QGridLayout(group);
  const char* dofs[6] = {"ux", "uy", "uz", "rx", "ry", "rz"};
  for (int i = 0; i < 6; ++i) {
    // The labels take row 0 and column 0 of the grid, so matrix cell (r, c) sits at grid position
    // (r + 1, c + 1).
    grid->addWidget(new QLabel(QString::fromLatin1(dofs[i]), group), 0, i + 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QString::fromLatin1(dofs[i]), group), i + 1, 0);
  }
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      auto* edit = new QLineEdit(QString::fromStdString(matrix.Text(r, c)), group);
      edit->setObjectName(QStringLiteral("Edit%1_%2").arg(r + 1).arg(c + 1));
      edit->setMinimumWidth(70);
      Edits[r][c] = edit;
      grid->addWidget(edit, r + 1, c + 1);
      // Cells below the diagonal get no field name and no connections: of the 36 cells, 15 stop
      // here and 21 can be edited.
      if (r > c) {
        edit->setEnabled(false);
        continue;
      }
      // A refused cell is named by its term ("the term Kuxuy").
      NameField(edit, {QStringLiteral("term ") + QString::fromStdString(SpringKey(r, c))});
      // Typing in cell (0, 1) stores the text for row 0, column 1 and then redraws cell (1, 0).
      connect(edit, &QLineEdit::textEdited, this, [this, r, c](const QString& text) {
        matrix.Edit(r, c, text.toStdString());
        ShowCell(c, r);
      });
      // A text is judged when the user is done with it, so that "-5" or
      // "1E" can be typed through.
      connect(edit, &QLineEdit::editingFinished, this, [this, r, c] {
        // Both cells are redrawn after Finish, so that they show the text the matrix holds from
        // then on.
        matrix.Finish(r, c);
        ShowCell(r, c);
        ShowCell(c, r);
      });
    }
  // Return in a cell finishes its text first (editingFinished above), then
  // confirms the dialog with OK, as in every other assignment dialog.
  QHBoxLayout* okRow = OkCancelRow(this, BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(okRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignNodeLinearSpringForm::BitBtn2Click);
}

void TAssignNodeLinearSpringForm::ShowCell(int row, int column) {
  const QString text = QString::fromStdString(matrix.Text(row, column));
  // setText moves the cursor to the end and clears the undo history, so a cell that already shows
  // the right text is left alone.
  if (Edits[row][column]->text() != text) Edits[row][column]->setText(text);
}

void TAssignNodeLinearSpringForm::FillControls() {
  // Show loads matrix as well as deciding the caption, so it must run before the cells are drawn.
  if (matrix.Show(selectedNodes)) setWindowTitle(NameText::Shown(selectedNodes.front()->Name()));
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) ShowCell(r, c);
}

// The overridden method returns nothing, so the outcome is kept in applied for BitBtn1Click to
// read.
void TAssignNodeLinearSpringForm::ApplyToSelection() { applied = matrix.Apply(selectedNodes); }

bool TAssignNodeLinearSpringForm::BitBtn1Click() {
  ApplyToSelection();
  if (!applied) return false;
  if (MainForm) {
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
  return true;
}

void TAssignNodeLinearSpringForm::BitBtn2Click() { close(); }
