/*
 * Turns the text fields of one reinforcing bar into a Rebar and back, and tests bar centres
 * against the outline of a concrete section. ReadBarEntry and BarsNotFitting both rely on
 * InsideConcreteSection, so a bar accepted on entry is judged by the same outline when the
 * dimensions change later. Both first require the page's preview dimensions to be finite and above
 * 0. Nothing is kept between calls; refusals go back to the caller as sentences.
 */
#include "editing/BarEntry.h"

#include <cmath>
#include <map>
#include <utility>

#include "editing/DefinitionFields.h"
#include "util/NumberText.h"

namespace {

using namespace ConcretePage;
using namespace PreviewDimension;

std::string Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

// A closed rectangle of the section, in the bar frame.
struct Box {
  double left0, left1, top0, top1;
  bool Holds(double top, double left) const {
    return left >= left0 && left <= left1 && top >= top0 && top <= top1;
  }
};

std::string SizeList() {
  std::string list;
  for (const std::string& item : BarSizeItems()) list += (list.empty() ? "" : ", ") + item;
  return list;
}

}  // namespace

// The order follows BarEntryText: DepthPosition is its top and WidthPosition its left, the same
// pairing ReadBarEntry uses to build a Rebar.
BarEntryText TextOfBar(const Rebar& bar) {
  return {FormatNumber(bar.DepthPosition), FormatNumber(bar.WidthPosition), bar.BarSize,
          FormatNumber(bar.YieldStrength)};
}

// Top runs down from the section's upper edge and left runs from its left end. Only the bar's
// centre is tested, and a centre exactly on an edge counts as inside.
bool InsideConcreteSection(int page, const PreviewDimensions& d, int wingDirection, double top,
                           double left) {
  const double T3 = d[t3], T2 = d[t2], TF = d[tf], TW = d[tw];
  switch (page) {
    case Rectangle:
      return Box{0, T2, 0, T3}.Holds(top, left);
    // With T2 = 100 and TW = 40 the column covers lefts 30 to 70, so below the wing a centre at
    // left 25 is outside and one at 30 inside.
    case Tee:
      // The wing walls across the top, the column below their middle.
      return Box{0, T2, 0, TF}.Holds(top, left) || Box{T2 / 2 - TW / 2, T2 / 2 + TW / 2, 0, T3}.Holds(top, left);
    case SingleWing: {
      // The column on the left ("-Z ") or on the right ("+Z") of the wall.
      const Box column = wingDirection == 0 ? Box{T2 - TW, T2, 0, T3} : Box{0, TW, 0, T3};
      return Box{0, T2, 0, TF}.Holds(top, left) || column.Holds(top, left);
    }
    // T3 is the diameter. For T3 = 60, top 0 and left 30 lies on the rim (900 <= 900), while top 0
    // and left 0 gives 1800 and is outside.
    case Circle: {
      const double r = T3 / 2;
      const double dx = left - r, dy = top - r;
      return dx * dx + dy * dy <= r * r;
    }
    // The bottom flange may be wider than the top one, so a left can be negative: T2 = 100 and t2b
    // = 140 let it run from -20 to 120.
    case ShearWall: {
      // Flanges centred on the web; left 0 is the top flange's left end.
      const double c = T2 / 2;
      return Box{0, T2, 0, TF}.Holds(top, left) || Box{c - TW / 2, c + TW / 2, 0, T3}.Holds(top, left) ||
             Box{c - d[t2b] / 2, c + d[t2b] / 2, T3 - d[tfb], T3}.Holds(top, left);
    }
    default:
      return false;
  }
}

namespace {

// Why a bar's number field is refused: "is not a number", or, for a
// number a float does not keep, why, as every other number field says.
std::string BarFieldRefusal(const std::string& label, const std::string& text) {
  // A blank field is answered here, quoting the text as typed; other text gets its reason from
  // NumberFieldSentence.
  if (Trimmed(text).empty()) return "The " + label + " \"" + text + "\" is not a number.";
  return NumberFieldSentence(label, text, FieldKind::Single);
}

}  // namespace

// The checks stop at the first refusal, and message is written only then; on success it keeps what
// the caller had in it. The page must be a valid index into SectionPages().
std::optional<Rebar> ReadBarEntry(const BarEntryText& text, int page, const PreviewDimensions& dims,
                                  bool dimsRead, int wingDirection, std::string& message) {
  float top = 0, left = 0, fy = 0;
  if (!ParseFieldFloat(text.top, top)) {
    message = BarFieldRefusal("bar's Top", text.top);
    return std::nullopt;
  }
  if (!ParseFieldFloat(text.left, left)) {
    message = BarFieldRefusal("bar's Left", text.left);
    return std::nullopt;
  }
  const std::string size = Trimmed(text.size);
  bool listed = false;
  for (const std::string& item : BarSizeItems()) listed = listed || item == size;
  if (!listed) {
    message = "The bar size \"" + text.size + "\" is not one of " + SizeList() + ".";
    return std::nullopt;
  }
  if (!ParseFieldFloat(text.fy, fy)) {
    message = BarFieldRefusal("bar's fy", text.fy);
    return std::nullopt;
  }
  // Written as a negation so that a NaN is refused too.
  if (!(fy > 0.0f)) {
    message = "The bar's fy must be above 0 kgf/cm².";
    return std::nullopt;
  }
  // Checked before the outline test, which would otherwise blame the bar's position for missing
  // dimensions.
  bool sized = dimsRead;
  for (int k : SectionPages()[page].previewDims) sized = sized && dims[k] > 0.0 && std::isfinite(dims[k]);
  if (!sized) {
    message = "Enter the section's dimensions (above 0) before its bars.";
    return std::nullopt;
  }
  if (!InsideConcreteSection(page, dims, wingDirection, top, left)) {
    message = "The bar's centre (Top " + FormatNumber(top) + ", Left " + FormatNumber(left) +
              ") lies outside the section.";
    return std::nullopt;
  }
  return Rebar(size, top, left, fy);
}

std::vector<std::string> BarsNotFitting(int page, const PreviewDimensions& dims, int wingDirection,
                                        const std::vector<Rebar>& bars) {
  std::vector<std::string> lines;
  std::map<std::pair<float, float>, std::size_t> firstAt;  // centre -> number of the first bar there
  // A section without positive dimensions holds no bar.
  bool sized = true;
  for (int k : SectionPages()[page].previewDims) sized = sized && dims[k] > 0.0 && std::isfinite(dims[k]);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Rebar& bar = bars[i];
    const std::string name = "Bar No. " + std::to_string(i + 1) + " (Top " + FormatNumber(bar.DepthPosition) +
                             ", Left " + FormatNumber(bar.WidthPosition) + ")";
    std::string line;
    // Each centre is recorded before the outline test, and emplace keeps the first entry: with
    // bars 1, 2 and 3 on one centre inside the section, 2 and 3 both name No. 1. Centres match
    // only when both floats are equal. A bar gets one line at most, and lying outside takes
    // precedence.
    const auto [at, fresh] = firstAt.emplace(std::make_pair(bar.DepthPosition, bar.WidthPosition), i + 1);
    if (!sized || !InsideConcreteSection(page, dims, wingDirection, bar.DepthPosition, bar.WidthPosition))
      line = name + " lies outside the section.";
    else if (!fresh)
      line = name + " has the centre of bar No. " + std::to_string(at->second) + ".";
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}
