#include "editing/DistributeAreaLoads.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "editing/ProjectSession.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"

// One area of 6 x 4 at Y = 3, framed by four beam-columns of total length
// 20, with intensity 2 in case DL of the enabled gravity analysis.
class DistributeAreaLoadsTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    NodeDB* nodes = NodeDB::Instance();
    corner[0] = nodes->FindOrAddNodeAt(0, 3, 0);
    corner[1] = nodes->FindOrAddNodeAt(6, 3, 0);
    corner[2] = nodes->FindOrAddNodeAt(6, 3, 4);
    corner[3] = nodes->FindOrAddNodeAt(0, 3, 4);
    for (int k = 0; k < 4; ++k) {
      auto* beam = new LineElement(kBeamColumn, corner[k], corner[(k + 1) % 4]);
      ElementDB::Instance()->AddLineElement(beam);
      beams[k] = beam;
    }
    area = new AREA(corner[0], corner[1], corner[2], corner[3]);
    ElementDB::Instance()->areas.push_back(area);
    area->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), 2.0f);
    area->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("LL"), 5.0f);  // in no analysis
    gravity = new OneStepNLSAnalysisCommand();
    gravity->SetTag("G");
    gravity->caseFactors["DL"] = 1.0f;
    AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  }
  // The uniform value of the beam's load in case `name`, or 0.
  static double UniformOn(const LineElement* beam, const std::string& name) {
    for (ElementLoad* load : beam->ElementLoads()) {
      if (load->LoadCaseName() != name) continue;
      auto* composite = dynamic_cast<CompositeElementLoad*>(load);
      if (!composite || composite->GetParts().size() != 1) return -1;
      EXPECT_EQ(composite->GetParts()[0]->direction, "GRAVITY");
      return composite->GetParts()[0]->value;
    }
    return 0;
  }
  static double NodalY(const Node* node, const std::string& name) {
    auto it = node->nodalLoads.find(name);
    return it == node->nodalLoads.end() ? 0.0 : it->second[1];
  }
  Node* corner[4]{};
  LineElement* beams[4]{};
  AREA* area = nullptr;
  OneStepNLSAnalysisCommand* gravity = nullptr;
};

TEST_F(DistributeAreaLoadsTest, BeamSpanModeSpreadsTheLoadOverTheFramingBeams) {
  DistributeAreaLoads(kBeamSpanLoadMode);
  for (LineElement* beam : beams) {
    EXPECT_FLOAT_EQ(UniformOn(beam, "GUI_AREA_LOAD_DL"), 2.4f);
    EXPECT_EQ(UniformOn(beam, "GUI_AREA_LOAD_LL"), 0.0);
  }
  EXPECT_NE(LoadCaseFactory::Instance()->FindLoadCase("GUI_AREA_LOAD_DL"), nullptr);
  // Distributing again replaces the loads rather than adding to them.
  DistributeAreaLoads(kBeamSpanLoadMode);
  EXPECT_FLOAT_EQ(UniformOn(beams[0], "GUI_AREA_LOAD_DL"), 2.4f);
}

TEST_F(DistributeAreaLoadsTest, EachAreaLoadsOnlyTheBeamsAtItsOwnLevel) {
  // A second floor at Y = 6 with the same plan, loaded with 1: each floor's
  // area finds the four beams of its own level only.
  NodeDB* nodes = NodeDB::Instance();
  auto floor = [&](float y, float q) {
    Node* c[4] = {nodes->FindOrAddNodeAt(0, y, 0), nodes->FindOrAddNodeAt(6, y, 0), nodes->FindOrAddNodeAt(6, y, 4),
                  nodes->FindOrAddNodeAt(0, y, 4)};
    std::vector<LineElement*> made;
    for (int k = 0; k < 4; ++k) {
      auto* beam = new LineElement(kBeamColumn, c[k], c[(k + 1) % 4]);
      ElementDB::Instance()->AddLineElement(beam);
      made.push_back(beam);
    }
    auto* a = new AREA(c[0], c[1], c[2], c[3]);
    ElementDB::Instance()->areas.push_back(a);
    a->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), q);
    return made;
  };
  const std::vector<LineElement*> upper = floor(6.0f, 1.0f);
  DistributeAreaLoads(kBeamSpanLoadMode);
  for (LineElement* beam : beams) EXPECT_FLOAT_EQ(UniformOn(beam, "GUI_AREA_LOAD_DL"), 2.4f);
  for (LineElement* beam : upper) EXPECT_FLOAT_EQ(UniformOn(beam, "GUI_AREA_LOAD_DL"), 1.2f);
}

