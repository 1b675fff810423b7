// Every page of the section dialog refuses numbers that give the solver no
// section: a dimension not above 0, a wall, flange or web that does not fit
// its outline, properties that are not positive or that a float does not
// keep. The refusal comes after "Please define a section completely!",
// names the field, and nothing is built: no section, no hinge material.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editing/SectionDefinition.h"
#include "editing/SectionShapes.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"
#include "SectionPageTexts.h"

namespace {

using D = SectionDefinition;
using Texts = std::vector<std::string>;
using namespace ConcretePage;

const std::string kIncomplete = "Please define a section completely! ";

// The fields of a concrete column after its dimensions: fcp, fyl, fyt,
// cover, spacing, num_hoop.
Texts Column(Texts dims) {
  for (const char* t : {"280", "4200", "2800", "4", "15", "2"}) dims.push_back(t);
  return dims;
}

class SectionShapeChecksTest : public ModelFixture {
 protected:
  D::ApplyEnd Apply(D& d) {
    user.ScriptAnswers({true});
    return d.Apply();
  }
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
};

// One shape per page that is none, added through "Add New Section".
TEST_F(SectionShapeChecksTest, AddRefusesOneBadShapeOnEveryPageByTheFieldsName) {
  struct Case {
    int page;
    Texts fields;
    std::string why;
  };
  const Case cases[] = {
      {0, {"0", "1", "1", "1", "1", "1", "1", "1"}, "The Area \"0\" is not above 0."},
      {1, {"10", "-5", "1", "1", "1", "1", "1", "1"}, "The Iz \"-5\" is not above 0."},
      {1,
       {"10", "1", "0", "1", "1", "1", "1", "1"},
       "The Iy \"0\" is not above 0 (only a section for trusses and dampers alone may give Iz, Iy and J all as 0)."},
      {2, {"10", "1", "1", "1e39", "1", "1", "1", "1"}, "The J \"1e39\" is too large: at most 3.40282e+38."},
      {3,
       {"10", "6", "6", "0.5", "6", "5"},
       "The Top Flange Thickness (tf) \"6\" and the Bottom Flange Thickness (tfb) \"5\" together are more than "
       "the Outside Height (t3) \"10\"."},
      {4, {"10", "6", "1", "3.5"}, "The Web Thickness (tw) \"3.5\" is more than half the Outside Width (t2) \"6\"."},
      {5, {"16.5", "20"}, "The Wall Thickness (tw) \"20\" is more than half the Outside Diameter (t3) \"16.5\"."},
      {6,
       {"10", "6", "1", "7"},
       "The Vertical Leg Thickness (tw) \"7\" is more than the Outside Horizontal Leg (t2) \"6\"."},
      {7, {"10", "-3"}, "The Width (t2) \"-3\" is not above 0."},
      {8,
       {"10", "6", "5.5", "1"},
       "The Flange Thickness (tf) \"5.5\" is more than half the Outside Depth (t3) \"10\"."},
      {9, {"0"}, "The Diameter (t3) \"0\" is not above 0."},
      {10, {"10", "6", "11", "1"}, "The Flange Thickness (tf) \"11\" is more than the Outside Stem (t3) \"10\"."},
      {Rectangle, Column({"40", "0"}), "The Width (t2) \"0\" is not above 0."},
      {Tee, Column({"40", "100", "15", "120"}),
       "The Stem Thickness (tw) \"120\" is more than the Outside Flange (t2) \"100\"."},
      {SingleWing, Column({"40", "100", "50", "30"}),
       "The Flange Thickness (tf) \"50\" is more than the Outside Stem (t3) \"40\"."},
      {Circle, Column({"1e-30"}),
       "The Diameter (t3) \"1e-30\" gives the section an A of 7.85398e-61, which is too small: at least "
       "1.17549e-38."},
      {BrickWall, {"0", "10", "100", "0", "0", "0"}, "The Thickness \"0\" is not above 0."},
      {ShearWall,
       {"300", "40", "200", "20", "40", "150", "280", "300", "280", "1", "4200", "4200", "2", "4200", "2"},
       "The tf \"200\" and the tfb \"150\" together are more than the lw \"300\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SectionPages()[c.page].tab);
    user.Reset();
    D d;
    FillSectionPage(d, c.page, "S1", c.fields);
    const int materialsBefore = materials->Count();
    EXPECT_EQ(Apply(d), D::ApplyEnd::Tail);
    EXPECT_EQ(user.Notices(), Texts{kIncomplete + c.why});
    EXPECT_EQ(sections->Count(), 0);
    EXPECT_EQ(materials->Count(), materialsBefore);
    // The page keeps what the user typed, to be mended.
    EXPECT_EQ(d.PageAt(c.page).tag, "S1");
    const Texts kept = SectionPageTexts(d, c.page);
    EXPECT_EQ(Texts(kept.begin(), kept.begin() + static_cast<long>(c.fields.size())), c.fields);
  }
}

// The pipe of the report: a wall of 20, 1e38 and 1e-50 in an outside
// diameter of 16.5; and properties beyond a float's range.
TEST_F(SectionShapeChecksTest, ThePropertiesAShapeGivesMustBePositiveAndKeptByAFloat) {
  struct Case {
    int page;
    std::vector<double> values;
    std::string why;
  };
  const Case cases[] = {
      {5, {16.5, 20}, "The Wall Thickness (tw) \"20\" is more than half the Outside Diameter (t3) \"16.5\"."},
      {5, {16.5, 1e38}, "The Wall Thickness (tw) \"1e+38\" is more than half the Outside Diameter (t3) \"16.5\"."},
      {5,
       {16.5, 1e-50},
       "The Outside Diameter (t3) \"16.5\" and the Wall Thickness (tw) \"1e-50\" give the section an A of 0, which "
       "is not above 0."},
      {7,
       {1e20, 1e20},
       "The Depth (t3) \"1e+20\" and the Width (t2) \"1e+20\" give the section an A of 1e+40, which is too large: "
       "at most 3.40282e+38."},
      {9,
       {1e-20},
       "The Diameter (t3) \"1e-20\" gives the section an A of 7.85398e-41, which is too small: at least "
       "1.17549e-38."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(SectionShapeRefusal(c.page, c.values, {}), c.why);
  }
  // A factor that carries a property beyond a float's range.
  std::vector<double> factors(8, 1.0);
  factors[1] = 1e36;
  EXPECT_EQ(SectionShapeRefusal(7, {10, 6}, {"10", "6"}, factors),
            "The Depth (t3) \"10\" and the Width (t2) \"6\" give the section an Iz of 500, which times its factor "
            "1e+36 is too large: at most 3.40282e+38.");
}

// The solver gets every property times its modification factor: a factor
// of 0 or below leaves it no area, moment of inertia or torsion constant
// above 0, and carries the other properties below 0. Both a shape's page
// and an entered page refuse it by the property and its factor, and Open
// names a section the file gives so.
TEST_F(SectionShapeChecksTest, FactoredPropertiesMustStayAboveZeroAndNoneBelowZero) {
  struct Case {
    int page;
    std::vector<double> values;
    int factored;  // the property whose factor is changed
    double factor;
    std::string why;
  };
  const std::vector<double> entered{264, 5000, 3000, 100, 40, 30, 10, 10};
  const Case cases[] = {
      {7, {10, 6}, 0, -1,
       "The Depth (t3) \"10\" and the Width (t2) \"6\" give the section an A of 60, which times its factor -1 is "
       "not above 0."},
      {7, {10, 6}, 3, 0,
       "The Depth (t3) \"10\" and the Width (t2) \"6\" give the section a J of 450.751, which times its factor 0 "
       "is not above 0."},
      {7, {10, 6}, 4, -0.5,
       "The Depth (t3) \"10\" and the Width (t2) \"6\" give the section an Sz of 100, which times its factor "
       "-0.5 is below 0."},
      {7, {10, 6}, 1, 1e-41,
       "The Depth (t3) \"10\" and the Width (t2) \"6\" give the section an Iz of 500, which times its factor "
       "1e-41 is too small: at least 1.17549e-38."},
      {0, entered, 0, -1, "The Area \"264\" times its factor -1 is not above 0."},
      {0, entered, 2, 0, "The Iy \"3000\" times its factor 0 is not above 0."},
      {0, entered, 6, -2, "The Avy \"10\" times its factor -2 is below 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<double> factors(8, 1.0);
    factors[static_cast<std::size_t>(c.factored)] = c.factor;
    std::vector<std::string> texts;
    for (double v : c.values) texts.push_back(c.page == 0 ? std::to_string(static_cast<int>(v)) : "");
    if (c.page == 7) texts = {"10", "6"};
    EXPECT_EQ(SectionShapeRefusal(c.page, c.values, texts, factors), c.why);
    // The factors left at 1 (or a factor of 0 on a property of 0 that may
    // be 0) give a usable section.
    EXPECT_EQ(SectionShapeRefusal(c.page, c.values, texts), "");
  }
  // A property typed below 0 is refused whatever its factor; Sz of 0 with a
  // factor of 0 is still 0, which the solver takes.
  std::vector<double> negative = entered;
  negative[5] = -30;
  EXPECT_EQ(SectionShapeRefusal(0, negative, {}), "The Sy \"-30\" is below 0.");
  std::vector<double> zeroSz = entered;
  zeroSz[4] = 0;
  std::vector<double> zeroFactor(8, 1.0);
  zeroFactor[4] = 0;
  EXPECT_EQ(SectionShapeRefusal(0, zeroSz, {}, zeroFactor), "");

  // Open names a section whose factors leave it no area, and keeps it.
  auto* pipe = new PipeSectionFlyweight("P1", 16.5, 2);
  pipe->Factors.assign(8, 1.0);
  pipe->Factors[0] = -1;
  sections->AddSection(pipe);
  const std::string shown = SectionsOfNoShapeNotice(sections->Sections()).Shown();
  EXPECT_NE(shown.find("P1: the Outside Diameter (t3) \"16.5\" and the Wall Thickness (tw) \"2\" give the section "
                       "an A of"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("which times its factor -1 is not above 0."), std::string::npos) << shown;
}

// The edges that are still shapes: a pipe whose wall is half its diameter is
// a solid bar with the circle's properties; a box whose walls are half its
// sides a solid rectangle; an I whose flanges fill its height; and a section
// for trusses and dampers alone, with an area and Iz, Iy and J all 0.
TEST_F(SectionShapeChecksTest, WallsThatFillTheOutlineExactlyAreSolidShapesAndAreAdded) {
  struct Case {
    int page;
    Texts fields;
  };
  const Case cases[] = {
      {5, {"16.5", "8.25"}},
      {4, {"10", "6", "5", "3"}},
      {3, {"10", "6", "4", "6", "6", "6"}},
      {6, {"10", "6", "10", "6"}},
      {10, {"10", "6", "10", "6"}},
      {Tee, Column({"40", "100", "40", "100"})},
      {0, {"10", "0", "0", "0", "0", "0", "0", "0"}},
  };
  int added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(SectionPages()[c.page].tab);
    user.Reset();
    D d;
    const std::string tag = "S" + std::to_string(++added);
    FillSectionPage(d, c.page, tag, c.fields);
    Apply(d);
    EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
    SectionFlyweight* s = sections->GetSection(tag);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->Properties[0], 0);
    if (c.page != 0)
      for (std::size_t k = 1; k < 4; ++k) EXPECT_GT(s->Properties[k], 0) << k;
  }
  const SectionFlyweight* bar = sections->GetSection("S1");
  CircleSectionFlyweight circle("C", 16.5);
  for (std::size_t k : {0u, 1u, 2u, 3u})
    EXPECT_NEAR(bar->Properties[k], circle.Properties[k], 1e-9 * circle.Properties[k]);
}

// Edit/Show refuses the same, before anything changes: new dimensions that
// make no shape, and the unchanged dimensions of a section read as no shape
// (a rename alone is refused until they are mended).
TEST_F(SectionShapeChecksTest, ModifyRefusesNoShapeAndChangesNothing) {
  auto* pipe = new PipeSectionFlyweight("P1", 16.5, 2);
  sections->AddSection(pipe);
  auto* bad = new PipeSectionFlyweight("P2", 16.5, 20);
  sections->AddSection(bad);
  const std::vector<double> before = pipe->Properties;
  {
    D d;
    d.ChooseClickTo(D::EditShow);
    d.ListChanged("P1");
    d.FieldChanged(5, 1, "20");
    EXPECT_EQ(Apply(d), D::ApplyEnd::ConversionFailed);
    EXPECT_EQ(user.Notices(),
              Texts{kIncomplete + "The Wall Thickness (tw) \"20\" is more than half the Outside Diameter (t3) "
                                  "\"16.5\"."});
    EXPECT_EQ(pipe->tw, 2);
    EXPECT_EQ(pipe->Properties, before);
  }
  user.Reset();
  {
    D d;
    d.ChooseClickTo(D::EditShow);
    d.ListChanged("P2");
    d.TagChanged(5, "P3");
    EXPECT_EQ(Apply(d), D::ApplyEnd::ConversionFailed);
    ASSERT_EQ(user.Notices().size(), 1u);
    EXPECT_EQ(user.Notices()[0].rfind(kIncomplete + "The Wall Thickness (tw) \"20", 0), 0u) << user.Notices()[0];
    EXPECT_EQ(bad->GetTag(), "P2");
    // Mended, it is taken.
    user.Reset();
    d.FieldChanged(5, 1, "2");
    EXPECT_EQ(Apply(d), D::ApplyEnd::Tail);
    EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
    EXPECT_EQ(bad->GetTag(), "P3");
    EXPECT_GT(bad->Properties[0], 0);
  }
}

// A number that does not convert is named as well.
TEST_F(SectionShapeChecksTest, AFieldThatIsNoNumberIsNamedAfterTheRefusal) {
  D d;
  FillSectionPage(d, 5, "P1", {"16.5", "2,0"});
  Apply(d);
  EXPECT_EQ(user.Notices(), Texts{kIncomplete + "The Wall Thickness (tw) \"2,0\" is not a number."});
  EXPECT_EQ(sections->Count(), 0);
}

// The Open report's words: the sections the solver cannot use, each with
// its fault; those whose properties are not finite are told elsewhere.
TEST_F(SectionShapeChecksTest, TheNoticeNamesEachSectionWithItsFault) {
  auto* good = new PipeSectionFlyweight("P1", 16.5, 2);
  auto* bad = new PipeSectionFlyweight("P2", 16.5, 20);
  auto* box = new BoxSectionFlyweight("B1", 10, 6, 1, 3.5);
  auto* huge = new PipeSectionFlyweight("P3", 16.5, 1e120);
  for (SectionFlyweight* s : std::vector<SectionFlyweight*>{good, bad, box, huge}) sections->AddSection(s);
  EXPECT_EQ(SectionsOfNoShapeNotice(sections->Sections()).Shown(),
            "2 sections the solver cannot use (kept as the file gives them; mend them in Define Frame Sections):\n"
            "  P2: the Wall Thickness (tw) \"20\" is more than half the Outside Diameter (t3) \"16.5\".\n"
            "  B1: the Web Thickness (tw) \"3.5\" is more than half the Outside Width (t2) \"6\".");
  EXPECT_TRUE(SectionsOfNoShapeNotice({good}).Empty());
}

}  // namespace
