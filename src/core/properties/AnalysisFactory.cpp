/*
 * Runs the ordered analysis queue, from accepting commands to writing them. AddAnalysisCommand
 * calls the command's Register, which can place it through Append or InsertFront. The `queue`
 * vector, each command's `queued` flag and `tagCounts` describe the same state and must change
 * together, while `owned` keeps commands alive after they leave the queue. The collected load-case
 * data are a snapshot that both write methods refresh before any output.
 */
#include "properties/AnalysisFactory.h"

#include <algorithm>
#include <unordered_set>

#include "util/NumberText.h"

namespace {

// Compared exactly with KindName; a command of any other kind adds nothing to the collected
// load-case data.
constexpr const char* kOneStep = "OneStepNLSAnalysis";
constexpr const char* kLoadControl = "LoadControlNLSAnalysis";
constexpr const char* kDispControl = "DispControlNLSAnalysis";

}  // namespace

AnalysisFactory* AnalysisFactory::Instance() {
  static AnalysisFactory* instance = new AnalysisFactory();
  return instance;
}

// --- queue ----------------------------------------------------------------------

void AnalysisFactory::Adopt(AnalysisCommand* command) {
  // A second entry in `owned` for the same command would delete it twice.
  if (command->owner == this) return;
  command->owner = this;
  owned.emplace_back(command);
}

void AnalysisFactory::Index(const AnalysisCommand* command) { ++tagCounts[command->Tag()]; }

// Tags are counted because queued commands may share one: with two named "A", taking one out
// leaves a count of 1 and "A" stays in use.
void AnalysisFactory::Unindex(const std::string& tag) {
  auto it = tagCounts.find(tag);
  if (it != tagCounts.end() && --it->second == 0) tagCounts.erase(it);
}

void AnalysisFactory::OnRenamed(const std::string& oldTag, const std::string& newTag) {
  Unindex(oldTag);
  ++tagCounts[newTag];
}

void AnalysisFactory::Append(AnalysisCommand* command) {
  if (!command || command->queued) return;
  Adopt(command);
  queue.push_back(command);
  command->queued = true;
  Index(command);
}

void AnalysisFactory::InsertFront(AnalysisCommand* command) {
  if (!command || command->queued) return;
  Adopt(command);
  queue.insert(queue.begin(), command);
  command->queued = true;
  Index(command);
}

void AnalysisFactory::TakeOut(AnalysisCommand* command) {
  command->queued = false;
  Unindex(command->Tag());
}

void AnalysisFactory::AddAnalysisCommand(AnalysisCommand* command) {
  if (!command || command->queued) return;
  // A refused command may be deleted here, so the caller must not use its pointer afterwards. One
  // this queue already owns is left to `owned`.
  if (!command->Register(*this) && command->owner != this) delete command;
}

bool AnalysisFactory::RemoveAnalysisCommand(int position) {
  if (position < 0 || position >= static_cast<int>(queue.size())) return false;
  AnalysisCommand* command = queue[position];
  queue.erase(queue.begin() + position);
  TakeOut(command);
  CopyListToVector();
  CollectAnalysisLoadCases();
  return true;
}

// Changes the flags only; the collected load-case data stay as they were until the next
// CollectAnalysisLoadCases.
void AnalysisFactory::EnableAll() {
  for (AnalysisCommand* c : queue) c->enabled = true;
}

void AnalysisFactory::DisableAll() {
  for (AnalysisCommand* c : queue) c->enabled = false;
}

bool AnalysisFactory::IsNameFree(const std::string& tag) const {
  return !tag.empty() && !HasTag(tag);
}

void AnalysisFactory::CopyListToVector() { reorderCopy = queue; }

