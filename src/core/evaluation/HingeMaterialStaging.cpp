/*
 * Stages changes to a section's hinge materials so that they land together or not at all. Begin
 * decides slot by slot which value lists may be copied; the evaluation then alters the copies,
 * Finite checks them and Commit writes them back. The later steps act only on slots Begin
 * accepted, so Begin must run first and Commit must get the same section.
 */
#include "evaluation/HingeMaterialStaging.h"

#include <cmath>

#include "evaluation/ColumnHingeEvaluation.h"
#include "properties/MaterialFlyweight.h"
#include "properties/SectionFlyweight.h"
#include "util/UserPort.h"

std::string HingeMaterialStaging::Begin(const SectionFlyweight& section, unsigned writtenSlots,
                                        unsigned fractureSlots) {
  const auto materials = section.GetHingeMaterials();
  std::string skipped;
  for (std::size_t slot = 0; slot < SlotCount; ++slot) {
    Staged[slot].clear();
    Fits[slot] = false;
    // A slot outside the mask stays cleared and unwritable, so nothing from an earlier run can
    // reach Commit.
    if (!(writtenSlots & Bit(slot))) continue;
    Fits[slot] = ColumnHingeEvaluation::FitsKind(materials[slot], (fractureSlots & Bit(slot)) != 0);
    if (Fits[slot])
      Staged[slot] = materials[slot]->values;
    else if (materials[slot])
      skipped += (skipped.empty() ? "" : ", ") + materials[slot]->GetTag();
  }
  return skipped;
}

const std::vector<double>& HingeMaterialStaging::ValuesOrNone(std::size_t slot) const {
  static const std::vector<double> kNone;
  return Fits[slot] ? Staged[slot] : kNone;
}

void HingeMaterialStaging::SetModulus(double value) {
  for (std::size_t slot = 0; slot < SlotCount; ++slot)
    if (Fits[slot]) Staged[slot][0] = value;
}

// Slots that do not fit are passed over, so the answer is true when no slot fits.
bool HingeMaterialStaging::Finite() const {
  for (std::size_t slot = 0; slot < SlotCount; ++slot)
    if (Fits[slot])
      for (double value : Staged[slot])
        if (!std::isfinite(value)) return false;
  return true;
}

// Replaces whole value lists; each fitting slot must still hold its material.
void HingeMaterialStaging::Commit(const SectionFlyweight& section) const {
  const auto materials = section.GetHingeMaterials();
  for (std::size_t slot = 0; slot < SlotCount; ++slot)
    if (Fits[slot]) materials[slot]->values = Staged[slot];
}

std::string HingeMaterialStaging::NotifySkipped(const std::string& skipped) {
  if (skipped.empty()) return {};
  const std::string text =
      "These hinge materials are not of the kind the evaluation writes and were left unchanged: " +
      skipped + ".";
  UserPort::Current().Notify(text);
  return text;
}
