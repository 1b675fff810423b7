#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "properties/AnalysisCommand.h"

// The single, ordered queue of the analyses the solver runs, in run order.
// It writes them at the front of the analysis block, writes the variant for
// gravity-only runs, and keeps the load-case data that the node and element
// writers need: the case factors of the last enabled one-step analysis and
// the cases of the enabled load- and displacement-controlled analyses.
//
// The queue owns every command it accepted. A command taken out of the queue
// (removal, reordering, Clear) stays alive until the model reset calls
// DestroyUnlisted, so that a dialog that still shows it never dangles.
class AnalysisFactory {
 public:
  static AnalysisFactory* Instance();

  AnalysisFactory(const AnalysisFactory&) = delete;
  AnalysisFactory& operator=(const AnalysisFactory&) = delete;

  bool IsEmpty() const { return queue.empty(); }
  // Lets the command register itself; a refused command is destroyed
  // (unless the queue already owned it). A command already queued, or null,
  // is ignored.
  void AddAnalysisCommand(AnalysisCommand* command);
  // Takes the command at `position` out of the queue (it stays alive until
  // the model reset), refreshes the reorder copy and collects the load-case
  // data again. False for a position outside the queue.
  bool RemoveAnalysisCommand(int position);
  void EnableAll();
  void DisableAll();
  // False for the empty tag and for a tag a queued command has.
  bool IsNameFree(const std::string& tag) const;

  // The dialog's reorder copy: rebuilt from the queue, rearranged by the
  // dialog, then made the queue again (empty entries, commands this queue
  // does not own and repeated entries are left out).
  void CopyListToVector();
  void CopyVectorToList();
  std::vector<AnalysisCommand*> reorderCopy;

  // Rebuilds the collected load-case data from the enabled commands.
  void CollectAnalysisLoadCases();
  const std::map<std::string, float>& GravityCaseFactors() const { return gravityCaseFactors; }
  const std::set<std::string>& LoadControlCases() const { return loadControlCases; }
  const std::set<std::string>& DispControlCases() const { return dispControlCases; }

  // "1.2 * DL + 1.6 * LL" over the enabled one-step analyses; "?" for none.
  std::string GetGravityCombinationText() const;
  // The queue's number text: 0 gives "0.0"; magnitudes below 0.00999 or
  // above 1e10 "0.000E+00"; others "0.000" with trailing zeros cut, keeping
  // one zero after the point. Ties round away from zero.
  static std::string FormatNumber(float value);

  // The analysis block: per command its GUI record, then its solver lines.
  // The load-case data are collected first, so that the analysis lines and
  // the load lines written after them name the same cases.
  void WriteAll(std::ostream& os);
  // The gravity-run variant: every GUI record, solver lines of the one-step
  // analyses only.
  void WriteAllForGravity(std::ostream& os);

  // Takes every command out of the queue and empties the collected data;
  // the commands stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned command that is not queued.
  void DestroyUnlisted();

  // Used by the commands' Register.
  const std::vector<AnalysisCommand*>& Queue() const { return queue; }
  void Append(AnalysisCommand* command);
  void InsertFront(AnalysisCommand* command);
  bool HasTag(const std::string& tag) const { return tagCounts.contains(tag); }

  // Set by the project-file writer before a write: the first prime node's
  // name (or "GUI_EMPTY_NODE") and the path of the file being written.
  std::string emptyNodeName = kEmptyNodeName;
  std::string projectPath;

  static constexpr float upperLimit = 1e10f;
  static constexpr float lowerLimit = 0.00999f;

 private:
  friend class AnalysisCommand;
  AnalysisFactory() = default;

  void Adopt(AnalysisCommand* command);
  void Index(const AnalysisCommand* command);
  void Unindex(const std::string& tag);
  void OnRenamed(const std::string& oldTag, const std::string& newTag);
  void TakeOut(AnalysisCommand* command);

  std::vector<AnalysisCommand*> queue;
  std::map<std::string, float> gravityCaseFactors;
  std::set<std::string> loadControlCases;
  std::set<std::string> dispControlCases;
  // Number of queued commands per tag.
  std::unordered_map<std::string, int> tagCounts;
  std::vector<std::unique_ptr<AnalysisCommand>> owned;
};
