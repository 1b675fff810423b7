// A line element's loads per load case: adding with merging and replacing,
// removing, the displayed load, and the element store's walks over them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "support/ModelFixture.h"

namespace {

using Forces = std::vector<double>;

// A composite of `caseName` with one part.
CompositeElementLoad* Composite(const std::string& caseName, ElementLoad* part) {
  auto* c = new CompositeElementLoad(caseName);
  c->AddLoad(part);
  return c;
}

CompositeElementLoad* UniformLoad(const std::string& caseName, const char* dir, float w) {
  auto* u = new UniformElementLoad(caseName);
  u->direction = dir;
  u->value = w;
  return Composite(caseName, u);
}

CompositeElementLoad* PointLoad(const std::string& caseName, const char* dir, float p, float a) {
  auto* u = new PointElementLoad(caseName);
  u->direction = dir;
  u->value = p;
  u->position = a;
  return Composite(caseName, u);
}

float FirstPartValue(const ElementLoad* load) { return (*load->PartsBegin())->value; }

class LineElementLoadsTest : public ModelFixture {
 protected:
  LoadCase dl{"DL"}, ll{"LL"}, areaDl{"GUI_AREA_LOAD_DL"};
  Node a{1, 0, 0, 0}, b{2, 4, 0, 0};
  LineElement e{kBeamColumn, &a, &b};
};

TEST_F(LineElementLoadsTest, SameDirectionAndKindMergesIntoTheHeldLoad) {
  EXPECT_TRUE(e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2)));
  EXPECT_TRUE(e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 3)));
  ASSERT_EQ(e.ElementLoads().size(), 1u);
  EXPECT_FLOAT_EQ(FirstPartValue(e.ElementLoads()[0]), 5);
  // The end forces follow the merged value: 5 downward over 4, each end
  // holding half of it up.
  EXPECT_DOUBLE_EQ(e.ElementLoads()[0]->fixedEndForces[1], 10);
  EXPECT_EQ(e.LoadCases(), (std::vector<LoadCase*>{&dl, &dl}));
  EXPECT_EQ(dl.LineElements().size(), 2u);
}

TEST_F(LineElementLoadsTest, AnotherDirectionOrKindReplacesAndOtherCasesStay) {
  e.AddElementLoad(&ll, UniformLoad("LL", kLoadDirGravity, 1));
  e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2));
  e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGX, 7));
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_EQ(e.ElementLoads()[0]->LoadCaseName(), "LL");
  EXPECT_EQ(e.ElementLoads()[1]->direction, kLoadDirGX);

  // Same direction, other kind: the point load takes the uniform one's place.
  e.AddElementLoad(&dl, PointLoad("DL", kLoadDirGX, 4, 0.5f));
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_TRUE(e.ElementLoads()[1]->IsAllPoint());

  // A simple load is never merged: it replaces the held one of its case.
  auto* simple = new UniformElementLoad("DL");
  simple->direction = kLoadDirGX;
  simple->value = 1;
  e.AddElementLoad(&dl, simple);
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_EQ(e.ElementLoads()[1], simple);
}

// The area-load distribution passes the user's case DL with a load of the
// companion case: held loads take part only when their case is the new
// load's own case.
TEST_F(LineElementLoadsTest, AreaSharesNeverTouchTheUsersLoadsOfTheCase) {
  e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2));
  e.AddElementLoad(&dl, UniformLoad("GUI_AREA_LOAD_DL", kLoadDirGravity, 3));
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_FLOAT_EQ(FirstPartValue(e.ElementLoads()[0]), 2);

  // A second share merges with the first share only.
  e.AddElementLoad(&dl, UniformLoad("GUI_AREA_LOAD_DL", kLoadDirGravity, 1));
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_FLOAT_EQ(FirstPartValue(e.ElementLoads()[0]), 2);
  EXPECT_FLOAT_EQ(FirstPartValue(e.ElementLoads()[1]), 4);

  // A share in another direction does not destroy the user's DL load.
  e.AddElementLoad(&dl, UniformLoad("GUI_AREA_LOAD_DL", kLoadDirGX, 1));
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_EQ(e.ElementLoads()[0]->LoadCaseName(), "DL");
  EXPECT_EQ(e.ElementLoads()[1]->direction, kLoadDirGX);
}

