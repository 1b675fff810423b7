#include "editing/DistributeAreaLoads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <cstdint>
#include <cstring>
#include <vector>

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
#include "properties/UniformElementLoad.h"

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

TEST_F(DistributeAreaLoadsTest, EveryAreaFindsTheBeamsAScanOfAllBeamsFinds) {
  // Besides the fixture's floor at Y = 3: a second floor at Y = 6 of three
  // bays with its X beams halved (pieces between mid-edge nodes and no
  // corner), a distinct node within 0.0001 of a corner, a big area over the
  // whole floor and a small one, trusses and a beam just off the level.
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  int number = 1000;
  auto node = [&](float x, float y, float z) {
    auto* n = new Node(++number, x, y, z);
    nodes->AppendPrimeNode(n);
    return n;
  };
  auto beam = [&](Node* a, Node* b, ElementType kind = kBeamColumn) {
    auto* e = new LineElement(kind, a, b);
    db->AddLineElement(e);
    return e;
  };
  auto area = [&](Node* a, Node* b, Node* c, Node* d, float q) {
    auto* ar = new AREA(a, b, c, d);
    db->areas.push_back(ar);
    ar->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), q);
  };
  Node* g[4][2];
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 2; ++k) g[i][k] = node(5.0f * i, 6, 4.0f * k);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 2; ++k) {
      Node* mid = node(5.0f * i + 2.5f, 6, 4.0f * k);
      beam(g[i][k], mid);
      beam(mid, g[i + 1][k]);
    }
  for (int i = 0; i < 4; ++i) beam(g[i][0], g[i][1], i == 2 ? kTruss : kBeamColumn);
  Node* nearCorner = node(15.00005f, 6, 0);
  beam(nearCorner, g[3][1]);
  beam(node(15, 6, -3), nearCorner);  // one end outside every area
  beam(node(0, 6.001f, 0), node(0, 6.001f, 4));  // off the level
  for (int i = 0; i < 3; ++i) area(g[i][0], g[i + 1][0], g[i + 1][1], g[i][1], 1.0f + i);
  area(g[0][0], g[3][0], g[3][1], g[0][1], 0.5f);  // the whole floor
  area(node(1, 6, 1), node(2, 6, 1), node(2, 6, 2), node(1, 6, 2), 7.0f);  // no beam

  // The reference: every beam tested against every area, in list order.
  std::map<LineElement*, double> expected;
  for (AREA* a : db->areas) {
    a->ComputeArea();
    const float level = a->centroid[1];
    std::vector<LineElement*> supports;
    double total = 0;
    for (LineElement* e : db->beams) {
      if (e->Kind() != kBeamColumn) continue;
      Node* i = e->GetNodeI();
      Node* j = e->GetNodeJ();
      if (std::fabs(i->Y() - level) >= 0.0001f || std::fabs(j->Y() - level) >= 0.0001f) continue;
      if (!a->ContainsNode(i) || !a->ContainsNode(j)) continue;
      supports.push_back(e);
      total += e->GetLength();
    }
    const float q = a->loads.count("DL") ? a->loads.at("DL") : 0.0f;
    if (total == 0) continue;
    const float w = static_cast<float>(q * static_cast<double>(a->area) / total);
    for (LineElement* e : supports) expected[e] += w;
  }
  ASSERT_GT(expected.size(), 10u);

  DistributeAreaLoads(kBeamSpanLoadMode);
  for (LineElement* e : db->GetLineElements()) {
    double got = 0;
    for (ElementLoad* load : e->ElementLoads())
      if (load->LoadCaseName() == "GUI_AREA_LOAD_DL")
        for (auto it = load->PartsBegin(); it != load->PartsEnd(); ++it) got += (*it)->value;
    EXPECT_NEAR(got, expected.count(e) ? expected[e] : 0.0, 1e-5) << e->Name();
  }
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

// ---- the plan index against a plain search of every beam ----------------------

