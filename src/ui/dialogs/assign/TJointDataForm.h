#pragma once

#include "dialogs/assign/ElementDataPages.h"
#include "dialogs/assign/TBaseElementAssignmentForm.h"

class JointElement;

// The stored data of one joint element: its end nodes measured from the first grid line of each axis, and its assignments. Read only; a
// snapshot taken when the element is set.
class TJointDataForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TJointDataForm(QWidget* parent = nullptr);

  ElementDataPages pages;

  // Keeps the element and shows it; nothing for none.
  void SetJointElement(JointElement* element);
};
