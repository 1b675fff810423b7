#include "dialogs/ModelResetClose.h"

#include <QApplication>
#include <QWidget>

#include "app/TMainForm.h"

void CloseOnModelReset(QWidget* dialog) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<TMainForm*>(top);
    if (!form) continue;
    QObject::connect(form, &TMainForm::ModelReset, dialog, &QWidget::close);
    return;
  }
}
