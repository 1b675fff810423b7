#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the solver lines of a project file leave out or cannot carry,
// although the model shows it: panels and joints without a property set
// (they get no solver line), dampers without a damper law (likewise),
// beam-columns and trusses without a section (their line names
// "Undefined!"), AREAs whose loads reach no beam in beam-span mode, and,
// for the gravity run without braces, the braces it leaves out. Found
// before a save writes the file, so that the user can look before running;
// the save itself goes on as it would.
class SolverOmissions {
 public:
  // The file being written: Save and Save as (and Run All Analyses, which
  // saves), the gravity run, the gravity run without braces.
  enum class Run { kAll, kGravity, kGravityWithoutBraces };

  // One kind of omission: how many, what they are, the first names.
  struct Group {
    std::size_t count = 0;
    // The kind, singular and plural ("panel without a property set").
    std::string one;
    std::string many;
    std::vector<std::string> names;
  };

  // Looks at the model as it is now; `areaLoadMode` is the mode the area
  // loads are spread in. One walk over each element list; the AREAs are
  // tried only on the beams of their level near them in plan.
  static SolverOmissions Find(Run run, const std::string& areaLoadMode);

  bool Empty() const { return groups.empty(); }
  const std::vector<Group>& Groups() const { return groups; }
  // The one message naming every group with its count and first names;
  // empty when nothing is left out.
  std::string Message() const;
  // Shows Message() through the user port when something is left out.
  void Tell() const;

  // Names listed per group before "and N more".
  static constexpr std::size_t kNamesShown = 10;

 private:
  std::vector<Group> groups;
};
