#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class LineElement;
struct AssignmentList;
enum class ListOutcome;

// --- rigid end zones ------------------------------------------------------------
// The zone list: every zone tag; with exactly one selected element, its
// zone checked.
AssignmentList FillZoneList(const std::vector<LineElement*>& elements);

// The second option's OK: no item current, then the last checked wins, and
// every element gets the zone of the item. Every element loses its zone
// only when the user unticked the ticked item. Nothing changes, and the
// user is told why, with no element, no zone, nothing ticked, or a zone the
// registry no longer holds.
ListOutcome AssignZoneFromList(AssignmentList& list, const std::vector<LineElement*>& elements);

// The first option's OK: Li and Lj from the two texts; a text that does not
// convert shows "Incorrect Input!" and changes nothing (false). Every listed
// element, whatever its kind, gets the offset vectors d × Li / L and
// d × Lj / L, d being the absolute coordinate differences of its ends (zero
// vectors for a zero length). A zone the element alone used when OK began is
// overwritten
// and keeps its tag; otherwise the element's zone is released and it gets
// "<name>_REZ", overwritten when no other element uses it, else the first
// free "<name>_REZ_n" (n = 1, 2, …), made and registered when new.
bool ApplyOffsetLengths(const std::vector<LineElement*>& elements, const std::string& iText,
                        const std::string& jText);

// --- end stiffness ----------------------------------------------------------------
// KZii, KZjj, KZij, KYii, KYjj, KYij.
using StiffnessFields = std::array<NumberField, 6>;

// The edits at opening: "4", "4", "2", "4", "4", "2".
StiffnessFields DefaultStiffnessFields();
// With exactly one element the six edits show its coefficients; otherwise
// they keep their texts.
void ShowStiffness(const std::vector<LineElement*>& elements, StiffnessFields& fields);

// The five "Fast Set" buttons in their order.
enum class StiffnessPreset { kPinZI = 0, kPinZJ, kPinYI, kPinYJ, kDefault };
void ApplyStiffnessPreset(StiffnessPreset preset, StiffnessFields& fields);

// OK: the six edits are read; a text that does not convert changes nothing
// and shows nothing (false, the dialog stays). Else every listed element,
// whatever its kind, gets the six values. A value left as shown is the
// stored value, unrounded.
bool ApplyStiffness(const std::vector<LineElement*>& elements, const StiffnessFields& fields);
