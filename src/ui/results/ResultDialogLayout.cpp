/*
 * Gives a result dialog its window flags, fixed size, centred position and labelled input rows;
 * Centre measures the contents, so it belongs after the rows have been added.
 */
#include "results/ResultDialogLayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "dialogs/ModelessDialog.h"

namespace ResultDialogLayout {

void SetUp(QDialog* dialog, const QString& caption) {
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  SetUpModelessDialog(dialog, caption);
}

void Centre(QDialog* dialog) {
  dialog->adjustSize();
  dialog->setFixedSize(dialog->sizeHint());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The area's centre less half the dialog's size gives the top-left corner: a centre of (960,
    // 520) and a 400 by 300 dialog give (760, 370).
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
  }
}

QLineEdit* LabeledEdit(QWidget* parent, QGridLayout* grid, int row, const QString& label, const QString& trailing) {
  auto* edit = new QLineEdit(parent);
  auto* caption = new QLabel(label, parent);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  if (!trailing.isEmpty()) grid->addWidget(new QLabel(trailing, parent), row, 2);
  return edit;
}

}  // namespace ResultDialogLayout
