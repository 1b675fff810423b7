/*
 * Sets the model's shared singletons back to fixed values around each test, so that nothing one
 * test changes reaches the next. SetUp installs the recording port before the reset and empties it
 * afterwards, so a test starts with no notices from the reset itself. TearDown resets while the
 * port is still installed and then takes it out, because the port is a member that dies with the
 * fixture.
 */
#include "support/ModelFixture.h"

#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/ModelReset.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/Tolerances.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/SectionFlyweightFactory.h"

void RestoreStartupState() {
  ModelReset::ClearRegistries();

  UnitControlCenter::Instance()->SetUnitsByName("kgf", "m");

  GridDB* grid = GridDB::Instance();
  // Six bays of 40 along X and four of 60 along Z both span 240; the stories below reach 120 + 3 x
  // 80 = 360.
  grid->SetXZGrid(6, 40, 4, 60);
  grid->SetStoryGrid(4, 120, 80);
  grid->scale = 1.0;
  grid->clientWidth = 0;
  grid->clientHeight = 0;
  grid->currentViewType = kPlaneX;
  grid->currentPlaneCoordinate = 0;
  grid->horizontalSize = grid->verticalSize = 0;
  grid->horizontalMin = grid->verticalMin = grid->horizontalMax = grid->verticalMax = 0;
  grid->halfHorizontalSize = grid->halfVerticalSize = 0;
  grid->viewLeft = grid->viewRight = grid->viewBottom = grid->viewTop = 0;
  grid->horizontalMargin = grid->verticalMargin = 0;
  grid->horizontalSnapped = grid->verticalSnapped = false;
  grid->elementSelectionRange = {};
  grid->nodeSelectionRange = {};
  grid->boundXMin = grid->boundXMax = grid->boundYMin = grid->boundYMax = 0;
  grid->boundZMin = grid->boundZMax = 0;
  grid->boundXExtent = grid->boundYExtent = grid->boundZExtent = 0;

  NodeDB* nodes = NodeDB::Instance();
  // The node and element stores each keep their own view state, so both are set to the same plane.
  nodes->viewType = kPlaneX;
  nodes->planeIndex = 1;
  nodes->viewCoordinate = 0;
  nodes->inclinedTolerance = 1e-5f;
  nodes->absOutputOn = true;
  nodes->relOutputOn = true;
  nodes->maxForce = nodes->maxMoment = 0;
  nodes->forceScale = nodes->momentScale = 1;

  ElementDB* elements = ElementDB::Instance();
  elements->viewType = kPlaneX;
  elements->planeIndex = 1;
  elements->viewCoordinate = 0;
  elements->inclinedTolerance = 1e-5f;
  elements->loadScales = {1.0f, 1.0f, 1.0f};
  elements->loadMaxima = {};
  elements->drawInset = 0.05f;
  // These scales are static, so they outlast the elements and clearing the registries does not
  // bring them back.
  LineElement::circleScale = 1000.0f;
  LineElement::squareScale = 1000.0f;
  LineElement::axialScale = 1000.0f;
  LineElement::labelFraction = 0.1f;
  PanelElement::labelFraction = 0.1f;
  PanelElement::markerScale = 1000.0f;
  JointElement::markerScale = 1000.0f;

  ConstraintDB* constraints = ConstraintDB::Instance();
  constraints->found = false;

  LoadCaseFactory::Instance()->areaLoadMode.clear();

  AnalysisFactory* analyses = AnalysisFactory::Instance();
  analyses->emptyNodeName = kEmptyNodeName;
  analyses->projectPath.clear();
  // Replaces the whole list, so a changed length is undone as well as changed values.
  SectionFlyweightFactory::Instance()->DefaultFactors.assign(8, 1.0);

  // The tolerances are derived from the grid scale, so this must follow its reset to 1 above.
  Tolerances::Reset(grid->scale);

  elements->ClearViewMaps();
  CommandHistoryCenter::Instance()->capacity = 1000;
}

void ModelFixture::SetUp() {
  UserPort::Install(&user);
  RestoreStartupState();
  user.Reset();
}

void ModelFixture::TearDown() {
  RestoreStartupState();
  UserPort::Install(nullptr);
}
