#pragma once

#include <string>
#include <vector>

#include "util/ShortText.h"

class SectionFlyweight;

// Whether the numbers of a section page make a section the solver can use.
// The solver takes a section's eight properties in single precision and
// needs a positive area, moments of inertia and torsion constant; a shape
// page's dimensions must also describe the page's outline: every dimension
// above 0, a pipe's wall at most half its outside diameter, a box's walls
// within its depth and width, flanges within the depth and webs within the
// width. A wall of exactly half (a pipe or box filled solid) is still a
// shape with a positive area, and is kept.

// Why the values of page `page` (in the page's field order: the eight
// properties of an entered page, the dimensions of a steel page, the
// dimension fields that open a concrete page) give no usable section, as
// one sentence naming the field, its text and the fault, for example
// "The Wall Thickness (tw) "20" is more than half the Outside Diameter (t3)
// "16.5"."; empty when they do. `texts` are the texts the values were read
// from (shorter or empty: the values themselves). The sentence quotes the
// numbers it compared: a text that reads as another number than its value
// (a steel dimension is kept to six significant digits) is followed by the
// number kept, as in "The Wall Thickness (tw) "0.1666667" (kept as
// 0.166667) is more than half ...". Parts that fill their outline exactly
// as written ("0.1" and "0.2" in "0.3") fit, whatever the binary sum.
// `factors` are the modification factors the properties will be carried
// with (empty: all 1). A steel page's properties are computed by its
// section kind, on a section that is built and dropped; a concrete page's
// area by the kind's own rule, without building the section (whose
// constructor makes hinge materials).
std::string SectionShapeRefusal(int page, const std::vector<double>& values, const std::vector<std::string>& texts,
                                const std::vector<double>& factors = {});

// The same for a section as the model keeps it (read from a file): the
// dimensions of its kind's page when its properties are computed from
// them, then the properties it carries; empty for a usable section. The
// kinds without a page are checked as well: a fiber section as the
// rectangle it stands as, a double channel by its five dimensions (each
// above 0 but the gap, which may be 0; its flanges within half the depth;
// its webs and gap within the width) and its properties.
std::string SectionShapeFault(const SectionFlyweight& section);

// What Open tells of the sections of `sections` that give the solver no
// section it can use (SectionShapeFault): their count, then each with its
// fault (the box the first ten and how many more, its details every one);
// empty when there are none.
// Sections whose properties are not finite numbers are told apart (saved as
// 0) and left out here. The sections stay as the file gives them.
ListedText SectionsOfNoShapeNotice(const std::vector<SectionFlyweight*>& sections);
