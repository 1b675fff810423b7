/*
 * Pins down what the six section kinds share: which hinge materials a constructor creates or
 * links, the values they start with, how the colour states reset backbones, what a clone carries
 * over, how unit scaling acts and which bar sizes count as unknown. The state behind it all is the
 * fixture's pair of registries: building a section creates or links nine materials by tag in
 * `materials`, while `sections` stays untouched until AddSection is called. Two tests walk a table
 * of factories that all build the tag "K", so each pass has to detach its section and empty
 * `materials` before the next kind is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "model/cmUnit.h"
#include "model/mUnit.h"
#include "properties/ElasticFlyweight.h"
#include "properties/Rebar.h"

namespace {

using Slot = RCSectionFamily::HingeSlot;

class RCSectionFamilyTest : public SectionFixture {
 protected:
  MaterialFlyweight* Mat(const std::string& name) { return materials->GetMaterial(name); }
};

// Appends every hinge suffix to the tag in suffix order, so entry k is the expected tag of slot k
// in GetHingeMaterials. The tag "C1" gives names such as "C1_Mat_Mz_i".
std::vector<std::string> NineNames(const std::string& tag) {
  std::vector<std::string> names;
  for (const char* suffix : RCSectionFamily::HingeSuffixes()) names.push_back(tag + suffix);
  return names;
}

TEST_F(RCSectionFamilyTest, RectangleCreatesItsNineHingeMaterials) {
  RCRectangularSection c1("C1", 50, 30, 210);
  // Computed in single precision because the vectors below are compared exactly: the expected
  // modulus has to carry the same float rounding as the section's own value, about 217370.66.
  const float Ec = 15000.0f * std::sqrt(210.0f);
  EXPECT_NEAR(c1.E_c, 217370.66, 0.01);
  // Comparing the whole list fixes the number and the order of the registered materials as well as
  // their names. It is an ASSERT because the loop below relies on that order.
  ASSERT_EQ(materials->GetMaterialTags(), NineNames("C1"));

  // Six of the nine slots resist with a Fracture02 backbone: bending about both axes at both ends,
  // but shear at the i end alone. The three tags left out of this set must come out as Elastic.
  const std::set<std::string> fracture{"C1_Mat_Mz_i", "C1_Mat_Mz_j", "C1_Mat_My_i",
                                       "C1_Mat_My_j", "C1_Mat_Vy_i", "C1_Mat_Vz_i"};
  auto slots = c1.GetHingeMaterials();
  for (std::size_t k = 0; k < 9; ++k) {
    MaterialFlyweight* m = slots[k];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTag(), NineNames("C1")[k]);
    // The section enters itself once as a user of each material it created; a second entry would
    // upset the user count that sharing relies on.
    EXPECT_EQ(m->RegistrationsOf(&c1), 1);
    ASSERT_NE(m->GetForceUnit(), nullptr);
    EXPECT_EQ(m->GetForceUnit()->GetName(), "kgf");
    EXPECT_EQ(m->GetLengthUnit()->GetName(), "cm");
    if (fracture.count(m->GetTag())) {
      EXPECT_EQ(m->GetType(), "Fracture02");
      // Four leading values are followed by the placeholder backbone. The suffix in 0.2f matters:
      // widened to double it is about 0.200000003, and the vectors are compared exactly, whereas
      // the Elastic branch expects the plain double 0.2.
      std::vector<double> expected{Ec, 210.0f, 0.2f, 1.0};
      for (double v : Placeholders()) expected.push_back(v);
      EXPECT_EQ(m->values, expected) << m->GetTag();
    } else {
      EXPECT_EQ(m->GetType(), "Elastic");
      EXPECT_EQ(m->values, (std::vector<double>{Ec, 0.2})) << m->GetTag();
    }
  }
  // Every material got its own unit objects.
  EXPECT_NE(slots[0]->GetForceUnit(), slots[1]->GetForceUnit());
}

// The second constructor finds all nine tags taken and links to those materials instead of
// building new ones, so its other size and strength (60 by 40, 280) leave no trace in them.
TEST_F(RCSectionFamilyTest, SecondSectionOfTheSameTagSharesTheMaterials) {
  RCRectangularSection first("C1", 50, 30, 210);
  // A marker no constructor would write. If the second section refilled the shared material, 123
  // would be replaced by a modulus.
  first.GetMaterialMzI()->values[0] = 123.0;
  RCRectangularSection second("C1", 60, 40, 280);
  EXPECT_EQ(materials->Count(), 9);
  EXPECT_EQ(second.GetHingeMaterials(), first.GetHingeMaterials());
  EXPECT_EQ(first.GetMaterialMzI()->values[0], 123.0);
  // One user for each of the two sections that now hold this material.
  EXPECT_EQ(first.GetMaterialMzI()->SectionUserCount(), 2);
}

// Being present under the right tag is enough for a material to be linked, even when its type is
// not the one the rectangle would have created there. Here slot Mz_i would have become a
// Fracture02; the other eight are created as usual, which makes nine.
TEST_F(RCSectionFamilyTest, PresentMaterialIsLinkedAsItIs) {
  // An Elastic material holds two values where a Fracture02 holds twenty. A backbone reset starts
  // behind the first four values, so it finds no room in this list and has to leave it alone.
  auto* elastic = new ElasticFlyweight("C1_Mat_Mz_i", 5.0, 0.3);
  ASSERT_TRUE(materials->AddMaterial(elastic));
  RCRectangularSection c1("C1", 50, 30, 210);
  EXPECT_EQ(c1.GetMaterialMzI(), elastic);
  EXPECT_EQ(elastic->values, (std::vector<double>{5.0, 0.3}));
  EXPECT_EQ(materials->Count(), 9);
  // The placeholder backbone is never written past a shorter list.
  c1.MakeElastic();
  EXPECT_EQ(elastic->values, (std::vector<double>{5.0, 0.3}));
}

// Which hinge materials each kind creates as Fracture02, with which values.
TEST_F(RCSectionFamilyTest, HingeMaterialKindsAndValuesOfEveryKind) {
  // One row per kind. Slots listed in `fracture` must be Fracture02 starting with E, fy and nu;
  // slots not listed must be Elastic with exactly E and nu.
  struct Case {
    std::string name;
    std::function<std::unique_ptr<SectionFlyweight>()> make;
    std::set<Slot> fracture;
    double E;
    double fy;
    double nu;
  };
  const float Ec210 = 15000.0f * std::sqrt(210.0f);
  const float Ec280 = 15000.0f * std::sqrt(280.0f);
  // The rectangle has its own test above. The winged columns and the shear wall have no My hinges
  // in their sets and one shear hinge instead of two; the brick wall has nothing but its P_T slot.
  const std::vector<Case> cases{
      {"circle",
       [] { return std::make_unique<RCCIRCLESection>("K", 40, 210); },
       {Slot::MzI, Slot::MzJ, Slot::MyI, Slot::MyJ, Slot::VyI, Slot::VzI},
       Ec210,
       210,
       0.2},
      {"one wing",
       [] { return std::make_unique<RCSWSection>("K", 60, 200, 15, 40, 210, 0); },
       {Slot::MzI, Slot::MzJ, Slot::VyI},
       Ec210,
       210,
       0.2},
      {"two wings",
       [] { return std::make_unique<RCTeeSection>("K", 60, 200, 15, 40, 210); },
       {Slot::MzI, Slot::MzJ, Slot::VyI},
       Ec210,
       210,
       0.2},
      {"shear wall",
       [] { return std::make_unique<RCSHEARWALLSection>("K", 300, 40, 40, 20, 40, 40, 280); },
       {Slot::MzI, Slot::MzJ, Slot::VyI},
       Ec280,
       280,
       0.17},
      {"brick wall",
       [] { return std::make_unique<RCBRICKWALLSection>("K", 20, 100, 200, 0, 3, 2, 0, 0); },
       {Slot::PT},
       150000.0,
       100,
       0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto section = c.make();
    auto slots = section->GetHingeMaterials();
    for (std::size_t k = 0; k < 9; ++k) {
      const MaterialFlyweight* m = slots[k];
      ASSERT_NE(m, nullptr);
      // The cast relies on HingeSlot numbering its slots 0 to 8 in the order in which
      // GetHingeMaterials returns them. Reordering either one breaks every table in this test.
      if (c.fracture.count(static_cast<Slot>(k))) {
        EXPECT_EQ(m->GetType(), "Fracture02") << m->GetTag();
        // Twenty values are the four leading ones plus sixteen of the backbone. The ASSERT stops
        // the test before the indexing below can run past a shorter list.
        ASSERT_EQ(m->values.size(), 20u);
        EXPECT_DOUBLE_EQ(m->values[0], c.E);
        EXPECT_DOUBLE_EQ(m->values[1], c.fy);
        // Compared as floats because this material holds a float widened to double: 0.17f and 0.17
        // differ as doubles but agree after the cast.
        EXPECT_FLOAT_EQ(static_cast<float>(m->values[2]), static_cast<float>(c.nu));
        EXPECT_EQ(m->values[3], 1.0);
        EXPECT_EQ(Backbone(m), Placeholders());
      } else {
        EXPECT_EQ(m->GetType(), "Elastic") << m->GetTag();
        EXPECT_EQ(m->values, (std::vector<double>{c.E, c.nu})) << m->GetTag();
      }
    }
    // The section gives up its materials before they are removed from the registry. Were any left
    // behind, the next row, which also uses the tag "K", would link to them as they are and show
    // this kind's types and values.
    section->DetachAll();
    // The loop walks a copy of the list, since RemoveMaterial changes the registry's own list
    // during the iteration.
    for (MaterialFlyweight* m : std::vector<MaterialFlyweight*>(materials->GetMaterials()))
      materials->RemoveMaterial(m);
  }
}

TEST_F(RCSectionFamilyTest, ConstructedStateOfEveryKind) {
  RCRectangularSection rect("R", 50, 30, 210);
  RCSHEARWALLSection wall("W", 300, 40, 40, 20, 40, 40, 280);
  RCBRICKWALLSection brick("B", 20, 100, 200, 0, 3, 2, 0, 0);
  const std::array<float, 3> cyan{0, 1, 1};
  // The element type is spelled out because the three addresses have different pointer types, from
  // which no common list type could be deduced.
  for (const RCSectionFamily* s :
       std::initializer_list<const RCSectionFamily*>{&rect, &wall, &brick}) {
    EXPECT_EQ(s->Color, cyan) << s->GetTag();
    EXPECT_EQ(s->ParentSection, "GUI_PARENT_SECTION_NONE");
    EXPECT_EQ(s->GetMaterial(), nullptr);
    EXPECT_EQ(s->GetInteractionSurface(), nullptr);
    EXPECT_EQ(s->DisplayProperties, s->Properties);
    EXPECT_EQ(s->Properties.size(), 8u);
  }
  // Factors run parallel to Properties, so entries 1 and 2 belong to Iz and Iy: the rectangle
  // counts 0.35 of its moments of inertia, the shear wall 0.5 and also 0.4 of its last two
  // properties. The brick wall is not reduced at all.
  EXPECT_EQ(rect.Factors, (std::vector<double>{1, 0.35, 0.35, 1, 1, 1, 1, 1}));
  EXPECT_EQ(wall.Factors, (std::vector<double>{1, 0.5, 0.5, 1, 1, 1, 0.4, 0.4}));
  EXPECT_EQ(brick.Factors, std::vector<double>(8, 1.0));
  EXPECT_EQ(rect.P, 0.0f);
  EXPECT_EQ(rect.E_s, 2038902.0f);
  EXPECT_EQ(rect.pi, 3.1415925f);
  EXPECT_EQ(wall.P, 0.0f);
  EXPECT_FLOAT_EQ(wall.mu, 0.17f);
  EXPECT_FLOAT_EQ(wall.E_c, 15000.0f * std::sqrt(280.0f));
  // The bar designations start as "#3", so that the wall's line keeps its
  // word count before anyone sets them.
  EXPECT_EQ(wall.db_sz, "#3");
  EXPECT_EQ(wall.dbh_sz, "#3");
  EXPECT_EQ(wall.dbv_sz, "#3");
  EXPECT_EQ(sections->Count(), 0);  // constructors do not register
}

// MakeElastic and RemoveShearFailure put the placeholders into exactly the
// kind's Fracture02 (resp. shear) hinge materials and set the colour.
TEST_F(RCSectionFamilyTest, ColourStatesAndPlaceholderBackbones) {
  // `elastic` lists the slots MakeElastic has to reset and `shear` those of RemoveShearFailure.
  // `shearColour` is false for the brick wall, which has no shear slot to reset and keeps the
  // colour it had.
  struct Case {
    std::string name;
    std::function<std::unique_ptr<SectionFlyweight>()> make;
    std::set<Slot> elastic;
    std::set<Slot> shear;
    bool shearColour;
  };
  const std::vector<Case> cases{
      {"rectangle",
       [] { return std::make_unique<RCRectangularSection>("K", 50, 30, 210); },
       {Slot::MzI, Slot::MzJ, Slot::MyI, Slot::MyJ, Slot::VyI, Slot::VzI},
       {Slot::VyI, Slot::VzI},
       true},
      {"circle",
       [] { return std::make_unique<RCCIRCLESection>("K", 40, 210); },
       {Slot::MzI, Slot::MzJ, Slot::MyI, Slot::MyJ, Slot::VyI, Slot::VzI},
       {Slot::VyI, Slot::VzI},
       true},
      {"one wing",
       [] { return std::make_unique<RCSWSection>("K", 60, 200, 15, 40, 210, 1); },
       {Slot::MzI, Slot::MzJ, Slot::VyI},
       {Slot::VyI},
       true},
      {"two wings",
       [] { return std::make_unique<RCTeeSection>("K", 60, 200, 15, 40, 210); },
       {Slot::MzI, Slot::MzJ, Slot::VyI},
       {Slot::VyI},
       true},
      {"shear wall",
       [] { return std::make_unique<RCSHEARWALLSection>("K", 300, 40, 40, 20, 40, 40, 280); },
       {Slot::MzI, Slot::MzJ, Slot::VyI},
       {Slot::VyI},
       true},
      {"brick wall",
       [] { return std::make_unique<RCBRICKWALLSection>("K", 20, 100, 200, 0, 3, 2, 0, 0); },
       {Slot::PT},
       {},
       false},
  };
  // Neither method sets this colour, so a colour that was not changed can be told from one that
  // was.
  const std::array<float, 3> yellow{1, 1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto section = c.make();
    auto slots = section->GetHingeMaterials();
    // Pretend an evaluation filled every backbone and Ei.
    auto evaluate = [&] {
      section->Color = yellow;
      for (MaterialFlyweight* m : slots)
        for (std::size_t i = 0; i < m->values.size(); ++i) m->values[i] = 7.0;
    };
    // A reset slot gets its placeholder backbone back while its first four values stay at 7. In
    // any other slot all values must still be 7, including both values of an Elastic material, so
    // a reset that touches one slot too many is noticed.
    auto check = [&](const std::set<Slot>& reset) {
      for (std::size_t k = 0; k < 9; ++k) {
        const MaterialFlyweight* m = slots[k];
        if (reset.count(static_cast<Slot>(k))) {
          EXPECT_EQ(Backbone(m), Placeholders()) << m->GetTag();
          EXPECT_EQ(m->values[0], 7.0);  // Ei, fy, Nu, Ufac stay
          EXPECT_EQ(m->values[3], 7.0);
        } else {
          EXPECT_EQ(m->values, std::vector<double>(m->values.size(), 7.0)) << m->GetTag();
        }
      }
    };
    evaluate();
    section->MakeElastic();
    EXPECT_EQ(section->Color, (std::array<float, 3>{1, 0, 0}));
    check(c.elastic);

    // Filled afresh because MakeElastic has just put placeholders into the bending slots as well;
    // without this the check for RemoveShearFailure would find them no longer at 7.
    evaluate();
    section->RemoveShearFailure();
    EXPECT_EQ(section->Color, c.shearColour ? (std::array<float, 3>{0, 1, 0}) : yellow);
    check(c.shear);

    section->DetachAll();
    for (MaterialFlyweight* m : std::vector<MaterialFlyweight*>(materials->GetMaterials()))
      materials->RemoveMaterial(m);
  }
}

// Gives the source values that differ from what a new section holds, such as a factor of 0.7 in
// place of 0.35, so that a field Clone forgets shows up as a default in the copy.
TEST_F(RCSectionFamilyTest, CloneOfRectangleIsAnUnregisteredDerivedSection) {
  RCRectangularSection c1("C1", 50, 30, 210);
  c1.fyl = 4200;
  c1.fyt = 2800;
  c1.cover = 4;
  c1.hoop = 4;
  c1.spacing = 15;
  c1.num_hoop = 3;
  c1.TR = 1;
  c1.Factors[1] = 0.7;
  c1.Color = {0.5f, 0.25f, 1.0f};
  c1.Rebars.push_back(std::make_unique<Rebar>("#8", 5, 6, 4200));
  c1.SetLengthUnit(std::make_unique<cmUnit>());
  ASSERT_TRUE(sections->AddSection(new RCRectangularSection("C0", 1, 1, 1)));

  auto clone = c1.Clone("C1_1");
  // Clone returns the base type; the cast proves that the copy is of the same kind as its source.
  auto* copy = dynamic_cast<RCRectangularSection*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTag(), "C1_1");
  // The parent of a copy is the tag of the section it was cloned from, which is how a derived
  // section is told from a plain one.
  EXPECT_EQ(copy->ParentSection, "C1");
  EXPECT_FALSE(sections->IsRegistered(copy));
  EXPECT_EQ(copy->t3, 50);
  EXPECT_EQ(copy->t2, 30);
  EXPECT_EQ(copy->fcp, 210.0f);
  EXPECT_EQ(copy->fyl, 4200.0f);
  EXPECT_EQ(copy->fyt, 2800.0f);
  EXPECT_EQ(copy->cover, 4.0f);
  EXPECT_EQ(copy->hoop, 4.0f);
  EXPECT_EQ(copy->spacing, 15.0f);
  EXPECT_EQ(copy->num_hoop, 3);
  EXPECT_EQ(copy->TR, 1);
  EXPECT_EQ(copy->Factors, c1.Factors);
  EXPECT_EQ(copy->Properties, c1.Properties);
  EXPECT_EQ(copy->Color, c1.Color);
  ASSERT_EQ(copy->Rebars.size(), 1u);
  // Bars are copied one by one, so source and copy each own theirs and changing one leaves the
  // other alone. The same holds for the length unit below.
  EXPECT_NE(copy->Rebars[0].get(), c1.Rebars[0].get());
  EXPECT_EQ(copy->Rebars[0]->BarSize, "#8");
  EXPECT_EQ(copy->Rebars[0]->DepthPosition, 5.0f);
  ASSERT_NE(copy->GetLengthUnit(), nullptr);
  EXPECT_NE(copy->GetLengthUnit(), c1.GetLengthUnit());
  EXPECT_EQ(copy->GetLengthUnit()->GetName(), "cm");
  // The copy gets nine materials under its own tag instead of sharing those of C1, so evaluating
  // one section does not overwrite the backbones of the other.
  auto slots = copy->GetHingeMaterials();
  for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(slots[k]->GetTag(), NineNames("C1_1")[k]);
}

TEST_F(RCSectionFamilyTest, ClonesOfTheOtherKindsKeepTheirData) {
  RCSWSection w1("W1", 60, 200, 15, 40, 210, 1);
  w1.fyl = 4200;
  w1.hoop = 3;
  w1.TR = 1;
  auto w = w1.Clone("W1_1");
  auto* sw = dynamic_cast<RCSWSection*>(w.get());
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->wing_direction, 1);
  EXPECT_EQ(sw->tf, 15);
  EXPECT_EQ(sw->fyl, 4200.0f);
  // The outline depends on the wing direction, so equal outlines also show that the direction was
  // known when the copy's outline was built.
  EXPECT_EQ(sw->OutlineH, w1.OutlineH);
  EXPECT_EQ(sw->ParentSection, "W1");

  RCSHEARWALLSection wall("S1", 300, 40, 40, 20, 40, 40, 280);
  wall.H = 300;
  wall.Hn = 280;
  wall.mu = 0.2f;
  wall.db_sz = "#8";
  wall.dbh_sz = "#4";
  wall.dbv_sz = "#5";
  wall.f_y = 4200;
  wall.nh = 2;
  wall.nv = 2;
  auto s = wall.Clone("S2");
  auto* sc = dynamic_cast<RCSHEARWALLSection*>(s.get());
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->H, 300.0f);
  EXPECT_EQ(sc->Hn, 280.0f);
  EXPECT_EQ(sc->mu, 0.2f);
  EXPECT_EQ(sc->db_sz, "#8");
  EXPECT_EQ(sc->dbh_sz, "#4");
  EXPECT_EQ(sc->dbv_sz, "#5");
  EXPECT_EQ(sc->nv, 2.0f);
  EXPECT_EQ(sc->GetMaterialMzI()->GetTag(), "S2_Mat_Mz_i");

  RCBRICKWALLSection brick("B1", 20, 100, 200, 0.5f, 3, 2, 40, 60);
  // This depth is a change made after construction and is not carried over: the clone has the
  // constructor's depth of 100 again, so its outline starts at 100 / 2 = 50 and not at 250 / 2 =
  // 125.
  brick.SetOutlineDepth(250);
  brick.Color = {1, 1, 0};
  auto b = brick.Clone("B2");
  auto* bc = dynamic_cast<RCBRICKWALLSection*>(b.get());
  ASSERT_NE(bc, nullptr);
  EXPECT_EQ(bc->ParentSection, "B1");
  EXPECT_EQ(bc->Hb_offset, 60.0f);
  EXPECT_EQ(bc->SIGMA_N, 0.5f);
  EXPECT_EQ(bc->H_b, 100.0f);
  EXPECT_EQ(bc->W_b, 100.0f);
  EXPECT_EQ(bc->OutlineV.front(), 50.0f);
  EXPECT_EQ(bc->Color, brick.Color);
  EXPECT_EQ(bc->GetMaterialPT()->GetTag(), "B2_Mat_P_T");
  EXPECT_EQ(sections->Count(), 0);
}

TEST_F(RCSectionFamilyTest, UnitScalingDividesByThePowersOfTheFactor) {
  RCRectangularSection c1("C1", 50, 30, 210);
  const std::vector<double> before = c1.Properties;
  c1.ConvertLengthUnit(10);
  // Areas go with the square of a length, moments of inertia with the fourth power and section
  // moduli with the third. With a factor of 10 the area 1500 becomes 15 and Iz falls from 312500
  // to 31.25.
  const std::vector<double> powers{2, 4, 4, 4, 3, 3, 2, 2};
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_DOUBLE_EQ(c1.Properties[k], before[k] / std::pow(10.0, powers[k])) << k;
  EXPECT_EQ(c1.DisplayProperties, before);
  // The display values are scaled apart from the real ones and still start from the unscaled Iz:
  // dividing by 0.5 to the fourth power multiplies by 16.
  c1.ConvertDisplayLengthUnit(0.5);
  EXPECT_DOUBLE_EQ(c1.DisplayProperties[SectionProperty::Iz], before[1] * 16);
  // A zero factor changes nothing instead of making every property infinite.
  const std::vector<double> scaled = c1.Properties;
  c1.ConvertLengthUnit(0);
  EXPECT_EQ(c1.Properties, scaled);
}

TEST_F(RCSectionFamilyTest, UnknownBarSizesAreReportedNotThrown) {
  RCRectangularSection c1("C1", 50, 30, 210);
  c1.Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
  EXPECT_TRUE(c1.UnknownBarSizes().empty());
  c1.Rebars.push_back(std::make_unique<Rebar>("#12", 5, 25, 4200));
  // Just the offending designation is returned, not the known "#8" beside it, and the bar itself
  // stays in the section.
  EXPECT_EQ(c1.UnknownBarSizes(), (std::vector<std::string>{"#12"}));

  // A shear wall names its bars in three text fields instead of the Rebars list. The "8" without
  // its "#" does not match any known size and is reported as written.
  RCSHEARWALLSection wall("S1", 300, 40, 40, 20, 40, 40, 280);
  wall.db_sz = "#8";
  wall.dbh_sz = "8";
  wall.dbv_sz = "#5";
  EXPECT_EQ(wall.UnknownBarSizes(), (std::vector<std::string>{"8"}));
}

}  // namespace
