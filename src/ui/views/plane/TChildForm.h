#pragma once

#include "views/ModelViewForm.h"

// The plane view: the two-dimensional editor of one working plane, a child
// window of the main frame.
class TChildForm : public ModelViewForm {
  Q_OBJECT

 public:
  explicit TChildForm(TMainForm* mainForm, QWidget* parent = nullptr);

 protected:
  void DrawView() override;
};
