/*
 * Writes a gravity analysis over the load cases and factors in caseFactors. The solver side first
 * classifies every case, because the form of the output depends on whether at least one has loads
 * to apply. If so, only those cases are printed; otherwise a zero load on one node takes their
 * place.
 */
#include "properties/OneStepNLSAnalysisCommand.h"

#include <vector>

#include "properties/LoadCaseFactory.h"

OneStepNLSAnalysisCommand::OneStepNLSAnalysisCommand() : AnalysisCommand("OneStepNLSAnalysis") {}

void OneStepNLSAnalysisCommand::WriteGUILine(std::ostream& os) {
  os << "GUI_Analysis  Gravity  " << Tag() << "  ";
  WriteCasePairs(os);
  os << OnOff() << "\n";
}

void OneStepNLSAnalysisCommand::WriteSolverLine(std::ostream& os) {
  // The fallback further down dereferences caseFactors.begin(), so an empty combination has to
  // leave here.
  if (!enabled || caseFactors.empty()) return;
  LoadCaseFactory* registry = LoadCaseFactory::Instance();
  const bool nodalAreaLoads = registry->areaLoadMode == "BY_NODAL_LOAD";

  struct Case {
    const std::string* name;
    float factor;
    bool nodal;
    bool area;
  };
  std::vector<Case> cases;
  bool anyQualifies = false;
  for (const auto& [name, factor] : caseFactors) {
    LoadCase* lc = registry->GetLoadCase(name);
    Case c{&name, factor, lc->HasNodalLoads(), nodalAreaLoads && lc->HasAreaLoads()};
    anyQualifies = anyQualifies || c.nodal || c.area;
    cases.push_back(c);
  }

  if (anyQualifies) {
    os << "Analysis  Gravity  ";
    // A case with both kinds of load yields two entries with the same factor, the second under the
    // prefixed name.
    for (const Case& c : cases) {
      if (c.nodal) os << *c.name << "  " << c.factor << "  ";
      if (c.area) os << kAreaLoadCasePrefix << *c.name << "  " << c.factor << "  ";
    }
    os << "\n";
    return;
  }
  if (emptyNodeName == kEmptyNodeName) return;

  // Nothing to apply: the solver still runs the analysis, on a zero load on
  // the first prime node.
  const auto& [first, factor] = *caseFactors.begin();
  os << "\n"
     << "Analysis  Gravity  " << first << "  " << factor << "\n"
     << "\n"
     << "//Virtual Nodal Load for Analysis  Gravity\n"
     << "LoadPattern  NodalLoad  " << first << " " << emptyNodeName;
  for (int i = 0; i < 6; ++i) os << " 0";
  os << " \n";
}
