// The viewers of one object's stored data, opened from the plane view.
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/assign/TPointDataForm.h"
#include "editing/SelectionNeed.h"

void TMainForm::ShowPointDataExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPrimeNodes, "No node data is shown")) return;
  // One viewer per selected node, each showing its node as it is now.
  for (Node* node : selection.whole.nodes) {
    PointDataForm = new TPointDataForm(this);
    PointDataForm->SetCurrentNode(node);
    ShowAbove(PointDataForm);
  }
}

