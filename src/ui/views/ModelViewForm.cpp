#include "views/ModelViewForm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "app/TMainForm.h"

ModelViewForm::ModelViewForm(TMainForm* mainForm, QWidget* parent) : QOpenGLWidget(parent), mainForm_(mainForm) {
  setFocusPolicy(Qt::StrongFocus);
}

void ModelViewForm::FormPaint() { update(); }

void ModelViewForm::initializeGL() { initializeOpenGLFunctions(); }

void ModelViewForm::closeEvent(QCloseEvent* event) {
  if (mainForm_ && !mainForm_->ConfirmViewClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void ModelViewForm::contextMenuEvent(QContextMenuEvent* event) {
  if (mainForm_) mainForm_->MainPopupMenu->popup(event->globalPos());
}
