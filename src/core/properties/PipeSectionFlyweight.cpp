/*
 * Turns an outside diameter and a wall thickness into a circular outline, section properties and
 * project file records. The constructor stores both dimensions first, because BuildShape computes
 * from them at once.
 */
#include "properties/PipeSectionFlyweight.h"

#include <utility>

namespace {
constexpr double kPi = 3.141592654;
}

PipeSectionFlyweight::PipeSectionFlyweight(std::string tag, double t3, double tw) : t3(t3), tw(tw) {
  BuildShape(kKeyword, std::move(tag));
}

void PipeSectionFlyweight::BuildOutline() {
  // Only the outer circle is drawn.
  ClearOutline();
  AppendCircle(t3 / 2);
}

void PipeSectionFlyweight::ComputeProperties() {
  const double r = t3 / 2;
  const double ri = t3 / 2 - tw;
  const double inner = t3 - 2 * tw;
  const double A = kPi * (t3 * t3 - inner * inner) / 4;
  const double r4 = r * r * r * r - ri * ri * ri * ri;
  const double I = kPi * r4 / 4;
  const double S = Quotient(I, r);
  Properties = {A, I, I, 1.570796327 * r4, S, S, A / 2, A / 2};
}

void PipeSectionFlyweight::Write(std::ostream& os) const { WriteShapeRecords(os, {t3, tw}, false); }
