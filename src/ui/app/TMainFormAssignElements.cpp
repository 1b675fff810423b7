// The main window's element assignment items and element viewers.
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignEnergyGroupForm.h"
#include "dialogs/assign/TAssignForceGroupForm.h"
#include "dialogs/assign/TAssignJEPForm.h"
#include "dialogs/assign/TAssignPEPForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "dialogs/assign/TAssignSectionForm.h"
#include "dialogs/assign/TAssignVDPForm.h"
#include "dialogs/assign/TJointDataForm.h"
#include "dialogs/assign/TLineDataForm.h"
#include "dialogs/assign/TModifyStiffnessForm.h"
#include "dialogs/assign/TPanelDataForm.h"
#include "editing/SelectionNeed.h"

namespace {

// Every item of `menu` and its submenus.
void CollectItems(QMenu* menu, std::vector<QAction*>& items) {
  // Walks depth first. An action that opens a submenu is replaced by that submenu's items and is
  // not listed itself. Results are appended, so the caller can gather several menus into one list.
  for (QAction* a : menu->actions()) {
    if (a->menu())
      CollectItems(a->menu(), items);
    else
      items.push_back(a);
  }
}

}  // namespace

void TMainForm::ConnectElementAssignItems() {
  // Ties each menu text to the method that opens its dialog. The text is the only link: if an item
  // is renamed in the menu but not here, it is skipped without a message and its click opens
  // nothing through this table.
  const std::pair<const char*, void (TMainForm::*)()> openers[] = {
      {"Assign Section", &TMainForm::AssignSectionExecute},
      {"Assign Element Load", &TMainForm::AssignElementLoadExecute},
      {"Assign Rigid End Zone", &TMainForm::AssignREZExecute},
      {"Modify Flexural Stiffness", &TMainForm::ModifyStiffnessExecute},
      {"Assign Velocity-dependent Properties", &TMainForm::AssignVDPExecute},
      {"Assign Force Group", &TMainForm::AssignForceGroupExecute},
      {"Assign Energy Group", &TMainForm::AssignEnergyGroupExecute},
      {"Assign Joint Element Properties", &TMainForm::AssignJEPExecute},
      {"Assign Panel Element Properties", &TMainForm::AssignPEPExecute},
      {"Show BeamColumn/Truss/Damper/Bilinear Damper Data", &TMainForm::ShowLineDataExecute},
      {"Show Panel Data", &TMainForm::ShowPanelDataExecute},
      {"Show Joint Data", &TMainForm::ShowJointDataExecute},
  };
  std::vector<QAction*> items;
  // Entries placed directly on the menu bar without a menu of their own are passed over.
  for (QAction* a : menuBar()->actions())
    if (a->menu()) CollectItems(a->menu(), items);
  // The popup's items join the same list, so a command found both in the menu bar and in the
  // popup, as two actions with the same text, has both connected to one opener.
  CollectItems(MainPopupMenu, items);
  // Compares each item with each table row. The match is exact, including case and any & mnemonic
  // mark, since text() returns that mark too: "&Assign Section" would not match "Assign Section".
  for (QAction* a : items)
    for (const auto& [text, opener] : openers)
      if (a->text() == QString::fromLatin1(text)) {
        // Enabling and connecting happen together, so an item is enabled here only once it has a
        // handler. Items that match no row keep the state they had.
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, opener);
      }
}

namespace {

// The opening of the dialogs on the selected line elements.
template <class Form>
Form* OpenOnLineElements(TMainForm* main, const std::vector<LineElement*>& selected) {
  // Form can be any dialog that is built from the main window and has a MainForm field and
  // SetLineElements. The dialog is returned unshown, so that the caller can store it in its own
  // field and finish filling it before ShowAbove.
  auto* form = new Form(main);
  form->MainForm = main;
  form->SetLineElements(selected);
  return form;
}

}  // namespace

// As with the node commands, a refused selection returns before the history is cleared. The next
// three commands follow the same steps and differ in the dialog type, the field that holds it and
// the refusal message.
void TMainForm::AssignSectionExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No section was assigned")) return;
  ClearCommandHistory();
  AssignSectionForm = OpenOnLineElements<TAssignSectionForm>(this, selection.whole.lineElements);
  ShowAbove(AssignSectionForm);
}

void TMainForm::AssignElementLoadExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No element load was assigned")) return;
  ClearCommandHistory();
  AssignElementLoadForm = OpenOnLineElements<TAssignElementLoadForm>(this, selection.whole.lineElements);
  ShowAbove(AssignElementLoadForm);
}

void TMainForm::AssignREZExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No rigid end zone was assigned")) return;
  ClearCommandHistory();
  AssignREZForm = OpenOnLineElements<TAssignREZForm>(this, selection.whole.lineElements);
  ShowAbove(AssignREZForm);
}

