#include "app/PrintPort.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

PrintPort::PrintPort() = default;
PrintPort::~PrintPort() = default;

QPrinter& PrintPort::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool PrintPort::ChoosePrinter(QWidget* parent) {
  QPrintDialog dialog(&Printer(), parent);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintPort::PrintJob(const QImage& picture, const QRect& target) {
  QPainter painter;
  if (!painter.begin(&Printer())) return false;
  painter.drawImage(target, picture);
  return painter.end();
}
