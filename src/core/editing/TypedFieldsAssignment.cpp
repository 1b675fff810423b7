/*
 * Defines the number fields of the element-load dialog as static objects, which enter the
 * TypedField registry as they are constructed.
 */
#include "editing/TypedFieldsAssignment.h"

namespace {
constexpr const char* kElementLoads = "Assign Element Loads";
}  // namespace

// Six components at end i, then the same six at end j, so an end-j entry stands six places after
// its partner: PZi is index 2, PZj index 8.
const TypedField kElementLoadFixedEndForces[12] = {
    {kElementLoads, "PXi", FieldKind::Double}, {kElementLoads, "PYi", FieldKind::Double},
    {kElementLoads, "PZi", FieldKind::Double}, {kElementLoads, "MXi", FieldKind::Double},
    {kElementLoads, "MYi", FieldKind::Double}, {kElementLoads, "MZi", FieldKind::Double},
    {kElementLoads, "PXj", FieldKind::Double}, {kElementLoads, "PYj", FieldKind::Double},
    {kElementLoads, "PZj", FieldKind::Double}, {kElementLoads, "MXj", FieldKind::Double},
    {kElementLoads, "MYj", FieldKind::Double}, {kElementLoads, "MZj", FieldKind::Double}};
const TypedField kElementLoadPerLength(kElementLoads, "Load/Length", FieldKind::Single);
const TypedField kElementLoadPointLoad(kElementLoads, "Point load", FieldKind::Single);
const TypedField kElementLoadPointPosition(kElementLoads, "Relative Position From I node", FieldKind::Single,
                                           NumberDomain::Between(0, 1),
                                           "the position is a fraction of the element's length, 0 at end i and 1 "
                                           "at end j");

// Named by TypedField::All, so that this table is linked wherever a field is
// read.
extern const int kAssignmentFieldTable;
// The extern declaration above gives this constant external linkage; a const at namespace scope
// would otherwise stay local to this file.
const int kAssignmentFieldTable = 0;
