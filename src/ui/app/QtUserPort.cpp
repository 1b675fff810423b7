#include "app/QtUserPort.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

void QtUserPort::Notify(const std::string& text) {
  QMessageBox::information(parent_, QApplication::applicationName(), QString::fromStdString(text));
}

bool QtUserPort::Confirm(const std::string& text, const std::string& title) {
  return QMessageBox::question(parent_, QString::fromStdString(title), QString::fromStdString(text),
                               QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

std::string QtUserPort::InputText(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, QString::fromStdString(caption), QString::fromStdString(prompt),
                                             QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  return ok ? text.toStdString() : defaultText;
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