TEST_F(DistributeAreaLoadsTest, NodalModeLoadsEachCornerAndSwitchingModesRemovesTheOtherLoads) {
  DistributeAreaLoads(kBeamSpanLoadMode);
  DistributeAreaLoads(kNodalLoadMode);
  for (Node* node : corner) EXPECT_DOUBLE_EQ(NodalY(node, "GUI_AREA_LOAD_DL"), -12.0);
  for (LineElement* beam : beams) EXPECT_EQ(UniformOn(beam, "GUI_AREA_LOAD_DL"), 0.0);
  DistributeAreaLoads(kBeamSpanLoadMode);
  for (Node* node : corner) EXPECT_EQ(NodalY(node, "GUI_AREA_LOAD_DL"), 0.0);
  EXPECT_FLOAT_EQ(UniformOn(beams[2], "GUI_AREA_LOAD_DL"), 2.4f);
}

TEST_F(DistributeAreaLoadsTest, TrussesCarryNothingAndUnknownModesOrDisabledAnalysesChangeNothing) {
  for (LineElement* beam : beams) ASSERT_TRUE(beam->ChangeToTruss());
  DistributeAreaLoads(kBeamSpanLoadMode);
  for (LineElement* beam : beams) EXPECT_EQ(UniformOn(beam, "GUI_AREA_LOAD_DL"), 0.0);

  DistributeAreaLoads("BY_SOMETHING");
  int errors = 0;
  for (const std::string& notice : user.Notices()) errors += notice == "error in AREA_LOAD_ASSIGNED_TYPE!";
  EXPECT_EQ(errors, 1);  // once per distributed case

  gravity->enabled = false;
  DistributeAreaLoads(kNodalLoadMode);
  for (Node* node : corner) EXPECT_EQ(NodalY(node, "GUI_AREA_LOAD_DL"), 0.0);
}

TEST_F(DistributeAreaLoadsTest, AnAreaWithoutIntensityForTheCaseStoresZero) {
  auto* other = new AREA(corner[0], corner[1], corner[2], corner[3]);
  ElementDB::Instance()->areas.push_back(other);
  DistributeAreaLoads(kNodalLoadMode);
  ASSERT_TRUE(other->loads.count("DL"));
  EXPECT_EQ(other->loads.at("DL"), 0.0f);
}

TEST_F(DistributeAreaLoadsTest, BeamsOnAnEdgeFarFromTheCornersFindTheirAreaAmongManySmallOnes) {
  // At Y = 9: a 2 x 1 area framed by five beams, one edge split at (1, 0),
  // and thirty small areas elsewhere, so that the plan is searched in cells
  // far smaller than the big area.
  NodeDB* nodes = NodeDB::Instance();
  int number = 1000;
  auto node = [&](float x, float z) {
    auto* n = new Node(++number, x, 9, z);
    nodes->AppendPrimeNode(n);
    return n;
  };
  Node* a = node(0, 0);
  Node* mid = node(1, 0);
  Node* b = node(2, 0);
  Node* c = node(2, 1);
  Node* d = node(0, 1);
  std::vector<LineElement*> frame;
  for (auto [i, j] : {std::pair{a, mid}, {mid, b}, {b, c}, {c, d}, {d, a}}) {
    frame.push_back(new LineElement(kBeamColumn, i, j));
    ElementDB::Instance()->AddLineElement(frame.back());
  }
  auto* big = new AREA(a, b, c, d);
  ElementDB::Instance()->areas.push_back(big);
  big->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), 3.0f);
  for (int k = 0; k < 30; ++k) {
    const float x = 50.0f + static_cast<float>(k);
    auto* small = new AREA(node(x, 0), node(x + 0.01f, 0), node(x + 0.01f, 0.01f), node(x, 0.01f));
    ElementDB::Instance()->areas.push_back(small);
  }
  DistributeAreaLoads(kBeamSpanLoadMode);
  // q A / total length = 3 * 2 / 6.
  for (LineElement* beam : frame) EXPECT_FLOAT_EQ(UniformOn(beam, "GUI_AREA_LOAD_DL"), 1.0f);
  // The first floor is as before.
  EXPECT_FLOAT_EQ(UniformOn(beams[0], "GUI_AREA_LOAD_DL"), 2.4f);
}
