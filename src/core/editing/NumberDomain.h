#pragma once

#include <string>

// The numbers a field may hold where it stands, from what the field means:
// any finite number, those not below (or above) a bound, those between two.
// A bound is closed (the bound itself is held: "at least 0") or open ("above
// 0"). A whole-number field's domain is stated and refused as such ("is not a
// whole number above 0.").
class NumberDomain {
 public:
  // Every finite number.
  static NumberDomain Any() { return {}; }
  static NumberDomain AtLeast(double low) { return NumberDomain().From(low, true); }
  static NumberDomain Above(double low) { return NumberDomain().From(low, false); }
  static NumberDomain AtMost(double high) { return NumberDomain().To(high, true); }
  static NumberDomain Below(double high) { return NumberDomain().To(high, false); }
  // From `low` to `high`, both held.
  static NumberDomain Between(double low, double high) { return AtLeast(low).To(high, true); }

  // The same domain with a lower or an upper bound, held or not.
  NumberDomain From(double low, bool held) const;
  NumberDomain To(double high, bool held) const;

  bool HasLow() const { return hasLow; }
  bool HasHigh() const { return hasHigh; }
  double Low() const { return low; }
  double High() const { return high; }
  bool LowHeld() const { return lowHeld; }
  bool HighHeld() const { return highHeld; }

  // Whether `value` (finite) lies in the domain.
  bool Holds(double value) const;
  // Why `value` lies outside, as the end of a sentence that names the field
  // and its text: "is below 0.", "is not above 0.", "is above 1.", "is not
  // below 1."; for a whole-number field "is not a whole number above 0."
  // (or "… from 1 to 10.", "… of at least 0."). Empty when it holds.
  std::string Fault(double value, bool whole) const;
  // The domain in words, as a table of fields states it: "any number",
  // "at least 0", "above 0", "at most 1", "below 1", "from 0 to 1", "above 0
  // and at most 1", "at least 0 and below 1".
  std::string Describe() const;

 private:
  bool hasLow = false;
  bool lowHeld = false;
  double low = 0;
  bool hasHigh = false;
  bool highHeld = false;
  double high = 0;
};
