#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class Node;

// Whether adding `values` to the load of `node` under case `caseName` (none:
// zeros) keeps every component a finite number; a sum beyond the range of a
// double would be saved as "inf".
bool AddsToFiniteLoad(const Node& node, const std::string& caseName, const std::array<double, 6>& values);

// The three options of the nodal-load dialog, in their order.
enum class NodalLoadOption { kAdd = 0, kReplace = 1, kDelete = 2 };

// The six load fields Fx … Mz of the dialog.
using NodalLoadFields = std::array<NumberField, 6>;
// The captions of six fields of a node dialog.
using NodeFieldLabels = std::array<const char*, 6>;
inline constexpr NodeFieldLabels kNodalLoadLabels = {"Force in X direction", "Force in Y direction",
                                                     "Force in Z direction", "Moment about X axis",
                                                     "Moment about Y axis",  "Moment about Z axis"};

// Reads six fields of a node dialog in order, an empty text as 0. A text
// that does not convert is named by its caption of `labels` ("Invalid Value:
// the Force in X direction "abc" is not a number.") and answers false.
bool ReadNodeFields(const NodalLoadFields& fields, const NodeFieldLabels& labels, std::array<double, 6>& values);

// What the six fields show when the case text changes: with exactly one
// node that carries a load under `caseName`, its six values; otherwise "0"
// six times. No load case is created.
void ShowNodalLoad(const std::vector<Node*>& nodes, const std::string& caseName, NodalLoadFields& fields);

// The nodal-load dialog's OK. An empty case text shows "Please select a load
// case." and a new case name the project file cannot carry (see
// IsWritableTag; "0" is a case name) "Invalid Tag!": nothing changes and the
// dialog stays (false). Otherwise the fields are read first (empty is 0;
// "Delete" reads none): a text that does not convert is named as
// ReadNodeFields says, changes nothing and keeps the dialog (false), and no
// case is created. Else the case is found or
// created and every node the store still lists gets the load added,
// replaced or deleted. An addition that would give a node a load beyond the
// range of a double is refused as a whole with a notice naming the nodes:
// nothing changes and the dialog stays (false). True when the dialog may
// close.
bool ApplyNodalLoad(const std::vector<Node*>& nodes, const std::string& caseName, NodalLoadOption option,
                    const NodalLoadFields& fields);
