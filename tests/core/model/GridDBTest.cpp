/*
 * Checks the grid store: its lines in each direction, their text records, the choice of a working
 * plane, snapping, and the scale and view window. The tests work on the one shared store and
 * expect it to hold the default grid of 7 X lines, 5 story levels and 5 Z lines at their start.
 * Several calls build on each other: FitToClient sets the client size and scale that UpdateScale
 * and FitView go on from, and an inclined plane needs its bounds before it can be selected. Public
 * fields are set directly where a test needs a state such as a missing direction.
 */
#include "model/GridDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ModelFixture.h"

namespace {

// What the default grid writes, in the fixed order X, Y, Z with two spaces between fields. YDIR
// holds the story levels. The writing tests compare whole outputs, so any change of spacing shows
// up.
const char kDefaultGridLines[] =
    "GUI_GRID  XDIR  0  40  80  120  160  200  240\n"
    "GUI_GRID  YDIR  0  120  200  280  360\n"
    "GUI_GRID  ZDIR  0  60  120  180  240\n";

// A decimal comma and digit grouping, to show that the records ignore the
// caller's locale.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds one byte of value three, meaning groups of three digits. Under this locale
  // 1234.5 would come out as 1.234,5.
  std::string do_grouping() const override { return "\3"; }
};

class GridDBTest : public ModelFixture {
 protected:
  // Fetched while the fixture object is built, before SetUp runs. It stays valid only as long as
  // the store is refilled in place and not replaced; the first test compares the address.
  GridDB* grid = GridDB::Instance();

  std::string Written() const {
    std::ostringstream os;
    grid->Write(os);
    return os.str();
  }

  // Adds a plane built in the model box of the default grid.
  InclinedPlane* AddPlane(const std::string& name, float a, float b, float c, float d) {
    auto plane = std::make_unique<InclinedPlane>(name, a, b, c, d);
    plane->SetBounds(0, 240, 0, 360, 0, 240);
    // The raw pointer is taken before the move, which empties the unique_ptr. The grid store owns
    // the plane from then on, so the result must not be used after the store has been cleared.
    InclinedPlane* raw = plane.get();
    grid->AddInclinedPlane(std::move(plane));
    return raw;
  }
};

// ---- construction and regular grids -------------------------------------

TEST_F(GridDBTest, StartsWithTheDefaultGrid) {
  EXPECT_EQ(grid, GridDB::Instance());
  EXPECT_EQ(grid->Lines(kPlaneX), (std::vector<float>{0, 40, 80, 120, 160, 200, 240}));
  EXPECT_EQ(grid->Lines(kPlaneStory), (std::vector<float>{0, 120, 200, 280, 360}));
  EXPECT_EQ(grid->Lines(kPlaneZ), (std::vector<float>{0, 60, 120, 180, 240}));
  EXPECT_TRUE(grid->Lines(kPlaneInclined).empty());
  EXPECT_TRUE(grid->HasGrid());
  EXPECT_FALSE(grid->IsEmpty());
  EXPECT_EQ(grid->currentInclinedPlane, nullptr);
  EXPECT_DOUBLE_EQ(grid->snapTolerance, 10.0);
}

TEST_F(GridDBTest, SetXZGridMakesRegularLinesAndKeepsItsParameters) {
  grid->SetXZGrid(2, 1.5f, 0, 10);
  EXPECT_EQ(grid->Lines(kPlaneX), (std::vector<float>{0, 1.5f, 3}));
  EXPECT_EQ(grid->Lines(kPlaneZ), (std::vector<float>{0}));
  EXPECT_EQ(grid->xBays, 2);
  EXPECT_EQ(grid->zBays, 0);
  EXPECT_EQ(grid->xSpacing, 1.5f);
  EXPECT_EQ(grid->zSpacing, 10.0f);
  EXPECT_EQ(grid->xExtent, 3.0f);
  EXPECT_EQ(grid->zExtent, 0.0f);
  EXPECT_FALSE(grid->HasGrid());  // one Z line only
  // The story levels are left alone.
  EXPECT_EQ(grid->Lines(kPlaneStory).size(), 5u);
}

