#include "editing/ElementEditActions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "editing/ElementEditHost.h"
#include "editing/MainNumberText.h"
#include "editing/NamedNodes.h"
#include "editing/Selection.h"
#include "editing/SelectionNeed.h"
#include "editing/DefinitionFields.h"
#include "editing/StrictNumber.h"
#include "model/CommandHistoryCenter.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/DeleteElementCommand.h"
#include "model/DeleteNodeCommand.h"
#include "model/DivideLineElementCommand.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCarryOver.h"
#include "model/MergeLineElementCommand.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/WritableTag.h"
#include "util/ShortText.h"
#include "util/UserPort.h"

namespace {

bool ModelHasAreas() { return !ElementDB::Instance()->areas.empty(); }

// Runs `command`, then hands it to the history, which owns it from then on.
void ExecuteAndRecord(AbsCommand* command) {
  command->Execute();
  CommandHistoryCenter::Instance()->AddCommand(command);
}

// What keeps `node` in the model, things of one kind counted with their
// first names when `shown` is not 0 ("2 elements: E1 and E2", "the load
// area A1", "the constraint D1"), else every name; empty when nothing
// does.
std::string NodeUse(const Node& node, std::size_t shown) {
  // An element with both ends at the node is attached to it twice.
  std::vector<const void*> seen;
  auto once = [&seen](const void* user) {
    if (std::find(seen.begin(), seen.end(), user) != seen.end()) return false;
    seen.push_back(user);
    return true;
  };
  std::vector<std::string> elements;
  for (const LineElement* e : node.LineElements())
    if (once(e)) elements.push_back(e->Name());
  for (const JointElement* e : node.JointElements())
    if (once(e)) elements.push_back(e->Name());
  for (const PanelElement* e : node.PanelElements())
    if (once(e)) elements.push_back(e->Name());
  std::vector<std::string> areas;
  for (const AREA* a : node.Areas())
    if (once(a)) areas.push_back(a->name);
  auto counted = [shown](const std::vector<std::string>& names, const char* one, const char* many) {
    if (shown > 0) return CountedNames(names.size(), one, many, names, shown);
    return (names.size() == 1 ? std::string(one) + " " : std::to_string(names.size()) + " " + many + ": ") +
           ListedNames(names);
  };
  std::vector<std::string> parts;
  if (!elements.empty()) parts.push_back(counted(elements, "the element", "elements"));
  if (!areas.empty()) parts.push_back(counted(areas, "the load area", "load areas"));
  if (const Constraint* c = node.GetConstraint())
    parts.push_back("the constraint " + (shown > 0 ? CutName(c->Name()) : c->Name()));
  return ListedParts(parts);
}

// True when no node of `nodes` can be deleted.
bool AllInUse(const std::vector<Node*>& nodes) {
  for (const Node* node : nodes)
    if (node->IsFree()) return false;
  return true;
}

// The notice naming the `kept` nodes of the `selected` that Delete left in
// the model, with what keeps each: a head ("1 of the 3 selected nodes was
// not deleted"), then the first nodes one a line (a single node on the
// head's line), each kind of user counted with its first names, the rest
// of the nodes counted; the details give every node with every name. Selected
// with elements (`withElements`), a node stays also when nothing uses it.
ListedText KeptNodesNotice(const std::vector<const Node*>& kept, std::size_t selected, bool withElements) {
  constexpr std::size_t kNodesNamed = 10;
  if (kept.empty()) return {};
  auto line = [withElements](const Node& node, std::size_t shown) {
    const std::string name = shown > 0 ? CutName(node.Name()) : node.Name();
    const std::string use = NodeUse(node, shown);
    if (!use.empty()) return name + " by " + use;
    // Only a Delete of elements keeps a node nothing uses.
    return name + (withElements ? " (nothing uses it: Delete removes the selected nodes only when no element is "
                                  "selected)"
                                : "");
  };
  const std::size_t n = kept.size();
  const std::string which = n == 1 && selected == 1 ? "The selected node"
                            : n == selected        ? "The " + std::to_string(selected) + " selected nodes"
                                                   : std::to_string(n) + " of the " + std::to_string(selected) +
                                                  " selected nodes";
  std::string head = which + (n == 1 ? " was not deleted" : " were not deleted");
  if (!withElements) head += n == 1 ? " because it is still in use" : " because they are still in use";
  // The box's line of a node is made only for the nodes it names.
  std::vector<ListedText> lines(n);
  for (std::size_t k = 0; k < n; ++k)
    lines[k].Add(k < kNodesNamed ? line(*kept[k], kNamesInCount) + "." : std::string(), line(*kept[k], 0) + ".");
  ListedText notice(head + ":");
  notice.AddItems(lines, kNodesNamed, ListStyle{n == 1 ? " " : "\n", "\n", "\n", "\nAnd "});
  if (ListedText::Cuts(n, kNodesNamed)) notice.Add(" nodes.", "");
  return notice;
}

// The nodes of `primes` and `secondaries`, each once, in their order.
std::vector<const Node*> EachOnce(const std::vector<Node*>& primes, const std::vector<Node*>& secondaries) {
  std::vector<const Node*> nodes;
  std::unordered_set<const Node*> seen;
  for (const std::vector<Node*>* list : {&primes, &secondaries})
    for (const Node* node : *list)
      if (seen.insert(node).second) nodes.push_back(node);
  return nodes;
}

// The nodes of `nodes` that the node store still lists.
std::vector<const Node*> StillListed(const std::vector<const Node*>& nodes) {
  const NodeDB* store = NodeDB::Instance();
  std::vector<const Node*> listed;
  for (const Node* n : nodes)
    if (store->PrimeNodes().Contains(n) || store->SecondaryNodes().Contains(n)) listed.push_back(n);
  return listed;
}

// The nodes of `nodes` that Delete of nodes keeps because something uses
// them.
std::vector<const Node*> InUse(const std::vector<const Node*>& nodes) {
  std::vector<const Node*> used;
  for (const Node* node : nodes)
    if (!node->IsFree()) used.push_back(node);
  return used;
}

// "Nothing was merged: E3 and E7 do not continue one another (4 line
// elements selected)." for a merge of `selected` that merged nothing.
std::string NothingMergedNotice(const std::vector<LineElement*>& selected) {
  if (selected.empty())
    return "Nothing was merged: select at least two line elements that continue one another (no line element "
           "selected).";
  if (selected.size() < 2)
    return "Nothing was merged: select at least two line elements that continue one another (1 line element "
           "selected).";
  return "Nothing was merged: " + selected[0]->Name() + " and " + selected[1]->Name() +
         " do not continue one another (" + std::to_string(selected.size()) + " line elements selected).";
}

// The secondary nodes of `nodes` that the node store still lists.
void KeepListedSecondaryNodes(std::vector<Node*>& nodes) {
  const SlotList<Node>& listed = NodeDB::Instance()->SecondaryNodes();
  std::erase_if(nodes, [&listed](const Node* n) { return !listed.Contains(n); });
}

// Names the element loads an edit cannot carry over to the elements it
// makes and asks whether to go on; true when there are none or on OK.
bool AcceptLoadLosses(const LoadCarryOver::Losses& losses) {
  const ListedText question = LoadCarryOver::Question(losses);
  return question.Empty() || question.Confirm(kPleaseNote);
}

}  // namespace

