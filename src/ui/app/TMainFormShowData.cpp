// The viewers of one object's stored data, opened from the plane view.
#include "app/TMainForm.h"

void TMainForm::ShowPointDataExecute() {}

void TMainForm::ShowLineDataExecute() {}

void TMainForm::ShowPanelDataExecute() {}

void TMainForm::ShowJointDataExecute() {}