// Replacing goes by the new load's own case too, and leaves the case list
// alone.
TEST_F(LineElementLoadsTest, ReplacingTakesOutTheLoadOfTheNewLoadsCase) {
  e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2));
  e.AddElementLoad(&dl, UniformLoad("GUI_AREA_LOAD_DL", kLoadDirGravity, 3));
  e.ReplaceElementLoad(&dl, UniformLoad("GUI_AREA_LOAD_DL", kLoadDirGX, 5));
  ASSERT_EQ(e.ElementLoads().size(), 2u);
  EXPECT_EQ(e.ElementLoads()[0]->LoadCaseName(), "DL");
  EXPECT_EQ(e.ElementLoads()[1]->direction, kLoadDirGX);
  // The new load's end forces are computed: 5 along the beam's axis.
  EXPECT_DOUBLE_EQ(e.ElementLoads()[1]->fixedEndForces[0], -10);

  e.ReplaceElementLoad(&ll, UniformLoad("LL", kLoadDirGX, 1));
  EXPECT_EQ(e.ElementLoads().size(), 3u);
  EXPECT_EQ(e.LoadCases(), (std::vector<LoadCase*>{&dl, &dl}));
  EXPECT_TRUE(ll.LineElements().empty());
}

TEST_F(LineElementLoadsTest, NullAndHeldLoadsChangeNothing) {
  auto* load = UniformLoad("DL", kLoadDirGravity, 2);
  EXPECT_FALSE(e.AddElementLoad(&dl, nullptr));
  EXPECT_TRUE(e.AddElementLoad(&dl, load));
  EXPECT_FALSE(e.AddElementLoad(&dl, load));  // would merge into itself
  e.ReplaceElementLoad(&dl, load);
  ASSERT_EQ(e.ElementLoads().size(), 1u);
  EXPECT_EQ(e.ElementLoads()[0], load);
  EXPECT_EQ(e.LoadCases().size(), 1u);
}

TEST_F(LineElementLoadsTest, RemovingDetachesTheCaseAndByNameLeavesTheCases) {
  e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2));
  e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2));
  e.AddElementLoad(&ll, UniformLoad("LL", kLoadDirGravity, 2));
  e.RemoveElementLoad(&dl);
  ASSERT_EQ(e.ElementLoads().size(), 1u);
  EXPECT_EQ(e.ElementLoads()[0]->LoadCaseName(), "LL");
  EXPECT_EQ(e.LoadCases(), std::vector<LoadCase*>{&ll});
  EXPECT_TRUE(dl.LineElements().empty());

  e.RemoveElementLoadByName("LL");
  EXPECT_FALSE(e.HasElementLoads());
  EXPECT_EQ(e.LoadCases(), std::vector<LoadCase*>{&ll});
  e.RemoveElementLoadByName("XX");  // nothing to remove
  e.RemoveElementLoad(&dl);
}

TEST_F(LineElementLoadsTest, DisplayedLoadAndItsValues) {
  e.AddElementLoad(&ll, PointLoad("LL", kLoadDirGY, -3, 0.25f));
  auto* user = new UDefineFEFElementLoad("DL");
  user->direction = kUserDefinedInLocal;
  user->fixedEndForces = Forces{0, 7, 0, 0, 0, -9, 0, 1, 0, 0, 0, 2};
  e.AddElementLoad(&dl, Composite("DL", user));

  e.SelectDisplayedLoad("LL");
  ASSERT_EQ(e.GetDisplayedLoad(), e.ElementLoads()[0]);
  EXPECT_EQ(e.GetDisplayedLoad()->diagram.size(), 1u);  // the point map was built
  EXPECT_DOUBLE_EQ(e.GetDisplayedMagnitude(), 3);
  EXPECT_DOUBLE_EQ(e.GetDisplayedForceFEF(), 0);  // not user-defined

  e.SelectDisplayedLoad("DL");
  EXPECT_DOUBLE_EQ(e.GetDisplayedForceFEF(), 7);
  EXPECT_DOUBLE_EQ(e.GetDisplayedMomentFEF(), 9);

  e.SelectDisplayedLoad("WL");
  EXPECT_EQ(e.GetDisplayedLoad(), nullptr);
  EXPECT_DOUBLE_EQ(e.GetDisplayedMagnitude(), 0);
  EXPECT_DOUBLE_EQ(e.GetDisplayedForceFEF(), 0);
  EXPECT_DOUBLE_EQ(e.GetDisplayedMomentFEF(), 0);

  EXPECT_TRUE(e.HasElementLoadIn({"WL", "LL"}));
  EXPECT_FALSE(e.HasElementLoadIn({"WL", "GUI_AREA_LOAD_LL"}));
}

