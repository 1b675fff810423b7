#include "editing/SolverOmissions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "editing/DistributeAreaLoads.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/AnalysisCommand.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "util/NumberText.h"
#include "util/ShortText.h"
#include "util/UserPort.h"

namespace {

// The names of a group as a comma list, each cut short in the box.
constexpr ListStyle kCutCommaList{" ", ", ", ", ", " and ", true};

// Collects one group; kept only when something was counted.
class GroupCounter {
 public:
  GroupCounter(std::string one, std::string many) {
    group.one = std::move(one);
    group.many = std::move(many);
  }
  void Add(const std::string& name) { group.names.push_back(name); }
  void MoveTo(std::vector<SolverOmissions::Group>& groups) {
    if (group.Count() > 0) groups.push_back(std::move(group));
  }

 private:
  SolverOmissions::Group group;
};

// Ends whose heights differ by less than this are level, as an element's
// role counts them.
constexpr double kLevelTolerance = 0.01;
// A slope of at most one in four from the level or from the plumb is a
// beam's or a column's, not a brace's.
constexpr double kBeamOrColumnSlope = 0.25;

bool OnAStoryLevel(double y, const std::vector<float>& levels) {
  auto at = std::lower_bound(levels.begin(), levels.end(), static_cast<float>(y - kLevelTolerance));
  return at != levels.end() && std::fabs(static_cast<double>(*at) - y) < kLevelTolerance;
}

}  // namespace

std::string SolverOmissions::BraceOnlyBySlope(const LineElement& element, const std::vector<float>& storyLevels) {
  const Node* i = element.GetNodeI();
  const Node* j = element.GetNodeJ();
  if (!i || !j) return {};
  const double rise = std::fabs(static_cast<double>(j->Y()) - i->Y());
  const double run = std::hypot(static_cast<double>(j->X()) - i->X(), static_cast<double>(j->Z()) - i->Z());
  if (rise <= run * kBeamOrColumnSlope)
    return "nearly level: rises " + StreamNumber(rise) + " over " + StreamNumber(run);
  if (run <= rise * kBeamOrColumnSlope)
    return "nearly plumb: leans " + StreamNumber(run) + " over " + StreamNumber(rise);
  // A brace the engineer draws runs from one story level to another.
  if (!OnAStoryLevel(i->Y(), storyLevels) || !OnAStoryLevel(j->Y(), storyLevels)) return "an end between story levels";
  return {};
}

