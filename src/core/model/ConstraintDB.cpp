#include "model/ConstraintDB.h"

#include <algorithm>
#include <cmath>

#include "model/GridDB.h"
#include "model/Node.h"
#include "model/Tolerances.h"

ConstraintDB* ConstraintDB::Instance() {
  static ConstraintDB* instance = new ConstraintDB();
  return instance;
}

ConstraintDB::ConstraintDB()
    : layerTolerance(static_cast<float>(Tolerances::kLayerPixels * GridDB::Instance()->scale)),
      gridDB(GridDB::Instance()) {}

void ConstraintDB::SetView(int type, int index) {
  viewType = type;
  planeIndex = index;
  UpdateVisibleConstraints();
}

void ConstraintDB::UpdateVisibleConstraints() {
  currentConstraint = nullptr;
  visibleConstraints.clear();
  if (viewType != kPlaneStory) return;
  // Without such a story level there is no plane to show constraints in.
  if (!gridDB->IsValidGridIndex(kPlaneStory, planeIndex)) return;
  storyElevation = gridDB->SelectGridPlane(kPlaneStory, planeIndex);
  for (Constraint* c : constraints) {
    if (c->MemberCount() <= 1) continue;
    if (std::fabs(c->GetElevation() - storyElevation) < layerTolerance) {
      visibleConstraints.push_back(c);
      currentConstraint = c;
    }
  }
}

Constraint* ConstraintDB::Adopt(std::unique_ptr<Constraint> c) {
  ownedSet.insert(c.get());
  owned.push_back(std::move(c));
  return owned.back().get();
}

void ConstraintDB::Register(Constraint* c) {
  constraints.push_back(c);
  byName.emplace(c->Name(), c);
}

void ConstraintDB::AddConstraint(Constraint* c) {
  if (!c) return;
  auto it = byName.find(c->Name());
  if (it != byName.end()) {
    found = true;
    // The same object offered again is already in place.
    if (it->second == c) return;
    // The reader linked the nodes to a constraint that will not be part of
    // the model; the registered one keeps its own members.
    c->ClearMemberLinks();
    return;
  }
  found = false;
  // A constraint handed out unregistered by FindConstraint is owned already.
  if (ownedSet.insert(c).second) owned.emplace_back(c);
  Register(c);
}

void ConstraintDB::CreateConstraint(const std::string& name) {
  if (byName.count(name)) {
    found = true;
    return;
  }
  found = false;
  lastCreated = Adopt(std::make_unique<Constraint>(name));
  Register(lastCreated);
}

void ConstraintDB::DeleteConstraint(const std::string& name) {
  auto it = byName.find(name);
  found = it != byName.end();
  if (!found) return;
  Constraint* c = it->second;
  if (c->HasMembers()) return;
  byName.erase(it);
  constraints.erase(std::find(constraints.begin(), constraints.end(), c));
  auto visible = std::find(visibleConstraints.begin(), visibleConstraints.end(), c);
  if (visible != visibleConstraints.end()) {
    visibleConstraints.erase(visible);
    currentConstraint = visibleConstraints.empty() ? nullptr : visibleConstraints.back();
  }
}

Constraint* ConstraintDB::FindConstraint(const std::string& name) {
  auto it = byName.find(name);
  found = it != byName.end();
  if (found) return it->second;
  lastCreated = Adopt(std::make_unique<Constraint>(name));
  return lastCreated;
}

Constraint* ConstraintDB::GetRegistered(const std::string& name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

void ConstraintDB::Clear() {
  constraints.clear();
  byName.clear();
  visibleConstraints.clear();
  currentConstraint = nullptr;
}

void ConstraintDB::DestroyUnlisted() {
  auto listed = [this](const Constraint* c) {
    auto it = byName.find(c->Name());
    return it != byName.end() && it->second == c;
  };
  if (lastCreated && !listed(lastCreated)) lastCreated = nullptr;
  if (currentConstraint && !listed(currentConstraint)) currentConstraint = nullptr;
  std::erase_if(owned, [&](const std::unique_ptr<Constraint>& c) {
    if (listed(c.get())) return false;
    ownedSet.erase(c.get());
    return true;
  });
}

void ConstraintDB::Write(std::ostream& os) const {
  // The constraints with members (solver "Constraint" lines) first, then
  // those without ("GUI_Constraint" lines), each in registry order: the
  // reader takes the two kinds of line in that order, so a saved file reads
  // back to the same registry and saves to the same bytes.
  for (const Constraint* c : constraints)
    if (c->Members().size() > 1) c->Write(os);
  for (const Constraint* c : constraints)
    if (c->Members().size() <= 1) c->Write(os);
}

std::vector<std::string> ConstraintDB::GetConstraintNames() const {
  std::vector<std::string> names;
  names.reserve(constraints.size());
  for (const Constraint* c : constraints) names.push_back(c->Name());
  return names;
}
