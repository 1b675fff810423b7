#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "editing/BarEntry.h"
#include "editing/SectionDefinition.h"
#include "evaluation/RCSWSection.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"

namespace {

using D = SectionDefinition;
using Texts = std::vector<std::string>;
using namespace ConcretePage;

// A bar of the working list as its grid row shows it, without the number.
std::string Shown(const Rebar& bar) {
  const BarEntryText t = TextOfBar(bar);
  return t.top + "/" + t.left + "/" + t.size + "/" + t.fy;
}

Texts ShownList(const D& d) {
  Texts out;
  for (const Rebar& bar : d.WorkingBars()) out.push_back(Shown(bar));
  return out;
}

class SectionDefinitionBarsTest : public SectionFixture {
 protected:
  // A dialog in "Add New Section" on the rectangle's page, 50 deep and 40
  // wide.
  static void Rectangle50x40(D& d) {
    d.ChoosePage(Rectangle);
    d.FieldChanged(Rectangle, 0, "50");
    d.FieldChanged(Rectangle, 1, "40");
  }
};

TEST_F(SectionDefinitionBarsTest, AddEditAndDeleteWorkOnTheSortedWorkingList) {
  D d;
  Rectangle50x40(d);
  EXPECT_TRUE(d.AddOrEditBar(Rectangle, {"44", "6", "#8", "4200"}));
  EXPECT_TRUE(d.AddOrEditBar(Rectangle, {"6", "34", "#6", "4200"}));
  EXPECT_TRUE(d.AddOrEditBar(Rectangle, {" 6 ", "6", " #8", "2800"}));  // blanks around are fine
  EXPECT_EQ(ShownList(d), (Texts{"6./6./#8/2800.", "6./34./#6/4200.", "44./6./#8/4200."}));
  EXPECT_TRUE(user.Notices().empty());

  // Choosing row 1 gives its texts; Add/Edit then replaces that bar and the
  // choice is gone, so that the next Add/Edit adds.
  const std::optional<BarEntryText> chosen = d.ChooseBar(1);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (BarEntryText{"6.", "34.", "#6", "4200."}));
  EXPECT_TRUE(d.AddOrEditBar(Rectangle, {"50", "34", "#6", "4200"}));  // on the bottom edge
  EXPECT_EQ(d.ChosenBar(), -1);
  EXPECT_EQ(ShownList(d), (Texts{"6./6./#8/2800.", "44./6./#8/4200.", "50./34./#6/4200."}));

  // Delete removes the chosen bar; with none chosen it tells the user.
  d.ChooseBar(0);
  EXPECT_TRUE(d.DeleteBar());
  EXPECT_EQ(ShownList(d), (Texts{"44./6./#8/4200.", "50./34./#6/4200."}));
  EXPECT_FALSE(d.DeleteBar());
  EXPECT_EQ(user.Notices(), Texts{"Choose the bar to delete in the list first."});
  EXPECT_EQ(d.WorkingBars().size(), 2u);
  EXPECT_FALSE(d.ChooseBar(2));  // past the last row: no choice
  EXPECT_EQ(d.ChosenBar(), -1);

  // No section took the list: it reaches one only through Add or Modify.
  EXPECT_EQ(sections->Count(), 0);
  d.TagChanged(Rectangle, "C5");
  for (int field = 2; field < 8; ++field) d.FieldChanged(Rectangle, field, "4");
  user.ScriptAnswers({true});
  d.Apply();
  SectionFlyweight* c5 = sections->GetSection("C5");
  ASSERT_NE(c5, nullptr);
  ASSERT_EQ(c5->Rebars.size(), 2u);
  EXPECT_EQ(c5->Rebars[1]->BarSize, "#6");
  EXPECT_EQ(c5->Rebars[1]->DepthPosition, 50.0f);
  EXPECT_TRUE(d.WorkingBars().empty());
}

