#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "evaluation/RectangularColumnEvaluation.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweight.h"

// A rectangular column section for the evaluation tests: the rectangle's
// properties and factors, nine hinge materials "<tag>_Mat_..." found or
// created like a reinforced-concrete section's, and the evaluation wired
// to its fields.
class TestColumnSection : public SectionFlyweight {
 public:
  TestColumnSection(const std::string& tag, double t3, double t2, float fcp) : Evaluation(*this) {
    SetTag(tag);
    SetType("RC_RECTANGULAR_SECTION");
    Evaluation.Input.t3 = t3;
    Evaluation.Input.t2 = t2;
    Evaluation.Input.fcp = fcp;
    Color = {0.0f, 1.0f, 1.0f};
    Factors = {1, 0.35, 0.35, 1, 1, 1, 1, 1};
    BuildSection();
    const float ec = 15000.0f * std::sqrt(fcp);
    static const char* const kSuffix[9] = {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i",
                                           "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                                           "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"};
    MaterialFlyweightFactory* registry = MaterialFlyweightFactory::Instance();
    for (std::size_t slot = 0; slot < 9; ++slot) {
      const std::string name = tag + kSuffix[slot];
      MaterialFlyweight* material = registry->GetMaterial(name);
      if (!material) {
        if (ColumnHingeEvaluation::IsFractureSlot(slot))
          material = new FractureSecondFlyweight(name, ec, fcp, 0.2f, 1.0f);
        else
          material = new ElasticFlyweight(name, ec, 0.2);
        registry->AddMaterial(material);
      }
      using Setter = void (SectionFlyweight::*)(MaterialFlyweight*);
      static const Setter kSetters[9] = {
          &SectionFlyweight::SetMaterialMzI, &SectionFlyweight::SetMaterialMzJ,
          &SectionFlyweight::SetMaterialMyI, &SectionFlyweight::SetMaterialMyJ,
          &SectionFlyweight::SetMaterialVyI, &SectionFlyweight::SetMaterialVyJ,
          &SectionFlyweight::SetMaterialVzI, &SectionFlyweight::SetMaterialVzJ,
          &SectionFlyweight::SetMaterialPT};
      (this->*kSetters[slot])(material);
    }
  }
  ~TestColumnSection() override { DetachAll(); }

  void AddBar(const std::string& size, float top, float left, float fy) {
    Rebars.push_back(std::make_unique<Rebar>(size, top, left, fy));
  }

  void BuildOutline() override {}
  void ComputeProperties() override {
    const double t3 = Evaluation.Input.t3, t2 = Evaluation.Input.t2;
    const double iz = t3 * t3 * t3 * t2 / 12.0, iy = t2 * t2 * t2 * t3 / 12.0;
    Properties = {t3 * t2, iz, iy, 1.0, iz / (0.5 * t3), iy / (0.5 * t2),
                  0.8333333333333334 * t2 * t3, 0.8333333333333334 * t2 * t3};
  }
  void Write(std::ostream&) const override {}
  SectionEvaluation EvaluateColumnHinges(float L, float P, std::ostream& report) override {
    return Evaluation.EvaluateColumnHinges(L, P, report);
  }

  RectangularColumnEvaluation Evaluation;
};

// The column of the report test: 50 x 40 cm, f'c 280, eight bars on all
// four faces, #4 hoops in two legs at 10 cm. Unless `symmetric`, the faces
// differ (#8 on top, #6 at the bottom, #7 left and #5 right of mid-depth),
// so that every positive strength differs from its negative one.
inline std::unique_ptr<TestColumnSection> MakeReportColumn(const std::string& tag = "C1",
                                                           bool symmetric = false) {
  auto section = std::make_unique<TestColumnSection>(tag, 50.0, 40.0, 280.0f);
  ColumnSectionInput& in = section->Evaluation.Input;
  in.fyl = 4200.0f;
  in.fyt = 2800.0f;
  in.cover = 4.0f;
  in.hoop = 4.0f;
  in.spacing = 10.0f;
  in.num_hoop = 2;
  in.TR = 0;
  const float rows[3] = {6.0f, 25.0f, 44.0f};
  const float cols[3] = {6.0f, 20.0f, 34.0f};
  for (float top : rows)
    for (float left : cols)
      if (!(top == 25.0f && left == 20.0f)) {
        const char* size = "#8";
        if (!symmetric && top == 44.0f) size = "#6";
        if (!symmetric && top == 25.0f) size = left < 20.0f ? "#7" : "#5";
        section->AddBar(size, top, left, 4200.0f);
      }
  return section;
}