// Whatever destroys the displayed load, the element never keeps showing it.
TEST_F(LineElementLoadsTest, ADestroyedLoadIsNeverLeftDisplayed) {
  struct Step {
    const char* what;
    void (*destroy)(LineElement&, LoadCase&);
  } steps[] = {
      {"added over", [](LineElement& el, LoadCase& c) {
         el.AddElementLoad(&c, UniformLoad("DL", kLoadDirGX, 1));
       }},
      {"replaced", [](LineElement& el, LoadCase& c) {
         el.ReplaceElementLoad(&c, UniformLoad("DL", kLoadDirGravity, 1));
       }},
      {"removed", [](LineElement& el, LoadCase& c) { el.RemoveElementLoad(&c); }},
      {"removed by name", [](LineElement& el, LoadCase&) { el.RemoveElementLoadByName("DL"); }},
  };
  for (const Step& step : steps) {
    e.AddElementLoad(&dl, UniformLoad("DL", kLoadDirGravity, 2));
    e.SelectDisplayedLoad("DL");
    ASSERT_NE(e.GetDisplayedLoad(), nullptr) << step.what;
    step.destroy(e, dl);
    EXPECT_EQ(e.GetDisplayedLoad(), nullptr) << step.what;
    e.RemoveElementLoadByName("DL");
  }
}

// --- the element store's walks ------------------------------------------------