void ElementEditActions::DropRemovedFromSelection() {
  for (Selection::Lists* lists : {&selection.inPlane, &selection.whole}) {
    lists->lineElements.clear();
    lists->jointElements.clear();
    lists->panelElements.clear();
    lists->nodes.clear();
    // A joint takes its secondary node with it when nothing else uses it.
    KeepListedSecondaryNodes(lists->secondaryNodes);
  }
}

void ElementEditActions::RedistributeIf(bool hadAreas) {
  if (hadAreas || ModelHasAreas()) host.DistributeAreaLoads();
}

bool ElementEditActions::DeleteSelection() {
  UserPort& user = UserPort::Current();
  // With nothing selected there is nothing to ask about.
  if (!HasSelectionFor(selection.whole, SelectionNeed::kAnything, "Nothing was deleted")) return false;
  if (!user.Confirm("Delete Areas, Nodes or Elements?", kPleaseNote)) return false;
  if (!host.HasPlaneView()) return false;
  const bool hadAreas = ModelHasAreas();
  Selection::Lists& whole = selection.whole;
  bool removedBeamsOrAreas = false;
  // A node that an analysis, a plot function or an output list names goes
  // only when the user agrees; Cancel deletes nothing.
  const NamedNodes named;

  // Selected with elements, nodes stay unless their elements free them;
  // those left are named once everything has gone.
  std::vector<const Node*> nodesWithElements;
  if (!whole.lineElements.empty() || !whole.jointElements.empty() || !whole.panelElements.empty()) {
    // Elements first; selected nodes stay unless their elements free them.
    if (!named.Confirm(named.FreedByDeletion(whole.lineElements, whole.jointElements, whole.panelElements),
                       "Delete anyway?"))
      return false;
    removedBeamsOrAreas = !whole.lineElements.empty();
    nodesWithElements = EachOnce(whole.nodes, whole.secondaryNodes);
    ExecuteAndRecord(new DeleteElementCommand(whole.lineElements, whole.jointElements, whole.panelElements));
    host.SelectViewPlane();
    DropRemovedFromSelection();
    host.UpdateButtons();
  } else if (!whole.nodes.empty() || !whole.secondaryNodes.empty()) {
    // Only free nodes go; the user is told which stay and what uses them.
    const std::vector<const Node*> selected = EachOnce(whole.nodes, whole.secondaryNodes);
    const ListedText kept = KeptNodesNotice(InUse(selected), selected.size(), false);
    if (!kept.Empty() && whole.areas.empty() && AllInUse(whole.nodes) && AllInUse(whole.secondaryNodes)) {
      // Nothing goes: the notice says why, and the selection, the history
      // and the status stay as they were.
      kept.Notify();
      return false;
    }
    if (!named.Confirm(named.RemovedWithNodes(whole.nodes, whole.secondaryNodes), "Delete anyway?")) return false;
    ExecuteAndRecord(new DeleteNodeCommand(whole.nodes, whole.secondaryNodes));
    kept.Notify();
    host.SelectViewPlane();
    for (Selection::Lists* lists : {&selection.inPlane, &selection.whole}) {
      lists->nodes.clear();
      lists->secondaryNodes.clear();
    }
    host.UpdateButtons();
  }

  if (!whole.areas.empty()) {
    // Not an edit command: the areas cannot be brought back.
    ElementDB::Instance()->DeleteAreas(whole.areas);
    removedBeamsOrAreas = true;
    user.Notify("Delete the AREAs Successfully!!");
    host.SelectViewPlane();
    DropRemovedFromSelection();
    selection.inPlane.areas.clear();
    whole.areas.clear();
    host.UpdateButtons();
  }

  if (removedBeamsOrAreas && hadAreas) host.DistributeAreaLoads();
  KeptNodesNotice(StillListed(nodesWithElements), nodesWithElements.size(), true).Notify();
  return true;
}

