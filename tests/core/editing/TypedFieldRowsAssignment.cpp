// What the numbers typed into the assignment dialogs mean where they stand.
#include "TypedFieldRows.h"

namespace {

const TypedFieldRows rows({
    // Fixed-end forces and moments, in either direction.
    {"Assign Element Loads", "PXi", "any number"},
    {"Assign Element Loads", "PYi", "any number"},
    {"Assign Element Loads", "PZi", "any number"},
    {"Assign Element Loads", "MXi", "any number"},
    {"Assign Element Loads", "MYi", "any number"},
    {"Assign Element Loads", "MZi", "any number"},
    {"Assign Element Loads", "PXj", "any number"},
    {"Assign Element Loads", "PYj", "any number"},
    {"Assign Element Loads", "PZj", "any number"},
    {"Assign Element Loads", "MXj", "any number"},
    {"Assign Element Loads", "MYj", "any number"},
    {"Assign Element Loads", "MZj", "any number"},
    // A load acts in its direction or against it.
    {"Assign Element Loads", "Load/Length", "any number"},
    {"Assign Element Loads", "Point load", "any number"},
    // A fraction of the length: 0 at end i, 1 at end j.
    {"Assign Element Loads", "Relative Position From I node", "from 0 to 1"},
});

}  // namespace
