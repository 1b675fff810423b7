// What the views read of a line element beyond its model data.
#include "model/LineElement.h"
#include "model/Node.h"

std::array<std::array<float, 3>, 2> LineElement::ShrunkEndPoints() const {
  std::array<std::array<float, 3>, 2> ends{};
  if (!endI || !endJ) return ends;
  const float from[3] = {endI->X(), endI->Y(), endI->Z()};
  const float to[3] = {endJ->X(), endJ->Y(), endJ->Z()};
  for (int k = 0; k < 3; ++k) {
    const float step = to[k] - from[k];
    ends[0][static_cast<std::size_t>(k)] = from[k] + 0.1f * step;
    ends[1][static_cast<std::size_t>(k)] = from[k] + 0.9f * step;
  }
  return ends;
}
