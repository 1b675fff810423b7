#include "views/3d/TOpenGLForm.h"

TOpenGLForm::TOpenGLForm(TMainForm* mainForm, QWidget* parent) : ModelViewForm(mainForm, parent) {
  setWindowTitle(QStringLiteral("3D Perspective View"));
  resize(662, 574);
}

void TOpenGLForm::DrawView() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
