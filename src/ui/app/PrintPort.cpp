/*
 * Makes the high-resolution printer on first use and keeps it, so what the user sets in the dialog
 * holds for the jobs that follow.
 */
#include "app/PrintPort.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "dialogs/DialogFocus.h"

PrintPort::PrintPort() = default;
// Defined here because unique_ptr needs the complete QPrinter to delete it.
PrintPort::~PrintPort() = default;

QPrinter& PrintPort::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool PrintPort::ChoosePrinter(QWidget* parent) {
  QWidget* asker = parent ? parent->window() : AskingWindow(nullptr);
  QPrintDialog dialog(&Printer(), asker);
  return ExecAbove(dialog, asker) == QDialog::Accepted;
}

bool PrintPort::PrintJob(const QImage& picture, const QRect& target) {
  QPainter painter;
  if (!painter.begin(&Printer())) return false;
  painter.drawImage(target, picture);
  return painter.end();
}
