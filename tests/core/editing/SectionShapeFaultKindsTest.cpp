// Every kind of section the readers make is checked for shape, whatever made
// it: a page of the section dialog, a project file or a SAP2000 import. The
// kinds come from the reader's own list, so that a kind added there without
// a row here fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editing/SectionShapes.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "files/ReadVORTAN.h"
#include "properties/AngleSectionFlyweight.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/TeeSectionFlyweight.h"
#include "support/ModelFixture.h"

namespace {

using Make = std::function<std::unique_ptr<SectionFlyweight>()>;

template <class T, class... Args>
Make Of(Args... args) {
  return [=] { return std::make_unique<T>("S", args...); };
}

class SectionShapeFaultKindsTest : public ModelFixture {};

TEST_F(SectionShapeFaultKindsTest, EverySectionKindTheReadersMakeIsNamedWhenItIsNoShape) {
  struct Row {
    std::string kind;
    Make bad;  // none: no number of the kind can be bad
    std::string fault;  // or why none can be bad
  };
  const Row rows[] = {
      {"I_SHAPE_SECTION", Of<IShapeSectionFlyweight>(10.0, 6.0, 6.0, 0.5, 6.0, 5.0),
       "The Top Flange Thickness (tf) \"6\" and the Bottom Flange Thickness (tfb) \"5\" together are more than the "
       "Outside Height (t3) \"10\"."},
      {"BOX_SECTION", Of<BoxSectionFlyweight>(10.0, 6.0, 1.0, 3.5),
       "The Web Thickness (tw) \"3.5\" is more than half the Outside Width (t2) \"6\"."},
      {"PIPE_SECTION", Of<PipeSectionFlyweight>(16.5, 20.0),
       "The Wall Thickness (tw) \"20\" is more than half the Outside Diameter (t3) \"16.5\"."},
      {"ANGLE_SECTION", Of<AngleSectionFlyweight>(10.0, 6.0, 1.0, 7.0),
       "The Vertical Leg Thickness (tw) \"7\" is more than the Outside Horizontal Leg (t2) \"6\"."},
      {"RECTANGULAR_SECTION", Of<RectSectionFlyweight>(10.0, -3.0), "The Width (t2) \"-3\" is not above 0."},
      {"CHANNEL_SECTION", Of<ChannelSectionFlyweight>(10.0, 6.0, 5.5, 1.0),
       "The Flange Thickness (tf) \"5.5\" is more than half the Outside Depth (t3) \"10\"."},
      {"CIRCLE_SECTION", Of<CircleSectionFlyweight>(0.0), "The Diameter (t3) \"0\" is not above 0."},
      {"TEE_SECTION", Of<TeeSectionFlyweight>(10.0, 6.0, 11.0, 1.0),
       "The Flange Thickness (tf) \"11\" is more than the Outside Stem (t3) \"10\"."},
      // The rectangle a fiber section was saved as, as a project file gives it.
      {"FIBER_SECTION", Of<FiberSectionFlyweight>(100.0, -100.0), "The Width (t2) \"-100\" is not above 0."},
      {"DbChannelSection", Of<DbChannelSectionFlyweight>(0.2, 0.16, 0.12, 0.008, 0.02),
       "The Flange Thickness (tf) \"0.12\" is more than half the Outside Depth (t3) \"0.2\"."},
      {"RC_RECTANGULAR_SECTION", Of<RCRectangularSection>(40.0, 0.0, 280.0), "The Width (t2) \"0\" is not above 0."},
      {"RC_TEE_SECTION", Of<RCTeeSection>(40.0, 100.0, 15.0, 120.0, 280.0),
       "The Stem Thickness (tw) \"120\" is more than the Outside Flange (t2) \"100\"."},
      {"RC_SW_SECTION", Of<RCSWSection>(40.0, 100.0, 50.0, 30.0, 280.0, 0),
       "The Flange Thickness (tf) \"50\" is more than the Outside Stem (t3) \"40\"."},
      {"RC_CIRCLE_SECTION", Of<RCCIRCLESection>(-40.0, 280.0), "The Diameter (t3) \"-40\" is not above 0."},
      {"RC_BRICKWALL_SECTION", Of<RCBRICKWALLSection>(0.0f, 10.0f, 100.0f, 0.0f, 1, 2, 0.0f, 0.0f),
       "The Thickness \"0\" is not above 0."},
      {"RC_SHEARWALL_SECTION", Of<RCSHEARWALLSection>(300.0, 40.0, 200.0, 20.0, 40.0, 150.0, 280.0),
       "The tf \"200\" and the tfb \"150\" together are more than the lw \"300\"."},
      {"BCSection", Of<BCSectionFlyweight>(0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0), "The Area \"0\" is not above 0."},
      {"BCSection02", Of<BCSectionSecondFlyweight>(10.0, -5.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0),
       "The Iz \"-5\" is not above 0."},
      {"BCSection03", Of<BCSectionThirdFlyweight>(10.0, 1.0, 1.0, 1e39, 1.0, 1.0, 1.0, 1.0),
       "The J \"1e+39\" is too large: at most 3.40282e+38."},
      {"FiberSection", nullptr,
       "the solver's fiber record makes the 100 x 100 rectangle it stands as, of no number the record gives"},
  };
  std::set<std::string> listed;
  for (const std::string& kind : ReadVORTAN::SectionKindWords()) {
    SCOPED_TRACE(kind);
    listed.insert(kind);
    const Row* row = nullptr;
    for (const Row& r : rows)
      if (r.kind == kind) row = &r;
    if (!row) {
      ADD_FAILURE() << "the reader makes sections of kind " << kind << ", which this table does not check";
      continue;
    }
    if (!row->bad) {
      // Its one stand-in is a shape.
      FiberSectionFlyweight standIn("F", 1, 2, 3);
      EXPECT_EQ(SectionShapeFault(standIn), "") << row->fault;
      continue;
    }
    const std::unique_ptr<SectionFlyweight> section = row->bad();
    EXPECT_EQ(section->GetType(), kind);
    EXPECT_EQ(SectionShapeFault(*section), row->fault);
  }
  // No row for a kind the reader no longer makes.
  for (const Row& r : rows) EXPECT_EQ(listed.count(r.kind), 1u) << r.kind;
}

// The double channel: two channels back to back, each (t2 - dis) / 2 wide,
// with a flange at the top and the bottom and its web beside the gap.
TEST_F(SectionShapeFaultKindsTest, ADoubleChannelMustHaveItsFlangesWithinTheDepthAndItsWebsWithinEachChannel) {
  struct Case {
    double t3, t2, tf, tw, dis;
    std::string fault;
  };
  const Case cases[] = {
      {0.2, 0.16, 0.01, 0.008, 0.02, ""},
      // Back to back without a gap, and channels filled solid: still shapes.
      {0.2, 0.16, 0.01, 0.008, 0, ""},
      {0.2, 0.16, 0.1, 0.07, 0.02, ""},
      {0.3, 0.16, 0.15, 0.008, 0.02, ""},
      {-0.2, 0.16, 0.01, 0.008, 0.02, "The Outside Depth (t3) \"-0.2\" is not above 0."},
      {0.2, 0, 0.01, 0.008, 0.02, "The Outside Width (t2) \"0\" is not above 0."},
      {0.2, 0.16, -0.01, 0.008, 0.02, "The Flange Thickness (tf) \"-0.01\" is not above 0."},
      {0.2, 0.16, 0.01, 0, 0.02, "The Web Thickness (tw) \"0\" is not above 0."},
      {0.2, 0.16, 0.01, 0.008, -0.02, "The Gap between the Webs (dis) \"-0.02\" is below 0."},
      // The flanges of the report overlap: a negative area and inertias.
      {0.2, 0.16, 0.12, 0.008, 0.02,
       "The Flange Thickness (tf) \"0.12\" is more than half the Outside Depth (t3) \"0.2\"."},
      {0.2, 0.16, 0.01, 0.08, 0.02,
       "The Web Thickness (tw) \"0.08\" is more than the width of each channel: half the Outside Width (t2) "
       "\"0.16\" less the Gap between the Webs (dis) \"0.02\"."},
      {0.2, 0.16, 0.01, 0.008, 0.2,
       "The Web Thickness (tw) \"0.008\" is more than the width of each channel: half the Outside Width (t2) "
       "\"0.16\" less the Gap between the Webs (dis) \"0.2\"."},
      // A shape whose properties a float does not keep (the start of the
      // sentence; the value follows).
      {1e12, 1e12, 1e11, 1e11, 0,
       "The Outside Depth (t3) \"1e+12\", the Outside Width (t2) \"1e+12\", the Flange Thickness (tf) \"1e+11\", "
       "the Web Thickness (tw) \"1e+11\" and the Gap between the Webs (dis) \"0\" give the section an Iz of "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    DbChannelSectionFlyweight section("DC", c.t3, c.t2, c.tf, c.tw, c.dis);
    const std::string fault = SectionShapeFault(section);
    if (c.fault.ends_with(" of ")) {
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
      EXPECT_TRUE(fault.ends_with(", which is too large: at most 3.40282e+38.")) << fault;
    } else {
      EXPECT_EQ(fault, c.fault);
    }
  }
}

}  // namespace
