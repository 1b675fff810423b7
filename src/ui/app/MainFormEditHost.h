#pragma once

#include "app/TMainForm.h"
#include "editing/ElementEditHost.h"
#include "views/plane/TChildForm.h"

// The main window's services as the editing actions ask for them.
class MainFormEditHost final : public ElementEditHost {
 public:
  explicit MainFormEditHost(TMainForm& form) : form(form) {}
  bool HasPlaneView() const override { return form.PlaneView != nullptr; }
  void SelectViewPlane() override { form.SelectViewPlane(); }
  // The window offers no undo or redo button; the Save button follows the
  // project file.
  void UpdateButtons() override { form.UpdateSaveButton(); }
  void ClearCommandHistory() override { form.ClearCommandHistory(); }
  void DistributeAreaLoads() override { form.DistributeAreaLoads(); }
  void AssignGroupColors() override { form.AssignGroupColors(); }

 private:
  TMainForm& form;
};
