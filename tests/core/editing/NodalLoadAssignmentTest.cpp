/*
 * Checks how a nodal load is shown in six text fields and how those fields are applied to nodes
 * under a load case name. A test fills the fields through Fields() or ShowNodalLoad, hands them to
 * ApplyNodalLoad with an add, replace or delete option, and then reads the node's nodalLoads map
 * or its written line. The load case factory is a shared instance, so a case created by a mere
 * look or a refused entry would be found there.
 */
#include "editing/NodalLoadAssignment.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"

namespace {

class NodalLoadAssignmentTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    cases = LoadCaseFactory::Instance();
    n1 = NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
    n1->SetName("N1");
    n2 = NodeDB::Instance()->FindOrAddNodeAt(4, 0, 0);
    n2->SetName("N2");
  }
  static NodalLoadFields Fields(std::array<const char*, 6> texts) {
    NodalLoadFields fields;
    for (int i = 0; i < 6; ++i) fields[i].SetText(texts[i]);
    return fields;
  }
  static std::string Line(const Node* node) {
    std::ostringstream os;
    node->WriteNodalLoads(os);
    return os.str();
  }
  LoadCaseFactory* cases = nullptr;
  Node* n1 = nullptr;
  Node* n2 = nullptr;
};

TEST_F(NodalLoadAssignmentTest, ShowsOneNodesLoadCreatingNoCase) {
  n1->SetNodalLoad(cases->GetLoadCase("DL"), {1, 2, 3, 0, 0, 0});
  NodalLoadFields fields;
  ShowNodalLoad({n1}, "DL", fields);
  const char* shown[6] = {"1.", "2.", "3.", "0.", "0.", "0."};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fields[i].Text(), shown[i]);
  // With two nodes selected no load is shown, not even the one n1 has. The fields go back to a
  // plain "0", while a zero read from a load shows as "0.".
  ShowNodalLoad({n1, n2}, "DL", fields);
  for (const NumberField& f : fields) EXPECT_EQ(f.Text(), "0");
  // "D" is what stands in the box halfway through typing "DL", so looking it up must not leave a
  // case behind.
  ShowNodalLoad({n1}, "D", fields);
  for (const NumberField& f : fields) EXPECT_EQ(f.Text(), "0");
  EXPECT_FALSE(cases->HasLoadCase("D"));
}

TEST_F(NodalLoadAssignmentTest, AddReplaceAndDelete) {
  cases->GetLoadCase("LL");
  const NodalLoadFields fx1 = Fields({"1", "0", "", "0", "0", "0"});
  ASSERT_TRUE(ApplyNodalLoad({n1}, "DL", NodalLoadOption::kAdd, fx1));
  ASSERT_TRUE(ApplyNodalLoad({n1}, "DL", NodalLoadOption::kAdd, fx1));
  // The empty third field counts as 0, and the two adds sum up to 1 + 1 = 2 in the first value.
  EXPECT_NE(Line(n1).find("GUI_LoadPattern  NodalLoad  DL N1 2 0 0 0 0 0 "), std::string::npos) << Line(n1);
  ASSERT_TRUE(ApplyNodalLoad({n1}, "DL", NodalLoadOption::kReplace, Fields({"5", "0", "0", "0", "0", "0"})));
  EXPECT_EQ(n1->nodalLoads.at("DL")[0], 5);
  // A second case on the same node shows that the delete below takes DL alone.
  ASSERT_TRUE(ApplyNodalLoad({n1}, "LL", NodalLoadOption::kReplace, fx1));
  // Delete reads no field.
  ASSERT_TRUE(ApplyNodalLoad({n1}, "DL", NodalLoadOption::kDelete, Fields({"x", "", "", "", "", ""})));
  EXPECT_EQ(n1->nodalLoads.count("DL"), 0u);
  EXPECT_EQ(n1->nodalLoads.count("LL"), 1u);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(NodalLoadAssignmentTest, ShownValuesAreKeptUnrounded) {
  n1->SetNodalLoad(cases->GetLoadCase("DL"), {1.234567891, 0, 0, 0, 0, 0});
  NodalLoadFields fields;
  ShowNodalLoad({n1}, "DL", fields);
  // The fields go back untouched, so each must hold the full number it was set from and not just
  // its displayed text.
  ASSERT_TRUE(ApplyNodalLoad({n1}, "DL", NodalLoadOption::kReplace, fields));
  EXPECT_EQ(n1->nodalLoads.at("DL")[0], 1.234567891);
}

TEST_F(NodalLoadAssignmentTest, RefusalsChangeNothing) {
  n1->SetNodalLoad(cases->GetLoadCase("DL"), {1, 0, 0, 0, 0, 0});
  const NodalLoadFields good = Fields({"1", "0", "0", "0", "0", "0"});
  EXPECT_FALSE(ApplyNodalLoad({n1}, "", NodalLoadOption::kAdd, good));
  EXPECT_FALSE(ApplyNodalLoad({n1}, "L L", NodalLoadOption::kAdd, good));
  EXPECT_FALSE(cases->HasLoadCase("L L"));
  // A bad number is named, keeps the dialog (false) and makes no case.
  EXPECT_FALSE(ApplyNodalLoad({n1}, "LL9", NodalLoadOption::kReplace, Fields({"0", "0", "0", "abc", "0", "0"})));
  EXPECT_FALSE(cases->HasLoadCase("LL9"));
  // The notices pile up over the three refusals, so their order is checked too.
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Please select a load case.", "Invalid Tag!",
                                                      "Invalid Value: the Moment about X axis \"abc\" is not a "
                                                      "number."}));
  EXPECT_EQ(n1->nodalLoads.at("DL")[0], 1);
  // One entry means that none of the refused names reached the node.
  EXPECT_EQ(n1->nodalLoads.size(), 1u);
  // "0" names a case.
  EXPECT_TRUE(ApplyNodalLoad({n1}, "0", NodalLoadOption::kAdd, good));
  EXPECT_TRUE(cases->HasLoadCase("0"));
}

}  // namespace
