#pragma once

#include <QDialog>
#include <string>
#include <vector>

class ElementDB;
class JointElement;
class LineElement;
class PanelElement;
class QLabel;
class TMainForm;
class UnitControlCenter;

// The base of every window that works on selected elements: copies of the
// line, panel and joint selections the main window hands over (the elements
// belong to the element store), the current element of each kind, and the
// order in which a dialog is filled. Modeless, freed when closed, closed
// when the model is reset.
class TBaseElementAssignmentForm : public QDialog {
  Q_OBJECT

 public:
  explicit TBaseElementAssignmentForm(QWidget* parent = nullptr, bool stayOnTop = true);

  TMainForm* MainForm = nullptr;

  // Applies the dialog to the selection; nothing here.
  virtual void ApplyToSelection() {}
  // Shows "empty " for an empty vector, then keeps the copy, makes the first
  // element current and fills the controls.
  void SetLineElements(std::vector<LineElement*> elements);
  // Assigns the checked item of the dialog's list; nothing here.
  virtual void AssignCheckedItem() {}
  void SetCurrentLineElement(LineElement* element);
  // Makes the first element of each of the three lists current.
  void SelectFirstElements();
  // Shows the current state in the controls; nothing here.
  virtual void FillControls() {}

  // The text without the zeros at its end when it holds a point.
  static std::string TrimTrailingZeros(const std::string& text);
  // Writes the name of the force-length pair ("kN-m") into `target`; a pair
  // outside the sixteen shows "No this Unit type" and leaves it alone.
  static void ShowForceLengthUnit(QLabel* target);

  std::vector<LineElement*> SelectedLineElements;
  std::vector<PanelElement*> SelectedPanelElements;
  std::vector<JointElement*> SelectedJointElements;
  LineElement* CurrentLineElement = nullptr;
  PanelElement* CurrentPanelElement = nullptr;
  JointElement* CurrentJointElement = nullptr;

 protected:
  // Set by a list dialog's AssignCheckedItem when OK changed nothing (the
  // user was told why): the dialog then stays open.
  bool NothingAssigned = false;
  UnitControlCenter* unitRegistry;
  ElementDB* elementDB;
};