// The first story has its own height and the others share the typical one, so level k is first +
// (k - 1) * typical: 120, 200, 280 and 360 for four stories. Without stories only the base level
// at 0 remains, whatever the heights are.
TEST_F(GridDBTest, SetStoryGridMakesBaseLevelPlusOneLevelPerStory) {
  struct Row {
    int stories;
    float first, typical;
    std::vector<float> levels;
    float extent;
  };
  // The levels are compared exactly, and so the last row spells out 3.5 + 2 * 3.2 as a product;
  // adding 3.2 twice could round differently in float.
  const Row rows[] = {
      {4, 120, 80, {0, 120, 200, 280, 360}, 360},
      {1, 300, 100, {0, 300}, 300},
      {0, 300, 100, {0}, 0},
      {3, 3.5f, 3.2f, {0, 3.5f, 3.5f + 3.2f, 3.5f + 2 * 3.2f}, 3.5f + 2 * 3.2f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stories);
    grid->SetStoryGrid(row.stories, row.first, row.typical);
    EXPECT_EQ(grid->Lines(kPlaneStory), row.levels);
    EXPECT_EQ(grid->yExtent, row.extent);
    EXPECT_EQ(grid->stories, row.stories);
    EXPECT_EQ(grid->firstStoryHeight, row.first);
    EXPECT_EQ(grid->typicalStoryHeight, row.typical);
  }
}

// ---- writing --------------------------------------------------------------

TEST_F(GridDBTest, DefaultGridWritesThreeGridLinesThenFourEmptyLines) {
  // The first empty line closes the list of inclined planes, and the other three follow the list
  // of building properties. Both lists are empty here, so the four lines stand together.
  EXPECT_EQ(Written(), std::string(kDefaultGridLines) + "\n" + "\n\n\n");
}

TEST_F(GridDBTest, WriteIgnoresTheFormattingOfTheCallersStream) {
  grid->SetXZGrid(1, 1234.5f, 1, 0.25f);
  std::ostringstream os;
  // The locale takes ownership of the facet and deletes it. With this locale, fixed notation and
  // two decimals, a writer that used the stream's own settings would give 1.234,50 instead of
  // 1234.5.
  os.imbue(std::locale(std::locale::classic(), new CommaPunct));
  os.setf(std::ios::fixed);
  os.precision(2);
  grid->Write(os);
  EXPECT_EQ(os.str(),
            "GUI_GRID  XDIR  0  1234.5\n"
            "GUI_GRID  YDIR  0  120  200  280  360\n"
            "GUI_GRID  ZDIR  0  0.25\n\n\n\n\n");
}

TEST_F(GridDBTest, EmptyDirectionWritesAnEmptyLineInItsPlace) {
  // A direction can be present with no lines or be absent from the map. Both must give the same
  // output, with an empty line that keeps the following records in their positions.
  grid->gridLines[kPlaneStory].clear();
  const std::string expected =
      "GUI_GRID  XDIR  0  40  80  120  160  200  240\n"
      "\n"
      "GUI_GRID  ZDIR  0  60  120  180  240\n"
      "\n\n\n\n";
  EXPECT_EQ(Written(), expected);
  grid->gridLines.erase(kPlaneStory);  // a direction missing from the map
  EXPECT_EQ(Written(), expected);
}

TEST_F(GridDBTest, WritesInclinedPlanesInListOrderAndPropertiesByAscendingKey) {
  // This plane has no bounds, so its record ends in six zeros.
  grid->AddInclinedPlane(std::make_unique<InclinedPlane>("Roof", 0.0f, 1.0f, 1.0f, -300.0f));
  // The name contains a blank, which is written as it is. The coefficients show the number format
  // of six significant digits: 1.234567 becomes 1.23457 and -1e7 becomes -1e+07.
  auto second = std::make_unique<InclinedPlane>("Wall A", 1.0f, 0.0f, 1.234567f, -1e7f);
  second->SetBounds(-2.5, 240, 0, 360, 0, 0.001);
  grid->AddInclinedPlane(std::move(second));
  grid->buildingPropertyValues[120.5f] = 2.5f;
  grid->buildingPropertyNames[120.5f] = "Second";
  // Names and values are kept in separate maps. A value without a name still gets its record,
  // which then ends in the two separating spaces.
  grid->buildingPropertyValues[0] = 1.25f;  // no name stored
  grid->buildingPropertyValues[-3] = 7;
  grid->buildingPropertyNames[-3] = "?";

  EXPECT_EQ(Written(),
            std::string(kDefaultGridLines) +
                "GUI_INCLINED_PLANE  Roof  0  1  1  -300  0  0  0  0  0  0\n"
                "GUI_INCLINED_PLANE  Wall A  1  0  1.23457  -1e+07  -2.5  240  0  360  0  0.001\n"
                "\n"
                "GUI_BUILDING_PROPERTIES  -3  7  ?\n"
                "GUI_BUILDING_PROPERTIES  0  1.25  \n"
                "GUI_BUILDING_PROPERTIES  120.5  2.5  Second\n"
                "\n\n\n");
}

