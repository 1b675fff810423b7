#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"
#include "model/Tolerances.h"
#include "model/UnitControlCenter.h"
#include "properties/ElasticFlyweight.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"

namespace {

class ModelResetTest : public ModelFixture {};

// A model with everything the reset must take apart: nodes tied to a
// constraint and carrying loads, removed nodes held in the change log,
// secondary nodes, groups, and definitions both listed and taken out. The
// reset empties every registry and log, keeps the units, the view state and
// the tolerances, and destroys what it holds without touching anything
// destroyed before (the sanitizer builds show that).
TEST_F(ModelResetTest, EmptiesRegistriesAndLogsAndKeepsUnitsViewAndTolerances) {
  UnitControlCenter::Instance()->SetUnitsByName("kip", "ft");
  Tolerances::Reset(2.0);

  NodeDB* nodes = NodeDB::Instance();
  nodes->SetView(kPlaneStory, 2);
  Node* a = nodes->AddNode(0, 120, 0);
  Node* b = nodes->AddNode(40, 120, 0);
  Node* gone = nodes->AddNode(80, 120, 0);
  nodes->AddSecondaryNodes({a});
  nodes->RemoveNode(gone);

  ConstraintDB* constraints = ConstraintDB::Instance();
  constraints->CreateConstraint("D1");
  Constraint* d1 = constraints->LastCreated();
  ASSERT_NE(d1, nullptr);
  a->SetConstraint(d1);
  b->SetConstraint(d1);

  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  a->AddNodalLoad(cases->GetLoadCase("DEAD"), {1, 0, 0, 0, 0, 0});
  cases->GetLoadCase("LIVE");
  cases->RemoveLoadCase("LIVE");
  ForceGpDB::Instance()->GetGroup("G1");

  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  materials->AddMaterial(new ElasticFlyweight("STEEL", 2.04e6, 0.3));
  auto* spare = new ElasticFlyweight("SPARE", 1, 0.3);
  materials->AddMaterial(spare);
  materials->RemoveMaterial(spare);
  SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight("R1", 60, 40));

  const float duplicate = nodes->duplicateTolerance;
  const float layer = constraints->layerTolerance;

  ModelReset::ClearRegistries();

  EXPECT_TRUE(nodes->IsEmpty());
  EXPECT_TRUE(nodes->GetSecondaryNodes().empty());
  EXPECT_EQ(nodes->FindNode("N1"), nullptr);
  std::unique_ptr<NodeDBMemento> log(nodes->CreateMemento());
  EXPECT_TRUE(log->addedPrimeNodes.empty() && log->removedPrimeNodes.empty() &&
              log->addedSecondaryNodes.empty() && log->removedSecondaryNodes.empty());
  EXPECT_TRUE(constraints->IsEmpty());
  EXPECT_EQ(constraints->LastCreated(), nullptr);
  EXPECT_TRUE(cases->IsEmpty());
  EXPECT_EQ(ForceGpDB::Instance()->Count(), 0);
  EXPECT_TRUE(materials->GetMaterials().empty());
  EXPECT_EQ(materials->GetMaterial("STEEL"), nullptr);
  EXPECT_TRUE(SectionFlyweightFactory::Instance()->Sections().empty());

  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kip");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "ft");
  EXPECT_EQ(nodes->viewType, kPlaneStory);
  EXPECT_EQ(nodes->duplicateTolerance, duplicate);
  EXPECT_EQ(constraints->layerTolerance, layer);

  // The name counter starts again; the removed node's name is free again.
  GridDB::Instance()->SetStoryGrid(4, 120, 80);
  GridDB::Instance()->SetXZGrid(6, 40, 4, 60);
  nodes->SetView(kPlaneStory, 2);
  EXPECT_EQ(nodes->AddNode(0, 120, 0)->Name(), "N1");
}

}  // namespace