namespace {

// The beam-span distribution done the plain way: every area tries every
// beam-column whose node i lies at its level, in beam-list order.
void PlainBeamSpanLoads(const std::string& caseName) {
  const std::string twin = AreaLoadTwinName(caseName);
  ElementDB::Instance()->RemoveElementLoadByName(twin);
  NodeDB::Instance()->RemoveLoadByName(twin);
  LoadCase* twinCase = LoadCaseFactory::Instance()->GetLoadCase(twin);
  LoadCase* loadCase = LoadCaseFactory::Instance()->GetLoadCase(caseName);
  for (AREA* area : ElementDB::Instance()->areas) {
    area->ComputeArea();
    const float level = area->centroid[1];
    std::vector<LineElement*> supports;
    double totalLength = 0.0;
    for (LineElement* beam : ElementDB::Instance()->beams) {
      if (beam->Kind() != kBeamColumn || !beam->GetNodeI() || !beam->GetNodeJ()) continue;
      Node* i = beam->GetNodeI();
      Node* j = beam->GetNodeJ();
      if (!std::isnan(i->Y()) && (i->Y() - level <= -0.0001f || i->Y() - level >= 0.0001f)) continue;
      if (std::fabs(i->Y() - level) >= 0.0001f || std::fabs(j->Y() - level) >= 0.0001f) continue;
      if (!area->ContainsNode(i) || !area->ContainsNode(j)) continue;
      supports.push_back(beam);
      totalLength += beam->GetLength();
    }
    auto it = area->loads.find(caseName);
    float q = 0.0f;
    if (it != area->loads.end())
      q = it->second;
    else
      area->AddLoad(loadCase, 0.0f);
    const double w = totalLength == 0.0 ? 0.0 : q * static_cast<double>(area->area) / totalLength;
    // A share that is not a finite float is not spread.
    if (w == 0.0 || !std::isfinite(static_cast<float>(w))) continue;
    for (LineElement* beam : supports) {
      auto* uniform = new UniformElementLoad(twin);
      uniform->value = static_cast<float>(w);
      uniform->direction = "GRAVITY";
      auto* composite = new CompositeElementLoad(twin);
      composite->AddLoad(uniform);
      beam->AddElementLoad(twinCase, composite);
    }
  }
}

// Every part of every load of the case, beam by beam in list order, as bits.
std::vector<std::vector<std::uint32_t>> LoadBits(const std::string& caseName) {
  std::vector<std::vector<std::uint32_t>> out;
  for (LineElement* beam : ElementDB::Instance()->beams) {
    std::vector<std::uint32_t> bits;
    for (ElementLoad* load : beam->ElementLoads()) {
      if (load->LoadCaseName() != caseName) continue;
      for (const ElementLoad* part : dynamic_cast<CompositeElementLoad&>(*load).GetParts()) {
        std::uint32_t b = 0;
        std::memcpy(&b, &part->value, sizeof b);
        bits.push_back(b);
      }
    }
    out.push_back(bits);
  }
  return out;
}

}  // namespace

// A building of three floors of 7 x 6 bays of uneven spans with an area on
// every bay, beams split at mid-span (nodes on an area's edge), diagonal
// beams, a beam along a whole floor, a floor a hair above its nominal level,
// a node that shares its name with a corner elsewhere, a node without a
// height and an area with a corner without a plan place: the plan index
// finds the same supports in the same order as trying every beam, so every
// share is the same to the bit.
TEST_F(DistributeAreaLoadsTest, ThePlanIndexGivesEveryShareOfTryingEveryBeam) {
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  const float xs[] = {0, 5, 11.5f, 17, 23, 28.25f, 34, 40};
  const float zs[] = {0, 4, 10, 13.5f, 20, 26, 31};
  auto beam = [&](Node* a, Node* b) {
    auto* e = new LineElement(kBeamColumn, a, b);
    db->AddLineElement(e);
  };
  int number = 1000;
  for (int floor = 1; floor <= 3; ++floor) {
    const float y = floor == 2 ? 6.00005f : 3.0f * static_cast<float>(floor);
    Node* grid[8][7];
    int numbers[8][7];
    for (int i = 0; i < 8; ++i)
      for (int k = 0; k < 7; ++k) {
        numbers[i][k] = ++number;
        grid[i][k] = new Node(number, xs[i], y, zs[k]);
        nodes->AppendPrimeNode(grid[i][k]);
      }
    for (int i = 0; i < 8; ++i)
      for (int k = 0; k < 7; ++k) {
        if (i < 7) {
          if ((i + k) % 3 == 0) {
            // Split at mid-span: the middle node lies on the bay's edge.
            auto* mid = new Node(++number, (xs[i] + xs[i + 1]) / 2, y, zs[k]);
            nodes->AppendPrimeNode(mid);
            beam(grid[i][k], mid);
            beam(mid, grid[i + 1][k]);
          } else {
            beam(grid[i][k], grid[i + 1][k]);
          }
        }
        if (k < 6) beam(grid[i][k + 1], grid[i][k]);
        if (i < 7 && k < 6 && (i * k) % 4 == 1) beam(grid[i][k], grid[i + 1][k + 1]);
      }
    beam(grid[0][3], grid[7][3]);
    beam(grid[0][0], grid[7][6]);
    for (int i = 0; i < 7; ++i)
      for (int k = 0; k < 6; ++k) {
        auto* a = new AREA(grid[i][k], grid[i + 1][k], grid[i + 1][k + 1], grid[i][k + 1]);
        db->areas.push_back(a);
        a->AddLoad(dl, 1.5f + 0.25f * static_cast<float>((i * 7 + k * 3 + floor) % 5));
      }
    // Two nodes named as two corners of one bay, far away at the same
    // level, framed together: the boundary test takes them by their names.
    auto* twinA = new Node(numbers[3][3], 500, y, 500);
    auto* twinB = new Node(numbers[2][3], 520, y, 500);
    ASSERT_EQ(twinA->Name(), grid[3][3]->Name());
    nodes->AppendPrimeNode(twinA);
    nodes->AppendPrimeNode(twinB);
    beam(twinA, twinB);
  }
  Node* noHeight = new Node(++number, 5, std::nanf(""), 4);
  nodes->AppendPrimeNode(noHeight);
  beam(noHeight, nodes->FindNodeAt(11.5f, 3, 4));
  Node* nowhere = new Node(++number, std::nanf(""), 3, 7);
  nodes->AppendPrimeNode(nowhere);
  auto* odd = new AREA(nowhere, nodes->FindNodeAt(5, 3, 4), nodes->FindNodeAt(5, 3, 10), nodes->FindNodeAt(0, 3, 10));
  db->areas.push_back(odd);
  odd->AddLoad(dl, 3.0f);

  PlainBeamSpanLoads("DL");
  const auto plain = LoadBits("GUI_AREA_LOAD_DL");
  std::size_t loaded = 0;
  for (const auto& bits : plain) loaded += bits.empty() ? 0 : 1;
  ASSERT_GT(loaded, 300u);
  DistributeBeamSpanLoads("DL");
  EXPECT_EQ(LoadBits("GUI_AREA_LOAD_DL"), plain);
}

