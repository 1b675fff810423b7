#include "views/plane/TChildForm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "app/TMainForm.h"

TChildForm::TChildForm(TMainForm* mainForm, QWidget* parent)
    : QOpenGLWidget(parent), mainForm_(mainForm) {
  setWindowTitle(QStringLiteral("Plane View"));
  resize(840, 502);
  setFocusPolicy(Qt::StrongFocus);
}

void TChildForm::FormPaint() { update(); }

void TChildForm::initializeGL() { initializeOpenGLFunctions(); }

void TChildForm::paintGL() {
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TChildForm::closeEvent(QCloseEvent* event) {
  if (mainForm_ && !mainForm_->ConfirmViewClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TChildForm::contextMenuEvent(QContextMenuEvent* event) {
  if (mainForm_) mainForm_->MainPopupMenu->popup(event->globalPos());
}
