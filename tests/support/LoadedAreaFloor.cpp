/*
 * Fills the shared node, element, load case and analysis stores with a small loaded floor, and
 * adds up the loads that a beam carries. Build returns pointers to the objects it has filed in
 * those stores, so they are usable only while the stores still hold them. UseFloorGrid is a
 * separate step, for tests that need the grid and working plane as well.
 */
#include "support/LoadedAreaFloor.h"

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"

LoadedAreaFloor LoadedAreaFloor::Build() {
  LoadedAreaFloor floor;
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* elements = ElementDB::Instance();
  floor.corners[0] = nodes->FindOrAddNodeAt(0, 3, 0);
  floor.corners[1] = nodes->FindOrAddNodeAt(6, 3, 0);
  floor.corners[2] = nodes->FindOrAddNodeAt(6, 3, 4);
  floor.corners[3] = nodes->FindOrAddNodeAt(0, 3, 4);
  for (int k = 0; k < 4; ++k) {
    // The remainder closes the ring: beam 3 runs from corner 3 back to corner 0.
    floor.beams[k] = new LineElement(kBeamColumn, floor.corners[k], floor.corners[(k + 1) % 4]);
    elements->AddLineElement(floor.beams[k]);
  }
  floor.area = new AREA(floor.corners[0], floor.corners[1], floor.corners[2], floor.corners[3]);
  elements->areas.push_back(floor.area);
  floor.area->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), 2.0f);
  floor.gravity = new OneStepNLSAnalysisCommand();
  floor.gravity->SetTag("G");
  floor.gravity->caseFactors["DL"] = 1.0f;
  AnalysisFactory::Instance()->AddAnalysisCommand(floor.gravity);
  return floor;
}

void LoadedAreaFloor::UseFloorGrid() {
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(1, 6, 1, 4);
  grid->SetStoryGrid(1, 3, 3);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
}

double UniformLoadOf(const LineElement* element, const std::string& caseName) {
  double total = 0;
  for (const ElementLoad* load : element->ElementLoads()) {
    // Several loads of the same case add up: parts of 2.4 and 1 give 3.4.
    if (load->LoadCaseName() != caseName) continue;
    for (auto it = load->PartsBegin(); it != load->PartsEnd(); ++it) total += (*it)->value;
  }
  return total;
}