bool ElementEditActions::RenameLineElement() {
  if (selection.whole.lineElements.empty()) {
    UserPort::Current().Notify("Please select an element!");
    return false;
  }
  LineElement* first = selection.whole.lineElements.front();
  // Cancel ends the action: no name, history or selection changes.
  const std::optional<std::string> name =
      UserPort::Current().InputText("Rename the element", "New Tag", first->Name());
  if (!name) return false;
  host.ClearCommandHistory();
  // A name the project file could not carry back is refused before the
  // store looks for a duplicate.
  ElementDB* elements = ElementDB::Instance();
  if (!IsWritableTag(*name) || !elements->IsNewElementTag(*name)) return false;
  elements->RenameElement(first, *name);
  selection.DeselectAll();
  return true;
}

bool ElementEditActions::ChangeType(ElementType kind) {
  const std::vector<LineElement*>& lines = selection.whole.lineElements;
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No line element was converted")) return false;
  const char* question = kind == kTruss    ? "Convert to Truss!"
                         : kind == kDamper ? "Convert to Damper!"
                                           : "Convert to BeamColumn!";
  if (UserPort::Current().Confirm(question, kPleaseNote)) {
    for (LineElement* e : lines) {
      // An element of that kind already is left as it is.
      if (kind == kTruss)
        e->ChangeToTruss();
      else if (kind == kDamper)
        e->ChangeToDamper();
      else
        e->ChangeToBeamColumn();
    }
    host.ClearCommandHistory();
    // Only beam-columns carry area loads.
    RedistributeIf(false);
  }
  selection.DeselectAll();
  return true;
}

bool ElementEditActions::AssignPhiAngle() {
  const std::vector<LineElement*>& lines = selection.whole.lineElements;
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements, "No Phi angle was assigned")) return false;
  // The angle every selected element has; blank where they differ.
  const float first = lines.front()->localAxisAngle;
  const bool common = std::all_of(lines.begin(), lines.end(),
                                  [first](const LineElement* e) { return e->localAxisAngle == first; });
  const std::string defaultText = common ? MainFormNumber(static_cast<double>(first)) : std::string();
  // Cancel ends the action: no angle, history or selection changes; so
  // does OK on the text as shown, which stands for the angles the elements
  // have.
  const std::optional<std::string> text = UserPort::Current().InputText("Set Phi angle", "Phi angle", defaultText);
  if (!text || *text == defaultText) return false;
  host.ClearCommandHistory();
  // The elements keep the angle as a float.
  float angle = 0;
  if (!ReadStrictSingle("Phi angle", *text, angle, "'" + *text + "' is not a valid floating point value")) return false;
  for (LineElement* e : lines) {
    e->localAxisAngle = angle;
    // Loads in local or global directions act along the turned axes.
    e->UpdateElementLoadEndForces();
  }
  selection.DeselectAll();
  return true;
}

