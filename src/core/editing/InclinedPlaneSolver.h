#pragma once

#include <array>
#include <string>

// The arithmetic of the inclined-plane dialog, which stores nothing: the
// coefficients of the plane through three typed points and the texts of its
// domain track bars.

// The plane a x + b y + c z + d = 0 with c = 1 through the points P1, P2,
// P3 given as the texts X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3. With u = P2 - P1
// and w = P3 - P1:
//   a = (u_y w_z - u_z w_y) / (u_x w_y - u_y w_x),
//   b = (u_z w_x - u_x w_z) / (u_x w_y - u_y w_x), d = -(a X1 + b Y1 + Z1).
// Each text must be a number a float keeps, as a coordinate of the model
// (ParseFieldFloat). Gives false, `abcd` untouched, after "Error" and why:
// a text that does not convert, named by its label ("Error: the X1 "1,5" is
// not a number."); a zero divisor (points on one line, or a plane that no
// c = 1 form describes); a coefficient beyond a float's range.
bool PlaneThroughPoints(const std::array<std::string, 9>& texts, std::array<float, 4>& abcd);

// The text of a coefficient: the single-precision value in general decimal
// notation.
std::string PlaneCoefficientText(float value);

// One domain track bar moved to `position` (0 to 10) of grid direction
// `direction`: `text` is first line + (last line - first line) * position /
// 10 in the dialogs' number text. `otherText` is the opposite bound's edit;
// `otherFollows` is set when that bound must take the same position and text
// (a maximum not above the new minimum, or a minimum not below the new
// maximum). False, after the standard conversion message, when `otherText`
// does not convert; `text` is set all the same.
struct DomainBarMove {
  std::string text;
  bool otherFollows = false;
};
bool MoveDomainBar(int direction, int position, bool isMinimum, const std::string& otherText,
                   DomainBarMove& move);
