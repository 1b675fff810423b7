// A shape refusal's sentence is true as written: it quotes the numbers it
// compared. A steel dimension is kept to six significant digits, as a saved
// file keeps it; a text typed with more is quoted with the number kept,
// which is the one compared. Parts that fill their outline exactly as typed
// fit, whatever the binary sum of their numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/SectionDefinition.h"
#include "editing/SectionShapes.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"
#include "SectionPageTexts.h"

namespace {

using D = SectionDefinition;
using Texts = std::vector<std::string>;

const std::string kIncomplete = "Please define a section completely! ";

class SectionShapeRefusalNumbersTest : public ModelFixture {};

TEST_F(SectionShapeRefusalNumbersTest, ARefusalQuotesTheNumbersItComparedAndAnExactFitIsAdded) {
  struct Case {
    int page;
    Texts fields;
    std::string why;  // empty: the section is added
  };
  const Case cases[] = {
      // Half of 0.3333334 is 0.1666667 as typed; kept, the wall 0.166667 is
      // more than half of 0.333333, and the sentence says so.
      {5,
       {"0.3333334", "0.1666667"},
       "The Wall Thickness (tw) \"0.1666667\" (kept as 0.166667) is more than half the Outside Diameter (t3) "
       "\"0.3333334\" (kept as 0.333333)."},
      // Kept as 0.333334 and 0.166667: exactly half, a solid bar.
      {5, {"0.3333336", "0.1666667"}, ""},
      {5, {"0.3333333", "0.3"}, "The Wall Thickness (tw) \"0.3\" is more than half the Outside Diameter (t3) "
                                "\"0.3333333\" (kept as 0.333333)."},
      // Flanges of 0.1 and 0.2 fill a height of 0.3, though 0.1 + 0.2 is
      // more than 0.3 in binary.
      {3, {"0.3", "0.2", "0.1", "0.01", "0.2", "0.2"}, ""},
      {3,
       {"0.3", "0.2", "0.1", "0.01", "0.2", "0.2000011"},
       "The Top Flange Thickness (tf) \"0.1\" and the Bottom Flange Thickness (tfb) \"0.2000011\" (kept as 0.200001) "
       "together are more than the Outside Height (t3) \"0.3\"."},
      {4, {"0.7", "0.3", "0.1", "0.15"}, ""},
      {8, {"0.6", "0.3", "0.3", "0.01"}, ""},
  };
  int added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields[0] + " " + c.fields[1]);
    user.Reset();
    const int before = SectionFlyweightFactory::Instance()->Count();
    D d;
    FillSectionPage(d, c.page, "S" + std::to_string(++added), c.fields);
    user.ScriptAnswers({true});
    d.Apply();
    if (c.why.empty()) {
      EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
      EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), before + 1);
    } else {
      EXPECT_EQ(user.Notices(), Texts{kIncomplete + c.why});
      EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), before);
    }
  }
}

}  // namespace