// For a queue A, B and a copy B, null, B, C with C owned but not queued, `next` becomes B, C; A is
// taken out and C is indexed.
void AnalysisFactory::CopyVectorToList() {
  std::vector<AnalysisCommand*> next;
  std::unordered_set<AnalysisCommand*> seen;
  for (AnalysisCommand* c : reorderCopy)
    if (c && c->owner == this && seen.insert(c).second) next.push_back(c);
  // Has to run while `queue` still holds the old order, since that is how dropped commands are
  // found.
  for (AnalysisCommand* c : queue)
    if (!seen.contains(c)) TakeOut(c);
  for (AnalysisCommand* c : next)
    if (!c->queued) {
      c->queued = true;
      Index(c);
    }
  queue = std::move(next);
}

void AnalysisFactory::Clear() {
  // The flags must be reset here, because DestroyUnlisted goes by them and not by the queue. The
  // tag counts are emptied as a whole below, so no command is unindexed singly.
  for (AnalysisCommand* c : queue) c->queued = false;
  queue.clear();
  reorderCopy.clear();
  tagCounts.clear();
  gravityCaseFactors.clear();
  loadControlCases.clear();
  dispControlCases.clear();
}

void AnalysisFactory::DestroyUnlisted() {
  std::erase_if(owned, [](const std::unique_ptr<AnalysisCommand>& c) { return !c->queued; });
}

// --- load-case data -------------------------------------------------------------

void AnalysisFactory::CollectAnalysisLoadCases() {
  gravityCaseFactors.clear();
  loadControlCases.clear();
  dispControlCases.clear();
  for (const AnalysisCommand* c : queue) {
    if (!c->enabled) continue;
    if (c->KindName() == kOneStep) {
      // Assignment replaces the factors of an earlier one-step analysis, so the last enabled one
      // wins. The other two kinds merge their case names into sets.
      gravityCaseFactors = c->caseFactors;
    } else if (c->KindName() == kLoadControl) {
      for (const auto& entry : c->caseFactors) loadControlCases.insert(entry.first);
    } else if (c->KindName() == kDispControl) {
      for (const auto& entry : c->caseFactors) dispControlCases.insert(entry.first);
    }
  }
}

// Joins the terms of every enabled one-step analysis, unlike gravityCaseFactors, which holds just
// the last one's. Factors 1.2 for DL and 1 for LL give "1.2 * DL + 1.0 * LL".
std::string AnalysisFactory::GetGravityCombinationText() const {
  std::string text;
  for (const AnalysisCommand* c : queue) {
    if (!c->enabled || c->KindName() != kOneStep) continue;
    for (const auto& [name, factor] : c->caseFactors) {
      if (!text.empty()) text += " + ";
      text += FormatNumber(factor) + " * " + name;
    }
  }
  return text.empty() ? "?" : text;
}

std::string AnalysisFactory::FormatNumber(float value) {
  // Zero lies below lowerLimit and would otherwise be treated as a tiny magnitude.
  if (value == 0) return "0.0";
  // The leading `::` is needed because this member hides the free function of the same name.
  std::string text = ::FormatNumber(value, lowerLimit, upperLimit);
  // Completes a text cut down to its point, so "2." becomes "2.0".
  if (!text.empty() && text.back() == '.') text += '0';
  return text;
}

// --- writing ----------------------------------------------------------------------

void AnalysisFactory::WriteAll(std::ostream& os) {
  if (queue.empty()) return;
  CollectAnalysisLoadCases();
  for (AnalysisCommand* c : queue) {
    // Handed over before the command writes, since its lines may depend on these values.
    c->emptyNodeName = emptyNodeName;
    c->projectPath = projectPath;
    c->WriteGUILine(os);
    c->WriteSolverLine(os);
  }
}

void AnalysisFactory::WriteAllForGravity(std::ostream& os) {
  if (queue.empty()) return;
  CollectAnalysisLoadCases();
  for (AnalysisCommand* c : queue) {
    c->emptyNodeName = emptyNodeName;
    c->WriteGUILine(os);
    // Other kinds still leave their GUI record, so the file lists the whole queue while the solver
    // gets the one-step analyses alone.
    if (c->KindName() == kOneStep) c->WriteSolverLine(os);
  }
}
