#pragma once

#include "views/ModelViewForm.h"

// The 3D view: the whole building in perspective, a child window of the main
// frame.
class TOpenGLForm : public ModelViewForm {
  Q_OBJECT

 public:
  explicit TOpenGLForm(TMainForm* mainForm, QWidget* parent = nullptr);

 protected:
  void DrawView() override;
};
