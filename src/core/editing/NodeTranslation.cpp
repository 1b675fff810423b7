#include "editing/NodeTranslation.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editing/AreaPlaces.h"
#include "editing/DefinitionFields.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/StrictNumber.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "properties/ElementLoad.h"
#include "util/NumberText.h"
#include "util/ShortText.h"
#include "util/UserPort.h"

namespace {

// Why a move is refused for an AREA it would fold or cross, naming it, and
// the other AREAs it would spoil too, when there are any.
std::string FoldedAreasNotice(const std::vector<std::pair<const AREA*, AreaPlanFault>>& folded) {
  const auto& [area, fault] = folded.front();
  std::string text = "No node was moved: ";
  switch (fault) {
    case AreaPlanFault::kTwoCornersAtOnePlace:
      text += "two corners of the AREA " + area->name +
              " would stand at one place in plan, and it would no longer enclose its floor.";
      break;
    case AreaPlanFault::kCrossedEdges:
      text += "the edges of the AREA " + area->name +
              " would cross one another in plan, and its floor load would be measured wrongly.";
      break;
    default:
      text += "the AREA " + area->name +
              " would fold to no area in plan (its corners on one line), and its floor load would be lost.";
      break;
  }
  if (folded.size() > 1) {
    std::vector<std::string> others;
    for (std::size_t k = 1; k < folded.size() && others.size() < kNamesInCount; ++k)
      others.push_back(folded[k].first->name);
    text += " It would also fold or cross " + CountedNames(folded.size() - 1, "the AREA", "other AREAs", others) + ".";
  }
  return text;
}

}  // namespace

bool MoveNodes(const std::vector<Node*>& primes, const std::vector<Node*>& secondaries, const std::string& dx,
               const std::string& dy, const std::string& dz, const std::string& areaLoadMode) {
  if (primes.empty() && secondaries.empty()) return false;
  double ddx = 0, ddy = 0, ddz = 0;
  // Each increment is read in the dialog's order; the first refused one is
  // named and nothing moves. The coordinates are floats.
  if (!ReadNamedReal("Delta X", dx, ddx, FieldKind::Single) || !ReadNamedReal("Delta Y", dy, ddy, FieldKind::Single) ||
      !ReadNamedReal("Delta Z", dz, ddz, FieldKind::Single))
    return false;
  const auto fx = static_cast<float>(ddx), fy = static_cast<float>(ddy), fz = static_cast<float>(ddz);
  // A node moved beyond what a float holds would lose its place: the first
  // increment that takes one there is named, and nothing moves.
  const auto beyond = [&](const Node* node) -> std::string {
    const struct {
      const char* label;
      const std::string& text;
      float at;
      float by;
    } moves[] = {{"Delta X", dx, node->X(), fx}, {"Delta Y", dy, node->Y(), fy}, {"Delta Z", dz, node->Z(), fz}};
    for (const auto& m : moves)
      if (!std::isfinite(m.at + m.by))
        return std::string("The ") + m.label + " \"" + m.text + "\" moves the node " + node->Name() +
               " beyond " + StreamNumber(FLT_MAX) + "; nothing was moved.";
    return {};
  };
  for (const std::vector<Node*>* list : {&primes, &secondaries})
    for (const Node* node : *list)
      if (const std::string why = beyond(node); !why.empty()) {
        UserPort::Current().Notify(why);
        return false;
      }

  std::vector<Node*> moving = primes;
  moving.insert(moving.end(), secondaries.begin(), secondaries.end());
  // A load area folded to no area in plan would drop its floor load from
  // the solver's file, one whose edges cross would be measured wrongly:
  // such a move is refused, and nothing moves.
  const AreasOfAMove reshaped(moving, fx, fy, fz);
  if (const auto folded = reshaped.Folded(); !folded.empty()) {
    UserPort::Current().Notify(FoldedAreasNotice(folded));
    return false;
  }
  // Two load areas on the same four places would load their floor twice:
  // a move that brings one onto another is refused, and nothing moves.
  if (const auto [still, moved] = reshaped.OntoOneAnother(); still) {
    UserPort::Current().Notify("No node was moved: the AREA " + moved->name + " would stand on the corners of the AREA " +
                               still->name + ", and their floor would carry its load twice.");
    return false;
  }

  std::unordered_set<LineElement*> lines;
  std::vector<LineElement*> attached;
  std::unordered_set<AREA*> areas;
  auto move = [&](Node* node) {
    node->SetPosition(node->X() + fx, node->Y() + fy, node->Z() + fz);
    for (LineElement* e : node->LineElements()) {
      attached.push_back(e);
      if (e->HasElementLoads()) lines.insert(e);
    }
    for (AREA* a : node->Areas()) areas.insert(a);
  };
  for (Node* n : primes) move(n);
  for (Node* n : secondaries) move(n);

  // A beam raised at one end is a brace now (a column tilted likewise):
  // it goes to the list of its new role, as reading the saved file files
  // it, so that the next save is read back as it was written.
  ElementDB::Instance()->RefileByRole(attached);
  for (LineElement* e : lines) {
    const ElementGeometry geometry = e->Geometry();
    for (ElementLoad* load : e->ElementLoads()) load->UpdateFixedEndForces(geometry);
  }
  for (AREA* a : areas) a->Recompute();
  if (!ElementDB::Instance()->areas.empty()) NameAreasReachingNoBeam(DistributeAreaLoads(areaLoadMode));
  return true;
}
