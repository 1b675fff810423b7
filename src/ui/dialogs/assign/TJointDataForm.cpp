/*
 * Shows one joint element on pages built once in the constructor; each SetJointElement call
 * describes the element anew and takes the window title from its caption.
 */
#include "dialogs/assign/TJointDataForm.h"

#include "app/NameText.h"
#include "model/JointElement.h"

TJointDataForm::TJointDataForm(QWidget* parent) : TBaseElementAssignmentForm(parent, false) {
  setWindowTitle(QStringLiteral("JointDataForm"));
  pages.Build(this, false);
}

void TJointDataForm::SetJointElement(JointElement* element) {
  CurrentJointElement = element;
  if (!element) return;
  const ElementData data = DescribeJointElement(*element);
  pages.Show(data);
  setWindowTitle(NameText::Shown(data.caption));
}
