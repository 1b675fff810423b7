/*
 * Keeps the selection that the element dialogs share and decides when they redraw. Replacing the
 * line elements, or the current one, ends in the virtual FillControls, so a derived dialog reads
 * state that is already up to date there. SelectFirstElements only moves the three current
 * pointers and leaves the controls alone.
 */
#include "dialogs/assign/TBaseElementAssignmentForm.h"

#include <QLabel>
#include <utility>

#include "dialogs/ModelessDialog.h"
#include "editing/UnitText.h"
#include "model/ElementDB.h"
#include "model/UnitControlCenter.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

TBaseElementAssignmentForm::TBaseElementAssignmentForm(QWidget* parent, bool stayOnTop)
    : QDialog(parent, stayOnTop ? Qt::Dialog | Qt::WindowStaysOnTopHint : Qt::Window),
      unitRegistry(UnitControlCenter::Instance()),
      elementDB(ElementDB::Instance()) {
  // The element lists must never outlive their elements.
  SetUpModelessDialog(this, QString());
}

void TBaseElementAssignmentForm::SetLineElements(std::vector<LineElement*> elements) {
  if (elements.empty()) UserPort::Current().Notify("empty ");
  SelectedLineElements = std::move(elements);
  // An empty list gives a null current element and still reaches FillControls, so overrides have
  // to cope with null.
  CurrentLineElement = SelectedLineElements.empty() ? nullptr : SelectedLineElements.front();
  FillControls();
}

void TBaseElementAssignmentForm::SetCurrentLineElement(LineElement* element) {
  CurrentLineElement = element;
  FillControls();
}

void TBaseElementAssignmentForm::SelectFirstElements() {
  CurrentLineElement = SelectedLineElements.empty() ? nullptr : SelectedLineElements.front();
  CurrentPanelElement = SelectedPanelElements.empty() ? nullptr : SelectedPanelElements.front();
  CurrentJointElement = SelectedJointElements.empty() ? nullptr : SelectedJointElements.front();
}

std::string TBaseElementAssignmentForm::TrimTrailingZeros(const std::string& text) {
  // The leading :: selects the free function; without it the name would find this member again and
  // recurse without end.
  return ::TrimTrailingZeros(text);
}

void TBaseElementAssignmentForm::ShowForceLengthUnit(QLabel* target) {
  std::string text;
  if (UnitText::Current(text) && target) target->setText(QString::fromStdString(text));
}
