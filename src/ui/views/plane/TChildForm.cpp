#include "views/plane/TChildForm.h"

TChildForm::TChildForm(TMainForm* mainForm, QWidget* parent) : ModelViewForm(mainForm, parent) {
  setWindowTitle(QStringLiteral("Plane View"));
  resize(840, 502);
}

void TChildForm::DrawView() {
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
