#include "editing/DivideSettings.h"

#include <cmath>

#include "editing/DefinitionFields.h"
#include "editing/StrictNumber.h"
#include "util/UserPort.h"

bool DivideSettings::Read(const std::string& countText, const std::string& ratioText) {
  int n = 0;
  if (!ReadStrictInt(countText, n)) return false;
  if (n < 2) {
    UserPort::Current().Notify("Divide into must be at least 2.");
    return false;
  }
  // The pieces are weighed in single precision: a ratio beyond a float's
  // range is named, and one that is 0 there cannot make pieces.
  float single = 0;
  const std::string notANumber = "'" + ratioText + "' is not a valid floating point value";
  if (!ReadStrictSingle("Last/First ratio", ratioText, single, notANumber)) return false;
  if (!(single > 0.0f)) {
    UserPort::Current().Notify("Last/First ratio must be greater than 0.");
    return false;
  }
  count = n;
  ratio = single;
  return true;
}
