#pragma once

#include <string>
#include <vector>

class Constraint;

// The registries a list definition dialog works on.
enum class ListDefinitionKind { ForceGroups, EnergyGroups, Constraints, StaticLoadCases };

// The logic of the list definition dialogs: a tag box over the list of all
// tags of one registry, and Add, Delete and (constraints) Edit acting on the
// registry at once. The dialog keeps no state but the tag box's text and the
// tags of its last refill; every change goes to the registry itself.
class ListDefinition {
 public:
  explicit ListDefinition(ListDefinitionKind kind);

  ListDefinitionKind Kind() const { return kind; }

  // Tags of the registry in its order, as of the last refill (made when the
  // dialog is made and after each Add or Delete that reaches the registry).
  const std::vector<std::string>& Tags() const { return tags; }
  void FillLists();

  // The tag box's text.
  const std::string& TagText() const { return tagText; }
  // The user changed the tag box's text: blanks are dropped, one "Incorrect
  // Format" each. Gives the text the box then holds.
  const std::string& TagChanged(const std::string& text);
  // Double click on list entry `index`; an index out of the list does nothing.
  void PickListEntry(int index);

  // Add and Delete of the tag box's text. A refused text (empty, or "0" but
  // for load cases) changes nothing; otherwise the box is emptied and the
  // lists are refilled. True when the lists were refilled. Adding a tag in
  // use says "Duplication". Delete keeps a constraint with member nodes and
  // a load case that loads or analyses use, names them, and leaves the tag
  // in the box (false); so does Delete of a constraint name no constraint
  // has.
  bool Add();
  bool Delete();

  // Edit of the constraint dialog: the constraint named in the tag box when
  // it has two or more member nodes (its membership dialog opens); otherwise
  // none, and the user is told why (no name, an unknown name, too few
  // members).
  Constraint* EditTarget() const;

  // OK and Cancel of the constraint dialog: the constraints drawn in the
  // current story plan are gathered again.
  void Finish();

 private:
  bool Refused(const std::string& text) const;
  std::vector<std::string> RegistryTags() const;

  ListDefinitionKind kind;
  std::string tagText;
  std::vector<std::string> tags;
};
