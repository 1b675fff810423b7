#pragma once

#include "dialogs/assign/ElementDataPages.h"
#include "dialogs/assign/TBaseElementAssignmentForm.h"

class PanelElement;

// The stored data of one panel element: its four corners as stored, and its assignments. Read only; a
// snapshot taken when the element is set.
class TPanelDataForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TPanelDataForm(QWidget* parent = nullptr);

  ElementDataPages pages;

  // Keeps the element and shows it; nothing for none.
  void SetPanelElement(PanelElement* element);
};
