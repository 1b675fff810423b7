/*
 * Shows one panel element on pages built once in the constructor; each SetPanelElement call
 * describes the element anew and takes the window title from its caption.
 */
#include "dialogs/assign/TPanelDataForm.h"

#include "app/NameText.h"
#include "model/PanelElement.h"

TPanelDataForm::TPanelDataForm(QWidget* parent) : TBaseElementAssignmentForm(parent, true) {
  setWindowTitle(QStringLiteral("PanelDataForm"));
  pages.Build(this, false);
}

void TPanelDataForm::SetPanelElement(PanelElement* element) {
  CurrentPanelElement = element;
  if (!element) return;
  const ElementData data = DescribePanelElement(*element);
  pages.Show(data);
  setWindowTitle(NameText::Shown(data.caption));
}
