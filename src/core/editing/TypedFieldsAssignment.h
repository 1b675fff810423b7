#pragma once

#include "editing/TypedField.h"

// The typed number fields of the assignment dialogs: element loads, end offsets and end stiffness, nodal loads, masses and springs, area loads (see TypedField).

// "Assign Element Loads": the twelve fixed-end forces (PXi … MZj; an empty
// field is 0), the load per length, and a point load with its position, a
// fraction of the element's length from end i. A listed point load is read
// through the fields it was typed in, named by its column and row ("the
// Position of row 2").
extern const TypedField kElementLoadFixedEndForces[12];
extern const TypedField kElementLoadPerLength;
extern const TypedField kElementLoadPointLoad;
extern const TypedField kElementLoadPointPosition;
