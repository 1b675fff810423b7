/*
 * Drives the edit of a section's eight properties and eight factors through text fields, and
 * checks both the shown texts and the stored numbers. A test loads the fields with SetSection, or
 * with ShowParameters when no section is given, then changes texts and calls Ok, which stores all
 * the edits or none. Defaults acts without Ok. Messages are read back through the fixture's user
 * object.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/properties/SectionTestSupport.h"
#include "editing/ModifyParametersDefinition.h"
#include "properties/RectSectionFlyweight.h"

namespace {

using Texts = std::vector<std::string>;

class ModifyParametersDefinitionTest : public SectionFixture {
 protected:
  // A registered 9 x 5 rectangle.
  RectSectionFlyweight* Rectangle() {
    auto* s = new RectSectionFlyweight("R1", 9, 5);
    EXPECT_TRUE(sections->AddSection(s));
    return s;
  }
  static Texts PropertyTexts(const ModifyParametersDefinition& d) {
    Texts texts;
    for (int k = 0; k < ModifyParametersDefinition::kCount; ++k) texts.push_back(d.PropertyText(k));
    return texts;
  }
  static Texts FactorTexts(const ModifyParametersDefinition& d) {
    Texts texts;
    for (int k = 0; k < ModifyParametersDefinition::kCount; ++k) texts.push_back(d.FactorText(k));
    return texts;
  }
  // Writes the section and returns its first line starting with "Section ", or an empty string if
  // there is none.
  static std::string SolverLine(const SectionFlyweight& s) {
    std::ostringstream os;
    s.Write(os);
    std::istringstream lines(os.str());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Section ", 0) == 0) return line;
    return {};
  }
};

TEST_F(ModifyParametersDefinitionTest, ShowsASectionAndStoresAFactorForTheSolver) {
  RectSectionFlyweight* s = Rectangle();
  ModifyParametersDefinition d;
  d.SetSection(s);
  EXPECT_EQ(PropertyTexts(d), (Texts{"45.", "303.75", "93.75", "244.782", "67.5", "37.5", "37.5", "37.5"}));
  EXPECT_EQ(FactorTexts(d), Texts(8, "1."));

  // The fields show rounded text, such as 244.782, so a copy of the full values is needed to prove
  // that Ok does not store the rounded text back.
  const std::vector<double> before = s->Properties;
  d.FactorChanged(1, "0.5");
  EXPECT_TRUE(d.Ok());
  EXPECT_EQ(user.Notices(), Texts{"Parameters of the section have been modifid successfully!"});
  // Properties shown and taken back unchanged keep their full value.
  EXPECT_EQ(s->Properties, before);
  EXPECT_EQ(s->Properties[1], 303.75);
  EXPECT_EQ(s->Factors[1], 0.5);
  // The solver gets the product, 303.75 x 0.5 = 151.875, while the section holds the two numbers
  // apart. The search for 303.75 alone would also pass on an empty line, so this check has to go
  // with it.
  EXPECT_NE(SolverLine(*s).find("151.875"), std::string::npos) << SolverLine(*s);
  EXPECT_EQ(SolverLine(*s).find("303.75"), std::string::npos) << SolverLine(*s);
}

// A factor typed with more digits than a file keeps is held as the file
// keeps it: the solver line's product is the one a reading of the saved
// file computes again.
TEST_F(ModifyParametersDefinitionTest, AFactorIsHeldAsAFileKeepsIt) {
  RectSectionFlyweight* s = Rectangle();
  ModifyParametersDefinition d;
  d.SetSection(s);
  d.FactorChanged(1, "0.123456789");
  EXPECT_TRUE(d.Ok());
  // Six significant digits are kept, so 0.123456789 becomes 0.123457.
  EXPECT_EQ(s->Factors[1], 0.123457);
}

TEST_F(ModifyParametersDefinitionTest, DefaultsRecomputeTheSectionButKeepItsFactors) {
  RectSectionFlyweight* s = Rectangle();
  // Set before SetSection, so that the fields load 0.5 and a reset of the factors to 1 would show.
  s->Factors.assign(8, 0.5);
  ModifyParametersDefinition d;
  d.SetSection(s);
  d.PropertyChanged(0, "1");
  EXPECT_TRUE(d.Ok());
  EXPECT_EQ(s->Properties[0], 1.0);

  // This edit is still pending when Defaults runs, and is dropped: the field goes back to the
  // stored 0.5. The area returns to 9 x 5 = 45 in the section itself, with no Ok.
  d.FactorChanged(2, "0.7");
  d.Defaults();
  EXPECT_EQ(s->Properties[0], 45.0);
  EXPECT_EQ(d.PropertyText(0), "45.");
  EXPECT_EQ(FactorTexts(d), Texts(8, "0.5"));
  EXPECT_EQ(s->Factors, std::vector<double>(8, 0.5));
}

TEST_F(ModifyParametersDefinitionTest, ABadEditStoresNothing) {
  RectSectionFlyweight* s = Rectangle();
  const std::vector<double> properties = s->Properties;
  ModifyParametersDefinition d;
  d.SetSection(s);
  // An empty text, a word, a decimal comma and a number beyond the range of a double. Two good
  // edits come before each bad one, so storing field by field would leave 7 or 0.25 behind.
  for (const char* bad : {"", "x", "1,5", "1e999"}) {
    user.Reset();
    d.PropertyChanged(0, "7");
    d.FactorChanged(0, "0.25");
    d.FactorChanged(2, bad);
    EXPECT_FALSE(d.Ok()) << bad;
    EXPECT_EQ(user.Notices(), Texts{"Input error!"}) << bad;
    EXPECT_EQ(s->Properties, properties) << bad;
    EXPECT_EQ(s->Factors, std::vector<double>(8, 1.0)) << bad;
  }
  // A bad property edit is refused the same way.
  d.FactorChanged(2, "1");
  // Factor 2 is made valid first, so only the last property can cause the refusal. Factor 0 still
  // holds the pending 0.25, which must not reach the section.
  d.PropertyChanged(7, "abc");
  EXPECT_FALSE(d.Ok());
  EXPECT_EQ(s->Factors, std::vector<double>(8, 1.0));
}

TEST_F(ModifyParametersDefinitionTest, WithoutASectionEditsTheDefaultFactors) {
  sections->DefaultFactors = {1, 0.35, 0.35, 1, 1, 1, 1, 1};
  ModifyParametersDefinition d;
  // No SetSection call: the property fields stay empty and the factor fields take the shared
  // default factors.
  d.ShowParameters();
  EXPECT_EQ(PropertyTexts(d), Texts(8, ""));
  EXPECT_EQ(FactorTexts(d), (Texts{"1.", "0.35", "0.35", "1.", "1.", "1.", "1.", "1."}));

  d.FactorChanged(7, "0.8");
  EXPECT_TRUE(d.Ok());
  EXPECT_EQ(user.Notices(), Texts{"Parameters have been modifid successfully!"});
  EXPECT_EQ(sections->DefaultFactors, (std::vector<double>{1, 0.35, 0.35, 1, 1, 1, 1, 0.8}));

  // "Defaults" acts at once, without OK.
  d.FactorChanged(0, "3");
  d.Defaults();
  EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 1.0));
  EXPECT_EQ(FactorTexts(d), Texts(8, "1."));
}

}  // namespace
