#include "editing/DivideSettings.h"

#include <cmath>

#include "editing/StrictNumber.h"
#include "util/UserPort.h"

bool DivideSettings::Read(const std::string& countText, const std::string& ratioText) {
  int n = 0;
  double r = 0;
  if (!ReadStrictInt(countText, n)) return false;
  if (n < 2) {
    UserPort::Current().Notify("Divide into must be at least 2.");
    return false;
  }
  if (!ReadStrictReal(ratioText, r)) return false;
  // The pieces are weighed in single precision: a ratio that is 0 or not
  // finite there cannot make pieces.
  const float single = static_cast<float>(r);
  if (!(single > 0.0f) || !std::isfinite(single)) {
    UserPort::Current().Notify("Last/First ratio must be greater than 0.");
    return false;
  }
  count = n;
  ratio = single;
  return true;
}
