/*
 * Gives modeless dialogs their common settings and button row; the caller connects the buttons and
 * adds the returned row to a layout.
 */
#include "dialogs/ModelessDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

void SetUpModelessDialog(QDialog* dialog, const QString& caption) {
  // Needs a dialog created with new, since Qt deletes it once closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(false);
  dialog->setWindowTitle(caption);
}

QHBoxLayout* OkCancelRow(QDialog* parent, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(QStringLiteral("OK"), parent);
  cancel = new QPushButton(QStringLiteral("Cancel"), parent);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}
