#pragma once

#include <cstdint>

// Tells whether the model differs from the state it had when it was last
// opened or saved, so that closing can offer to save it first. The state is
// a digest of the project text the model would be saved as: every change a
// save would write counts, whether an edit command, a dialog or a generator
// made it, and a change undone by hand no longer counts.
class UnsavedChanges {
 public:
  // The model as it is now is the saved state.
  void MarkSaved();
  // The model has never been written as a project (a new model, an import):
  // it counts as changed until it is saved.
  void MarkNeverSaved();
  // No model: nothing to save.
  void Forget();
  bool Changed() const;

  // A digest of the project text of the model as it is now.
  static std::uint64_t ModelDigest();

 private:
  enum class State { kNoModel, kNeverSaved, kSaved } state_ = State::kNoModel;
  std::uint64_t savedDigest_ = 0;
};