SolverOmissions SolverOmissions::Find(Run run, const std::string& areaLoadMode) {
  const ElementDB* elements = ElementDB::Instance();
  const bool withoutBraces = run == Run::kGravityWithoutBraces;
  SolverOmissions found;

  GroupCounter panelsWithoutSet("panel without a property set (no solver line)",
                                "panels without a property set (no solver line)");
  GroupCounter panelsWithoutMaterial("panel whose property set names no material (no solver line)",
                                     "panels whose property sets name no material (no solver line)");
  for (const PanelElement* p : elements->panels) {
    if (p->HasSolverLine()) continue;
    (p->GetProperties() ? panelsWithoutMaterial : panelsWithoutSet).Add(p->Name());
  }

  GroupCounter jointsWithoutSet("joint without a property set (no solver line)",
                                "joints without a property set (no solver line)");
  for (const JointElement* j : elements->joints)
    if (!j->HasSolverLine()) jointsWithoutSet.Add(j->Name());

  // Line elements in the order the file has them. In the run without braces
  // a beam-column brace has no line at all and a damper brace only its
  // "GUI_" line: they count as left-out braces, not by what they lack.
  GroupCounter withoutSection("element without a section (its solver line names \"Undefined!\")",
                              "elements without a section (their solver lines name \"Undefined!\")");
  GroupCounter dampersWithoutLaw("damper without a damper law (no solver line)",
                                 "dampers without a damper law (no solver line)");
  // The braces the engineer drew as braces (diagonals between story levels)
  // are left out as asked, without a word; those that count as braces only
  // by their slope are named with it.
  GroupCounter bracesBySlope(
      "line element that the gravity run without braces leaves out because its slope makes it a brace",
      "line elements that the gravity run without braces leaves out because their slope makes them braces");
  const GridDB* grid = GridDB::Instance();
  const auto levels = grid->gridLines.find(1);
  static const std::vector<float> kNoLevels;
  const std::vector<float>& storyLevels = levels == grid->gridLines.end() ? kNoLevels : levels->second;
  auto look = [&](const ElementDB::List<LineElement>& list, bool braces) {
    for (const LineElement* e : list) {
      if (braces && withoutBraces) {
        const std::string why = BraceOnlyBySlope(*e, storyLevels);
        if (!why.empty()) bracesBySlope.Add(e->Name() + " (" + why + ")");
        continue;
      }
      if (e->Kind() == kDamper) {
        if (!e->HasSolverLine()) dampersWithoutLaw.Add(e->Name());
      } else if (!e->GetSection()) {
        withoutSection.Add(e->Name());
      }
    }
  };
  look(elements->beams, false);
  look(elements->columns, false);
  look(elements->braces, true);

  GroupCounter areasReachingNoBeam("AREA whose loads reach no beam (no beam-column level with its corners)",
                                   "AREAs whose loads reach no beam (no beam-column level with their corners)");
  for (const AREA* a : AreasReachingNoBeam(areaLoadMode)) areasReachingNoBeam.Add(a->name);

  // Only the full save writes the lines of the stepped analyses.
  SolverOmissions stepped;
  SolverOmissions missing;
  if (run == Run::kAll) {
    stepped = FindStepped();
    missing = FindMissingNodes();
  }
  for (GroupCounter* g : {&panelsWithoutSet, &panelsWithoutMaterial, &jointsWithoutSet, &withoutSection,
                          &dampersWithoutLaw, &areasReachingNoBeam})
    g->MoveTo(found.groups);
  for (Group& g : stepped.groups) found.groups.push_back(std::move(g));
  for (Group& g : missing.groups) found.groups.push_back(std::move(g));
  bracesBySlope.MoveTo(found.groups);
  return found;
}

SolverOmissions SolverOmissions::FindStepped() {
  // Load- and displacement-controlled analyses run the nodal loads of their
  // cases alone: an analysis none of whose cases carries one gets no solver
  // line, and the element and area loads of a case only they run reach the
  // solver nowhere (those of the gravity cases do).
  GroupCounter steppedWithoutLine(
      "load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs nodal "
      "loads only)",
      "load- or displacement-controlled analyses whose cases carry no nodal loads (no solver lines; they run nodal "
      "loads only)");
  GroupCounter steppedElementLoads(
      "element load of a case that only load- or displacement-controlled analyses run (no solver line; they run "
      "nodal loads only)",
      "element loads of cases that only load- or displacement-controlled analyses run (no solver lines; they run "
      "nodal loads only)");
  GroupCounter steppedAreaLoads(
      "AREA load of a case that only load- or displacement-controlled analyses run (not spread, no solver line)",
      "AREA loads of cases that only load- or displacement-controlled analyses run (not spread, no solver lines)");
  const LoadCaseFactory* cases = LoadCaseFactory::Instance();
  // The gravity cases are those of the last enabled one-step analysis, as
  // the writer collects them.
  const std::map<std::string, float>* gravity = nullptr;
  std::set<std::string> steppedCases;
  for (const AnalysisCommand* a : AnalysisFactory::Instance()->Queue()) {
    if (!a->enabled) continue;
    if (a->KindName() == "OneStepNLSAnalysis") {
      gravity = &a->caseFactors;
      continue;
    }
    if (a->KindName() != "LoadControlNLSAnalysis" && a->KindName() != "DispControlNLSAnalysis") continue;
    bool nodal = false;
    for (const auto& [name, factor] : a->caseFactors) {
      steppedCases.insert(name);
      const LoadCase* c = cases->FindLoadCase(name);
      nodal = nodal || (c && c->HasNodalLoads());
    }
    if (!nodal) steppedWithoutLine.Add(a->Tag());
  }
  auto analysed = [&](const std::string& name) {
    if (!gravity) return false;
    if (gravity->contains(name)) return true;
    const std::string prefix = kAreaLoadCasePrefix;
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           gravity->contains(name.substr(prefix.size()));
  };
  for (const std::string& name : steppedCases) {
    if (analysed(name)) continue;
    const LoadCase* c = cases->FindLoadCase(name);
    if (!c) continue;
    // A case lists an object once per registration.
    std::set<const void*> seen;
    for (const LineElement* e : c->LineElements()) {
      if (!seen.insert(e).second) continue;
      const auto& loads = e->ElementLoads();
      if (std::any_of(loads.begin(), loads.end(),
                      [&](const ElementLoad* l) { return l->LoadCaseName() == name && l->IsNonZero(); }))
        steppedElementLoads.Add(e->Name() + " (" + name + ")");
    }
    for (const AREA* a : c->Areas()) {
      if (!seen.insert(a).second) continue;
      const auto load = a->loads.find(name);
      if (load != a->loads.end() && load->second != 0.0f) steppedAreaLoads.Add(a->name + " (" + name + ")");
    }
  }

  SolverOmissions found;
  for (GroupCounter* g : {&steppedWithoutLine, &steppedElementLoads, &steppedAreaLoads}) g->MoveTo(found.groups);
  return found;
}

