// The area of an RC column with wing walls on both sides, by hand: the
// wall band t2 long and tf thick across the top, the column tw wide below
// it for the rest of the depth, A = t2 tf + tw (t3 - tf). The section
// carries it (and the solver line gives it), and the shape check of the
// section dialog and of Open, which computes the area by the kind's own
// rule without building the section, names the same figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "editing/SectionPages.h"
#include "editing/SectionShapes.h"
#include "evaluation/RCTeeSection.h"
#include "util/NumberText.h"

namespace {

using TwoWingColumnAreaTest = SectionFixture;

TEST_F(TwoWingColumnAreaTest, TheSectionTheSolverLineAndTheShapeCheckGiveTheAreaByHand) {
  struct Case {
    const char* what;
    double t3, t2, tf, tw;
    double area;  // by hand
  };
  const Case cases[] = {
      {"a school column", 60, 200, 15, 40, 200 * 15 + 40 * 45},
      {"a stubby column below the wall", 50, 180, 20, 45, 180 * 20 + 45 * 30},
      {"a short web and long walls", 35, 300, 30, 60, 300 * 30 + 60 * 5},
      {"the wall as deep as the column", 50, 180, 50, 45, 180 * 50},
      {"the column as wide as the walls", 100, 60, 10, 60, 60 * 100},
      {"in metres", 0.5, 2, 0.1, 0.3, 2 * 0.1 + 0.3 * 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RCTeeSection section("T", c.t3, c.t2, c.tf, c.tw, 210);
    EXPECT_NEAR(section.Properties[SectionProperty::A], c.area, 1e-9 * c.area);
    EXPECT_FLOAT_EQ(section.A_g, static_cast<float>(c.area));
    // The solver line's first property is the area.
    std::string solver;
    for (const std::string& line : Lines(Written(section)))
      if (line.rfind("Section  BCSection03 T ", 0) == 0) solver = line;
    const std::vector<std::string> words = Words(solver);
    ASSERT_EQ(words.size(), 21u) << solver;
    EXPECT_EQ(words[13], StreamNumber(c.area)) << solver;

    // An area factor too large for any area names the area the check
    // computed, from the page's fields and from the section as kept.
    const std::string named = "the section an A of " + StreamNumber(c.area) + ", which times its factor ";
    const std::string fromPage =
        SectionShapeRefusal(ConcretePage::Tee, {c.t3, c.t2, c.tf, c.tw}, {}, {1e300, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_NE(fromPage.find(named), std::string::npos) << fromPage;
    section.Factors[SectionProperty::A] = 1e300;
    const std::string fromModel = SectionShapeFault(section);
    EXPECT_NE(fromModel.find(named), std::string::npos) << fromModel;
  }
}

}  // namespace
