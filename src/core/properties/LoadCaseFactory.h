#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "properties/LoadCase.h"
#include "properties/TagIndexedList.h"

// The single registry of load cases, in the order they were made, with the
// model's area-load distribution mode. Names are compared exactly
// (case-sensitive); any name is accepted, the empty one included.
//
// The registry owns every case it made. Removing a case or clearing the
// registry only takes cases out of the list; nodes, areas and line elements
// that still refer to them keep a valid case until the model reset calls
// DestroyUnlisted.
class LoadCaseFactory {
 public:
  static LoadCaseFactory* Instance();

  LoadCaseFactory(const LoadCaseFactory&) = delete;
  LoadCaseFactory& operator=(const LoadCaseFactory&) = delete;

  // Makes and appends a case unless one of that name is registered.
  void AddLoadCase(const std::string& name);
  // The first registered case of that name; makes and appends one when
  // there is none.
  LoadCase* GetLoadCase(const std::string& name);
  // The first registered case of that name, or null; makes nothing.
  LoadCase* FindLoadCase(const std::string& name) const;
  bool HasLoadCase(const std::string& name) const { return FindLoadCase(name) != nullptr; }
  // Takes the last registered case of that name out of the list; shows
  // "Not Found" when there is none. Loads of the case are not checked.
  void RemoveLoadCase(const std::string& name);

  // Empties the list; the cases stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned case that is not in the list. Called by the model
  // reset after all registries were cleared.
  void DestroyUnlisted();

  // The "GUI_LoadCase" line with every name in order, then the
  // "GUI_AREA_LOAD_ASSIGNED_TYPE" line with the mode. The project-file
  // writer calls it only when the registry is not empty.
  void Write(std::ostream& os) const;

  const std::vector<LoadCase*>& GetLoadCases() const { return loadCases.Items(); }
  std::vector<std::string> GetLoadCaseNames() const;
  int Count() const { return static_cast<int>(loadCases.size()); }
  bool IsEmpty() const { return loadCases.empty(); }

  // "BY_BEAN_SPAN_LOAD" or "BY_NODAL_LOAD"; empty until set.
  std::string areaLoadMode;

 private:
  LoadCaseFactory() = default;
  LoadCase* Make(const std::string& name);

  // Listed cases in the order they were made, found by name.
  TagIndexedList<LoadCase> loadCases;
  // Every case the registry made.
  std::vector<std::unique_ptr<LoadCase>> owned;
};
