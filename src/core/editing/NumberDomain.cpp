/*
 * Builds number ranges, tests values against them and puts the range or a refusal into words. From
 * and To return an extended copy and leave their own object as it was, so bounds can be chained.
 * Fault relies on Holds for the verdict and on Describe for the wording of whole-number fields.
 */
#include "editing/NumberDomain.h"

#include "util/NumberText.h"

NumberDomain NumberDomain::From(double bound, bool held) const {
  NumberDomain d = *this;
  d.hasLow = true;
  d.low = bound;
  d.lowHeld = held;
  return d;
}

NumberDomain NumberDomain::To(double bound, bool held) const {
  NumberDomain d = *this;
  d.hasHigh = true;
  d.high = bound;
  d.highHeld = held;
  return d;
}

bool NumberDomain::Holds(double value) const {
  // The comparisons are negated so that a NaN fails as soon as there is a bound.
  if (hasLow && (lowHeld ? !(value >= low) : !(value > low))) return false;
  if (hasHigh && (highHeld ? !(value <= high) : !(value < high))) return false;
  return true;
}

std::string NumberDomain::Describe() const {
  const std::string lowText = StreamNumber(low);
  const std::string highText = StreamNumber(high);
  if (hasLow && hasHigh && lowHeld && highHeld) return "from " + lowText + " to " + highText;
  std::string words;
  if (hasLow) words = (lowHeld ? "at least " : "above ") + lowText;
  if (hasHigh) words += (hasLow ? " and " : "") + std::string(highHeld ? "at most " : "below ") + highText;
  return words.empty() ? "any number" : words;
}

std::string NumberDomain::Fault(double value, bool whole) const {
  if (Holds(value)) return {};
  if (whole) {
    // A count states the numbers it takes: "a whole number above 0",
    // "a whole number of at least 2".
    const std::string words = Describe();
    // Bounds 1 to 10, both held, read "is not a whole number from 1 to 10."; "at least 2" needs
    // the "of ".
    const bool bare = words.rfind("from ", 0) == 0 || words.rfind("above ", 0) == 0 || words.rfind("below ", 0) == 0;
    return "is not a whole number " + std::string(bare ? "" : "of ") + words + ".";
  }
  // Holds() has failed, so when the low bound is met the high one is at fault.
  if (hasLow && (lowHeld ? !(value >= low) : !(value > low)))
    return (lowHeld ? "is below " : "is not above ") + StreamNumber(low) + ".";
  return (highHeld ? "is above " : "is not below ") + StreamNumber(high) + ".";
}
