#include "app/QtUserPort.h"

#include <QApplication>
#include <QMessageBox>

void QtUserPort::Notify(const std::string& text) {
  QMessageBox::information(parent_, QApplication::applicationName(), QString::fromStdString(text));
}

bool QtUserPort::Confirm(const std::string& text, const std::string& title) {
  return QMessageBox::question(parent_, QString::fromStdString(title), QString::fromStdString(text),
                               QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

void QtUserPort::ProgressBegin(const std::string& caption, int maximum) {
  ProgressEnd();
  progress_ = new QProgressDialog(QString::fromStdString(caption), QString(), 0, maximum, parent_);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
}

void QtUserPort::ProgressStep(int position) {
  if (progress_) progress_->setValue(position);
}

void QtUserPort::ProgressEnd() {
  if (progress_) {
    progress_->close();
    progress_->deleteLater();
    progress_ = nullptr;
  }
}