SolverOmissions SolverOmissions::FindMissingNodes() {
  const NodeDB* nodes = NodeDB::Instance();
  auto missing = [nodes](const std::string& name) { return !nodes->HasNodeNamed(name); };
  // The solver line of such an analysis names the node all the same.
  GroupCounter monitoringNoNode(
      "displacement-controlled analysis monitoring a node the model does not have (the solver cannot run it)",
      "displacement-controlled analyses monitoring nodes the model does not have (the solver cannot run them)");
  for (const AnalysisCommand* a : AnalysisFactory::Instance()->Queue()) {
    const auto* push = dynamic_cast<const DispControlNLSAnalysisCommand*>(a);
    if (push && push->enabled && missing(push->MonitorNode))
      monitoringNoNode.Add(push->Tag() + " (" + (push->MonitorNode.empty() ? "no node named" : push->MonitorNode) +
                           ")");
  }
  // A node plot function names its node in its first item.
  GroupCounter plotsOfNoNode("plot function of a node the model does not have (it plots nothing)",
                             "plot functions of nodes the model does not have (they plot nothing)");
  const auto& recorders = RecorderDB::Instance()->RecordersByKind();
  if (const auto it = recorders.find(kNodeResponse); it != recorders.end())
    for (const Recorder* r : it->second)
      if (!r->items.empty() && missing(r->items.front())) plotsOfNoNode.Add(r->Name() + " (" + r->items.front() + ")");

  SolverOmissions found;
  for (GroupCounter* g : {&monitoringNoNode, &plotsOfNoNode}) g->MoveTo(found.groups);
  return found;
}

SolverOmissions SolverOmissions::FindOnOpen() {
  SolverOmissions found = FindStepped();
  SolverOmissions missing = FindMissingNodes();
  for (Group& g : missing.groups) found.groups.push_back(std::move(g));
  return found;
}

ListedText SolverOmissions::Text() const {
  if (groups.empty()) return {};
  ListedText text("The solver does not get everything the model shows:");
  for (const Group& g : groups) {
    text += "\n" + std::to_string(g.Count()) + " " + (g.Count() == 1 ? g.one : g.many) + ":";
    text.AddNames(g.names, kNamesShown, kCutCommaList);
  }
  return text;
}

std::string SolverOmissions::Message() const { return Text().Shown(); }

std::string SolverOmissions::Details() const { return Text().Details(); }

void SolverOmissions::Tell() const {
  Text().Notify();
}