TEST_F(DistributeAreaLoadsTest, ThePlanIndexAgreesOnTheSingleArea) {
  PlainBeamSpanLoads("DL");
  const auto plain = LoadBits("GUI_AREA_LOAD_DL");
  DistributeBeamSpanLoads("DL");
  EXPECT_EQ(LoadBits("GUI_AREA_LOAD_DL"), plain);
}

namespace {

// Floors of one bay at `kFloors` heights, given in an order unlike the beam
// list, a floor whose nodes lie at 0 and at -0, and rising beams between
// floors: every share and every end force comes out as adding each share by
// itself, to the bit.
void CheckFloorsAtManyHeights(int kFloors) {
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  int number = 1000;
  auto node = [&](float x, float y, float z) {
    auto* n = new Node(++number, x, y, z);
    nodes->AppendPrimeNode(n);
    return n;
  };
  auto beam = [&](Node* a, Node* b) { db->AddLineElement(new LineElement(kBeamColumn, a, b)); };
  std::vector<std::array<Node*, 4>> floors;
  for (int f = 0; f < kFloors; ++f) {
    // Heights out of order: 0, then a scramble of the others.
    const float y = f == 0 ? 0.0f : 0.5f + static_cast<float>((f * 337) % kFloors) * 0.37f;
    const float zero = f == 0 ? -0.0f : y;
    const float w = 4.0f + 0.01f * static_cast<float>(f % 7);
    floors.push_back({node(0, y, 0), node(w, zero, 0), node(w, y, 3.5f), node(0, zero, 3.5f)});
  }
  // The beams floor by floor from both ends of the list inwards, so that the
  // beam list follows no height order.
  for (int k = 0; k < kFloors / 2; ++k)
    for (int f : {k, kFloors - 1 - k}) {
      auto& c = floors[static_cast<std::size_t>(f)];
      for (int e = 0; e < 4; ++e) beam(c[static_cast<std::size_t>(e)], c[static_cast<std::size_t>((e + 1) % 4)]);
      if (f > 0) beam(floors[static_cast<std::size_t>(f - 1)][0], c[2]);
    }
  for (int f = 0; f < kFloors; ++f) {
    auto& c = floors[static_cast<std::size_t>(f)];
    auto* a = new AREA(c[0], c[1], c[2], c[3]);
    db->areas.push_back(a);
    a->AddLoad(dl, 1.1f + 0.3f * static_cast<float>(f % 5));
    if (f % 3 == 0) {
      // A second area over the same bay: the beams take two shares.
      auto* again = new AREA(c[0], c[1], c[2], c[3]);
      db->areas.push_back(again);
      again->AddLoad(dl, 0.7f);
    }
  }
  auto endForces = [db] {
    std::vector<std::vector<std::uint64_t>> out;
    for (LineElement* e : db->beams)
      for (ElementLoad* load : e->ElementLoads()) {
        std::vector<std::uint64_t> bits;
        for (double f : load->fixedEndForces) {
          std::uint64_t b = 0;
          std::memcpy(&b, &f, sizeof b);
          bits.push_back(b);
        }
        out.push_back(bits);
      }
    return out;
  };

  PlainBeamSpanLoads("DL");
  const auto plain = LoadBits("GUI_AREA_LOAD_DL");
  const auto plainForces = endForces();
  std::size_t loaded = 0;
  for (const auto& bits : plain) loaded += bits.empty() ? 0 : 1;
  ASSERT_GE(loaded, 4u * kFloors);
  DistributeBeamSpanLoads("DL");
  EXPECT_EQ(LoadBits("GUI_AREA_LOAD_DL"), plain);
  EXPECT_EQ(endForces(), plainForces);
}

}  // namespace

// A few dozen heights, and more than the beams are counted out by.
TEST_F(DistributeAreaLoadsTest, FloorsAtManyHeightsGetTheSharesAndEndForcesOfAddingEachShare) {
  CheckFloorsAtManyHeights(60);
}

TEST_F(DistributeAreaLoadsTest, FloorsAtVeryManyHeightsGetTheSharesAndEndForcesOfAddingEachShare) {
  CheckFloorsAtManyHeights(700);
}
