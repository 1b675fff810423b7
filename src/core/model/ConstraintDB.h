#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/Constraint.h"
#include "model/ViewPlaneType.h"

class GridDB;

// The single registry of rigid-diaphragm constraints: creates, finds, deletes
// and writes them, and keeps the constraints visible in the current story
// plane for the views. Names are compared case-sensitively and are unique in
// the registry.
//
// The registry owns every constraint it created or accepted, listed or not.
// A constraint taken out of the list (DeleteConstraint, Clear) or handed out
// unregistered (FindConstraint of an absent name) stays alive until the model
// reset calls DestroyUnlisted, so nothing that still points at it dangles.
class ConstraintDB {
 public:
  static ConstraintDB* Instance();

  ConstraintDB(const ConstraintDB&) = delete;
  ConstraintDB& operator=(const ConstraintDB&) = delete;

  // Stores the working plane and refreshes the visible list.
  void SetView(int type, int index);
  // Rebuilds the visible list: in a story plane, every registered constraint
  // with more than one member whose master lies within the layer tolerance
  // of the plane's level. Makes that level the grid store's current plane.
  void UpdateVisibleConstraints();

  // Registers a constraint built by a model reader and takes ownership of
  // it. When a constraint of the same name is registered, `found` becomes
  // true, the registry neither takes nor deletes `c`, and every member node
  // whose link points at `c` has it cleared (c's member list stays); the
  // caller keeps `c`.
  void AddConstraint(Constraint* c);
  // Makes and registers an empty constraint unless the name is registered
  // (then only `found` becomes true).
  void CreateConstraint(const std::string& name);
  // Takes the constraint of that name out of the registry when it has no
  // members; `found` tells whether the name is registered.
  void DeleteConstraint(const std::string& name);
  // The registered constraint of that name; when there is none, a new empty
  // unregistered constraint that the registry owns (the caller never deletes
  // it). `found` tells whether the name was registered.
  Constraint* FindConstraint(const std::string& name);
  // The registered constraint of that name, or null; creates nothing.
  Constraint* GetRegistered(const std::string& name) const;
  bool IsRegistered(const std::string& name) const { return byName.count(name) != 0; }

  // Empties the registry and the visible list. The constraints stay alive
  // (and their members are not touched) until DestroyUnlisted.
  void Clear();
  // Destroys every owned constraint that is not registered. Called by the
  // model reset after all registries were cleared.
  void DestroyUnlisted();

  // Writes every registered constraint's record in registration order.
  void Write(std::ostream& os) const;

  const std::vector<Constraint*>& Constraints() const { return constraints; }
  std::vector<std::string> GetConstraintNames() const;
  int Count() const { return static_cast<int>(constraints.size()); }
  bool IsEmpty() const { return constraints.empty(); }
  const std::vector<Constraint*>& VisibleConstraints() const { return visibleConstraints; }
  // The last constraint found visible, or null.
  Constraint* CurrentConstraint() const { return currentConstraint; }
  // The constraint most recently made by CreateConstraint or FindConstraint.
  Constraint* LastCreated() const { return lastCreated; }

  // --- fields read and set directly ---------------------------------------
  // Set by the operations that search by name.
  bool found = false;
  int viewType = kPlaneX;
  // Grid line of the plane, counted from 1.
  int planeIndex = 1;
  // The Y of the current story plane.
  float storyElevation = 0;
  // Model units; one pixel times the plane view's scale.
  float layerTolerance;

 private:
  ConstraintDB();
  Constraint* Adopt(std::unique_ptr<Constraint> c);
  void Register(Constraint* c);

  GridDB* gridDB;
  Constraint* lastCreated = nullptr;
  Constraint* currentConstraint = nullptr;
  // Registered constraints in order of registration.
  std::vector<Constraint*> constraints;
  std::vector<Constraint*> visibleConstraints;
  // Registered constraints by name (names are unique in the registry).
  std::unordered_map<std::string, Constraint*> byName;
  // Every constraint the registry created or accepted.
  std::vector<std::unique_ptr<Constraint>> owned;
  std::unordered_set<const Constraint*> ownedSet;
};
