/*
 * Holds what the column kinds share: their reinforcement fields in construction, copying and text
 * form, and the hand-over between a section and its evaluation. An evaluation works on its own
 * copy of the data, so calls here follow one pattern: load the fields, run, then take back the
 * values the run may have changed. Beam evaluations use the same column evaluation object,
 * obtained from the concrete kind through LoadedEvaluation.
 */
#include "evaluation/RCColumnSection.h"

#include <array>
#include <cmath>
#include <utility>

#include "evaluation/ColumnHingeEvaluation.h"
#include "util/UserPort.h"

RCColumnSection::RCColumnSection(std::string tag, const char* type, double fcp)
    : RCSectionFamily(std::move(tag), type), fcp(static_cast<float>(fcp)) {}

void RCColumnSection::BuildColumnFamily(unsigned fractureSlots) {
  static constexpr std::array<double, 8> kColumnFactors{1, 0.35, 0.35, 1, 1, 1, 1, 1};
  BuildFamily(kColumnFactors);
  // For fcp = 280 this is about 251000; the same value goes to the new hinge materials and to E_c,
  // so the two start out equal.
  const float E = ConcreteModulus(fcp);
  AttachHingeMaterials(fractureSlots, E, fcp, 0.2);
  E_c = E;
}

// Working values such as A_g, I_g, P and L are not among the copied fields.
void RCColumnSection::CopyColumnFields(RCColumnSection& to) const {
  to.fcp = fcp;
  to.fyl = fyl;
  to.fyt = fyt;
  to.cover = cover;
  to.hoop = hoop;
  to.spacing = spacing;
  to.num_hoop = num_hoop;
  to.TR = TR;
}

// The trailing blank lets the caller append the parent name directly. The order must stay that of
// ReadColumnFields.
void RCColumnSection::WriteColumnFields(std::ostream& os) const {
  os << fcp << " " << fyl << " " << fyt << " " << cover << " " << hoop << " " << spacing << " "
     << num_hoop << " " << TR << " ";
}

// The list must reach word first + 7, so each caller has to check the word count beforehand.
void RCColumnSection::ReadColumnFields(const std::vector<std::string>& words, std::size_t first) {
  fcp = static_cast<float>(RealWord(words[first]));
  fyl = static_cast<float>(RealWord(words[first + 1]));
  fyt = static_cast<float>(RealWord(words[first + 2]));
  cover = static_cast<float>(RealWord(words[first + 3]));
  // The hoop size is a whole number held as a float, which a save writes as
  // a float ("3.34568e+07" when large): it is read as a number and its
  // fraction dropped, so that the saved text reads back to the same size.
  hoop = static_cast<float>(std::trunc(RealWord(words[first + 4])));
  spacing = static_cast<float>(RealWord(words[first + 5]));
  num_hoop = IntegerWord(words[first + 6]);
  TR = IntegerWord(words[first + 7]);
}

// Sets only these fields and leaves the rest of the evaluation alone, so a bending direction it
// set up earlier is still there for DriftCapacities. P and L go along so that a strength asked for
// on its own uses the load of the last evaluation.
void RCColumnSection::LoadEvaluation(ColumnHingeEvaluation& evaluation, double depth,
                                     double width) const {
  ColumnSectionInput& in = evaluation.Input;
  in.t3 = depth;
  in.t2 = width;
  in.fcp = fcp;
  in.fyl = fyl;
  in.fyt = fyt;
  in.cover = cover;
  in.hoop = hoop;
  in.spacing = spacing;
  in.num_hoop = num_hoop;
  in.TR = TR;
  evaluation.pi = pi;
  evaluation.A_g = A_g;
  evaluation.I_g = I_g;
  evaluation.E_s = E_s;
  evaluation.E_c = E_c;
  evaluation.P = P;
  evaluation.L = L;
}

void RCColumnSection::TakeEvaluation(const ColumnHingeEvaluation& evaluation) {
  I_g = evaluation.I_g;
  E_s = evaluation.E_s;
  E_c = evaluation.E_c;
  P = evaluation.P;
  L = evaluation.L;
}

SectionEvaluation RCColumnSection::EvaluateColumn(ColumnHingeEvaluation& evaluation, double depth,
                                                  double width, float length, float axialLoad,
                                                  std::ostream& report) {
  // Loading must come first, or the run would use the fields of an earlier call.
  LoadEvaluation(evaluation, depth, width);
  const SectionEvaluation result = evaluation.EvaluateColumnHinges(length, axialLoad, report);
  // ComputeProperties ran again inside; a refused evaluation keeps the rest.
  TakeEvaluation(evaluation);
  return result;
}

std::string RCColumnSection::ColumnHingeRefusal(float length, float axialLoad) {
  // Refreshes the properties before LoadedEvaluation copies them; the other way round, the check
  // would judge old areas and inertias.
  ComputeProperties();
  ColumnHingeEvaluation& evaluation = LoadedEvaluation();
  return evaluation.RefusalText(length, axialLoad);
}

void RCColumnSection::DriftCapacities(ColumnHingeEvaluation& evaluation, double depth,
                                      double width, float Mn, std::ostream& report) {
  LoadEvaluation(evaluation, depth, width);
  evaluation.ComputeDriftCapacities(Mn, report);
  TakeEvaluation(evaluation);
}

// ---- beam hinge evaluation --------------------------------------------------------

SectionEvaluation RCColumnSection::EvaluateBeamHinges(float length, float axialLoad,
                                                      std::ostream& report) {
  // The beam run works through this one object, so the values taken back below are those it left
  // there, also after a failure.
  ColumnHingeEvaluation& evaluation = LoadedEvaluation();
  const SectionEvaluation result =
      Beam.EvaluateBeamHinges(evaluation, BeamKindOf(), length, axialLoad, report);
  TakeEvaluation(evaluation);
  return result;
}

void RCColumnSection::ComputeBeamHingeParameters(float /*moment*/, std::ostream& report) {
  ColumnHingeEvaluation& evaluation = LoadedEvaluation();
  Beam.ComputeBeamHingeParameters(evaluation, report);
  TakeEvaluation(evaluation);
}

// The two members are passed as the outputs of the lookup, and a false result, meaning an unknown
// flag, leads to the notice.
void RCColumnSection::LookUpBeamRotations(float x, float v, int flag) {
  if (!BeamHingeEvaluation::PlasticRotations(x, v, flag, bm_a, bm_b))
    UserPort::Current().Notify(BeamHingeEvaluation::kFlagMessage);
}

// Built from ElasticSlots, so a kind that changes that list must keep the mask its constructor
// passes to BuildColumnFamily in step. For the circle both name the same six slots.
unsigned RCColumnSection::FractureSlotBits() const {
  unsigned bits = 0;
  for (HingeSlot slot : ElasticSlots()) bits |= Bit(slot);
  return bits;
}
