#pragma once

#include <array>
#include <string>
#include <vector>

class NodeDB;
class OutputSettings;

// What the output settings dialog shows and does, without its widgets.
//
// Page 1 holds the five output intervals as the text of their fields, the
// four code boxes and the "Enabled" box of the solver's output line; they
// reach the output settings only through Ok(). Pages 2 and 3 show the node
// store's absolute-response names and relative-response pairs: their Add
// and Remove change the node store at once (Cancel keeps what they did),
// while the two "Enabled" boxes reach the store only through Ok().
//
// The dialog keeps no copy of the settings beyond what it shows: each page
// is loaded from the stores and shows them as they were at its last reload.
class OutputSettingPages {
 public:
  // The five interval fields in the dialog's order.
  enum Interval { kNodeIntv, kElemIntv, kEvlpIntv, kEGPIntv, kFGPIntv, kIntervalCount };
  // The four code boxes: two of the node code, two of the element code.
  enum CodeBox { kNodeAbsDisp, kNodeDispRecord, kElement, kElementRecord, kCodeBoxCount };

  // One row of the relative-response grid.
  struct GridRow {
    std::string direction;
    std::string first;
    std::string second;
    bool operator==(const GridRow&) const = default;
  };

  // Takes the two stores and purges both output lists of every name that is
  // not the name of a prime node.
  OutputSettingPages(NodeDB* nodes, OutputSettings* settings);

  // The entries of the three node boxes: every prime node's name, then every
  // secondary node's, sorted alphabetically without regard to case (ties in
  // byte order), as the boxes show them.
  std::vector<std::string> NodeBoxNames() const;

  // --- page 1 ---------------------------------------------------------------
  // Fills page 1 from the output settings, then reloads pages 2 and 3.
  void LoadSettings();
  // Converts all five interval fields first; a field that is not an integer
  // is refused by its label after "Please check your input data!" and
  // nothing is stored. Otherwise
  // stores the intervals, the "Enabled" box and the two codes. True when
  // stored.
  bool SaveSettings();
  // The user clicked `box`, which the click left `checked`; answers the state
  // the box keeps: a click that would leave both boxes of its group
  // unchecked checks the box again.
  bool ClickCodeBox(CodeBox box, bool checked);

  std::array<std::string, kIntervalCount> intervals;
  std::array<bool, kCodeBoxCount> codeBoxes{};
  bool outputEnabled = false;

  // --- page 2: absolute response ----------------------------------------------
  // The "Enabled" box from the list's flag, the shown names from the list.
  void LoadAbsList();
  // Add and Remove of the page with the text of its node box: an empty text
  // does nothing; any other text is entered into (taken out of) the list,
  // then the page is reloaded. True when the page was reloaded.
  bool AddAbsNode(const std::string& name);
  bool RemoveAbsNode(const std::string& name);

  bool absEnabled = false;
  std::vector<std::string> absNames;

  // --- page 3: relative response ----------------------------------------------
  // The "Enabled" box from the list's flag, the grid from the list.
  void LoadRelList();
  // True when the list holds the pair (first, second) under `direction`.
  bool IsRelPairListed(const std::string& direction, const std::string& first, const std::string& second) const;
  // Appends (first, second) to the pairs of `direction`, then reloads the
  // page. Nothing happens when a box is empty, the two nodes are equal or
  // the pair is listed; a direction the project file could not carry is
  // refused by name after "Invalid Tag!" and adds nothing. True when the
  // page was reloaded.
  bool AddRelPair(const std::string& direction, const std::string& first, const std::string& second);
  // Removes the first pair of `direction` that is (first, second), then
  // reloads the page; a direction left without pairs stays. Nothing happens
  // when a box is empty. True when the page was reloaded.
  bool RemoveRelPair(const std::string& direction, const std::string& first, const std::string& second);

  bool relEnabled = false;
  // Directions in byte order, pairs of one direction in the order they were
  // added; one row of empty cells when there is no pair at all.
  std::vector<GridRow> grid;

  // --- OK ------------------------------------------------------------------------
  // Stores page 1 and then the two lists' flags from their "Enabled" boxes.
  // False (nothing stored, the dialog stays open) when page 1 is refused.
  bool Ok();

 private:
  NodeDB* nodes_;
  OutputSettings* settings_;
};
