#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/MemberList.h"

class AREA;
class Node;
class LineElement;

// A named static load case. The loads live in the loaded objects, keyed by
// the case name; the case keeps the lists of the objects that carry one of
// its loads, so that an analysis can ask whether it carries nodal or area
// loads. The loaded objects register and release themselves; a case owns
// none of them.
class LoadCase final {
 public:
  explicit LoadCase(std::string name);
  LoadCase(const LoadCase&) = delete;
  LoadCase& operator=(const LoadCase&) = delete;

  const std::string& Name() const { return name; }

  // Appending does not check for an entry already present; removing takes
  // out every entry of the object.
  void AddArea(AREA* area) { areas.Add(area); }
  void RemoveArea(AREA* area) { areas.Remove(area); }
  void AddNode(Node* node) { nodes.Add(node); }
  void RemoveNode(Node* node) { nodes.Remove(node); }
  void AddLineElement(LineElement* element) { lineElements.Add(element); }
  // Room for `more` elements added after the ones listed.
  void ReserveLineElements(std::size_t more) { lineElements.Reserve(more); }
  void RemoveLineElement(LineElement* element) { lineElements.Remove(element); }
  // Takes out at once every element of `sorted` (ordered by address), as
  // closing a model does for all its elements.
  void RemoveLineElements(const std::vector<const LineElement*>& sorted) {
    lineElements.RemoveIf([&sorted](const LineElement* e) {
      return std::binary_search(sorted.begin(), sorted.end(), e, std::less<const LineElement*>());
    });
  }

  const MemberList<AREA>& Areas() const { return areas; }
  const MemberList<Node>& Nodes() const { return nodes; }
  const MemberList<LineElement>& LineElements() const { return lineElements; }

  bool HasNodalLoads() const { return !nodes.empty(); }
  bool HasAreaLoads() const { return !areas.empty(); }
  // True for the derived cases "GUI_AREA_LOAD_" + the name of another case,
  // which hold that case's distributed area loads.
  bool IsAreaLoadCase() const;

 private:
  MemberList<AREA> areas;
  MemberList<Node> nodes;
  MemberList<LineElement> lineElements;
  std::string name;
};

// Prefix of the derived cases that hold distributed area loads.
inline constexpr const char* kAreaLoadCasePrefix = "GUI_AREA_LOAD_";
