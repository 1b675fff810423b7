#pragma once

// What the element editing actions need of the main window beside the
// selection and the registries: the plane view's presence, the per-plane
// subsets, the buttons that follow the history and the project file, the
// area-load distribution in the session's mode and the group colours.
class ElementEditHost {
 public:
  virtual ~ElementEditHost() = default;

  // True while the plane view is open.
  virtual bool HasPlaneView() const = 0;
  // Makes the plane named by the plane selector current again, rebuilding
  // the per-plane subsets of the stores.
  virtual void SelectViewPlane() = 0;
  // Brings the undo, redo and Save buttons in line with the history and the
  // project file.
  virtual void UpdateButtons() = 0;
  // Empties the command history (and updates the undo and redo buttons).
  virtual void ClearCommandHistory() = 0;
  // Turns the area loads into beam or nodal loads by the session's mode.
  virtual void DistributeAreaLoads() = 0;
  // Gives each shown group its colour again.
  virtual void AssignGroupColors() = 0;
};
