/*
 * Checks how load values typed as text become element loads, and how stored loads are shown as
 * text again. A test fills an ElementLoadFields, passes it with elements, a case name and an
 * option to the Apply function of one page (uniform, point or fixed-end forces), and then looks at
 * the elements, the load case registry and the notices in user. ShowElementLoad takes the opposite
 * way, from an element's stored load into the fields. A refused call must leave both the elements
 * and the registry as they were.
 */
#include "editing/ElementLoadAssignment.h"
#include "editing/TypedFieldsAssignment.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ElementAssignmentFixture.h"
#include "properties/AnalysisFactory.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"

namespace {

class ElementLoadAssignmentTest : public ElementAssignmentFixture {
 protected:
  // Returns as one string what the element writes for its loads, so a test can search it for a
  // record.
  static std::string LoadRecords(LineElement& e) {
    std::ostringstream os;
    e.WriteElementLoads(os);
    return os.str();
  }
  // GoogleTest builds a new fixture object for each test, so these fields start from their
  // defaults every time.
  ElementLoadFields fields;
};

// Pins the link between list index and direction name in both directions. Index -1 gives GRAVITY,
// the same as index 7, so a missing choice does not fail. The last three checks fix the defaults
// of untouched fields.
TEST_F(ElementLoadAssignmentTest, DirectionsBothWays) {
  EXPECT_EQ(IndexToDirection(0), "LOAD_DIR_LX");
  EXPECT_EQ(IndexToDirection(4), "LOAD_DIR_GY");
  EXPECT_EQ(IndexToDirection(7), "GRAVITY");
  EXPECT_EQ(IndexToDirection(-1), "GRAVITY");
  EXPECT_EQ(DirectionToIndex("LOAD_DIR_GZ"), 5);
  EXPECT_EQ(DirectionToIndex("USER_DEFINED_IN_LOCAL"), 6);
  EXPECT_EQ(fields.pointLoad.Text(), "1");
  EXPECT_EQ(fields.pointPosition.Text(), "0.5");
  EXPECT_EQ(fields.uniformDirection, 6);
}

TEST_F(ElementLoadAssignmentTest, UniformGlobalYIsSavedWithItsEndForces) {
  LineElement* e = nullptr;
  // Five elements are made so that the last one is named E5, the name expected in the record. It
  // runs from x = 0 to x = 4, which gives the length 4 used in the expected numbers.
  for (int i = 0; i < 5; ++i) e = Line(kBeamColumn, 0, float(i), 0, 4, float(i), 0);
  ASSERT_EQ(e->Name(), "E5");
  fields.page = ElementLoadPage::kUniform;
  fields.uniformDirection = 4;
  // With 2.5 per length over 4, each end carries 2.5 * 4 / 2 = 5 and an end moment of 2.5 * 4 * 4
  // / 12 = 3.33333. The record holds the forces as -5 at both ends and the moments with opposite
  // signs.
  fields.uniform.SetText("2.5");
  ASSERT_TRUE(ApplyUniformLoad({e}, "DL", ElementLoadOption::kReplace, fields));
  auto* g = new OneStepNLSAnalysisCommand();
  g->SetTag("G1");
  // The analysis has to name DL before the load cases are collected from the analyses. The factor
  // 1.2 does not enter the record, which shows 5 and not 6.
  g->caseFactors = {{"DL", 1.2f}};
  AnalysisFactory::Instance()->AddAnalysisCommand(g);
  AnalysisFactory::Instance()->CollectAnalysisLoadCases();
  EXPECT_NE(LoadRecords(*e).find("ElementLoad  FEF  E5_DL  0  0  -5  0  0  0  -3.33333  0  -5  0  0  0  3.33333  \n"),
            std::string::npos)
      << LoadRecords(*e);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ElementLoadAssignmentTest, EmptyFixedEndFieldsReplaceWithZeros) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* b = Line(kTruss, 0, 3, 0, 4, 3, 0);
  // An empty fixed-end field counts as 0, so twelve empty fields replace the load with twelve
  // zeros. The uniform page differs: there an empty value is refused.
  for (NumberField& f : fields.fef) f.SetText("");
  ASSERT_TRUE(ApplyFixedEndForces({a, b}, "LL", ElementLoadOption::kReplace, fields));
  for (LineElement* e : {a, b}) {
    ASSERT_EQ(e->ElementLoads().size(), 1u);
    const ElementLoad* load = e->ElementLoads().front();
    EXPECT_EQ(load->LoadCaseName(), "LL");
    EXPECT_EQ((*load->PartsBegin())->LoadType(), "USERDEFINE");
    EXPECT_EQ((*load->PartsBegin())->fixedEndForces, std::vector<double>(12, 0.0));
  }
  // The case knows the elements it loads, once each, however often the
  // load is replaced.
  ASSERT_TRUE(ApplyFixedEndForces({a}, "LL", ElementLoadOption::kReplace, fields));
  const LoadCase* ll = LoadCaseFactory::Instance()->FindLoadCase("LL");
  ASSERT_NE(ll, nullptr);
  EXPECT_TRUE(ll->LineElements().Contains(a));
  // The const_cast is there for the comparison only: the element lists non-const pointers, while
  // ll was taken as const.
  EXPECT_EQ(a->LoadCases(), std::vector<LoadCase*>{const_cast<LoadCase*>(ll)});
  EXPECT_EQ(a->ElementLoads().size(), 1u);
}

