#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "util/ShortText.h"

class LineElement;

// What the solver lines of a project file leave out or cannot carry,
// although the model shows it: panels and joints without a property set
// (they get no solver line), dampers without a damper law (likewise),
// beam-columns and trusses without a section (their line names
// "Undefined!"), AREAs whose loads reach no beam in beam-span mode, the
// load- and displacement-controlled analyses without a nodal load (no
// solver line) and the element and area loads of cases only they run, the
// enabled displacement-controlled analyses that monitor a node the model
// does not have and the plot functions of such a node, and, for the gravity
// run without braces, the line elements it leaves out as
// braces only because of their slope (a diagonal between two story levels
// is a brace the engineer drew, and goes without a word). Found
// before a save writes the file, so that the user can look before running;
// the save itself goes on as it would.
class SolverOmissions {
 public:
  // The file being written: Save and Save as (and Run All Analyses, which
  // saves), the gravity run, the gravity run without braces.
  enum class Run { kAll, kGravity, kGravityWithoutBraces };

  // One kind of omission: what they are, every name, and so how many.
  struct Group {
    // The kind, singular and plural ("panel without a property set").
    std::string one;
    std::string many;
    std::vector<std::string> names;
    std::size_t Count() const { return names.size(); }
  };

  // Looks at the model as it is now; `areaLoadMode` is the mode the area
  // loads are spread in. One walk over each element list; the AREAs are
  // tried only on the beams of their level near them in plan.
  static SolverOmissions Find(Run run, const std::string& areaLoadMode);
  // Only the groups of the load- and displacement-controlled analyses: those
  // without a nodal load, and the element and AREA loads of cases only they
  // run. Walks the analysis queue and the elements of those cases alone, so
  // that Open can name them at no cost to a big model.
  static SolverOmissions FindStepped();
  // Only the groups of the names of nodes the model does not have: the
  // enabled displacement-controlled analyses whose monitor node, and the
  // node plot functions whose node, names no prime or secondary node. Looks
  // each name up in the node store's index.
  static SolverOmissions FindMissingNodes();
  // What Open names of these: FindStepped, then FindMissingNodes.
  static SolverOmissions FindOnOpen();

  bool Empty() const { return groups.empty(); }
  const std::vector<Group>& Groups() const { return groups; }
  // The one message naming every group with its count: the box names the
  // first kNamesShown of each (each cut to a short length), its details
  // every name as it is; empty when nothing is left out.
  ListedText Text() const;
  // The box's text and its details (empty when the box says it all).
  std::string Message() const;
  std::string Details() const;
  // Shows Text() through the user port when something is left out.
  void Tell() const;

  // Why `element`, filed as a brace, counts as one only by its slope, or
  // empty when it is a diagonal between two of the story levels (ascending):
  // "nearly level: rises R over L" when it rises at most a quarter of its
  // run, "nearly plumb: leans L over R" when its run is at most a quarter of
  // its rise, else "an end between story levels".
  static std::string BraceOnlyBySlope(const LineElement& element, const std::vector<float>& storyLevels);

  // Names listed per group before "and N more".
  static constexpr std::size_t kNamesShown = 10;

 private:
  std::vector<Group> groups;
};
