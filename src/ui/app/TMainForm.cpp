#include "app/TMainForm.h"

#include <QMdiArea>

#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), userPort_(this) {
  previousPort_ = UserPort::Install(&userPort_);
  setWindowTitle(QStringLiteral("KELMIR"));
  setCentralWidget(new QMdiArea(this));
  resize(1024, 768);

  GridDB::Instance()->SetClientSize(width(), height());
  NodeDB::Instance();
  UnitControlCenter::Instance();
  LoadCaseFactory::Instance();
  ForceGpDB::Instance();
  EnergyGpDB::Instance();
  ConstraintDB::Instance();
}

TMainForm::~TMainForm() { UserPort::Install(previousPort_); }

void TMainForm::ResetModel() { ModelReset::ClearRegistries(); }