TEST_F(ElementLoadAssignmentTest, RefusalsChangeNothingAndMakeNoCase) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  // This text stays in place for the next call too. That call, with an empty case name, reports
  // the missing case and not the number, so the name is checked before the fields are read.
  fields.fef[0].SetText("abc");
  EXPECT_FALSE(ApplyFixedEndForces({a}, "LL3", ElementLoadOption::kAdd, fields));
  EXPECT_FALSE(ApplyFixedEndForces({a}, "", ElementLoadOption::kAdd, fields));
  EXPECT_FALSE(ApplyUniformLoad({}, "DL", ElementLoadOption::kAdd, fields));
  EXPECT_FALSE(ApplyPointLoads({a}, "", ElementLoadOption::kAdd, fields));
  EXPECT_FALSE(ApplyPointLoads({}, "DL", ElementLoadOption::kAdd, fields));
  // No point row: the blank row does not convert.
  EXPECT_FALSE(ApplyPointLoads({a}, "DL", ElementLoadOption::kDelete, fields));
  EXPECT_FALSE(ApplyUniformLoad({a}, "L L", ElementLoadOption::kAdd, fields));
  // The notices are never reset in this test, so the seven texts stand in the order of the seven
  // refused calls.
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{
                "Invalid Value: the PXi \"abc\" is not a number.", "Please select a load case.",
                "Element_Coll.empty()", "A Load Case must be selected!", "An element must be selected!",
                "Invalid Value: no point load is listed; add one with \"+\".", "Invalid Tag!"}));
  // Refused calls named LL3 and DL, so a case may be created only after the checks have passed.
  EXPECT_FALSE(cases->HasLoadCase("LL3"));
  EXPECT_FALSE(cases->HasLoadCase("DL"));
  EXPECT_FALSE(a->HasElementLoads());
  // "0" is a case name; uniform Delete reads no value.
  fields.uniform.SetText("");
  // Deleting succeeds even though the element has no load to remove.
  EXPECT_TRUE(ApplyUniformLoad({a}, "0", ElementLoadOption::kDelete, fields));
}

