#include "views/3d/TOpenGLForm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "app/TMainForm.h"

TOpenGLForm::TOpenGLForm(TMainForm* mainForm, QWidget* parent)
    : QOpenGLWidget(parent), mainForm_(mainForm) {
  setWindowTitle(QStringLiteral("3D Perspective View"));
  resize(662, 574);
  setFocusPolicy(Qt::StrongFocus);
}

void TOpenGLForm::FormPaint() { update(); }

void TOpenGLForm::initializeGL() { initializeOpenGLFunctions(); }

void TOpenGLForm::paintGL() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TOpenGLForm::closeEvent(QCloseEvent* event) {
  if (mainForm_ && !mainForm_->ConfirmViewClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TOpenGLForm::contextMenuEvent(QContextMenuEvent* event) {
  if (mainForm_) mainForm_->MainPopupMenu->popup(event->globalPos());
}