bool ElementEditActions::SetGeometricNonlinear(bool on) {
  const std::vector<LineElement*>& lines = selection.whole.lineElements;
  if (!HasSelectionFor(selection.whole, SelectionNeed::kLineElements,
                       on ? "Geometric nonlinearity was not set" : "Geometric nonlinearity was not cleared"))
    return false;
  host.ClearCommandHistory();
  if (on && !UserPort::Current().Confirm("Do you want to set geometric nonlinear?", kPleaseNote)) return false;
  for (LineElement* e : lines) e->geometricNonlinear = on;
  selection.DeselectAll();
  return true;
}

bool ElementEditActions::SetOutputResponse(bool on) {
  const Selection::Lists& whole = selection.whole;
  if (!HasSelectionFor(whole, SelectionNeed::kElements,
                       on ? "No element response output was set" : "No element response output was cleared"))
    return false;
  host.ClearCommandHistory();
  if (on && !UserPort::Current().Confirm("Do you want to output response?", kPleaseNote)) return false;
  for (LineElement* e : whole.lineElements) e->outputResponse = on;
  for (JointElement* e : whole.jointElements) e->outputResponse = on;
  for (PanelElement* e : whole.panelElements) e->outputResponse = on;
  selection.DeselectAll();
  return true;
}

bool ElementEditActions::DefaultLocalAxes() {
  // Asking is only worth it when the reset would turn an element round.
  ElementDB* store = ElementDB::Instance();
  if (store->CountNonDefaultLocalAxes() == 0) {
    UserPort::Current().Notify(store->beams.empty() && store->columns.empty() && store->braces.empty()
                                   ? "No local axis was reset: the model has no line element."
                                   : "No local axis was reset: every line element already has the default local "
                                     "axes.");
    return false;
  }
  if (!UserPort::Current().Confirm("Reset the local axis by the default setting?", "Please note")) return false;
  ElementDB::Instance()->ResetLocalAxes();
  RedistributeIf(false);
  return true;
}

bool ElementEditActions::MergeSelected() {
  if (selection.whole.lineElements.empty()) {
    UserPort::Current().Notify(NothingMergedNotice(selection.whole.lineElements));
    return false;
  }
  // The node two merged elements shared goes with them: one that something
  // names goes only when the user agrees.
  const NamedNodes named;
  if (!named.Confirm(named.FreedByMerge(selection.whole.lineElements), "Merge anyway?")) return false;
  if (!AcceptLoadLosses(ElementDB::Instance()->UncarriedLoadsOfMerge(selection.whole.lineElements))) return false;
  const bool hadAreas = ModelHasAreas();
  ElementDB* elements = ElementDB::Instance();
  // Every merge of two elements leaves one element fewer.
  const int countBefore = elements->GetElementCount();
  auto* command = new MergeLineElementCommand(selection.whole.lineElements);
  command->Execute();
  if (elements->GetElementCount() == countBefore) {
    // Nothing merged: the model, the history and the selection stay.
    delete command;
    UserPort::Current().Notify(NothingMergedNotice(selection.whole.lineElements));
    return false;
  }
  UserPort::Current().Notify("Done!");
  CommandHistoryCenter::Instance()->AddCommand(command);
  host.SelectViewPlane();
  DropRemovedFromSelection();
  host.UpdateButtons();
  // A merge is not undone.
  host.ClearCommandHistory();
  host.AssignGroupColors();
  RedistributeIf(hadAreas);
  return true;
}

bool ElementEditActions::HasLinesToDivide(const Selection& selection) {
  if (!selection.whole.lineElements.empty()) return true;
  UserPort::Current().Notify("Nothing was divided: select the line elements to divide (no line element selected).");
  return false;
}

bool ElementEditActions::DivideSelected(int count, float ratio) {
  if (!HasLinesToDivide(selection)) return false;
  if (!AcceptLoadLosses(ElementDB::Instance()->UncarriedLoadsOfDivision(selection.whole.lineElements, count, ratio)))
    return false;
  const bool hadAreas = ModelHasAreas();
  ExecuteAndRecord(new DivideLineElementCommand(selection.whole.lineElements, count, ratio));
  host.SelectViewPlane();
  DropRemovedFromSelection();
  host.UpdateButtons();
  // A division is not undone.
  host.ClearCommandHistory();
  RedistributeIf(hadAreas);
  return true;
}
