/*
 * Checks the adding of a node from typed text: the tag, the coordinates and a choice for each of
 * the six degrees of freedom. CopyFromNode fills an input from an existing node, and AddNewNode
 * checks it, then either appends a node under the next number or gives a notice and returns null.
 * The tests start from one node, N4, and a counter of 17, so a refusal shows as an unchanged node
 * list and counter.
 */
#include "editing/NewNodeDefinition.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

class NewNodeDefinitionTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    nodes = NodeDB::Instance();
    n4 = nodes->FindOrAddNodeAt(2, 3, 0);
    n4->SetName("N4");
    // Set after N4 exists, so the number N4 took does not matter and the next node gets 18.
    nodes->nodeCounter = 17;
  }
  NodeDB* nodes = nullptr;
  Node* n4 = nullptr;
};

}  // namespace

TEST_F(NewNodeDefinitionTest, BlanksAreCountedAndRemoved) {
  int removed = 0;
  EXPECT_EQ(RemoveBlanks("N 9", removed), "N9");
  EXPECT_EQ(removed, 1);
  // The count is written anew by each call, not added up: one leading blank and two inner ones
  // give 3, not 4 after the call before.
  EXPECT_EQ(RemoveBlanks(" A  B", removed), "AB");
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(RemoveBlanks("N9", removed), "N9");
  EXPECT_EQ(removed, 0);
}

TEST_F(NewNodeDefinitionTest, ACopyOfN4WritesADofLineNamingItSixTimes) {
  NewNodeInput input;
  ASSERT_TRUE(CopyFromNode("N4", input));
  EXPECT_EQ(input.x, "2");
  EXPECT_EQ(input.y, "3");
  EXPECT_EQ(input.z, "0");
  // A copy does not take over N4's own codes; it ties each degree of freedom to N4 by name.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(input.choices[k], DofChoice::kIdenticalTo);
    EXPECT_EQ(input.links[k], "N4");
  }
  // The copy needs a tag of its own, since N4 is taken.
  input.tag = "N40";
  Node* added = AddNewNode(input);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Add the new node sucessfully!"});
  EXPECT_EQ(added->number, 18);
  EXPECT_EQ(nodes->nodeCounter, 18);
  EXPECT_EQ(added->Name(), "N40");
  EXPECT_EQ(nodes->FindNode("N40"), added);
  EXPECT_EQ(nodes->GetPrimaryNodes().back(), added);
  EXPECT_FLOAT_EQ(added->X(), 2);
  EXPECT_FLOAT_EQ(added->Y(), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(added->dofCodes[k], kLinkedDof);

  std::ostringstream os;
  nodes->Write(os);
  EXPECT_NE(os.str().find("DOF  N40 N4  N4 N4 N4 N4 N4 \n"), std::string::npos) << os.str();

  // The same tag again.
  user.Reset();
  // The input is unchanged, so its tag now belongs to the node just added. The list stays at two
  // nodes, N4 and N40, and no number is used up.
  EXPECT_EQ(AddNewNode(input), nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Duplicatec Tag!"});
  EXPECT_EQ(nodes->GetPrimaryNodes().size(), 2u);
  EXPECT_EQ(nodes->nodeCounter, 18);
  EXPECT_FALSE(CopyFromNode("N99", input));
}

TEST_F(NewNodeDefinitionTest, ChoicesGiveCodesAndLinksAndTextsNeedNotNameANode) {
  NewNodeInput input;
  input.tag = "Top";
  input.x = "1e-3";
  input.choices = {DofChoice::kActive,      DofChoice::kRestrained,  DofChoice::kIdenticalTo,
                   DofChoice::kIdenticalTo, DofChoice::kRestrained,  DofChoice::kActive};
  // A link text counts only beside kIdenticalTo. Index 2 links to "Ghost" though no such node
  // exists, index 3 has an empty text and falls back to code 0, and the texts at the other four
  // are ignored.
  input.links = {"N4", "N4", "Ghost", "", "x", "y"};
  Node* added = AddNewNode(input);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->dofCodes, (std::array<int, 6>{0, -1, kLinkedDof, 0, -1, 0}));
  EXPECT_EQ(added->LinkName(2), "Ghost");
  EXPECT_EQ(added->LinkName(0), "");
  EXPECT_EQ(added->LinkName(3), "");
  EXPECT_FLOAT_EQ(added->X(), 0.001f);
  // A node already there does not stop it.
  input.tag = "Twin";
  // These are N4's coordinates: a tag must be unique, a position need not be.
  input.x = "2";
  input.y = "3";
  input.z = "0";
  EXPECT_NE(AddNewNode(input), nullptr);
}

TEST_F(NewNodeDefinitionTest, RefusedTagsAndCoordinatesAddNothing) {
  // A nonzero coordinate below a float's smallest normal number would be
  // kept as a denormal or as 0.
  const std::string tiny = "is too small: a number other than 0 must be at least 1.17549e-38 in size.";
  struct Case {
    const char* tag;
    const char* x;
    std::vector<std::string> notices;
  } cases[] = {
      {"", "1", {"Invalid Tag!"}},        {"Undefined!", "1", {"Invalid Tag!"}},
      {"N,9", "1", {"Invalid Tag!"}},     {"N\t9", "1", {"Invalid Tag!"}},
      {"<N9", "1", {"Invalid Tag!"}},     {"0", "1", {"Invalid Tag!"}},
      {"N4", "1", {"Duplicatec Tag!"}},   {"N9", "abc", {"The X \"abc\" is not a number."}},
      {"N9", "", {"The X is empty."}},    {"N9", "inf", {"The X \"inf\" is not a finite number."}},
      {"N9", "4e38", {"The X \"4e38\" is too large: at most 3.40282e+38."}},
      {"N9", "1e-50", {"The X \"1e-50\" " + tiny}},
      {"N9", "-1e-40", {"The X \"-1e-40\" " + tiny}},
  };
  // Only the tag and X vary. For example, 4e38 is a valid double but exceeds the largest float,
  // and 1e-50 would turn into 0 as a float.
  for (const Case& c : cases) {
    user.Reset();
    NewNodeInput input;
    input.tag = c.tag;
    input.x = c.x;
    EXPECT_EQ(AddNewNode(input), nullptr) << c.tag;
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
  }
  // N4 is still the only node, and the thirteen refusals used no number.
  EXPECT_EQ(nodes->GetPrimaryNodes().size(), 1u);
  EXPECT_EQ(nodes->nodeCounter, 17);
}
