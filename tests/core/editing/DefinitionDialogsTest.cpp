/*
 * Checks the logic behind the definition dialogs by feeding it the texts a user would type and
 * reading back texts, registries and notices. The first group covers the shared field rules: tag
 * blanks, copy names and the conversion of numbers. The ListDefinition tests run one dialog class
 * over four registries whose rules for tags and deletion differ, and the REZDefinition tests cover
 * rigid end zones with their six offsets. The registries are singletons, so several dialogs, or
 * several cases in one test, share the same state unless it is restored in between.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"
#include "editing/ListDefinition.h"
#include "editing/StrictNumber.h"
#include "editing/REZDefinition.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "support/FakeUser.h"
#include "support/ModelFixture.h"

namespace {

using Texts = std::vector<std::string>;

class DefinitionFieldsTest : public ModelFixture {};

// DropTagBlanks gets the whole text after each keystroke, so a blank is reported once, when typed,
// and is gone from the text passed next time. Pasting "a b c d" brings three blanks at once and
// therefore three notices.
TEST_F(DefinitionFieldsTest, TagFieldsDropBlanksWithOneNoticeEach) {
  // Typing A, a blank, B: the blank is dropped as it is typed.
  std::string text = DropTagBlanks("A");
  text = DropTagBlanks(text + " ");
  text = DropTagBlanks(text + "B");
  EXPECT_EQ(text, "AB");
  EXPECT_EQ(user.Notices(), Texts{"Incorrect Format"});

  user.Reset();
  EXPECT_EQ(DropTagBlanks("a b c d"), "abcd");
  EXPECT_EQ(user.Notices(), Texts(3, "Incorrect Format"));
}

// The copy gets "_" and the first free number counted from 1. An existing suffix is not counted up
// but treated as part of the name, so a copy of S1_1 is S1_1_1 and not S1_2.
TEST_F(DefinitionFieldsTest, CopyTagTakesTheSmallestFreeNumber) {
  auto taken = [](std::vector<std::string> used) {
    // The list is captured by value because the returned predicate outlives the parameter it comes
    // from. It answers true for a tag that is still free.
    return [used](const std::string& t) { return std::find(used.begin(), used.end(), t) == used.end(); };
  };
  EXPECT_EQ(CopyTag("S1", taken({"S1", "S1_1"})), "S1_2");
  EXPECT_EQ(CopyTag("S1_1", taken({"S1", "S1_1"})), "S1_1_1");
}

// Surrounding blanks are accepted here, but the rest must be a plain decimal number that a float
// can hold. 1e39 lies above the largest float, about 3.4e38; 1e-50 would become 0 and -1e-40 a
// denormal, while 1.2e-38 is just above the smallest normal value, about 1.175e-38.
TEST_F(DefinitionFieldsTest, NumberFieldsConvertStrictly) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  for (const Case& c : std::vector<Case>{{" 2.5\t", true, 2.5f},
                                         {"-1.25", true, -1.25f},
                                         {"2e10", true, 2e10f},
                                         {"1,5", false, 0},
                                         {"inf", false, 0},
                                         {"nan", false, 0},
                                         {"0x10", false, 0},
                                         {"1e39", false, 0},
                                         {"1e-50", false, 0},
                                         {"-1e-40", false, 0},
                                         {"1.2e-38", true, 1.2e-38f},
                                         {"-0", true, 0},
                                         {"", false, 0},
                                         {"abc", false, 0}}) {
    // No case has -7 as its value, so finding it afterwards proves that a refused text left the
    // variable untouched.
    float value = -7;
    EXPECT_EQ(ParseFieldFloat(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -7.0f) << c.text;
  }
  int whole = -7;
  EXPECT_TRUE(ParseFieldInt(" 12 ", whole));
  EXPECT_EQ(whole, 12);
  // This is 2 to the power of 32, one bit more than a 32-bit int has: an unchecked conversion
  // could wrap it to 0. The 12 read before must survive both refusals.
  EXPECT_FALSE(ParseFieldInt("4294967296", whole));
  EXPECT_FALSE(ParseFieldInt("2.9", whole));
  EXPECT_EQ(whole, 12);
  EXPECT_TRUE(user.entries.empty());
}

// A refused field is named with its text and the fault; a text the field
// takes has no refusal, so that the message and the conversion never part.
TEST_F(DefinitionFieldsTest, ARefusedFieldIsNamedWithItsTextAndFault) {
  struct Case {
    const char* text;
    FieldKind kind;
    std::string refusal;  // after "The spacing "
  };
  // The same text can pass for one kind and fail for another: 1e39 is too large for a Single but
  // fits a Double, and -1e-50 is too small for a Single only. For a Whole, 2.0 and 2.5 get
  // different messages, since 2.0 has a whole value and is merely written wrongly.
  const Case cases[] = {
      {"1S", FieldKind::Single, "\"1S\" is not a number."},
      {"3.5O", FieldKind::Double, "\"3.5O\" is not a number."},
      {"0x1.8p2", FieldKind::Single, "\"0x1.8p2\" is not a number."},
      {"", FieldKind::Single, "is empty."},
      {" \t", FieldKind::Whole, "is empty."},
      {"1e39", FieldKind::Single, "\"1e39\" is too large: at most 3.40282e+38."},
      {"1e39", FieldKind::Double, ""},
      {"1e400", FieldKind::Double, "\"1e400\" is too large to hold."},
      {"1e-400", FieldKind::Double, "\"1e-400\" is too small to hold: give 0 or a larger number."},
      {"nan", FieldKind::Single, "\"nan\" is not a finite number."},
      {"-inf", FieldKind::Double, "\"-inf\" is not a finite number."},
      {"2.5", FieldKind::Whole, "\"2.5\" is not a whole number."},
      {"2.0", FieldKind::Whole, "\"2.0\" is not written as a whole number."},
      {"4294967296", FieldKind::Whole, "\"4294967296\" is out of range: -2147483648 to 2147483647."},
      {" +12 ", FieldKind::Whole, ""},
      {"-1e-50", FieldKind::Single,
       "\"-1e-50\" is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {"1e-40", FieldKind::Single,
       "\"1e-40\" is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {"-1e-50", FieldKind::Double, ""},
      {" -0 ", FieldKind::Single, ""},
      {"1.2e-38", FieldKind::Single, ""},
      {"12.5", FieldKind::Single, ""},
  };
  for (const Case& c : cases) {
    const std::string refusal = FieldRefusal("spacing", c.text, c.kind);
    // An empty refusal stands for acceptance, so the prefix is added only when there is a fault to
    // name.
    EXPECT_EQ(refusal, c.refusal.empty() ? "" : "The spacing " + c.refusal) << c.text;
    float f = 0;
    double d = 0;
    int i = 0;
    // Picks the converter that belongs to the kind, so that FieldRefusal is compared with the
    // function that really reads such a field. A rule changed in only one of the two makes the
    // check below fail.
    const bool converts = c.kind == FieldKind::Single   ? ParseFieldFloat(c.text, f)
                          : c.kind == FieldKind::Double ? ParseFieldDouble(c.text, d)
                                                        : ParseFieldInt(c.text, i);
    EXPECT_EQ(converts, refusal.empty()) << c.text;
  }
}

// A field whose value the model keeps as a float reads the number its whole
// text forms when a float keeps it; a number beyond a float's range, or a
// nonzero one below its smallest normal number, which a float would keep
// as a denormal or as 0, is refused by the field's name, and any other text
// gets the dialog's own word.
TEST_F(DefinitionFieldsTest, ASingleFieldKeepsWhatAFloatHoldsAndNamesTheFieldOfAnyOtherNumber) {
  const std::string kTiny = "is too small: a number other than 0 must be at least 1.17549e-38 in size.";
  struct Case {
    const char* text;
    bool read;
    float value;
    std::string notice;  // after "The C1 ", or the dialog's own word
  };
  // The last rows separate two sorts of refusal. A text that is wholly a number but out of range
  // is named with its fault, whereas "inf", "abc", an empty text, " 1e39" with its leading blank
  // and "1e39x" get the dialog's own word. Unlike ParseFieldFloat, this reader takes no
  // surrounding blanks.
  const Case cases[] = {
      {"0.05", true, 0.05f, ""},
      {"-2.5e3", true, -2500.0f, ""},
      {"+7", true, 7.0f, ""},
      {"3.4028234e38", true, FLT_MAX, ""},
      {"-3.4028234e38", true, -FLT_MAX, ""},
      {"1.2e-38", true, 1.2e-38f, ""},
      {"-1.2e-38", true, -1.2e-38f, ""},
      {"0", true, 0.0f, ""},
      {"-0", true, -0.0f, ""},
      {"0e-50", true, 0.0f, ""},
      // The text nearest a float's smallest normal number reads as it; the
      // float below it is a denormal, as every nonzero number beneath is.
      {"1.17549435e-38", true, FLT_MIN, ""},
      {"1.1754942e-38", false, 0, "\"1.1754942e-38\" " + kTiny},
      {"1e-40", false, 0, "\"1e-40\" " + kTiny},
      {"-1e-45", false, 0, "\"-1e-45\" " + kTiny},
      {"1e-50", false, 0, "\"1e-50\" " + kTiny},
      {"-1e-300", false, 0, "\"-1e-300\" " + kTiny},
      {"3.4e38", true, 3.4e38f, ""},
      {"3.5e38", false, 0, "\"3.5e38\" is too large: at most 3.40282e+38."},
      {"-1e39", false, 0, "\"-1e39\" is too large: at most 3.40282e+38."},
      {"1e308", false, 0, "\"1e308\" is too large: at most 3.40282e+38."},
      {"1e400", false, 0, "\"1e400\" is too large to hold."},
      {"1e-400", false, 0, "\"1e-400\" is too small to hold: give 0 or a larger number."},
      {"inf", false, 0, "Invalid Value"},
      {"nan", false, 0, "Invalid Value"},
      {"abc", false, 0, "Invalid Value"},
      {"", false, 0, "Invalid Value"},
      {" 1e39", false, 0, "Invalid Value"},
      {"1e39x", false, 0, "Invalid Value"},
  };
  for (const Case& c : cases) {
    user.Reset();
    float parsed = -7;
    EXPECT_EQ(ParseStrictSingle(c.text, parsed), c.read) << c.text;
    float value = -7;
    EXPECT_EQ(ReadStrictSingle("C1", c.text, value, "Invalid Value"), c.read) << c.text;
    EXPECT_EQ(value, c.read ? c.value : -7.0f) << c.text;
    // -0 and 0 compare equal, so only the sign bit shows that "-0" kept its sign.
    if (c.read) EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    // Both readers started from -7, so this holds them together on refused texts as well as on
    // accepted ones.
    EXPECT_EQ(parsed, value) << c.text;
    // True for a number refused for its range, such as "3.5e38", and false for "abc".
    // SingleRangeRefusal must then give nothing for "abc", which leaves the notice to the dialog's
    // word.
    const bool named = !c.read && c.notice != "Invalid Value";
    EXPECT_EQ(SingleRangeRefusal("C1", c.text), named ? "The C1 " + c.notice : "") << c.text;
    if (c.read)
      EXPECT_TRUE(user.entries.empty()) << c.text;
    else
      EXPECT_EQ(user.Notices(), std::vector<std::string>{named ? "The C1 " + c.notice : c.notice}) << c.text;
  }
}

// The field shows a rounded text but remembers the exact value behind it. As long as the text
// equals the one shown, Read gives 0.012345678 back, so opening and confirming a dialog loses no
// digits; 0.0125 differs from the shown 0.012 and is parsed afresh.
TEST_F(DefinitionFieldsTest, NumberFieldKeepsTheValueItShowsUntilRetyped) {
  NumberField field;
  field.Show(0.012345678f);
  EXPECT_EQ(field.Text(), "0.012");
  float value = 0;
  ASSERT_TRUE(field.Read(value));
  EXPECT_EQ(value, 0.012345678f);
  field.SetText("0.012");  // the same text typed back stands for the same value
  ASSERT_TRUE(field.Read(value));
  EXPECT_EQ(value, 0.012345678f);
  field.SetText("0.0125");
  ASSERT_TRUE(field.Read(value));
  EXPECT_EQ(value, 0.0125f);
  field.SetText("x");
  EXPECT_FALSE(field.Read(value));
}

// Add and Delete act on the text in the tag box, so the helpers put the text there first, in the
// order a user would.
class ListDefinitionTest : public ModelFixture {
 protected:
  // Adds `text` typed into the tag box.
  static bool AddTyped(ListDefinition& list, const std::string& text) {
    list.TagChanged(text);
    return list.Add();
  }
  static bool DeleteTyped(ListDefinition& list, const std::string& text) {
    list.TagChanged(text);
    return list.Delete();
  }
};

TEST_F(ListDefinitionTest, AddsAndRefusesTagsAsEachRegistryDoes) {
  struct Case {
    ListDefinitionKind kind;
    const char* tag;
    // What Add returns. It tells whether the list was refilled, not whether the tag was accepted:
    // "G,1" is refused with a notice and still gives true.
    bool refilled;
    const char* boxAfter;
    Texts listed;
    Texts notices;
  };
  // Two kinds of refusal show here. For the groups and constraints "0" is ignored without a word
  // and stays in the box, while a malformed tag such as "G,1" brings a notice and empties the box.
  // Static load cases differ in that "0" is a valid name and "Undefined!" is not.
  const std::vector<Case> cases = {
      {ListDefinitionKind::ForceGroups, "0", false, "0", {}, {}},
      {ListDefinitionKind::ForceGroups, "", false, "", {}, {}},
      {ListDefinitionKind::ForceGroups, "G1", true, "", {"G1"}, {}},
      {ListDefinitionKind::ForceGroups, "G,1", true, "", {}, {"Invalid Tag!"}},
      {ListDefinitionKind::EnergyGroups, "0", false, "0", {}, {}},
      {ListDefinitionKind::EnergyGroups, "<E", true, "", {}, {"Invalid Tag!"}},
      {ListDefinitionKind::EnergyGroups, "E1", true, "", {"E1"}, {}},
      {ListDefinitionKind::Constraints, "0", false, "0", {}, {}},
      {ListDefinitionKind::Constraints, "D1", true, "", {"D1"}, {}},
      {ListDefinitionKind::Constraints, "G,1", true, "", {}, {"Invalid Tag!"}},
      {ListDefinitionKind::StaticLoadCases, "0", true, "", {"0"}, {}},
      {ListDefinitionKind::StaticLoadCases, "", false, "", {}, {}},
      {ListDefinitionKind::StaticLoadCases, "L,1", true, "", {}, {"Invalid Tag!"}},
      {ListDefinitionKind::StaticLoadCases, "Undefined!", true, "", {}, {"Invalid Tag!"}},
  };
  for (const Case& c : cases) {
    // The registries outlive the dialog, so without this a tag added by one case would show up in
    // the next one's list. It has to come before the dialog is built.
    RestoreStartupState();
    user.Reset();
    ListDefinition list(c.kind);
    EXPECT_EQ(AddTyped(list, c.tag), c.refilled) << c.tag;
    EXPECT_EQ(list.TagText(), c.boxAfter) << c.tag;
    EXPECT_EQ(list.Tags(), c.listed) << c.tag;
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
  }
}

TEST_F(ListDefinitionTest, ATagInUseIsReportedByEveryListDialog) {
  for (ListDefinitionKind kind : {ListDefinitionKind::ForceGroups, ListDefinitionKind::EnergyGroups,
                                  ListDefinitionKind::Constraints, ListDefinitionKind::StaticLoadCases}) {
    RestoreStartupState();
    user.Reset();
    ListDefinition list(kind);
    AddTyped(list, "A");
    EXPECT_TRUE(user.Notices().empty());
    AddTyped(list, "A");
    EXPECT_EQ(list.Tags(), Texts{"A"});
    EXPECT_EQ(user.Notices(), Texts{"Duplication"});
  }
}

// Delete returns true here even when nothing is deleted, both for the group in use and for the
// unknown tag X, so the outcome has to be read from the notices and the list.
TEST_F(ListDefinitionTest, ForceGroupDeletionKeepsAGroupWithABeam) {
  ListDefinition list(ListDefinitionKind::ForceGroups);
  AddTyped(list, "G1");
  AddTyped(list, "G2");
  // This one line element is what keeps G1; G2 has none and can go. It is taken off again at the
  // end so that the group does not keep the pointer.
  ForceGpDB::Instance()->FindGroup("G1")->AddLineElement(FakeUser<LineElement>(0));

  EXPECT_TRUE(DeleteTyped(list, "G1"));
  EXPECT_EQ(user.Notices(), Texts{"It has observers!"});
  EXPECT_TRUE(DeleteTyped(list, "X"));
  EXPECT_EQ(user.Notices(), (Texts{"It has observers!", "Not Found"}));
  EXPECT_TRUE(DeleteTyped(list, "G2"));
  EXPECT_EQ(list.Tags(), Texts{"G1"});
  EXPECT_EQ(list.TagText(), "");
  ForceGpDB::Instance()->FindGroup("G1")->RemoveLineElement(FakeUser<LineElement>(0));
}

TEST_F(ListDefinitionTest, ConstraintWithMembersStaysAndOnlyTwoMembersAreEdited) {
  ListDefinition list(ListDefinitionKind::Constraints);
  AddTyped(list, "D1");
  AddTyped(list, "D2");
  Constraint* d1 = ConstraintDB::Instance()->GetRegistered("D1");
  // Makes a node at X = number and hands it to NodeDB, which the test leaves in charge of it. The
  // node's name follows from its number, which is why the notice below can say N1.
  auto member = [](int number) {
    auto* n = new Node(number, static_cast<float>(number), 0, 0);
    NodeDB::Instance()->AppendPrimeNode(n);
    return n;
  };
  member(1)->SetConstraint(d1);

  // Kept, named with its members; the tag stays in the box.
  EXPECT_FALSE(DeleteTyped(list, "D1"));
  EXPECT_EQ(list.TagText(), "D1");
  EXPECT_EQ(list.Tags(), (Texts{"D1", "D2"}));
  EXPECT_EQ(user.Notices(), Texts{"The constraint D1 was not deleted because it has member nodes: N1."});
  user.Reset();

  // Edit names what it lacks: a member, a name, a constraint.
  list.TagChanged("D1");
  EXPECT_EQ(list.EditTarget(), nullptr);  // one member only
  member(2)->SetConstraint(d1);
  EXPECT_EQ(list.EditTarget(), d1);
  EXPECT_EQ(list.TagText(), "D1");
  list.TagChanged("Nothing");
  EXPECT_EQ(list.EditTarget(), nullptr);
  // Looking up a name for editing must not define a constraint by that name as a side effect.
  EXPECT_FALSE(ConstraintDB::Instance()->IsRegistered("Nothing"));
  list.TagChanged("");
  EXPECT_EQ(list.EditTarget(), nullptr);
  // Three notices for four calls: the successful one, made once D1 had its second member, adds
  // none.
  EXPECT_EQ(user.Notices(),
            (Texts{"No constraint was edited: the constraint D1 has 1 member node, and its membership is edited "
                   "from two member nodes on.",
                   "No constraint was edited: no constraint is named Nothing.",
                   "No constraint was edited: type or pick the name of the constraint to edit first."}));
  user.Reset();
  // Delete of a name no constraint has keeps it in the box and says so.
  EXPECT_FALSE(DeleteTyped(list, "D7"));
  EXPECT_EQ(list.TagText(), "D7");
  EXPECT_EQ(list.Tags(), (Texts{"D1", "D2"}));
  EXPECT_EQ(user.Notices(), Texts{"Nothing was deleted: no constraint is named D7."});
}

TEST_F(ListDefinitionTest, ALoadCaseInUseIsKeptAndItsUsesNamed) {
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  ListDefinition list(ListDefinitionKind::StaticLoadCases);
  for (const char* name : {"DL", "LL", "WL", "FREE"}) AddTyped(list, name);
  NodeDB* nodes = NodeDB::Instance();
  std::vector<Node*> loaded;
  for (int i = 1; i <= 7; ++i) {
    loaded.push_back(new Node(i, static_cast<float>(i), 0, 0));
    nodes->AppendPrimeNode(loaded.back());
  }
  // Two loads on N1 name it once.
  for (Node* n : loaded) n->AddNodalLoad(cases->GetLoadCase("DL"), {0, -1, 0, 0, 0, 0});
  loaded[0]->AddNodalLoad(cases->GetLoadCase("DL"), {0, -2, 0, 0, 0, 0});
  auto* beam = new LineElement(kBeamColumn, "B1", loaded[0], loaded[1]);
  ElementDB::Instance()->AddLineElement(beam);
  beam->AttachLoadCase(cases->GetLoadCase("DL"));
  auto* gravity = new OneStepNLSAnalysisCommand;
  gravity->SetTag("G");
  // The analysis refers to its load cases by name and holds no pointer to them. WL has no load at
  // all and is in use through this entry alone.
  gravity->caseFactors = {{"DL", 1.0f}, {"WL", 1.0f}};
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  user.Reset();

  struct Case {
    const char* name;
    bool deleted;
    const char* notice;
  };
  // DL is used in all three ways and shows the order in which they are reported: nodal loads,
  // element loads, analyses. FREE is used nowhere, so it is deleted without a notice.
  const Case table[] = {
      {"DL", false,
       "The load case DL was not deleted because it is in use: nodal loads on N1, N2, N3, N4, N5, and 2 more; "
       "element loads on B1; the analysis G."},
      {"WL", false, "The load case WL was not deleted because it is in use: the analysis G."},
      {"FREE", true, nullptr},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    user.Reset();
    EXPECT_EQ(DeleteTyped(list, c.name), c.deleted);
    EXPECT_EQ(cases->HasLoadCase(c.name), !c.deleted);
    EXPECT_EQ(list.TagText(), c.deleted ? "" : c.name);
    EXPECT_EQ(user.Notices(), c.notice ? Texts{c.notice} : Texts{});
  }
}

// A name is hidden only when something follows the prefix: GUI_AREA_LOAD_X is left out, while the
// bare GUI_AREA_LOAD_ is listed like an ordinary load case.
TEST_F(ListDefinitionTest, LoadCasesHideTheAreaLoadCompanions) {
  LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_X");
  LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_");
  ListDefinition list(ListDefinitionKind::StaticLoadCases);
  EXPECT_EQ(list.Tags(), Texts{"GUI_AREA_LOAD_"});
  EXPECT_TRUE(DeleteTyped(list, "L9"));
  EXPECT_EQ(user.Notices(), Texts{"Not Found"});
}

// A dialog keeps its own copy of the tags and reads the registry again only on a refill. The
// second one therefore misses D1 until its own successful Add of D2, after which it shows both.
TEST_F(ListDefinitionTest, DoubleClickCopiesAnEntryAndTwoDialogsMeetOnlyOnRefill) {
  ListDefinition first(ListDefinitionKind::Constraints);
  ListDefinition second(ListDefinitionKind::Constraints);
  AddTyped(first, "D1");
  EXPECT_TRUE(second.Tags().empty());
  AddTyped(second, "0");  // refused: no refill
  EXPECT_TRUE(second.Tags().empty());
  AddTyped(second, "D2");
  EXPECT_EQ(second.Tags(), (Texts{"D1", "D2"}));
  // Entries count from 0, so 1 is D2. Index 5 lies beyond the two entries and leaves the box as it
  // is.
  second.PickListEntry(1);
  EXPECT_EQ(second.TagText(), "D2");
  second.PickListEntry(5);
  EXPECT_EQ(second.TagText(), "D2");
}

class REZDefinitionTest : public ModelFixture {
 protected:
  // Fills the tag and all six offsets as typed texts. Indices 0 to 2 are X, Y and Z of the i end,
  // 3 to 5 those of the j end.
  static void Type(REZDefinition& d, const std::string& tag, std::array<const char*, 6> offsets) {
    d.TagChanged(tag);
    for (int i = 0; i < 6; ++i) d.FieldChanged(i, offsets[i]);
  }
  static Texts Fields(const REZDefinition& d) {
    Texts texts;
    for (int i = 0; i < 6; ++i) texts.push_back(d.FieldText(i));
    return texts;
  }
  // The record pairs the ends axis by axis (Xi, Xj, Yi, Yj, Zi, Zj), unlike the fields: i end
  // {0.5, 0, 0} and j end {0.3, 0, 0} are written as 0.5 0.3 0 0 0 0.
  static std::string Written() {
    std::ostringstream os;
    REZFactory::Instance()->Write(os);
    return os.str();
  }
  REZFactory* registry = REZFactory::Instance();
};

TEST_F(REZDefinitionTest, AddAtStartValuesMakesAZeroZone) {
  REZDefinition d;
  EXPECT_EQ(Fields(d), Texts(6, "0"));
  d.TagChanged("Z1");
  // Ok returns false although the zone is made, so success has to be read from the registry and
  // the notices.
  EXPECT_FALSE(d.Ok(REZDefinition::Action::Add));
  REZ* z = registry->GetREZ("Z1");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->iEnd, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(z->jEnd, (std::array<float, 3>{0, 0, 0}));
  // The untouched start text is "0"; after the Add the fields are filled by the number rule, which
  // writes zero as "0.".
  EXPECT_EQ(Fields(d), Texts(6, "0."));
  EXPECT_EQ(d.TagText(), "");
  EXPECT_EQ(d.ListText(), "Z1");
  EXPECT_EQ(d.ListTags(), Texts{"Z1"});
  EXPECT_EQ(d.CurrentZone(), nullptr);  // Add does not pick
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(REZDefinitionTest, PickingShowsOffsetsWithTheNumberRule) {
  registry->AddREZ(new REZ("Z1", {0.005f, 2.5f, 0}, {3, 2e10f, -1.25f}));
  REZDefinition d;
  // The list text may be typed as well as picked. "Z" matches no zone, so it is reported and
  // nothing becomes current; the full name Z1 then works without a further notice.
  d.ListChanged("Z");
  EXPECT_EQ(user.Notices(), Texts{"Operating Error!"});
  EXPECT_EQ(d.CurrentZone(), nullptr);
  d.ListChanged("Z1");
  EXPECT_EQ(user.Notices(), Texts{"Operating Error!"});
  // Small and large values switch to an exponent (0.005 becomes 5.000E-03), the others drop
  // trailing zeros but keep the point, so 3 is shown as "3.".
  EXPECT_EQ(Fields(d), (Texts{"5.000E-03", "2.5", "0.", "3.", "2.000E+10", "-1.25"}));
  EXPECT_EQ(d.TagText(), "Z1");
}

// Z1 is registered beforehand to serve as the duplicate, so a count of 1 after each attempt means
// that nothing was added.
TEST_F(REZDefinitionTest, TagsAreCheckedBeforeAnythingIsMade) {
  registry->AddREZ(new REZ("Z1", {}, {}));
  REZDefinition d;
  for (auto [tag, notice] : std::vector<std::pair<const char*, const char*>>{
           {"Undefined!", "Invalid Tag!"}, {"Z1", "Duplicate Tag!"}, {"Z,2", "Invalid Tag!"}, {"0", "Invalid Tag!"}}) {
    user.Reset();
    Type(d, tag, {"1", "1", "1", "1", "1", "1"});
    d.Ok(REZDefinition::Action::Add);
    EXPECT_EQ(user.Notices(), Texts{notice}) << tag;
    EXPECT_EQ(registry->Count(), 1) << tag;
  }
  user.Reset();
  // The tag is good and five offsets are valid, yet the single bad one stops the whole Add: no
  // zone is made from the fields that could be read.
  Type(d, "Z2", {"1", "1", "abc", "1", "1", "1"});
  d.Ok(REZDefinition::Action::Add);
  EXPECT_EQ(user.Notices(), Texts{"Input error!"});
  EXPECT_EQ(registry->Count(), 1);
}

TEST_F(REZDefinitionTest, EditStoresAllSixOrNothing) {
  registry->AddREZ(new REZ("Z1", {0.5f, 0, 0}, {0.3f, 0, 0}));
  REZDefinition d;
  // Without a current zone Edit ends silently, with neither a question nor a notice.
  EXPECT_FALSE(d.Ok(REZDefinition::Action::Edit));  // nothing picked yet
  EXPECT_TRUE(user.entries.empty());

  d.ListChanged("Z1");
  d.FieldChanged(REZDefinition::Yi, "abc");
  user.ScriptAnswers({true});
  EXPECT_FALSE(d.Ok(REZDefinition::Action::Edit));
  EXPECT_EQ(user.Notices(), Texts{"Input error!"});
  EXPECT_EQ(Written(), "RigidEndZone  Z1  0.5  0.3  0  0  0  0\n");

  // Both fields are valid now, but the user declines. The typed texts survive this, which is why
  // the next Edit can store 3 and 4 without typing them again.
  d.FieldChanged(REZDefinition::Xi, "3");
  d.FieldChanged(REZDefinition::Yi, "4");
  user.ScriptAnswers({false});
  EXPECT_FALSE(d.Ok(REZDefinition::Action::Edit));
  EXPECT_EQ(Written(), "RigidEndZone  Z1  0.5  0.3  0  0  0  0\n");

  user.Reset();
  user.ScriptAnswers({true});
  EXPECT_TRUE(d.Ok(REZDefinition::Action::Edit));
  EXPECT_EQ(user.Confirmations(), Texts{"Modify Z1?"});
  EXPECT_EQ(user.entries[0].title, "Please note");
  // The i end is now (3, 4, 0), so its length is the root of 9 + 16, which is 5. The untouched 0.3
  // of the j end came from picking the zone and is stored back unchanged.
  EXPECT_FLOAT_EQ(registry->GetREZ("Z1")->GetILength(), 5.0f);
  EXPECT_EQ(Written(), "RigidEndZone  Z1  3  0.3  4  0  0  0\n");
}

TEST_F(REZDefinitionTest, DeleteAndPurgeForgetTheCurrentZone) {
  REZ* z1 = new REZ("Z1", {}, {});
  REZ* z2 = new REZ("Z2", {}, {});
  registry->AddREZ(z1);
  registry->AddREZ(z2);
  // An attached element protects Z1 from both Delete and DeleteRedundant. Z2 has none and counts
  // as redundant.
  z1->AttachElement(FakeUser<LineElement>(0));
  REZDefinition first;
  REZDefinition second;
  first.ListChanged("Z1");
  user.ScriptAnswers({true});
  first.Ok(REZDefinition::Action::Delete);
  EXPECT_EQ(user.Confirmations(), Texts{"Remove Z1?"});
  EXPECT_EQ(user.Notices(), Texts{"It has observers!"});
  // A refused deletion leaves the zone current, so the user can go on editing it.
  EXPECT_EQ(first.CurrentZone(), z1);

  second.ListChanged("Z2");
  user.Reset();
  user.ScriptAnswers({true});
  first.Ok(REZDefinition::Action::DeleteRedundant);
  EXPECT_EQ(user.Confirmations(), Texts{"Delete Redundant REZs?"});
  EXPECT_EQ(first.ListTags(), Texts{"Z1"});
  EXPECT_EQ(first.ListText(), "");
  // The purge resets the dialog's choice even though its own zone, Z1, is still registered.
  EXPECT_EQ(first.CurrentZone(), nullptr);

  // The second dialog's zone was purged: it is edited no more.
  user.Reset();
  // The purge ran in the other dialog, so this one has to find out by itself that Z2 is gone; a
  // plain stored pointer would now refer to a removed zone.
  EXPECT_EQ(second.CurrentZone(), nullptr);
  EXPECT_FALSE(second.Ok(REZDefinition::Action::Edit));
  EXPECT_TRUE(user.entries.empty());
  z1->DetachElement(FakeUser<LineElement>(0));
}

}  // namespace
