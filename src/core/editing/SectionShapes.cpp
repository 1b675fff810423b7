#include "editing/SectionShapes.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <memory>

#include "editing/DefinitionFields.h"
#include "editing/SectionPages.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCWingColumnSection.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionProperties.h"
#include "util/NumberText.h"

namespace {

using namespace ConcretePage;

// The page of the steel rectangle.
constexpr int kRectanglePage = 7;

// One part of an outline that must fit in another: `part` (plus `second`,
// when there is one) at most `outline`, or at most half of it (`half`: the
// part stands twice across the outline, as a box's or pipe's walls do).
// Indexes into the page's values.
struct Fit {
  int part;
  int second;
  int outline;
  bool half;
};

// The parts of each kind that must fit in its outline.
std::vector<Fit> FitsOf(int page) {
  switch (page) {
    case 3:          // I/W: t3, t2, tf, tw, t2b, tfb
    case ShearWall:  // lw, t2, tf, tw, t2b, tfb: boundary elements along lw, a web between
      return {{2, 5, 0, false}, {3, -1, 1, false}, {3, -1, 4, false}};
    case 4:  // box: t3, t2, tf, tw, two flanges and two webs
      return {{2, -1, 0, true}, {3, -1, 1, true}};
    case 5:  // pipe: t3, tw
      return {{1, -1, 0, true}};
    case 8:  // channel: t3, t2, tf, tw, two flanges and one web
      return {{2, -1, 0, true}, {3, -1, 1, false}};
    case 6:           // angle: t3, t2, tf, tw
    case 10:          // tee
    case Tee:         // the column with two wings
    case SingleWing:  // the column with one wing
      return {{2, -1, 0, false}, {3, -1, 1, false}};
    default:  // the rectangles and circles have nothing to fit
      return {};
  }
}

// The number of values of `page` that are dimensions of its outline.
std::size_t DimensionCount(int page) {
  switch (page) {
    case Rectangle:
      return 2;
    case Tee:
    case SingleWing:
      return 4;
    case Circle:
    case BrickWall:
      return 1;
    case ShearWall:
      return 6;
    default:
      return SectionPages()[static_cast<std::size_t>(page)].fieldNames.size();
  }
}

// A number as a sentence quotes it: six significant digits when they read
// back as the number itself, else as many as it takes.
std::string ExactNumber(double value) {
  const std::string six = StreamNumber(value);
  double back = 0;
  if (!std::isfinite(value) || (ParseFieldDouble(six, back) && back == value)) return six;
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

class Sentences {
 public:
  Sentences(const std::vector<const char*>& labels, const std::vector<double>& values,
            const std::vector<std::string>& texts)
      : labels(labels), values(values), texts(texts) {}
  Sentences(int page, const std::vector<double>& values, const std::vector<std::string>& texts)
      : Sentences(SectionPages()[static_cast<std::size_t>(page)].fieldLabels, values, texts) {}

  // The field as a sentence names it: its label and its text in quotes.
  // The number compared is the one quoted: a text that reads as another
  // number (a dimension is kept to six significant digits) is followed by
  // the number kept.
  std::string Field(std::size_t i) const {
    if (i >= texts.size()) return std::string(labels[i]) + " \"" + ExactNumber(values[i]) + "\"";
    double typed = 0;
    const std::string quoted = std::string(labels[i]) + " \"" + texts[i] + "\"";
    // A field read in single precision (the brick wall's) holds the text's
    // nearest float.
    if (!ParseFieldDouble(texts[i], typed) || typed == values[i] || static_cast<float>(typed) == values[i])
      return quoted;
    return quoted + " (kept as " + ExactNumber(values[i]) + ")";
  }
  // "The t3 "1", the t2 "2" and the tf "3" give" for the first `count`
  // fields ("The t3 "1" gives" for one).
  std::string FieldsGive(std::size_t count) const {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) list += i + 1 == count ? " and " : ", ";
      list += (i == 0 ? "The " : "the ") + Field(i);
    }
    return list + (count == 1 ? " gives" : " give");
  }

  const std::vector<const char*>& labels;
  const std::vector<double> values;
  const std::vector<std::string> texts;
};