void TMainForm::ModifyStiffnessExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No flexural stiffness was modified")) return;
  ClearCommandHistory();
  ModifyStiffnessForm = OpenOnLineElements<TModifyStiffnessForm>(this, selection.whole.lineElements);
  ShowAbove(ModifyStiffnessForm);
}

void TMainForm::AssignVDPExecute() {
  // The sets are written for dampers only: without a damper selected, OK
  // could assign nothing.
  if (!HasSelectionFor(selection.whole, SelectionNeed::kDampers, "No velocity-dependent properties were assigned"))
    return;
  // The check asks for dampers, but the dialog receives the whole line element list. With two
  // beams and one damper selected, the check passes on the damper and all three elements are
  // handed over.
  AssignVDPForm = OpenOnLineElements<TAssignVDPForm>(this, selection.whole.lineElements);
  // Comes after the elements are set, because FillControls takes no arguments and can draw only on
  // what the dialog already holds.
  AssignVDPForm->FillControls();
  ShowAbove(AssignVDPForm);
}

namespace {

// Shared by the force group and energy group dialogs, which take line, panel and joint elements
// together. The three lists are stored first, because the two calls after them take no arguments
// and depend on what the dialog holds.
template <class Form>
Form* OpenOnGroupSelection(TMainForm* main, const Selection::Lists& whole) {
  auto* form = new Form(main);
  form->MainForm = main;
  form->SelectedLineElements = whole.lineElements;
  form->SelectedPanelElements = whole.panelElements;
  form->SelectedJointElements = whole.jointElements;
  form->SelectFirstElements();
  form->FillControls();
  return form;
}

}  // namespace

void TMainForm::AssignForceGroupExecute() {
  // A reference, not a copy: it shows the live selection, so a change to the selection before the
  // dialog is filled would reach the dialog.
  const Selection::Lists& whole = selection.whole;
  // Joint elements belong to no force group.
  if (!HasSelectionFor(whole, SelectionNeed::kLineOrPanelElements, "No force group was assigned")) return;
  ClearCommandHistory();
  // The shared helper also passes on the joint elements. Two panels and three joints selected
  // together pass the check through the panels, and the dialog receives both lists; a selection of
  // joints alone is refused above.
  AssignForceGroupForm = OpenOnGroupSelection<TAssignForceGroupForm>(this, whole);
  ShowAbove(AssignForceGroupForm);
}

void TMainForm::AssignEnergyGroupExecute() {
  const Selection::Lists& whole = selection.whole;
  // Asks for elements in general, where the force group command is limited to line or panel
  // elements.
  if (!HasSelectionFor(whole, SelectionNeed::kElements, "No energy group was assigned")) return;
  ClearCommandHistory();
  AssignEnergyGroupForm = OpenOnGroupSelection<TAssignEnergyGroupForm>(this, whole);
  ShowAbove(AssignEnergyGroupForm);
}

void TMainForm::AssignJEPExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kJointElements, "No joint element property set was assigned"))
    return;
  AssignJEPForm = new TAssignJEPForm(this);
  AssignJEPForm->MainForm = this;
  // The list is written straight into the dialog's field, which leaves the dialog with its own
  // copy if that field is a vector like the source. FillPropertyList follows once the window and
  // the elements are in place.
  AssignJEPForm->SelectedJointElements = selection.whole.jointElements;
  AssignJEPForm->FillPropertyList();
  ShowAbove(AssignJEPForm);
}

void TMainForm::AssignPEPExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPanelElements, "No panel element property set was assigned"))
    return;
  AssignPEPForm = new TAssignPEPForm(this);
  AssignPEPForm->MainForm = this;
  AssignPEPForm->SelectedPanelElements = selection.whole.panelElements;
  AssignPEPForm->FillPropertyList();
  ShowAbove(AssignPEPForm);
}

void TMainForm::ShowLineDataExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No line element data is shown")) return;
  // Opens one dialog per selected line element: three elements give three dialogs. LineDataForm is
  // overwritten on each pass and ends up pointing to the dialog of the last element, so it cannot
  // be used to reach the earlier ones.
  for (LineElement* element : selection.whole.lineElements) {
    LineDataForm = new TLineDataForm(this);
    LineDataForm->SetCurrentLineElement(element);
    ShowAbove(LineDataForm);
  }
}

void TMainForm::ShowPanelDataExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPanelElement, "No panel data is shown")) return;
  PanelDataForm = new TPanelDataForm(this);
  // Shows the first panel in the list. front() on an empty vector is undefined, so this line
  // depends on the check above refusing a selection without panels.
  PanelDataForm->SetPanelElement(selection.whole.panelElements.front());
  ShowAbove(PanelDataForm);
}

// Works as the panel viewer does, and front() depends in the same way on the check for a joint
// element coming first.
void TMainForm::ShowJointDataExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kJointElement, "No joint data is shown")) return;
  JointDataForm = new TJointDataForm(this);
  JointDataForm->SetJointElement(selection.whole.jointElements.front());
  ShowAbove(JointDataForm);
}
