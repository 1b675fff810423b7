#include "editing/InclinedPlaneSolver.h"

#include <vector>

#include "editing/StrictNumber.h"
#include "model/GridDB.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

bool PlaneThroughPoints(const std::array<std::string, 9>& texts, std::array<float, 4>& abcd) {
  double v[9];
  for (int i = 0; i < 9; ++i) {
    if (!ParseStrictReal(texts[static_cast<std::size_t>(i)], v[i])) {
      UserPort::Current().Notify("Error");
      return false;
    }
  }
  const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
  const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
  const double divisor = ux * wy - uy * wx;
  if (divisor == 0.0) {
    UserPort::Current().Notify("Error");
    return false;
  }
  const double a = (uy * wz - uz * wy) / divisor;
  const double b = (uz * wx - ux * wz) / divisor;
  const double c = 1.0;
  const double d = -(a * v[0] + b * v[1] + c * v[2]);
  abcd = {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)};
  return true;
}

std::string PlaneCoefficientText(float value) { return StreamNumber(value); }

bool MoveDomainBar(int direction, int position, bool isMinimum, const std::string& otherText,
                   DomainBarMove& move) {
  const std::vector<float>& lines = GridDB::Instance()->Lines(direction);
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
  move.otherFollows = isMinimum ? !(other > value) : !(other < value);
  return true;
}
