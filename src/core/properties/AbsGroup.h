#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/MemberList.h"
#include "properties/TagIndexedList.h"

class LineElement;
class PanelElement;
class JointElement;

// A named set of elements whose results the solver reports together. The
// membership is stored on the element side as a link to the group; the group
// keeps the lists of its members and owns none of them.
class AbsGroup {
 public:
  explicit AbsGroup(std::string name);
  virtual ~AbsGroup() = default;
  AbsGroup(const AbsGroup&) = delete;
  AbsGroup& operator=(const AbsGroup&) = delete;

  const std::string& Name() const { return name; }

  // The colour (r, g, b) the group display draws the group's members in;
  // only the group-colour assignment writes it.
  std::array<float, 3> DisplayColor{0, 0, 0};

  // Each Add appends (no duplicate check); each Remove takes out every entry
  // of the element.
  virtual void AddLineElement(LineElement* e);
  virtual void RemoveLineElement(LineElement* e);
  virtual void AddPanel(PanelElement* p);
  virtual void RemovePanel(PanelElement* p);
  virtual void AddJoint(JointElement* j);
  virtual void RemoveJoint(JointElement* j);

  const MemberList<LineElement>& LineElements() const { return lineElements; }
  const MemberList<PanelElement>& Panels() const { return panels; }
  const MemberList<JointElement>& Joints() const { return joints; }

 private:
  MemberList<LineElement> lineElements;
  MemberList<PanelElement> panels;
  MemberList<JointElement> joints;
  std::string name;
};

// The design shared by the force-group and the energy-group registry: an
// ordered list of groups with unique, case-sensitive names.
//
// The registry owns every group it made. Removing a group or clearing the
// registry only takes groups out of the list; elements that still link to
// them keep a valid group until the model reset calls DestroyUnlisted.
class GroupRegistry {
 public:
  virtual ~GroupRegistry() = default;
  GroupRegistry(const GroupRegistry&) = delete;
  GroupRegistry& operator=(const GroupRegistry&) = delete;

  // Makes and appends a group unless one of that name exists; then only the
  // registry's duplicate notice is shown (if it has one).
  void AddGroup(const std::string& name);
  // The group of that name; when there is none it is made and appended,
  // except for the name "0" (an element line's "no group"), which gives null.
  AbsGroup* GetGroup(const std::string& name);
  // The group of that name, or null; makes nothing.
  AbsGroup* FindGroup(const std::string& name) const;
  // Every group in order for "All Groups"; otherwise the group of that name
  // (none or one).
  std::vector<AbsGroup*> GetGroups(const std::string& name) const;
  std::vector<std::string> GetGroupNames() const;
  // Takes the group out of the list when no line element is a member
  // ("It has observers!" otherwise); "Not Found" when no group has the name.
  // Panels and joints keep their link to a removed group.
  void RemoveGroup(const std::string& name);

  // Empties the list; the groups stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned group that is not in the list. Called by the model
  // reset after all registries were cleared.
  void DestroyUnlisted();

  // The keyword, then every name followed by two blanks, on as many lines
  // as a reader takes whole.
  void Write(std::ostream& os) const;

  const std::vector<AbsGroup*>& Groups() const { return groups.Items(); }
  int Count() const { return static_cast<int>(groups.size()); }
  bool IsEmpty() const { return groups.empty(); }

 protected:
  // `keyword` starts the written line; `duplicateNotice` is shown when
  // AddGroup meets an existing name (empty: silent).
  GroupRegistry(std::string keyword, std::string duplicateNotice);
  virtual std::unique_ptr<AbsGroup> MakeGroup(const std::string& name) const = 0;

 private:
  AbsGroup* Append(const std::string& name);

  std::string keyword;
  std::string duplicateNotice;
  // Listed groups in order of creation, found by name (names are unique
  // in the list).
  TagIndexedList<AbsGroup> groups;
  // Every group the registry made.
  std::vector<std::unique_ptr<AbsGroup>> owned;
};
