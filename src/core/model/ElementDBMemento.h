#pragma once

#include <vector>

class LineElement;
class JointElement;
class PanelElement;

// The elements one edit added and removed, by kind. It refers to elements
// and owns none: destroying a memento destroys no element.
class ElementDBMemento {
 public:
  ElementDBMemento() = default;
  ElementDBMemento(ElementDBMemento&&) = default;
  ElementDBMemento& operator=(ElementDBMemento&&) = default;
  virtual ~ElementDBMemento() = default;

  std::vector<LineElement*> addedColumns;
  std::vector<LineElement*> removedColumns;
  std::vector<LineElement*> addedBeams;
  std::vector<LineElement*> removedBeams;
  std::vector<LineElement*> addedBraces;
  std::vector<LineElement*> removedBraces;
  std::vector<JointElement*> addedJoints;
  std::vector<JointElement*> removedJoints;
  std::vector<PanelElement*> addedPanels;
  std::vector<PanelElement*> removedPanels;
};