TEST_F(SectionDefinitionBarsTest, BadEntriesAreRefusedAndChangeNothing) {
  struct Case {
    BarEntryText entry;
    std::string message;
  };
  const Case cases[] = {
      {{"2O", "6", "#8", "4200"}, "The bar's Top \"2O\" is not a number."},
      {{"20", "", "#8", "4200"}, "The bar's Left \"\" is not a number."},
      {{"20", "6", "#8", "42OO"}, "The bar's fy \"42OO\" is not a number."},
      // Numbers the bar's floats do not keep are named as every field names them.
      {{"1e-50", "6", "#8", "4200"},
       "The bar's Top \"1e-50\" is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {{"20", "-1e-40", "#8", "4200"},
       "The bar's Left \"-1e-40\" is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {{"20", "6", "#8", "1e39"}, "The bar's fy \"1e39\" is too large: at most 3.40282e+38."},
      {{"20", "6", "#8", "inf"}, "The bar's fy \"inf\" is not a finite number."},
      {{"20", "6", "#12", "4200"},
       "The bar size \"#12\" is not one of #3, #4, #5, #6, #7, #8, #9, #10, #11, #14, #18."},
      {{"20", "6", "8", "4200"}, "The bar size \"8\" is not one of #3, #4, #5, #6, #7, #8, #9, #10, #11, #14, #18."},
      {{"20", "6", "#8", "0"}, "The bar's fy must be above 0 kgf/cm²."},
      {{"20", "6", "#8", "-2800"}, "The bar's fy must be above 0 kgf/cm²."},
      {{"50.5", "6", "#8", "4200"}, "The bar's centre (Top 50.5, Left 6.) lies outside the section."},
      {{"20", "-0.1", "#8", "4200"}, "The bar's centre (Top 20., Left -0.1) lies outside the section."},
      {{"20", "40.01", "#8", "4200"}, "The bar's centre (Top 20., Left 40.01) lies outside the section."},
  };
  for (const Case& c : cases) {
    D d;
    Rectangle50x40(d);
    ASSERT_TRUE(d.AddOrEditBar(Rectangle, {"6", "6", "#8", "4200"}));
    d.ChooseBar(0);  // an edit refused leaves the chosen bar as it was
    user.Reset();
    EXPECT_FALSE(d.AddOrEditBar(Rectangle, c.entry)) << c.message;
    EXPECT_EQ(user.Notices(), Texts{c.message});
    EXPECT_EQ(ShownList(d), Texts{"6./6./#8/4200."}) << c.message;
    EXPECT_EQ(d.ChosenBar(), 0) << c.message;
  }
  // Without dimensions no centre can be placed.
  D d;
  d.ChoosePage(Rectangle);
  d.FieldChanged(Rectangle, 0, "50");
  user.Reset();
  EXPECT_FALSE(d.AddOrEditBar(Rectangle, {"6", "6", "#8", "4200"}));
  EXPECT_EQ(user.Notices(), Texts{"Enter the section's dimensions (above 0) before its bars."});
  EXPECT_TRUE(d.WorkingBars().empty());
  EXPECT_EQ(sections->Count(), 0);
}

TEST_F(SectionDefinitionBarsTest, CentresInsideTheShapeOfEachPage) {
  using namespace PreviewDimension;
  PreviewDimensions dims{};
  dims[t3] = 100, dims[t2] = 80, dims[tf] = 20, dims[tw] = 30, dims[t2b] = 40, dims[tfb] = 10;
  struct Case {
    int page;
    int wing;
    double top, left;
    bool inside;
  };
  const Case cases[] = {
      {Rectangle, 0, 0, 0, true},      {Rectangle, 0, 100, 80, true},  {Rectangle, 0, 100.5, 40, false},
      // The tee: wing walls across the top 20, the column 30 wide in the middle.
      {Tee, 0, 10, 2, true},           {Tee, 0, 50, 2, false},         {Tee, 0, 90, 40, true},
      {Tee, 0, 90, 24, false},         {Tee, 0, 90, 25, true},
      // One wing: the column on the right for "+Z" (0), on the left for "-Z " (1).
      {SingleWing, 0, 90, 70, true},   {SingleWing, 0, 90, 10, false}, {SingleWing, 1, 90, 10, true},
      {SingleWing, 1, 90, 70, false},  {SingleWing, 1, 15, 70, true},
      // The circle of diameter 100 in its square.
      {Circle, 0, 50, 50, true},       {Circle, 0, 0, 50, true},       {Circle, 0, 5, 5, false},
      {Circle, 0, 14.65, 14.65, true},
      // The shear wall: flanges 80 and 40 wide on a web 30 wide, centred on 40.
      {ShearWall, 0, 10, 0, true},     {ShearWall, 0, 50, 30, true},   {ShearWall, 0, 50, 20, false},
      {ShearWall, 0, 95, 20, true},    {ShearWall, 0, 95, 19, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InsideConcreteSection(c.page, dims, c.wing, c.top, c.left), c.inside)
        << c.page << " " << c.wing << " " << c.top << " " << c.left;
}

TEST_F(SectionDefinitionBarsTest, TheListIsForgottenWithTheChoiceWhenASectionIsShown) {
  auto c1 = MakeReportColumn("C1");
  sections->AddSection(c1.release());
  D d;
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("C1");
  ASSERT_EQ(d.WorkingBars().size(), 8u);
  d.ChooseBar(3);
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("C1");
  EXPECT_EQ(d.ChosenBar(), -1);
  // A bar added on the shown section's page uses its dimensions (50 x 40).
  EXPECT_TRUE(d.AddOrEditBar(Rectangle, {"25", "40", "#5", "4200"}));
  EXPECT_EQ(d.WorkingBars().size(), 9u);
  EXPECT_EQ(sections->GetSection("C1")->Rebars.size(), 8u);
}

TEST_F(SectionDefinitionBarsTest, ABarAtTheCentreOfAnotherIsRefused) {
  D d;
  Rectangle50x40(d);
  ASSERT_TRUE(d.AddOrEditBar(Rectangle, {"6", "6", "#8", "4200"}));
  ASSERT_TRUE(d.AddOrEditBar(Rectangle, {"44", "6", "#8", "4200"}));
  user.Reset();
  // "6.0" is the same centre as "6"; a different size does not make it another bar.
  EXPECT_FALSE(d.AddOrEditBar(Rectangle, {"44", "6.0", "#6", "2800"}));
  EXPECT_EQ(user.Notices(), Texts{"The bar's centre (Top 44., Left 6.) is the centre of bar No. 2 already."});
  EXPECT_EQ(ShownList(d), (Texts{"6./6./#8/4200.", "44./6./#8/4200."}));
  // An edit may keep its own bar's centre, not take another's.
  user.Reset();
  d.ChooseBar(1);
  EXPECT_TRUE(d.AddOrEditBar(Rectangle, {"44", "6", "#6", "4200"}));
  d.ChooseBar(1);
  EXPECT_FALSE(d.AddOrEditBar(Rectangle, {"6", "6", "#6", "4200"}));
  EXPECT_EQ(user.Notices(), Texts{"The bar's centre (Top 6., Left 6.) is the centre of bar No. 1 already."});
  EXPECT_EQ(ShownList(d), (Texts{"6./6./#8/4200.", "44./6./#6/4200."}));
}

TEST_F(SectionDefinitionBarsTest, BarsNotFittingAreNamedByTheirNumberAndCentre) {
  using namespace PreviewDimension;
  PreviewDimensions dims{};
  dims[t3] = 30, dims[t2] = 30;
  auto bars = [](std::initializer_list<std::pair<float, float>> places) {
    std::vector<Rebar> out;
    for (auto [top, left] : places) out.emplace_back("#6", top, left, 4200.0f);
    return out;
  };
  EXPECT_TRUE(BarsNotFitting(Rectangle, dims, 0, bars({{6, 6}, {6, 24}, {24, 6}, {30, 30}})).empty());
  EXPECT_EQ(BarsNotFitting(Rectangle, dims, 0, bars({{6, 6}, {6, 44}, {6, 6}, {44, 44}, {44, 44}})),
            (Texts{"Bar No. 2 (Top 6., Left 44.) lies outside the section.",
                   "Bar No. 3 (Top 6., Left 6.) has the centre of bar No. 1.",
                   "Bar No. 4 (Top 44., Left 44.) lies outside the section.",
                   "Bar No. 5 (Top 44., Left 44.) lies outside the section."}));
  // Every bar is named (a box names the first ten and counts the rest).
  std::vector<Rebar> many;
  for (int i = 0; i < 13; ++i) many.emplace_back("#6", 40.0f + static_cast<float>(i), 6.0f, 4200.0f);
  const Texts lines = BarsNotFitting(Rectangle, dims, 0, many);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[9], "Bar No. 10 (Top 49., Left 6.) lies outside the section.");
  EXPECT_EQ(lines[12], "Bar No. 13 (Top 52., Left 6.) lies outside the section.");
  // A section without positive dimensions holds no bar.
  EXPECT_EQ(BarsNotFitting(Circle, PreviewDimensions{}, 0, bars({{0, 0}})).size(), 1u);
}

// A section changed so that its bars no longer fit (made smaller, its single
// wing turned to the other side) is refused by Modify, Add and Count, naming
// the bars; nothing changes.
TEST_F(SectionDefinitionBarsTest, BarsOutsideTheShapeRefuseModifyAddAndCount) {
  const std::string head = "The section's bars must lie inside it, each at a centre of its own; nothing was changed:";
  const std::string bottomRow =
      "\nBar No. 6 (Top 44., Left 6.) lies outside the section."
      "\nBar No. 7 (Top 44., Left 20.) lies outside the section."
      "\nBar No. 8 (Top 44., Left 34.) lies outside the section.";
  RCRectangularSection* c1 = MakeReportColumn("C1").release();  // 50 x 40, bars at 6, 25 and 44
  sections->AddSection(c1);
  auto written = [](const SectionFlyweight& s) {
    std::ostringstream os;
    s.Write(os);
    return os.str();
  };
  const std::string before = written(*c1);
  const int materialCount = materials->Count();

  D d;
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("C1");
  d.TagChanged(Rectangle, "C30");
  d.FieldChanged(Rectangle, 0, "30");
  user.ScriptAnswers({true});
  EXPECT_EQ(d.Apply(), D::ApplyEnd::ConversionFailed);
  EXPECT_EQ(user.Notices(), Texts{head + bottomRow});
  EXPECT_EQ(written(*c1), before);
  EXPECT_EQ(sections->GetSection("C1"), c1);

  // A copy made smaller: no section and no hinge material.
  d.ChooseClickTo(D::AddCopy);
  d.ListChanged("C1");
  d.FieldChanged(Rectangle, 0, "30");
  user.Reset();
  user.ScriptAnswers({true});
  d.Apply();
  EXPECT_EQ(user.Notices(), Texts{head + bottomRow});
  EXPECT_EQ(sections->GetSection("C1_1"), nullptr);
  EXPECT_EQ(materials->Count(), materialCount);
  EXPECT_EQ(d.WorkingBars().size(), 8u);  // the list stays for the user to mend

  // A section as a file may hold it: Count refuses and writes no report.
  c1->t3 = 30;
  const auto values = ValuesOf(*c1);
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("C1");
  d.LoadChanged(Rectangle, "0");
  user.Reset();
  d.Count(Rectangle);
  EXPECT_EQ(user.Notices(), Texts{"The section C1 cannot be evaluated:" + bottomRow});
  EXPECT_EQ(ValuesOf(*c1), values);
  EXPECT_NE(c1->Color, RCSectionFamily::kEvaluatedColor);

  // The single wing turned to the other side leaves the column's bars
  // outside.
  auto* wing = new RCSWSection("W1", 60, 150, 12, 30, 280, 0);
  wing->fyl = 4200, wing->fyt = 2800, wing->cover = 4, wing->hoop = 4, wing->spacing = 10, wing->num_hoop = 2;
  AddBar(*wing, "#8", 6, 140, 4200);
  AddBar(*wing, "#8", 54, 140, 4200);
  sections->AddSection(wing);
  const std::string wingBefore = written(*wing);
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("W1");
  ASSERT_EQ(d.WingDirection(), 0);
  d.WingDirectionChanged(1);
  user.Reset();
  user.ScriptAnswers({true});
  d.Apply();
  EXPECT_EQ(user.Notices(), Texts{head + "\nBar No. 2 (Top 54., Left 140.) lies outside the section."});
  EXPECT_EQ(written(*wing), wingBefore);
}

}  // namespace
