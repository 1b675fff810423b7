#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "evaluation/RCSectionFamily.h"

class SectionFlyweight;

// The new values of a section's hinge materials while an evaluation runs.
// The evaluation fills copies of the materials it writes and hands them to
// the materials only once every value is known and finite, so that a
// failed evaluation leaves them as they were. A material of another kind
// or size than the one the evaluation writes into its slot is not copied:
// it stays unchanged and is named by Begin.
class HingeMaterialStaging {
 public:
  static constexpr std::size_t SlotCount = RCSectionFamily::SlotCount;
  static constexpr unsigned Bit(std::size_t slot) { return 1u << slot; }

  // Copies the materials of the slots in `writtenSlots` that fit them: a
  // Fracture02 material of twenty values for a slot in `fractureSlots`, an
  // Elastic one of two otherwise. Returns the tags of the set materials
  // that do not fit, separated by ", ", or empty.
  std::string Begin(const SectionFlyweight& section, unsigned writtenSlots, unsigned fractureSlots);
  bool Writable(std::size_t slot) const { return Fits[slot]; }
  // The copy of a writable slot's values.
  std::vector<double>& Values(std::size_t slot) { return Staged[slot]; }
  // The copy, or an empty list for a slot that is not writable.
  const std::vector<double>& ValuesOrNone(std::size_t slot) const;
  // Sets value 0 of every writable slot.
  void SetModulus(double value);
  // Whether every staged value is a finite number.
  bool Finite() const;
  // Writes the staged values into the section's materials.
  void Commit(const SectionFlyweight& section) const;
  // Tells the user of the materials Begin left alone (`skipped`); returns
  // the notice, or empty when there were none.
  static std::string NotifySkipped(const std::string& skipped);

 private:
  std::array<std::vector<double>, SlotCount> Staged;
  std::array<bool, SlotCount> Fits{};
};
