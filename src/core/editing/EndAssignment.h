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

// The first option's two fields, End-I and End-J offset lengths.
struct OffsetLengthFields {
  NumberField i;
  NumberField j;
};

// What the first option shows on opening: the offset lengths the selected
// beam-columns have (0 without a zone), each blank where they differ.
// Trusses and dampers take no zone and are not asked.
OffsetLengthFields ShowOffsetLengths(const std::vector<LineElement*>& elements);

// What OK of the first option did.
enum class OffsetOutcome {
  kApplied,    // the beam-columns got the lengths typed
  kUntouched,  // neither field was changed: nothing changed, nothing said
  kRefused,    // "Incorrect Input!" and the field were shown; nothing changed
  kNothing,    // no beam-column selected; the user was told why
};

// The first option's OK. A field left as shown keeps every element's own
// offset vector at that end; a changed field is read (a text that is not a
// number a float keeps shows "Incorrect Input!" and the field's name, as in
// "Incorrect Input! The End-I Offset Length "x" is not a number.", and
// changes nothing) and gives the end
// the vector d × L / length, d being the absolute coordinate differences of
// the element's ends (zero vectors for a zero length). Only the beam-columns
// the store lists are treated: trusses and dampers name no zone in the
// project file, so they get none, and the user is told how many were left
// out. An element whose vectors come out as its zone has them keeps its
// zone; one without a zone gets one, also of zero vectors. A zone is rewritten in place only when it is the element's own
// ("<name>_REZ" or "<name>_REZ_n") and nobody else uses it; a zone of
// another name, or one shared, stays as it is, and the element gets
// "<name>_REZ" instead, or the first free "<name>_REZ_n" (n = 1, 2, …)
// when that one is used by another element, made and registered when new.
OffsetOutcome ApplyOffsetLengths(const std::vector<LineElement*>& elements, const OffsetLengthFields& fields);
// The same with both lengths typed by the user; false when refused.
bool ApplyOffsetLengths(const std::vector<LineElement*>& elements, const std::string& iText,
                        const std::string& jText);

// --- end stiffness ----------------------------------------------------------------
// KZii, KZjj, KZij, KYii, KYjj, KYij.
using StiffnessFields = std::array<NumberField, 6>;

// The edits at opening: "4", "4", "2", "4", "4", "2".
StiffnessFields DefaultStiffnessFields();
// Each edit shows the coefficient every selected element has, blank where
// they differ; with no element the edits keep their texts.
void ShowStiffness(const std::vector<LineElement*>& elements, StiffnessFields& fields);

// The five "Fast Set" buttons in their order.
enum class StiffnessPreset { kPinZI = 0, kPinZJ, kPinYI, kPinYJ, kDefault };
void ApplyStiffnessPreset(StiffnessPreset preset, StiffnessFields& fields);

// OK: the six edits are read; a text that is not a number a float keeps
// changes nothing and is named ("The KYij "k" is not a number."; false, the
// dialog stays). Else every listed element,
// whatever its kind, gets the coefficients whose edits were changed; an
// edit left as shown (also blank) keeps each element's own value.
bool ApplyStiffness(const std::vector<LineElement*>& elements, const StiffnessFields& fields);