// ---- clearing -------------------------------------------------------------

TEST_F(GridDBTest, ClearEmptiesGridPlanesAndPropertiesButKeepsViewSettings) {
  AddPlane("Roof", 0, 1, 1, -300);
  ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
  grid->buildingPropertyValues[1] = 2;
  grid->buildingPropertyNames[1] = "L1";
  // Gives the store a scale of 0.9 and selection ranges taken from the grid, so it can be seen
  // that Clear puts the scale back to 1 but leaves the ranges and the client size.
  grid->FitToClient(700, 500);
  grid->snapTolerance = 4.5;
  grid->gridColor = {0.1f, 0.2f, 0.3f, 0.4f};

  grid->Clear();

  EXPECT_TRUE(grid->IsEmpty());
  EXPECT_FALSE(grid->HasGrid());
  EXPECT_TRUE(grid->Lines(kPlaneX).empty());
  EXPECT_TRUE(grid->InclinedPlanes().empty());
  EXPECT_EQ(grid->currentInclinedPlane, nullptr);
  EXPECT_FALSE(grid->SelectInclinedPlane("Roof"));
  EXPECT_TRUE(grid->buildingPropertyValues.empty());
  EXPECT_TRUE(grid->buildingPropertyNames.empty());
  EXPECT_DOUBLE_EQ(grid->scale, 1.0);
  // Untouched by a reset.
  EXPECT_DOUBLE_EQ(grid->snapTolerance, 4.5);
  EXPECT_EQ(grid->gridColor, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(grid->clientWidth, 700);
  EXPECT_EQ(grid->clientHeight, 500);
  EXPECT_EQ(grid->elementSelectionRange, (std::array<float, 6>{0, 240, 0, 360, 0, 240}));
  EXPECT_EQ(grid->nodeSelectionRange, (std::array<float, 6>{0, 240, 0, 360, 0, 240}));

  // Three empty lines stand in for the grid records, one closes the empty list of planes and three
  // end the output, seven in all.
  EXPECT_EQ(Written(), "\n\n\n" "\n" "\n\n\n");

  // A new grid fills the store again.
  grid->SetXZGrid(6, 40, 4, 60);
  grid->SetStoryGrid(4, 120, 80);
  EXPECT_FALSE(grid->IsEmpty());
  EXPECT_TRUE(grid->HasGrid());
}

// ---- choosing the working plane -------------------------------------------

TEST_F(GridDBTest, SelectGridPlaneCountsLinesFromOne) {
  // Returns the coordinate of the chosen line and also stores it as the current plane. Index 5 is
  // the last of the five story levels, 360.
  EXPECT_EQ(grid->SelectGridPlane(kPlaneStory, 1), 0.0f);
  EXPECT_EQ(grid->SelectGridPlane(kPlaneStory, 5), 360.0f);
  EXPECT_EQ(grid->currentViewType, kPlaneStory);
  EXPECT_EQ(grid->currentPlaneCoordinate, 360.0f);
  EXPECT_EQ(grid->SelectGridPlane(kPlaneX, 2), 40.0f);
  EXPECT_EQ(grid->currentViewType, kPlaneX);
  EXPECT_EQ(grid->SelectGridPlane(kPlaneZ, 5), 240.0f);
  EXPECT_EQ(grid->currentPlaneCoordinate, 240.0f);
}

TEST_F(GridDBTest, SelectGridPlaneOutsideTheLinesReturnsZeroAndKeepsTheCoordinate) {
  grid->SelectGridPlane(kPlaneStory, 3);
  ASSERT_EQ(grid->currentPlaneCoordinate, 200.0f);
  for (int index : {0, -1, 6, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(grid->SelectGridPlane(kPlaneStory, index), 0.0f);
    EXPECT_EQ(grid->currentPlaneCoordinate, 200.0f);
  }
  EXPECT_EQ(grid->SelectGridPlane(kPlaneInclined, 1), 0.0f);
  // Clearing the grid does not reset the current coordinate either, so 200 is still there after
  // the failed call on the empty store.
  grid->Clear();
  EXPECT_EQ(grid->SelectGridPlane(kPlaneX, 1), 0.0f);
  EXPECT_EQ(grid->currentPlaneCoordinate, 200.0f);
}

TEST_F(GridDBTest, IsValidGridIndexChecksTheNumberOfLines) {
  EXPECT_TRUE(grid->IsValidGridIndex(kPlaneStory, 5));
  EXPECT_FALSE(grid->IsValidGridIndex(kPlaneStory, 6));
  EXPECT_TRUE(grid->IsValidGridIndex(kPlaneX, 7));
  EXPECT_FALSE(grid->IsValidGridIndex(kPlaneX, 8));
  EXPECT_FALSE(grid->IsValidGridIndex(kPlaneZ, 0));
  EXPECT_FALSE(grid->IsValidGridIndex(kPlaneInclined, 1));
}

TEST_F(GridDBTest, ChoosingAGridPlaneClearsTheCurrentInclinedPlane) {
  AddPlane("Roof", 0, 1, 1, -300);
  ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
  grid->SelectGridPlane(kPlaneX, 1);
  EXPECT_EQ(grid->currentInclinedPlane, nullptr);

  ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
  // The result is ignored on purpose: merely asking about an index already drops the current
  // inclined plane, so a caller cannot use this as a check without side effects.
  grid->IsValidGridIndex(kPlaneX, 1);
  EXPECT_EQ(grid->currentInclinedPlane, nullptr);
}

TEST_F(GridDBTest, SelectInclinedPlaneTakesTheFirstBuiltPlaneOfThatName) {
  InclinedPlane* roof = AddPlane("Roof", 0, 1, 1, -300);
  AddPlane("Roof", 0, 1, 1, -200);  // a later plane of the same name
  // This plane has the same box as Roof, but its normal has a part in all three directions and it
  // counts as unbuilt. The next one has Roof's equation but no bounds. Both are in the list, and
  // neither can be selected.
  AddPlane("Oblique", 1, 1, 1, -300);
  grid->AddInclinedPlane(std::make_unique<InclinedPlane>("NoBox", 0.0f, 1.0f, 1.0f, -300.0f));
  ASSERT_EQ(grid->InclinedPlanes().size(), 4u);

  EXPECT_TRUE(grid->SelectInclinedPlane("Roof"));
  EXPECT_EQ(grid->currentInclinedPlane, roof);

  // Absent, differently cased and unbuilt planes are refused and leave no
  // plane current.
  for (const char* name : {"roof", "Missing", "", "Oblique", "NoBox"}) {
    SCOPED_TRACE(name);
    // Roof is selected again in every round, so the null pointer afterwards comes from the refused
    // name and not from the round before.
    ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
    EXPECT_FALSE(grid->SelectInclinedPlane(name));
    EXPECT_EQ(grid->currentInclinedPlane, nullptr);
  }
}

// ---- snapping ---------------------------------------------------------------

TEST_F(GridDBTest, SnapInStoryPlaneMovesOnlyCoordinatesWithinTolerance) {
  grid->snapTolerance = 0.1;
  struct Row {
    float h, v;
    float snappedH, snappedV;
    bool both, hFlag, vFlag;
  };
  // The tolerance itself still snaps. As a double, -0.1f is a hair more than 0.1 away from 0, so
  // the comparison must not be made against an unrounded 0.1.
  const Row rows[] = {
      {40.05f, 59.97f, 40, 60, true, true, true},
      {40.05f, 59.5f, 40, 59.5f, false, true, false},
      {41, 60.1f, 41, 60, false, false, true},
      {-0.1f, 240.05f, 0, 240, true, true, true},  // h exactly at the tolerance
      {-0.2f, 240.2f, -0.2f, 240.2f, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.h << ", " << row.v);
    float h = row.h, v = row.v;
    EXPECT_EQ(grid->SnapToGrid(kPlaneStory, h, v), row.both);
    EXPECT_EQ(h, row.snappedH);
    EXPECT_EQ(v, row.snappedV);
    EXPECT_EQ(grid->horizontalSnapped, row.hFlag);
    EXPECT_EQ(grid->verticalSnapped, row.vFlag);
  }
}

TEST_F(GridDBTest, SnapTakesTheNearestLineAndTheLaterOneOnATie) {
  // Halfway between X lines 0 and 40 and between Z lines 0 and 60.
  grid->snapTolerance = 30;
  float h = 20, v = 30;
  EXPECT_TRUE(grid->SnapToGrid(kPlaneStory, h, v));
  EXPECT_EQ(h, 40.0f);
  EXPECT_EQ(v, 60.0f);

  // Both lines within reach: the nearer one wins even when it comes later.
  grid->snapTolerance = 25;
  h = 22;
  v = 59;
  EXPECT_TRUE(grid->SnapToGrid(kPlaneStory, h, v));
  EXPECT_EQ(h, 40.0f);
  EXPECT_EQ(v, 60.0f);
  h = 18;
  // v still holds the 60 written back by the call before, since both coordinates are passed by
  // reference. It lies on a line, so it counts as snapped and the result is true.
  EXPECT_TRUE(grid->SnapToGrid(kPlaneStory, h, v));
  EXPECT_EQ(h, 0.0f);
}

TEST_F(GridDBTest, SnapInElevationPlanesUsesTheirOwnDirections) {
  grid->snapTolerance = 1;
  // Plane of constant Z: X horizontally, story levels vertically.
  float h = 120.5f, v = 199.5f;
  EXPECT_TRUE(grid->SnapToGrid(kPlaneZ, h, v));
  EXPECT_EQ(h, 120.0f);
  EXPECT_EQ(v, 200.0f);
  // Plane of constant X: Z horizontally; 160 is an X line but not a Z line.
  h = 160.5f;
  v = 280.5f;
  // v moves to level 280 although the call returns false, so a caller must not take false to mean
  // that both coordinates are unchanged.
  EXPECT_FALSE(grid->SnapToGrid(kPlaneX, h, v));
  EXPECT_EQ(h, 160.5f);
  EXPECT_EQ(v, 280.0f);
  h = 180.5f;
  v = 0.5f;
  EXPECT_TRUE(grid->SnapToGrid(kPlaneX, h, v));
  EXPECT_EQ(h, 180.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST_F(GridDBTest, SnapInElevationPlanesGivesTheBaseLevelPriority) {
  // 61 is nearer to level 120 than to the base, but the base level is tried
  // on its own first.
  grid->snapTolerance = 70;
  for (int type : {kPlaneX, kPlaneZ}) {
    SCOPED_TRACE(type);
    float h = 0.5f, v = 61;
    EXPECT_TRUE(grid->SnapToGrid(type, h, v));
    EXPECT_EQ(v, 0.0f);
  }
  // In the story plane the same distance goes to the nearer Z line 60.
  float h = 0.5f, v = 61;
  EXPECT_TRUE(grid->SnapToGrid(kPlaneStory, h, v));
  EXPECT_EQ(v, 60.0f);
}

TEST_F(GridDBTest, SnapInInclinedOrUnknownPlaneChangesNothing) {
  AddPlane("Roof", 0, 1, 1, -300);
  ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
  // Wide enough to reach a line from both coordinates, so only the plane type can be the reason
  // that nothing moves, not even with an inclined plane selected.
  grid->snapTolerance = 100;
  for (int type : {int{kPlaneInclined}, 3, -1}) {
    SCOPED_TRACE(type);
    float h = 40.05f, v = 59.97f;
    EXPECT_FALSE(grid->SnapToGrid(type, h, v));
    EXPECT_EQ(h, 40.05f);
    EXPECT_EQ(v, 59.97f);
    EXPECT_FALSE(grid->horizontalSnapped);
    EXPECT_FALSE(grid->verticalSnapped);
  }
}

TEST_F(GridDBTest, SnapWithAnEmptyDirectionLeavesThatCoordinate) {
  // One direction is taken out of the map and another is left with no lines; snapping has to cope
  // with both. The X lines are untouched, so h still snaps to 40 while v stays.
  grid->gridLines.erase(kPlaneZ);
  grid->gridLines[kPlaneStory].clear();
  float h = 40.05f, v = 59.97f;
  EXPECT_FALSE(grid->SnapToGrid(kPlaneStory, h, v));
  EXPECT_EQ(h, 40.0f);
  EXPECT_EQ(v, 59.97f);
  h = 40.05f;
  // The base level gets priority only if the story list has it. With that list empty, 0.05 is not
  // pulled to 0.
  v = 0.05f;
  EXPECT_FALSE(grid->SnapToGrid(kPlaneZ, h, v));
  EXPECT_EQ(v, 0.05f);
}

// ---- scale and view window -------------------------------------------------

TEST_F(GridDBTest, FitToClientFitsTheLargestExtentAndResetsSelectionRanges) {
  // Deliberately odd values, so that it shows when FitToClient overwrites the range. The six
  // entries are minimum and maximum for x, y and z in turn.
  grid->elementSelectionRange = {1, 2, 3, 4, 5, 6};
  // Height decides: 360 / (0.8 * 500) = 0.9 > 360 / (0.7 * 700).
  EXPECT_DOUBLE_EQ(grid->FitToClient(700, 500), 0.9);
  EXPECT_DOUBLE_EQ(grid->scale, 0.9);
  EXPECT_EQ(grid->clientWidth, 700);
  EXPECT_EQ(grid->clientHeight, 500);
  EXPECT_DOUBLE_EQ(grid->largestExtent, 360.0);
  EXPECT_EQ(grid->xExtent, 240.0f);
  EXPECT_EQ(grid->zExtent, 240.0f);
  EXPECT_EQ(grid->yExtent, 360.0f);
  EXPECT_EQ(grid->elementSelectionRange, (std::array<float, 6>{0, 240, 0, 360, 0, 240}));
  EXPECT_EQ(grid->nodeSelectionRange, (std::array<float, 6>{0, 240, 0, 360, 0, 240}));

  // Width decides: 360 / (0.7 * 700) > 360 / (0.8 * 1000). The scale may
  // also shrink here.
  EXPECT_DOUBLE_EQ(grid->FitToClient(700, 1000), 360.0 / (0.7 * 700));
  EXPECT_DOUBLE_EQ(grid->FitToClient(7000, 5000), 0.09);
}

TEST_F(GridDBTest, UpdateScaleGrowsWithTheGridButNeverShrinks) {
  // UpdateScale uses the client size stored by this call, so the call has to come first.
  grid->FitToClient(700, 500);
  // The largest extent is now 100, which would need a scale of only 100 / 400 = 0.25. The 0.9 is
  // kept, although the extents themselves are brought up to date.
  grid->SetStoryGrid(1, 100, 100);
  grid->SetXZGrid(1, 50, 1, 50);
  grid->UpdateScale();
  EXPECT_DOUBLE_EQ(grid->scale, 0.9);
  EXPECT_EQ(grid->yExtent, 100.0f);

  // 20 bays of 40 give an extent of 800, and 800 / 400 = 2 is larger than 0.9, so the scale grows.
  grid->SetXZGrid(20, 40, 1, 50);  // X extent 800
  grid->UpdateScale();
  EXPECT_DOUBLE_EQ(grid->scale, 800.0 / (0.8 * 500));
  EXPECT_DOUBLE_EQ(grid->largestExtent, 800.0);
}

TEST_F(GridDBTest, EmptyGridAndZeroClientSizesKeepAUsableScale) {
  // Zero client sides are ignored one by one.
  EXPECT_DOUBLE_EQ(grid->FitToClient(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(grid->FitToClient(0, 500), 0.9);
  EXPECT_DOUBLE_EQ(grid->FitToClient(700, 0), 360.0 / (0.7 * 700));
  grid->SetClientSize(0, 0);
  // There is no usable client side left to compute from, so the scale of the last fit stays.
  grid->UpdateScale();
  EXPECT_DOUBLE_EQ(grid->scale, 360.0 / (0.7 * 700));
  grid->FitView(kPlaneStory, 0, 0);
  EXPECT_TRUE(std::isfinite(grid->viewLeft) && std::isfinite(grid->viewTop));
  // A client width of 0 makes a window of width 0, and its two edges meet.
  EXPECT_EQ(grid->viewLeft, grid->viewRight);

  // An empty store: nothing to fit, and nothing read from absent directions.
  grid->Clear();
  grid->elementSelectionRange = {1, 2, 3, 4, 5, 6};
  EXPECT_DOUBLE_EQ(grid->FitToClient(700, 500), 1.0);
  // The braces without values mean six zeros, so the odd numbers set just before must have been
  // overwritten even though there is no grid.
  EXPECT_EQ(grid->elementSelectionRange, (std::array<float, 6>{}));
  EXPECT_EQ(grid->nodeSelectionRange, (std::array<float, 6>{}));
  EXPECT_DOUBLE_EQ(grid->largestExtent, 0.0);
  grid->UpdateScale();
  EXPECT_DOUBLE_EQ(grid->scale, 1.0);
  for (int type : {kPlaneX, kPlaneStory, kPlaneZ, kPlaneInclined}) {
    SCOPED_TRACE(type);
    grid->FitView(type, 700, 500);
    EXPECT_TRUE(std::isfinite(grid->viewLeft) && std::isfinite(grid->viewRight) &&
                std::isfinite(grid->viewBottom) && std::isfinite(grid->viewTop));
  }
  EXPECT_EQ(grid->horizontalSize, 0.0);
  // A value no empty grid could have, to prove that UpdateBounds writes 0 and does not just skip
  // directions without lines.
  grid->boundXMax = 99;
  grid->UpdateBounds();
  EXPECT_EQ(grid->boundXMax, 0.0f);
  EXPECT_EQ(grid->boundYExtent, 0.0f);

  // One line per direction: extent 0, so the scale still stays.
  grid->SetXZGrid(0, 40, 0, 60);
  grid->SetStoryGrid(0, 120, 80);
  EXPECT_DOUBLE_EQ(grid->FitToClient(700, 500), 1.0);
  // A single missing direction: the others still fit.
  grid->SetXZGrid(6, 40, 4, 60);
  grid->gridLines.erase(kPlaneStory);
  // X and Z both reach 240, so the scale is 240 / 400 = 0.6, and the missing story direction
  // contributes the range 0 to 0.
  EXPECT_DOUBLE_EQ(grid->FitToClient(700, 500), 240.0 / (0.8 * 500));
  EXPECT_EQ(grid->elementSelectionRange, (std::array<float, 6>{0, 240, 0, 0, 0, 240}));
}

TEST_F(GridDBTest, FitViewCentresThePlaneAndTurnsZDownInTheStoryPlane) {
  grid->FitToClient(700, 500);  // scale 0.9: 630 x 450 model units visible
  struct Row {
    int type;
    double hMin, hMax, vMin, vMax;
    double left, right, bottom, top;
  };
  // The plane is centred in the visible 630 x 450. In the story plane the vertical margin is (450
  // - 240) / 2 = 105, so the edges lie at -105 and 345, and the larger one is the bottom because z
  // runs downwards on the screen.
  const Row rows[] = {
      // Z across, Y up: margins (630 - 240) / 2 and (450 - 360) / 2.
      {kPlaneX, 0, 240, 0, 360, -195, 435, -45, 405},
      // X across, Z down: bottom and top exchanged.
      {kPlaneStory, 0, 240, 0, 240, -195, 435, 345, -105},
      // X across, Y up.
      {kPlaneZ, 0, 240, 0, 360, -195, 435, -45, 405},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    grid->FitView(row.type, 700, 500);
    EXPECT_EQ(grid->currentViewType, row.type);
    EXPECT_DOUBLE_EQ(grid->horizontalMin, row.hMin);
    EXPECT_DOUBLE_EQ(grid->horizontalMax, row.hMax);
    EXPECT_DOUBLE_EQ(grid->verticalMin, row.vMin);
    EXPECT_DOUBLE_EQ(grid->verticalMax, row.vMax);
    EXPECT_DOUBLE_EQ(grid->halfHorizontalSize, (row.hMax - row.hMin) / 2);
    EXPECT_DOUBLE_EQ(grid->halfVerticalSize, (row.vMax - row.vMin) / 2);
    EXPECT_NEAR(grid->viewLeft, row.left, 1e-4);
    EXPECT_NEAR(grid->viewRight, row.right, 1e-4);
    EXPECT_NEAR(grid->viewBottom, row.bottom, 1e-4);
    EXPECT_NEAR(grid->viewTop, row.top, 1e-4);
  }
  grid->FitView(kPlaneStory, 700, 500);
  EXPECT_GT(grid->viewBottom, grid->viewTop);
  EXPECT_NEAR(grid->horizontalMargin, 195.0f, 1e-3);
  EXPECT_NEAR(grid->verticalMargin, 105.0f, 1e-3);
}

TEST_F(GridDBTest, InclinedPlaneViewUsesTheCurrentPlanesRectangle) {
  grid->FitToClient(700, 500);
  // Without a current inclined plane the geometry stays as it was.
  grid->FitView(kPlaneZ, 700, 500);
  // Only the view type changes; the numbers checked next are still those of the plane z = 0 fitted
  // just before.
  grid->FitView(kPlaneInclined, 700, 500);
  EXPECT_EQ(grid->currentViewType, kPlaneInclined);
  EXPECT_DOUBLE_EQ(grid->verticalMax, 360.0);
  EXPECT_NEAR(grid->viewTop, 405, 1e-4);

  // On y + z = 300 inside the box, z runs from 0 to 240 while y falls from 300 to 60. The height
  // measured along the slope is therefore sqrt(240² + 240²), about 339.41, and the width is the x
  // range of 240.
  AddPlane("Roof", 0, 1, 1, -300);  // W 240, H 339.41
  ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
  grid->FitView(kPlaneInclined, 700, 500);
  EXPECT_DOUBLE_EQ(grid->horizontalMin, 0.0);
  EXPECT_DOUBLE_EQ(grid->horizontalMax, 240.0);
  EXPECT_DOUBLE_EQ(grid->verticalMin, 0.0);
  EXPECT_NEAR(grid->verticalMax, 339.411, 1e-3);
  EXPECT_NEAR(grid->viewLeft, -195, 1e-4);
  EXPECT_LT(grid->viewBottom, grid->viewTop);
  // The visible height is 500 pixels times 0.9, whatever the size of the plane shown.
  EXPECT_NEAR(grid->viewTop - grid->viewBottom, 450, 1e-4);
}

TEST_F(GridDBTest, UnknownViewTypeOnlySetsTheTypeAndMargins) {
  grid->FitToClient(700, 500);
  grid->FitView(kPlaneZ, 700, 500);
  // The client size is taken over and the margins are computed with it: 800 * 0.9 = 720 units are
  // visible, less the 240 of the earlier plane, halved to 240. The window edges keep their old
  // values.
  grid->FitView(3, 800, 600);
  EXPECT_EQ(grid->currentViewType, 3);
  EXPECT_EQ(grid->clientWidth, 800);
  EXPECT_DOUBLE_EQ(grid->verticalMax, 360.0);
  EXPECT_NEAR(grid->viewTop, 405, 1e-4);  // window of the previous plane
  EXPECT_NEAR(grid->horizontalMargin, (800 * 0.9 - 240) / 2, 1e-3);
}

TEST_F(GridDBTest, UpdateBoundsTakesFirstAndLastLines) {
  // The lines are 0, -20, -40 and -60. Minimum and maximum mean first and last line and are not
  // sorted, so a descending grid gives a maximum below the minimum and a negative extent.
  grid->SetXZGrid(3, -20, 2, 15);  // descending spacing: first 0, last -60
  grid->UpdateBounds();
  EXPECT_EQ(grid->boundXMin, 0.0f);
  EXPECT_EQ(grid->boundXMax, -60.0f);
  EXPECT_EQ(grid->boundXExtent, -60.0f);
  EXPECT_EQ(grid->boundYMin, 0.0f);
  EXPECT_EQ(grid->boundYMax, 360.0f);
  EXPECT_EQ(grid->boundYExtent, 360.0f);
  EXPECT_EQ(grid->boundZMax, 30.0f);
  EXPECT_EQ(grid->boundZExtent, 30.0f);
}

}  // namespace
