/*
 * Connects the wing column kinds to their evaluation object, Wing. Each calculation first reloads
 * Wing from the section's current dimensions, so edits made since the last run are picked up; the
 * hinge and drift calculations then hand Wing's results back through TakeEvaluation.
 */
#include "evaluation/RCWingColumnSection.h"

#include <utility>

RCWingColumnSection::RCWingColumnSection(std::string tag, const char* type, const char* shape,
                                         double t3, double t2, double tf, double tw, double fcp)
    : RCColumnSection(std::move(tag), type, fcp),
      t3(t3),
      t2(t2),
      tf(tf),
      tw(tw),
      Shape(shape),
      Wing(*this, shape) {}

ColumnHingeEvaluation& RCWingColumnSection::LoadedEvaluation() {
  LoadEvaluation();
  return Wing;
}

BeamKind RCWingColumnSection::BeamKindOf() const {
  return {Shape, static_cast<float>(t3), static_cast<float>(tw), 1.02, false};
}

void RCWingColumnSection::LoadEvaluation() {
  // The qualified name is required: the overload without arguments declared in this class hides
  // the base's. Wing gets the overall depth and width here, then the wall and column thicknesses.
  RCColumnSection::LoadEvaluation(Wing, t3, t2);
  Wing.tf = tf;
  Wing.tw = tw;
}

SectionEvaluation RCWingColumnSection::EvaluateColumnHinges(float length, float axialLoad,
                                                            std::ostream& report) {
  LoadEvaluation();
  // Kept in a local so that TakeEvaluation can run before returning.
  const SectionEvaluation result = Wing.EvaluateColumnHinges(length, axialLoad, report);
  TakeEvaluation(Wing);
  return result;
}

void RCWingColumnSection::ComputeDriftCapacities(float Mn, std::ostream& report) {
  LoadEvaluation();
  Wing.ComputeOwnDriftCapacities(Mn, report);
  TakeEvaluation(Wing);
}

bool RCWingColumnSection::ComputeMnzPositive() {
  LoadEvaluation();
  return Wing.ComputeMnzPositive();
}

bool RCWingColumnSection::ComputeMnzNegative() {
  LoadEvaluation();
  return Wing.ComputeMnzNegative();
}

void RCWingColumnSection::ComputeVny() {
  LoadEvaluation();
  Wing.ComputeVny();
}