class ElementStoreLoadsTest : public ModelFixture {
 protected:
  LineElement* Element(float x1, float y1, float z1, float x2, float y2, float z2) {
    auto* e = new LineElement(kBeamColumn, new Node(0, x1, y1, z1), new Node(0, x2, y2, z2));
    nodes.emplace_back(e->GetNodeI());
    nodes.emplace_back(e->GetNodeJ());
    db->AddLineElement(e);
    return e;
  }
  // The load case is made after the fixture has reset the model, which
  // would otherwise destroy it.
  void SetUp() override {
    ModelFixture::SetUp();
    dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  }
  void TearDown() override {
    db->Clear();  // the elements let go of their nodes first
    nodes.clear();
    ModelFixture::TearDown();
  }
  ElementDB* db = ElementDB::Instance();
  LoadCase* dl = nullptr;
  std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(ElementStoreLoadsTest, DisplayedLoadSetsTheScalesOfNonZeroMaxima) {
  LineElement* beam = Element(0, 3, 0, 4, 3, 0);
  LineElement* column = Element(0, 0, 0, 0, 3, 0);
  beam->AddElementLoad(dl, UniformLoad("DL", kLoadDirGravity, 2));
  column->AddElementLoad(dl, PointLoad("DL", kLoadDirGX, -8, 0.5f));
  GridDB::Instance()->scale = 0.5;
  db->loadScales = {1, 1, 1};

  EXPECT_TRUE(db->SetDisplayedElementLoad("DL"));
  EXPECT_EQ(beam->GetDisplayedLoad(), beam->ElementLoads()[0]);
  EXPECT_EQ(column->GetDisplayedLoad(), column->ElementLoads()[0]);
  EXPECT_DOUBLE_EQ(db->loadMaxima[0], 8);
  EXPECT_FLOAT_EQ(db->loadScales[0], 0.5f * 50 / 8);
  EXPECT_FLOAT_EQ(db->loadScales[1], 1);  // no user-defined load: unchanged
  EXPECT_FLOAT_EQ(db->loadScales[2], 1);

  EXPECT_FALSE(db->SetDisplayedElementLoad("LL"));
  EXPECT_EQ(beam->GetDisplayedLoad(), nullptr);
  EXPECT_FLOAT_EQ(db->loadScales[0], 0.5f * 50 / 8);

  db->RemoveElementLoadByName("DL");
  EXPECT_FALSE(beam->HasElementLoads());
  EXPECT_FALSE(column->HasElementLoads());
}

// Choosing a case rebuilds the stations of a load mixing point and uniform
// parts from both kinds, whatever an earlier choice left in it.
TEST_F(ElementStoreLoadsTest, MixedLoadGetsFreshStationsWhenTheCaseIsChosen) {
  LineElement* beam = Element(0, 3, 0, 4, 3, 0);
  auto* mixed = new CompositeElementLoad("DL");
  auto* point = new PointElementLoad("DL");
  point->direction = kLoadDirGravity;
  point->value = 6;
  point->position = 0.5f;
  mixed->AddLoad(point);
  auto* uniform = new UniformElementLoad("DL");
  uniform->direction = kLoadDirGravity;
  uniform->value = 2;
  mixed->AddLoad(uniform);
  beam->AddElementLoad(dl, mixed);
  ASSERT_EQ(beam->GetDisplayedLoad(), nullptr);
  mixed->diagram = {{0.5f, 6}};  // the point map of an earlier, all-point state

  GridDB::Instance()->scale = 1;
  EXPECT_TRUE(db->SetDisplayedElementLoad("DL"));
  ASSERT_EQ(beam->GetDisplayedLoad(), mixed);
  ASSERT_EQ(mixed->diagram.size(), 11u);
  for (const auto& [position, value] : mixed->diagram) EXPECT_EQ(value, position == 0.5f ? 6 : 2) << position;
  EXPECT_DOUBLE_EQ(db->loadMaxima[0], 6);  // the largest part
}

// Adding a uniform part without building its composite ends exactly as
// AddElementLoad of that composite, once the end forces are brought up to
// date: same loads in the same order, same parts, values and end forces to
// the bit, same case list; whatever the element held of that case before.
TEST_F(LineElementLoadsTest, UniformPartAddsAsAComposite) {
  // What the element holds of the twin case before the add.
  using Held = std::function<CompositeElementLoad*()>;
  auto part = [](ElementLoad* p, const char* dir, float v, float a = 0) {
    p->direction = dir;
    p->value = v;
    p->position = a;
    return p;
  };
  const std::vector<std::pair<const char*, Held>> cases = {
      {"nothing", [] { return static_cast<CompositeElementLoad*>(nullptr); }},
      {"a like uniform load", [] { return UniformLoad("T", kLoadDirGravity, 1.1f); }},
      {"another direction", [] { return UniformLoad("T", kLoadDirGY, 1.3f); }},
      {"a point load", [] { return PointLoad("T", kLoadDirGravity, 2, 0.25f); }},
      {"a like part after another", [part] {
         auto* c = UniformLoad("T", kLoadDirLY, 0.7f);
         c->AddLoad(part(new UniformElementLoad("T"), kLoadDirGravity, 0.3f));
         return c;
       }},
      {"no like part", [] {
         auto* c = UniformLoad("T", kLoadDirLY, 0.7f);
         c->direction = kLoadDirGravity;
         return c;
       }},
      {"mixed parts", [part] {
         auto* c = UniformLoad("T", kLoadDirGravity, 0.7f);
         c->AddLoad(part(new PointElementLoad("T"), kLoadDirGravity, 4, 0.5f));
         return c;
       }},
      {"no parts", [] {
         auto* c = new CompositeElementLoad("T");
         c->direction = kLoadDirGravity;
         return c;
       }},
  };
  auto describe = [](const LineElement& el) {
    std::string text;
    auto bits = [&text](const void* p, std::size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      for (std::size_t k = 0; k < n; ++k) text += std::to_string(b[k]) + ".";
    };
    for (const LoadCase* lc : el.LoadCases()) text += lc->Name() + ";";
    for (const ElementLoad* load : el.ElementLoads()) {
      text += "[" + load->LoadCaseName() + " " + load->LoadType() + " " + load->direction.str();
      for (double f : load->fixedEndForces) bits(&f, sizeof f);
      for (auto it = load->PartsBegin(); it != load->PartsEnd(); ++it) {
        text += "(" + (*it)->LoadType() + " " + (*it)->direction.str() + " ";
        bits(&(*it)->value, sizeof(float));
        bits(&(*it)->position, sizeof(float));
        text += ")";
      }
      text += "]";
    }
    return text;
  };
  const InternedText twin("T"), gravity(kLoadDirGravity);
  for (const auto& [name, held] : cases) {
    LoadCase t{"T"};
    Node i{11, 0, 3, 0}, j{12, 3.3f, 3, 1.7f};
    LineElement viaComposite{kBeamColumn, &i, &j}, viaPart{kBeamColumn, &i, &j};
    viaComposite.AddElementLoad(&ll, UniformLoad("LL", kLoadDirGravity, 5));
    viaPart.AddElementLoad(&ll, UniformLoad("LL", kLoadDirGravity, 5));
    if (CompositeElementLoad* c = held()) viaComposite.AddElementLoad(&t, c);
    if (CompositeElementLoad* c = held()) viaPart.AddElementLoad(&t, c);
    for (float w : {0.1f, 2.7f}) {
      viaComposite.AddElementLoad(&t, UniformLoad("T", kLoadDirGravity, w));
      viaPart.AddUniformPart(&t, twin, gravity, w)->UpdateFixedEndForces(viaPart.Geometry());
      EXPECT_EQ(describe(viaPart), describe(viaComposite)) << name << " then " << w;
    }
  }
}

}  // namespace
