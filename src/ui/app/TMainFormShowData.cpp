// The viewers of one object's stored data, opened from the plane view.
#include "app/TMainForm.h"

void TMainForm::ShowPointDataExecute() {}

