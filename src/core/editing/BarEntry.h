#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/SectionPages.h"
#include "properties/Rebar.h"

// The bar entry fields of the reinforced-concrete pages of the section
// dialog: "Top" (distance of the bar's centre from the top edge), "Left"
// (from the left end of the top edge), "Bar Size" and "fy", as typed. Lengths
// are in cm and fy in kgf/cm², whatever the model's units.
struct BarEntryText {
  std::string top;
  std::string left;
  std::string size;
  std::string fy;

  bool operator==(const BarEntryText&) const = default;
};

// The texts a bar shows in the entry fields (and in its grid row).
BarEntryText TextOfBar(const Rebar& bar);

// Reads the bar typed on concrete page `page` whose dimension fields hold
// `dims` (`dimsRead` false when one of them does not convert) and whose
// single wing points to `wingDirection` (0 "+Z", 1 "-Z "). Gives the bar,
// or none and the message that refuses it: a number field that does not
// convert, a size that is not one of the page's bar sizes, fy not above 0,
// dimensions that do not describe a section, or a centre outside the
// section.
std::optional<Rebar> ReadBarEntry(const BarEntryText& text, int page, const PreviewDimensions& dims,
                                  bool dimsRead, int wingDirection, std::string& message);

// Whether the point `top`, `left` lies inside the section of concrete page
// `page` or on its edge, in the frame the preview draws the bars in: the
// section's outline with its top edge at top 0; left 0 is the left end of the
// top edge (of the circle's enclosing square).
bool InsideConcreteSection(int page, const PreviewDimensions& dims, int wingDirection, double top,
                           double left);

// What refuses the bars `bars` of a section of concrete page `page` with the
// dimensions `dims`: one line for each bar whose centre lies outside the
// section or on the centre of a bar before it, naming the bar by its number
// in `bars` (as a reinforcement grid numbers the sorted list) and its
// centre. Empty when every bar fits.
std::vector<std::string> BarsNotFitting(int page, const PreviewDimensions& dims, int wingDirection,
                                        const std::vector<Rebar>& bars);
