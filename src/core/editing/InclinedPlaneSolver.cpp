/*
 * Turns the texts of the inclined-plane dialog into numbers and back, holding no state between
 * calls. The plane solver parses nine texts, solves in double precision and narrows to float only
 * at the end, writing its result once every check has passed. The track-bar helper maps a bar
 * position onto the span of the grid lines and tells whether the opposite bound has to follow.
 * Refusals go to the user through UserPort, and the caller sees just false.
 */
#include "editing/InclinedPlaneSolver.h"

#include <cmath>
#include <vector>

#include "editing/DefinitionFields.h"
#include "editing/StrictNumber.h"
#include "model/GridDB.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {
constexpr const char* kError = "Error";
}  // namespace

bool PlaneThroughPoints(const std::array<std::string, 9>& texts, std::array<float, 4>& abcd) {
  // The coordinates of the model are floats: each entry must be a number a
  // float keeps, and is named by its label when it is not.
  static const char* const kLabels[9] = {"X1", "Y1", "Z1", "X2", "Y2", "Z2", "X3", "Y3", "Z3"};
  double v[9];
  for (std::size_t i = 0; i < 9; ++i) {
    float single = 0;
    // The float parse acts purely as a range and format check; the arithmetic uses the double, so
    // the differences below don't start from rounded coordinates.
    if (!ParseFieldFloat(texts[i], single) || !ParseFieldDouble(texts[i], v[i])) {
      const std::string why = NumberFieldSentence(kLabels[i], texts[i], FieldKind::Single);
      UserPort::Current().Notify(WithRefusal(kError, why));
      return false;
    }
  }
  const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
  const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
  // This is the z component of u x w, and dividing by it is what scales c to 1. For (0,0,1),
  // (1,0,2), (0,1,3): u = (1,0,1), w = (0,1,2), divisor 1, so a = -1, b = -2, d = -1.
  const double divisor = ux * wy - uy * wx;
  if (divisor == 0.0) {
    UserPort::Current().Notify(
        std::string(kError) +
        ": the points 1, 2 and 3 give no plane a x + b y + z + d = 0: they lie on one line, "
        "or in a plane parallel to the Z axis.");
    return false;
  }
  const double a = (uy * wz - uz * wy) / divisor;
  const double b = (uz * wx - ux * wz) / divisor;
  const double c = 1.0;
  const double d = -(a * v[0] + b * v[1] + c * v[2]);
  const std::array<float, 4> plane = {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                                      static_cast<float>(d)};
  // The exact zero test above lets a tiny divisor through, so the quotients can still grow too
  // large; this catches them before `abcd` is touched.
  for (float coefficient : plane)
    if (!std::isfinite(coefficient)) {
      UserPort::Current().Notify(
          std::string(kError) +
          ": the plane through the points 1, 2 and 3 has a coefficient beyond a float's "
          "range: the points lie too close to one line or too far out.");
      return false;
    }
  abcd = plane;
  return true;
}

std::string PlaneCoefficientText(float value) { return StreamNumber(value); }

bool MoveDomainBar(int direction, int position, bool isMinimum, const std::string& otherText,
                   DomainBarMove& move) {
  const std::vector<float>& lines = GridDB::Instance()->Lines(direction);
  // Without grid lines both ends are 0, so each position gives 0.
  const double first = lines.empty() ? 0.0 : lines.front();
  const double last = lines.empty() ? 0.0 : lines.back();
  const double value = first + (last - first) * position / 10.0;
  move.text = FormatNumber(static_cast<float>(value));
  move.otherFollows = false;
  double other = 0;
  if (!ParseStrictReal(otherText, other)) {
    UserPort::Current().Notify("'" + otherText + "' is not a valid floating point value");
    return false;
  }
  // Equality counts as a collision: with lines from 0 to 20, a minimum moved to position 3 gives
  // 6, and a maximum of 6 follows while 7 stays.
  move.otherFollows = isMinimum ? !(other > value) : !(other < value);
  return true;
}
