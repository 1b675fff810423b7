// The viewers of one object's stored data, opened from the plane view.
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/assign/TPointDataForm.h"

void TMainForm::ShowPointDataExecute() {
  // One viewer per selected node, each showing its node as it is now.
  for (Node* node : selection.whole.nodes) {
    PointDataForm = new TPointDataForm(this);
    PointDataForm->SetCurrentNode(node);
    ShowAbove(PointDataForm);
  }
}

