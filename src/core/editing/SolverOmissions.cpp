#include "editing/SolverOmissions.h"

#include "editing/DistributeAreaLoads.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "util/UserPort.h"

namespace {

// Collects one group; kept only when something was counted.
class GroupCounter {
 public:
  GroupCounter(std::string one, std::string many) {
    group.one = std::move(one);
    group.many = std::move(many);
  }
  void Add(const std::string& name) {
    if (++group.count <= SolverOmissions::kNamesShown) group.names.push_back(name);
  }
  void MoveTo(std::vector<SolverOmissions::Group>& groups) {
    if (group.count > 0) groups.push_back(std::move(group));
  }

 private:
  SolverOmissions::Group group;
};

}  // namespace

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
  GroupCounter bracesLeftOut("brace that the gravity run without braces leaves out",
                             "braces that the gravity run without braces leaves out");
  auto look = [&](const ElementDB::List<LineElement>& list, bool braces) {
    for (const LineElement* e : list) {
      if (braces && withoutBraces) {
        bracesLeftOut.Add(e->Name());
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

  for (GroupCounter* g : {&panelsWithoutSet, &panelsWithoutMaterial, &jointsWithoutSet, &withoutSection,
                          &dampersWithoutLaw, &areasReachingNoBeam, &bracesLeftOut})
    g->MoveTo(found.groups);
  return found;
}

std::string SolverOmissions::Message() const {
  if (groups.empty()) return {};
  std::string text = "The solver does not get everything the model shows:";
  for (const Group& g : groups) {
    text += "\n" + std::to_string(g.count) + " " + (g.count == 1 ? g.one : g.many) + ":";
    for (std::size_t k = 0; k < g.names.size(); ++k) text += (k == 0 ? " " : ", ") + g.names[k];
    if (g.count > g.names.size()) text += " and " + std::to_string(g.count - g.names.size()) + " more";
  }
  return text;
}

void SolverOmissions::Tell() const {
  if (!groups.empty()) UserPort::Current().Notify(Message());
}
