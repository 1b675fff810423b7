#include "dialogs/TDivideElemForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "editing/DivideSettings.h"
#include "util/UserPort.h"

TDivideElemForm::TDivideElemForm(QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Divide selected elements"));

  DivideIntoEdit = new QLineEdit(QStringLiteral("2"));
  RatioEdit = new QLineEdit(QStringLiteral("1"));
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Divide into")), 0, 0);
  fields->addWidget(DivideIntoEdit, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("elements")), 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("Last/First ratio")), 1, 0);
  fields->addWidget(RatioEdit, 1, 1);

  auto* ok = new QPushButton(QStringLiteral("OK"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

bool TDivideElemForm::BitBtn1Click() {
  DivideSettings settings;
  if (!settings.Read(DivideIntoEdit->text().toStdString(), RatioEdit->text().toStdString())) return false;
  if (MainForm) {
    MainForm->DivideCount = settings.count;
    MainForm->DivideRatio = settings.ratio;
    if (!MainForm->DivideSelectedElements()) {
      // Nothing was divided, so nothing is "Done!". With nothing selected
      // (the user was told so) the window stays open for a selection made
      // beside it; when the user kept the loads a division would have
      // removed, it closes.
      if (!MainForm->selection.whole.lineElements.empty()) close();
      return true;
    }
    MainForm->AssignGroupColors();
  }
  UserPort::Current().Notify("Done!");
  if (MainForm) MainForm->RefreshViews();
  close();
  return true;
}