// Whether `part` is at most `room`, allowing for the rounding of the binary
// sums and halves that gave them: parts typed to fill an outline exactly
// ("0.1" and "0.2" in "0.3") fit, as the numbers written say.
bool Within(double part, double room) {
  return part <= room + 4 * DBL_EPSILON * std::max(std::fabs(part), std::fabs(room));
}

std::string OutlineRefusal(int page, const Sentences& say) {
  const std::vector<double>& v = say.values;
  const std::size_t n = std::min(DimensionCount(page), v.size());
  for (std::size_t i = 0; i < n; ++i)
    if (!(v[i] > 0)) return "The " + say.Field(i) + " is not above 0.";
  for (const Fit& fit : FitsOf(page)) {
    const double part = v[fit.part] + (fit.second >= 0 ? v[fit.second] : 0.0);
    const double room = fit.half ? v[fit.outline] / 2 : v[fit.outline];
    if (Within(part, room)) continue;
    const std::string outline = (fit.half ? "half the " : "the ") + say.Field(fit.outline) + ".";
    if (fit.second >= 0)
      return "The " + say.Field(fit.part) + " and the " + say.Field(fit.second) + " together are more than " + outline;
    return "The " + say.Field(fit.part) + " is more than " + outline;
  }
  return {};
}

const char* const kPropertyNames[] = {"A", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};

// Why a property computed from the dimensions cannot reach the solver: it
// lies beyond a float's range (times its factor too), the area, a moment of
// inertia or the torsion constant is not a positive number a float keeps,
// or another property is below 0. The solver gets each property times its
// modification factor, so the factored value is held to the same rule.
// `cause` names what gives the property, with its verb ("The t3 "1" and the
// t2 "2" give").
std::string PropertyRefusal(const std::string& cause, std::size_t k, double value, double factor) {
  const std::string gives = cause + " the section " + (k == SectionProperty::J ? "a " : "an ") + kPropertyNames[k] +
                            " of " + StreamNumber(value);
  if (!(std::fabs(value) <= FLT_MAX)) return gives + ", which is too large: at most " + StreamNumber(FLT_MAX) + ".";
  const std::string timesFactor = ", which times its factor " + StreamNumber(factor);
  const double factored = value * factor;
  if (!(std::fabs(factored) <= FLT_MAX)) return gives + timesFactor + " is too large: at most " + StreamNumber(FLT_MAX) + ".";
  if (k <= SectionProperty::J) {
    if (!(value > 0)) return gives + ", which is not above 0.";
    if (value < FLT_MIN) return gives + ", which is too small: at least " + StreamNumber(FLT_MIN) + ".";
    if (!(factored > 0)) return gives + timesFactor + " is not above 0.";
    if (factored < FLT_MIN) return gives + timesFactor + " is too small: at least " + StreamNumber(FLT_MIN) + ".";
    return {};
  }
  if (!(value >= 0)) return gives + ", which is below 0.";
  if (!(factored >= 0)) return gives + timesFactor + " is below 0.";
  return {};
}

double FactorOf(const std::vector<double>& factors, std::size_t k) { return k < factors.size() ? factors[k] : 1.0; }

std::string PropertiesRefusal(const std::string& cause, const std::vector<double>& properties,
                              const std::vector<double>& factors) {
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) {
    const double value = k < properties.size() ? properties[k] : 0.0;
    if (std::string why = PropertyRefusal(cause, k, value, FactorOf(factors, k)); !why.empty()) return why;
  }
  return {};
}

