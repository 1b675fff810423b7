#pragma once

#include <QMainWindow>

#include "app/QtUserPort.h"

// The main frame of the program. The two views are its children once a model
// is made or opened.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Clears every registry of the model (the unit pair stays).
  void ResetModel();

 private:
  QtUserPort userPort_;
  UserPort* previousPort_ = nullptr;
};