// Each page names the field whose number it refuses, a list cell by its
// column and row; a float field refuses a number a float does not keep.
TEST_F(ElementLoadAssignmentTest, ARefusedNumberIsNamedByItsField) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  // The limit is the smallest normal float. A smaller number such as -1e-45 is refused although a
  // float could still hold something close to it with reduced precision.
  const std::string tiny = "is too small: a number other than 0 must be at least 1.17549e-38 in size.";
  struct Case {
    ElementLoadPage page;
    std::function<void(ElementLoadFields&)> type;
    std::string notice;
  };
  // Rows in the list at OK ("+" refuses such texts before they are listed;
  // OK reads the list again all the same).
  auto rows = [](ElementLoadFields& f, std::vector<std::pair<const char*, const char*>> typed) {
    // Puts the rows straight into the list without AddPointRow, which would refuse such texts, so
    // that the check made at OK is reached.
    for (const auto& [position, load] : typed) {
      PointLoadRow row;
      row.position.SetText(position);
      row.load.SetText(load);
      f.points.push_back(row);
    }
  };
  // The limits differ by page. 1e308 is too large for a float position, while a fixed-end value is
  // stored as a double and is refused at 1e400, which no double holds. Rows are counted from 1 in
  // the notices. Fixed-end fields 0 to 5 belong to end i and 6 to 11 to end j, so index 11 is MZj.
  const Case cases[] = {
      {ElementLoadPage::kUniform, [](ElementLoadFields& f) { f.uniform.SetText("1,5"); },
       "Invalid Value: the Load/Length \"1,5\" is not a number."},
      {ElementLoadPage::kUniform, [](ElementLoadFields& f) { f.uniform.SetText("1e-50"); },
       "Invalid Value: the Load/Length \"1e-50\" " + tiny},
      {ElementLoadPage::kUniform, [](ElementLoadFields& f) { f.uniform.SetText("-1e39"); },
       "Invalid Value: the Load/Length \"-1e39\" is too large: at most 3.40282e+38."},
      {ElementLoadPage::kUniform, [](ElementLoadFields& f) { f.uniform.SetText(""); },
       "Invalid Value: the Load/Length is empty."},
      {ElementLoadPage::kPoint,
       [&](ElementLoadFields& f) {
         rows(f, {{"0.5", "1"}, {"1e308", "2"}});
       },
       "Invalid Value: the Position of row 2 \"1e308\" is too large: at most 3.40282e+38."},
      {ElementLoadPage::kPoint,
       [&](ElementLoadFields& f) {
         rows(f, {{"0.5", "nan"}});
       },
       "Invalid Value: the Load of row 1 \"nan\" is not a finite number."},
      {ElementLoadPage::kPoint,
       [&](ElementLoadFields& f) {
         rows(f, {{"0.5", "1"}, {"0.7", "-1e-45"}});
       },
       "Invalid Value: the Load of row 2 \"-1e-45\" " + tiny},
      {ElementLoadPage::kPoint,
       [&](ElementLoadFields& f) {
         rows(f, {{"1.5", "1"}});
       },
       "Invalid Value: the Position of row 1 \"1.5\" is above 1: the position is a fraction of the element's "
       "length, 0 at end i and 1 at end j."},
      {ElementLoadPage::kFEF, [](ElementLoadFields& f) { f.fef[11].SetText("1e400"); },
       "Invalid Value: the MZj \"1e400\" is too large to hold."},
      {ElementLoadPage::kFEF, [](ElementLoadFields& f) { f.fef[3].SetText("inf"); },
       "Invalid Value: the MXi \"inf\" is not a finite number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    user.Reset();
    // A new object for each case keeps an earlier wrong text from causing the refusal.
    ElementLoadFields typed;
    c.type(typed);
    const bool applied =
        c.page == ElementLoadPage::kFEF       ? ApplyFixedEndForces({a}, "L9", ElementLoadOption::kAdd, typed)
        : c.page == ElementLoadPage::kUniform ? ApplyUniformLoad({a}, "L9", ElementLoadOption::kAdd, typed)
                                              : ApplyPointLoads({a}, "L9", ElementLoadOption::kAdd, typed);
    EXPECT_FALSE(applied);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_FALSE(a->HasElementLoads());
    EXPECT_FALSE(LoadCaseFactory::Instance()->HasLoadCase("L9"));
  }
}