// The eight properties typed on an entered page: each a number a float
// keeps, the first four above 0 and the others not below 0, and so times
// their modification factors, which the solver gets. A section for trusses
// and dampers alone (which take its area only, as the sections the reader
// makes from their solver lines) may give Iz, Iy and J all as 0.
std::string EnteredRefusal(const Sentences& say, const std::vector<double>& factors) {
  const std::vector<double>& v = say.values;
  const bool axialOnly = v.size() > SectionProperty::J && v[SectionProperty::Iz] == 0 && v[SectionProperty::Iy] == 0 &&
                         v[SectionProperty::J] == 0;
  for (std::size_t k = 0; k < SectionProperty::Count && k < say.values.size(); ++k) {
    const double value = say.values[k];
    const double factor = FactorOf(factors, k);
    const double factored = value * factor;
    const std::string field = "The " + say.Field(k);
    const std::string timesFactor = field + " times its factor " + StreamNumber(factor);
    const bool positive = k <= SectionProperty::J && !(axialOnly && k != SectionProperty::A);
    if (!(std::fabs(value) <= FLT_MAX)) return field + " is too large: at most " + StreamNumber(FLT_MAX) + ".";
    if (!(std::fabs(factored) <= FLT_MAX)) return timesFactor + " is too large: at most " + StreamNumber(FLT_MAX) + ".";
    if (positive && !(value > 0)) {
      if (value == 0 && k != SectionProperty::A)
        return field +
               " is not above 0 (only a section for trusses and dampers alone may give Iz, Iy and J all "
               "as 0).";
      return field + " is not above 0.";
    }
    if (!(value >= 0)) return field + " is below 0.";
    if (value != 0 && std::fabs(value) < FLT_MIN)
      return field + " is too small: a number other than 0 must be at least " + StreamNumber(FLT_MIN) + " in size.";
    if (positive && !(factored > 0)) return timesFactor + " is not above 0.";
    if (!(factored >= 0)) return timesFactor + " is below 0.";
    if (factored != 0 && std::fabs(factored) < FLT_MIN)
      return timesFactor + " is too small: a number other than 0 must be at least " + StreamNumber(FLT_MIN) +
             " in size.";
  }
  return {};
}

// The gross area of a concrete page's outline from its dimensions.
double ConcreteArea(int page, const std::vector<double>& d) {
  switch (page) {
    case Rectangle:
      return d[0] * d[1];
    case Tee:  // t3, t2, tf, tw: the wall band across the top, the column below
      return d[1] * d[2] + d[3] * (d[0] - d[2]);
    case SingleWing:  // the column t3 by tw, the wall beside it
      return d[0] * d[3] + (d[1] - d[3]) * d[2];
    case Circle:
      return 3.14159265358979323846 * d[0] * d[0] / 4;
    case BrickWall:
      return d[0] * d[0];
    default:  // shear wall: lw, t2, tf, tw, t2b, tfb
      return d[2] * d[1] + d[5] * d[4] + (d[0] - d[2] - d[5]) * d[3];
  }
}

// The double channel, which no page makes: two channels back to back, a gap
// (dis) between their webs. Each channel is (t2 - dis) / 2 wide, with a
// flange at the top and one at the bottom of the depth and its web beside
// the gap. Its dimensions are checked whatever properties it carries, as
// the record it is saved as gives them again on Open.
std::string DoubleChannelFault(const DbChannelSectionFlyweight& section) {
  static const std::vector<const char*> kLabels{"Outside Depth (t3)", "Outside Width (t2)", "Flange Thickness (tf)",
                                                "Web Thickness (tw)", "Gap between the Webs (dis)"};
  const Sentences say(kLabels, {section.t3, section.t2, section.tf, section.tw, section.dis}, {});
  const std::vector<double>& v = say.values;
  for (std::size_t i = 0; i < 4; ++i)
    if (!(v[i] > 0)) return "The " + say.Field(i) + " is not above 0.";
  // Channels back to back without a gap are a shape.
  if (!(v[4] >= 0)) return "The " + say.Field(4) + (std::isnan(v[4]) ? " is not a number." : " is below 0.");
  if (!Within(2 * v[2], v[0])) return "The " + say.Field(2) + " is more than half the " + say.Field(0) + ".";
  if (!Within(2 * v[3] + v[4], v[1]))
    return "The " + say.Field(3) + " is more than the width of each channel: half the " + say.Field(1) +
           " less the " + say.Field(4) + ".";
  return PropertiesRefusal(say.FieldsGive(kLabels.size()), section.Properties, section.Factors);
}

}  // namespace

