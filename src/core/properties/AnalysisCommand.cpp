/*
 * Shared base of the queued analyses: it keeps the tag in step with the queue's index and writes
 * load-case factors for derived commands.
 */
#include "properties/AnalysisCommand.h"

#include <utility>

#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"

AnalysisCommand::AnalysisCommand(std::string kindName) : kindName(std::move(kindName)) {}

void AnalysisCommand::SetTag(const std::string& newTag) {
  if (newTag == tag) return;
  std::string oldTag = std::move(tag);
  tag = newTag;
  // Only queued commands are counted in the tag index, so renaming any other command needs no
  // notice.
  if (queued && owner) owner->OnRenamed(oldTag, tag);
}

void AnalysisCommand::WriteCasePairs(std::ostream& os) const {
  for (const auto& [name, factor] : caseFactors) os << name << "  " << factor << "  ";
}

void AnalysisCommand::WriteNodalCasePairs(std::ostream& os) const {
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  for (const auto& [name, factor] : caseFactors)
    if (cases->GetLoadCase(name)->HasNodalLoads()) os << name << "  " << factor << "  ";
}

// The lookup stands left of `||`; with `any` first, short-circuiting would skip the cases after
// the first hit.
bool AnalysisCommand::AnyCaseHasNodalLoads() const {
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  bool any = false;
  // Every case is looked up, as the solver line does, so that each is
  // registered.
  for (const auto& entry : caseFactors) any = cases->GetLoadCase(entry.first)->HasNodalLoads() || any;
  return any;
}

// Returns true even when Append ignored a command that was already queued.
bool AnalysisCommand::AppendAndCollect(AnalysisFactory& queue) {
  queue.Append(this);
  queue.CollectAnalysisLoadCases();
  return true;
}
