// A line element's loads per load case: adding, merging, replacing and
// removing them, and the load the views show.
#include <algorithm>
#include <cmath>

#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/UniformElementLoad.h"
#include "util/InternedText.h"

namespace {

// Both loads are composites of one kind only: all user-defined, all point
// or all uniform, tested in this order. Simple loads are never alike.
bool SameKind(const ElementLoad& held, const ElementLoad& load) {
  if (held.IsAllUserDefined() && load.IsAllUserDefined()) return true;
  if (held.IsAllPoint() && load.IsAllPoint()) return true;
  return held.IsAllUniform() && load.IsAllUniform();
}

}  // namespace

ElementGeometry LineElement::Geometry() const {
  ElementGeometry g;
  if (!HasBothNodes()) return g;
  const double dx = static_cast<double>(endJ->X()) - endI->X();
  const double dy = static_cast<double>(endJ->Y()) - endI->Y();
  const double dz = static_cast<double>(endJ->Z()) - endI->Z();
  g.length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const LocalAxes axes = ComputeLocalAxes(localAxisAngle, g.length, dx, dy, dz);
  g.x = axes.x;
  g.y = axes.y;
  g.z = axes.z;
  return g;
}

void LineElement::UpdateElementLoadEndForces() {
  const ElementGeometry geometry = Geometry();
  for (ElementLoad* load : elementLoads) load->UpdateFixedEndForces(geometry);
}

ElementLoad* LineElement::LastLoadOfCase(const InternedText& caseName) const {
  for (auto it = elementLoads.rbegin(); it != elementLoads.rend(); ++it)
    if ((*it)->CaseText() == caseName) return *it;
  return nullptr;
}

void LineElement::DestroyElementLoad(ElementLoad* load) {
  if (!load) return;
  std::erase(elementLoads, load);
  // The views must never draw a destroyed load.
  if (displayedLoad == load) displayedLoad = nullptr;
  NoteModelChange();
  delete load;
}

bool LineElement::AddElementLoad(LoadCase* lc, ElementLoad* load) {
  if (!load || std::find(elementLoads.begin(), elementLoads.end(), load) != elementLoads.end())
    return false;
  AttachLoadCase(lc);

  const ElementGeometry geometry = Geometry();
  // Only loads of the new load's own case take part: a distributed area
  // share (case "GUI_AREA_LOAD_<name>") never absorbs or destroys the
  // user's loads of <name>, nor the other way round.
  ElementLoad* mergedInto = nullptr;
  ElementLoad* marked = nullptr;
  for (ElementLoad* held : elementLoads) {
    if (held->LoadCaseName() != load->LoadCaseName()) continue;
    if (held->direction != load->direction) {
      marked = held;
    } else if (SameKind(*held, *load)) {
      // The first like load takes the new one in. The new load has handed
      // over its parts by then, so a second merge would count what it kept
      // twice; later like loads are left as they are.
      if (!mergedInto) {
        held->MergeLoad(load);
        held->UpdateFixedEndForces(geometry);
        mergedInto = held;
      }
    } else {
      marked = held;
    }
  }
  DestroyElementLoad(marked);

  if (mergedInto) {
    // What the merge left in the new load was added into held parts.
    delete load;
  } else {
    load->UpdateFixedEndForces(geometry);
    elementLoads.push_back(load);
  }
  return true;
}

ElementLoad* LineElement::AddUniformPart(LoadCase* lc, const InternedText& caseName,
                                         const InternedText& direction, float value) {
  AttachLoadCase(lc);
  // The walk of AddElementLoad for an all-uniform new load. Once the first
  // like load has taken the part over (rather than adding it into a part
  // of its own), the new composite would be empty, and an empty composite
  // is alike with every all-user-defined, all-point or all-uniform load.
  ElementLoad* mergedInto = nullptr;
  ElementLoad* marked = nullptr;
  bool takenOver = false;
  for (ElementLoad* held : elementLoads) {
    if (held->CaseText() != caseName) continue;
    if (held->direction != direction) {
      marked = held;
      continue;
    }
    const bool sameKind = takenOver
                              ? held->IsAllUserDefined() || held->IsAllPoint() || held->IsAllUniform()
                              : held->IsAllUniform();
    if (!sameKind) {
      marked = held;
    } else if (!mergedInto) {
      mergedInto = held;
      // Only composites are all-uniform; MergeLoad of any other load would
      // change nothing.
      if (held->KindText() == CompositeElementLoad::Kind())
        takenOver = !static_cast<CompositeElementLoad*>(held)->MergeUniform(direction, value);
    }
  }
  DestroyElementLoad(marked);
  if (mergedInto) return mergedInto;

  auto* load = new CompositeElementLoad(caseName);
  auto* part = new UniformElementLoad(caseName);
  part->value = value;
  part->direction = direction;
  load->AddLoad(part);
  elementLoads.push_back(load);
  return load;
}

void LineElement::ReplaceElementLoad(LoadCase* /*lc*/, ElementLoad* load) {
  if (!load || std::find(elementLoads.begin(), elementLoads.end(), load) != elementLoads.end())
    return;
  DestroyElementLoad(LastLoadOfCase(load->CaseText()));
  load->UpdateFixedEndForces(Geometry());
  elementLoads.push_back(load);
}

void LineElement::RemoveElementLoad(LoadCase* lc) {
  if (!lc) return;
  DetachLoadCase(lc);
  DestroyElementLoad(LastLoadOfCase(lc->Name()));
}

void LineElement::RemoveElementLoadByName(const InternedText& caseName) {
  DestroyElementLoad(LastLoadOfCase(caseName));
}

void LineElement::SelectDisplayedLoad(const std::string& caseName) {
  NoteModelChange();
  displayedLoad = nullptr;
  auto it = std::find_if(elementLoads.begin(), elementLoads.end(),
                         [&](const ElementLoad* l) { return l->LoadCaseName() == caseName; });
  if (it == elementLoads.end()) return;
  displayedLoad = *it;
  if (displayedLoad->IsAllPoint())
    displayedLoad->BuildPointMap();
  else if (displayedLoad->IsAllUniform())
    displayedLoad->BuildLoadDiagram();
  else if (!displayedLoad->IsAllUserDefined())
    // Mixed parts: the stations of both kinds, so that no stations of an
    // earlier choice are left drawn.
    displayedLoad->BuildMixedDiagram();
}

double LineElement::GetDisplayedMagnitude() const {
  return displayedLoad ? displayedLoad->Magnitude() : 0.0;
}

double LineElement::GetDisplayedForceFEF() const {
  return displayedLoad && displayedLoad->IsAllUserDefined() ? displayedLoad->LargestForceFEF()
                                                            : 0.0;
}

double LineElement::GetDisplayedMomentFEF() const {
  return displayedLoad && displayedLoad->IsAllUserDefined() ? displayedLoad->LargestMomentFEF()
                                                            : 0.0;
}

bool LineElement::HasElementLoadIn(const std::set<std::string>& caseNames) const {
  return std::any_of(elementLoads.begin(), elementLoads.end(), [&](const ElementLoad* l) {
    return caseNames.contains(l->LoadCaseName());
  });
}