std::string SectionShapeRefusal(int page, const std::vector<double>& values, const std::vector<std::string>& texts,
                                const std::vector<double>& factors) {
  if (page < 0 || page >= kSectionPageCount) return {};
  const SectionPage& table = SectionPages()[static_cast<std::size_t>(page)];
  if (values.size() < DimensionCount(page)) return {};
  const Sentences say(page, values, texts);
  if (table.family == SectionFamily::Entered) return EnteredRefusal(say, factors);
  if (std::string why = OutlineRefusal(page, say); !why.empty()) return why;
  const std::string cause = say.FieldsGive(DimensionCount(page));
  if (table.family == SectionFamily::Steel) {
    std::unique_ptr<SectionFlyweight> trial = table.make("", values);
    return PropertiesRefusal(cause, trial->Properties, factors);
  }
  // A concrete kind: its area, which its outline gives.
  return PropertyRefusal(cause, SectionProperty::A, ConcreteArea(page, values), FactorOf(factors, 0));
}

std::string SectionShapeFault(const SectionFlyweight& section) {
  if (auto* channels = dynamic_cast<const DbChannelSectionFlyweight*>(&section)) return DoubleChannelFault(*channels);
  // A fiber section stands in the model as its rectangle, whose dimensions
  // a project file gives.
  auto* fiber = dynamic_cast<const FiberSectionFlyweight*>(&section);
  const int page = fiber ? kRectanglePage : SectionPageOf(section);
  if (page < 0) return {};
  const SectionPage& table = SectionPages()[static_cast<std::size_t>(page)];
  const std::vector<double>& factors = section.Factors;
  if (table.family == SectionFamily::Entered) return SectionShapeRefusal(page, section.Properties, {}, factors);
  std::vector<double> dims;
  if (table.family == SectionFamily::Steel) {
    // Properties given with the section stand whatever its dimensions.
    if (section.EnteredProperties) return PropertiesRefusal("Its properties give", section.Properties, factors);
    dims = fiber ? std::vector<double>{fiber->t3, fiber->t2} : table.values(section);
  } else if (auto* r = dynamic_cast<const RCRectangularSection*>(&section)) {
    dims = {r->t3, r->t2};
  } else if (auto* w = dynamic_cast<const RCWingColumnSection*>(&section)) {
    dims = {w->t3, w->t2, w->tf, w->tw};
  } else if (auto* c = dynamic_cast<const RCCIRCLESection*>(&section)) {
    dims = {c->t3};
  } else if (auto* b = dynamic_cast<const RCBRICKWALLSection*>(&section)) {
    dims = {b->thick};
  } else if (auto* s = dynamic_cast<const RCSHEARWALLSection*>(&section)) {
    dims = {s->lw, s->t2, s->tf, s->tw, s->t2b, s->tfb};
  }
  if (dims.size() < DimensionCount(page)) return {};
  const Sentences say(page, dims, {});
  if (std::string why = OutlineRefusal(page, say); !why.empty()) return why;
  const std::string cause = say.FieldsGive(DimensionCount(page));
  // The properties the section carries are the ones the solver gets.
  if (table.family == SectionFamily::Steel) return PropertiesRefusal(cause, section.Properties, factors);
  return PropertyRefusal(cause, SectionProperty::A, ConcreteArea(page, dims), FactorOf(factors, 0));
}

ListedText SectionsOfNoShapeNotice(const std::vector<SectionFlyweight*>& sections) {
  constexpr std::size_t kNamesShown = 10;
  std::vector<std::string> names;
  for (const SectionFlyweight* section : sections) {
    if (!section->HasFiniteProperties()) continue;
    std::string why = SectionShapeFault(*section);
    if (why.empty()) continue;
    why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));  // within the line
    names.push_back(section->GetTag() + ": " + why);
  }
  const std::size_t count = names.size();
  if (count == 0) return {};
  ListedText text(std::to_string(count) +
                  (count == 1 ? " section the solver cannot use (kept as the file gives it; mend it in Define Frame "
                                "Sections):"
                              : " sections the solver cannot use (kept as the file gives them; mend them in Define "
                                "Frame Sections):"));
  return text.AddNames(names, kNamesShown, kLineList);
}