// "+" lists a point load only when its load is a number a float keeps and
// its position a fraction of the length, from 0 at end i to 1 at end j: a
// position typed as a distance ("3" for 3 m), below 0 or above 1, would put
// the load off the element. A refusal names the field it was typed in.
TEST_F(ElementLoadAssignmentTest, PlusListsAPointLoadOnTheElementOnly) {
  struct Case {
    const char* position;
    const char* load;
    std::string notice;  // empty: listed
  };
  const std::string off = ": the position is a fraction of the element's length, 0 at end i and 1 at end j.";
  // Both ends count as on the element, so 0 and 1 are listed, and a load may be negative. For
  // 1e308 the notice speaks of the float limit and not of being above 1, so the size of the number
  // is checked before the range of the position.
  const Case cases[] = {
      {"0", "1", ""},
      {"1", "1", ""},
      {"0.25", "-3", ""},
      {"1.5", "1", "Invalid Value: the Relative Position From I node \"1.5\" is above 1" + off},
      {"3", "1", "Invalid Value: the Relative Position From I node \"3\" is above 1" + off},
      {"-0.5", "1", "Invalid Value: the Relative Position From I node \"-0.5\" is below 0" + off},
      {"1e308", "2",
       "Invalid Value: the Relative Position From I node \"1e308\" is too large: at most 3.40282e+38."},
      {"0.5", "nan", "Invalid Value: the Point load \"nan\" is not a finite number."},
      {"0.5", "", "Invalid Value: the Point load is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " / " + c.load);
    user.Reset();
    ElementLoadFields f;
    f.pointPosition.SetText(c.position);
    f.pointLoad.SetText(c.load);
    EXPECT_EQ(f.AddPointRow(), c.notice.empty());
    EXPECT_EQ(f.points.size(), c.notice.empty() ? 1u : 0u);
    if (c.notice.empty()) {
      EXPECT_TRUE(user.entries.empty());
      continue;
    }
    ASSERT_EQ(user.entries.size(), 1u);
    EXPECT_EQ(user.entries[0].text, c.notice);
    // The refusal names the field the user typed into.
    const bool position = c.notice.find("Relative Position") != std::string::npos;
    // A field is identified by the address of its constant, so the comparison is between pointers,
    // and both branches are cast to const void* to share one type.
    EXPECT_EQ(user.entries[0].field, position ? static_cast<const void*>(&kElementLoadPointPosition)
                                              : static_cast<const void*>(&kElementLoadPointLoad));
  }
}

TEST_F(ElementLoadAssignmentTest, PointLoadsAreShownKeyedByPosition) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* b = Line(kBeamColumn, 0, 3, 0, 4, 3, 0);
  fields.pointDirection = 4;
  // The position 0.5 comes twice, so four additions leave three rows, in the order in which the
  // positions first appeared.
  for (const char* pos : {"0.5", "0.25", "0", "0.5"}) {
    fields.pointPosition.SetText(pos);
    fields.pointLoad.SetText("2");
    fields.AddPointRow();
  }
  ASSERT_EQ(fields.points.size(), 3u);
  ASSERT_TRUE(ApplyPointLoads({a}, "PL", ElementLoadOption::kAdd, fields));
  ElementLoadFields shown;
  // The fields start from defaults, so the page, the direction and the rows checked below must
  // have come from the stored load. Numbers come back in their own text form: 0 as "0." and 2 as
  // "2.".
  ShowElementLoad({a}, "PL", shown);
  EXPECT_EQ(shown.page, ElementLoadPage::kPoint);
  EXPECT_EQ(shown.pointDirection, 4);
  ASSERT_EQ(shown.points.size(), 3u);
  EXPECT_EQ(shown.points[0].position.Text(), "0.5");
  EXPECT_EQ(shown.points[1].position.Text(), "0.25");
  EXPECT_EQ(shown.points[2].position.Text(), "0.");
  EXPECT_EQ(shown.points[0].load.Text(), "2.");
  // Two elements: nothing shown, nothing cleared.
  ElementLoadFields untouched;
  // The 7 is a marker: if showing a selection of two elements reset the fields, it would be gone.
  untouched.uniform.SetText("7");
  ShowElementLoad({a, b}, "PL", untouched);
  EXPECT_EQ(untouched.uniform.Text(), "7");
  // Point Delete converts the list and removes the case's load.
  ASSERT_TRUE(ApplyPointLoads({a}, "PL", ElementLoadOption::kDelete, fields));
  EXPECT_FALSE(a->HasElementLoads());
}

TEST_F(ElementLoadAssignmentTest, ShownFixedEndForcesAreKeptUnrounded) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  // Shown again, this value reads 1.235, rounded to four digits. Applying the shown fields must
  // still store 1.23456789, so a field has to keep the full number beside its text; reading the
  // text back would lose digits each time a load is shown and applied.
  fields.fef[2].SetText("1.23456789");
  fields.fefFrame = 1;
  ASSERT_TRUE(ApplyFixedEndForces({a}, "DL", ElementLoadOption::kReplace, fields));
  ElementLoadFields shown;
  ShowElementLoad({a}, "DL", shown);
  EXPECT_EQ(shown.fefFrame, 1);
  EXPECT_EQ(shown.fef[2].Text(), "1.235");
  ASSERT_TRUE(ApplyFixedEndForces({a}, "DL", ElementLoadOption::kReplace, shown));
  EXPECT_EQ((*a->ElementLoads().front()->PartsBegin())->fixedEndForces[2], 1.23456789);
}

// A case is hidden when its name goes on after the prefix GUI_AREA_LOAD_. The bare prefix is an
// ordinary name and stays listed, and the names keep the order in which the cases were created.
TEST_F(ElementLoadAssignmentTest, AreaLoadCasesAreNotListed) {
  LoadCaseFactory::Instance()->GetLoadCase("GUI_AREA_LOAD_X");
  LoadCaseFactory::Instance()->GetLoadCase("GUI_AREA_LOAD_");
  LoadCaseFactory::Instance()->GetLoadCase("DL");
  EXPECT_EQ(ElementLoadCaseNames(), (std::vector<std::string>{"GUI_AREA_LOAD_", "DL"}));
}

}  // namespace
