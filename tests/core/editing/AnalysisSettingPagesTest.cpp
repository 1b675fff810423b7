/*
 * Drives the dialog model behind the analysis settings as a user would: a test fills the public
 * fields of a page or picks a line of the queue, calls Ok, then reads the queue, the fields and
 * the recorded notices and confirmations. The Pages object and the tests work on the same
 * AnalysisFactory queue, so an analysis put there directly shows up in the pages and one added
 * through a page shows up in Tags. The mode decides what Ok does, so it is set before a line is
 * chosen. Refusals are checked from both sides: the notice names the field, and the queue or the
 * edited analysis stays as it was.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>
#include <vector>

#include "editing/AnalysisSettingPages.h"
#include "editing/ProjectSession.h"
#include "files/ModelSession.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadCaseFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/NLDynamicAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "support/LoadedAreaFloor.h"
#include "support/ModelFixture.h"

namespace {

using Pages = AnalysisSettingPages;
using Names = std::vector<std::string>;

// Helpers shared by the tests. Gravity and Modal put an analysis straight into the queue, past the
// checks of the pages, while FillModal types one into a page and leaves the adding to Ok.
class AnalysisSettingPagesTest : public ModelFixture {
 protected:
  // The singleton queue that the pages read and change too, so a test that runs several cases in
  // one body has to clear it itself.
  AnalysisFactory* queue = AnalysisFactory::Instance();

  // Called before the Pages object is built in these tests, so that the constructor finds the
  // analysis in the queue. The returned pointer lets a test look at the same object after the page
  // has edited it.
  OneStepNLSAnalysisCommand* Gravity(const std::string& tag, std::map<std::string, float> factors = {}) {
    auto* a = new OneStepNLSAnalysisCommand();
    a->SetTag(tag);
    a->caseFactors = std::move(factors);
    queue->AddAnalysisCommand(a);
    return a;
  }
  ModalAnalysisCommand* Modal(const std::string& tag) {
    auto* a = new ModalAnalysisCommand();
    a->SetTag(tag);
    a->Modes = 3;
    a->ID_M1 = 1;
    a->ID_M2 = 2;
    a->C1 = 0.05f;
    a->C2 = 0.05f;
    queue->AddAnalysisCommand(a);
    return a;
  }
  // The tags in queue order, so one comparison checks which analyses exist and where they stand.
  Names Tags() const {
    Names tags;
    for (const AnalysisCommand* a : queue->Queue()) tags.push_back(a->Tag());
    return tags;
  }
  // Picks `tag` in mode `mode` as a double-click on its line does.
  static void Pick(Pages& pages, int mode, int line) {
    // The mode has to come first: in the mode a new Pages starts with, choosing a line gives a
    // notice and selects nothing.
    pages.SetMode(mode);
    pages.ChooseLine(line);
  }
  // The values differ from those of Modal (4 modes against 3, C2 0.02 against 0.05), so a check on
  // the result can tell a typed analysis from a queued one. It doesn't press Ok, which lets a test
  // spoil one field first.
  static void FillModal(Pages& pages, const std::string& tag) {
    pages.activePage = Pages::kModal;
    pages.modal.tag = tag;
    pages.modal.modes.Set("4");
    pages.modal.idM1.Set("1");
    pages.modal.idM2.Set("3");
    pages.modal.c1.Set("0.05");
    pages.modal.c2.Set("0.02");
  }
};

TEST_F(AnalysisSettingPagesTest, FormatValueShowsSmallAndLargeValuesWithExponentAndTrimsOthers) {
  // The change to exponent form lies between 0.0099, shown as 9.9000E-03, and 0.00999, shown with
  // five decimals; zero is exempt. A whole value keeps its point, as in "3.". 0.015625 and
  // 0.00390625 are exact in binary and lie halfway between two roundings, so they pin that a tie
  // goes up: 0.01563 and not 0.01562, 3.9063 and not 3.9062.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.0f, "0."},           {0.005f, "5.0000E-03"},     {0.0099f, "9.9000E-03"},   {0.00999f, "0.00999"},
      {2.5f, "2.5"},          {3.0f, "3."},               {-0.25f, "-0.25"},         {1.23456789f, "1.23457"},
      {0.015625f, "0.01563"}, {0.00390625f, "3.9063E-03"}, {2e10f, "2.0000E+10"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Pages::FormatValue(value), text) << value;
}

TEST_F(AnalysisSettingPagesTest, ShownValuesOutsideAFieldsRangeShowEmptyAndTagsLoseTheirBlanks) {
  for (const char* text : {"-", "0", "2.5", "abc"}) EXPECT_EQ(Pages::CheckWholeNumber(text), "") << text;
  EXPECT_EQ(Pages::CheckWholeNumber("3"), "3");
  EXPECT_EQ(Pages::CheckWholeNumber(""), "");
  EXPECT_EQ(Pages::CheckNonNegative("-1"), "");
  EXPECT_EQ(Pages::CheckNonNegative("0"), "0");
  EXPECT_EQ(Pages::CheckNonNegative("0.5"), "0.5");
  EXPECT_EQ(Pages::FilterTag("A B C"), "ABC");
  // Six of the calls above return an empty text, yet just two notices are recorded, so an empty
  // result does not imply that the user was told.
  EXPECT_EQ(user.Notices(), (Names{"Incorrect Format", "Incorrect Format"}));
}

// A number field keeps what the user typed; Add New and Edit read it and
// refuse, by the field's name after "Please check your input data!", a text
// that is no number of the field's kind (a count is whole) or lies outside
// its range (a count above 0; C1, C2, StpLength, Alpha, Beta, Beta0 not
// below 0). Nothing is added or changed and the page keeps the text.
TEST_F(AnalysisSettingPagesTest, ATextThatIsNoNumberOfTheFieldsKindAndRangeIsRefusedByTheFieldsName) {
  // The displacement page takes a monitor node only if the model has it, so the node must exist
  // before that page can pass its other checks.
  const std::string node = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0)->Name();
  using Set = void (*)(Pages&, const std::string&);
  // One text typed into one field. The setter is a plain function pointer, which a lambda without
  // captures converts to, so the table can reach fields on different pages.
  struct Case {
    int page;
    Set set;
    const char* label;
    const char* typed;
    const char* fault;  // none: taken
  };
  // The texts separate the kinds of fault. "10.7" fails as not whole while "-3" is whole and fails
  // on the range; "1e2" equals 100 but is refused for how it is written; "1,5" shows that a comma
  // is no decimal point. The rows without a fault fix the other side: 0 is allowed for C1, and a
  // negative Total Disp. or Time Factor is taken.
  const Case cases[] = {
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.modes.Set(t); }, "Modes", "-", "is not a number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.modes.Set(t); }, "Modes", "0",
       "is not a whole number above 0."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.modes.Set(t); }, "Modes", "-3",
       "is not a whole number above 0."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.idM1.Set(t); }, "ID_M1", "10.7",
       "is not a whole number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.idM2.Set(t); }, "ID_M2", "1e2",
       "is not written as a whole number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c1.Set(t); }, "C1", "1,5", "is not a number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c1.Set(t); }, "C1", "-0.5", "is below 0."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c2.Set(t); }, "C2", "2.5e", "is not a number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c2.Set(t); }, "C2", ".", "is not a number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c2.Set(t); }, "C2", "1e-", "is not a number."},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c2.Set(t); }, "C2", "2.5e-3", nullptr},
      {Pages::kModal, [](Pages& p, const std::string& t) { p.modal.c1.Set(t); }, "C1", "0", nullptr},
      {Pages::kLoadControl, [](Pages& p, const std::string& t) { p.loadControl.loadSteps.Set(t); }, "Load Steps",
       "10.7", "is not a whole number."},
      {Pages::kLoadControl, [](Pages& p, const std::string& t) { p.loadControl.loadSteps.Set(t); }, "Load Steps",
       "-3", "is not a whole number above 0."},
      {Pages::kDispControl, [](Pages& p, const std::string& t) { p.dispControl.steps.Set(t); }, "Steps", "0",
       "is not a whole number above 0."},
      {Pages::kDispControl, [](Pages& p, const std::string& t) { p.dispControl.totalDisp.Set(t); }, "Total Disp.",
       "-", "is not a number."},
      {Pages::kDispControl, [](Pages& p, const std::string& t) { p.dispControl.totalDisp.Set(t); }, "Total Disp.",
       "-2.5e-2", nullptr},
      {Pages::kDynamic, [](Pages& p, const std::string& t) { p.dynamic.anaSteps.Set(t); }, "AnaSteps", "-1",
       "is not a whole number above 0."},
      {Pages::kDynamic, [](Pages& p, const std::string& t) { p.dynamic.stpLength.Set(t); }, "StpLength", "-1e-3",
       "is below 0."},
      {Pages::kDynamic, [](Pages& p, const std::string& t) { p.dynamic.alpha.Set(t); }, "Alpha", "+", "is not a number."},
      {Pages::kDynamic, [](Pages& p, const std::string& t) { p.dynamic.beta0.Set(t); }, "Beta0", "-2", "is below 0."},
      {Pages::kDynamic, [](Pages& p, const std::string& t) { p.dynamic.records[0].timeFactor.Set(t); },
       "Time Factor (X)", "-1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " \"" + c.typed + "\"");
    // Each round adds an analysis tagged "A" sooner or later. Left in the queue, it would make the
    // next round fail on a duplicate tag before the field is read.
    queue->Clear();
    user.Reset();
    Pages pages;
    pages.activePage = c.page;
    // Fills the rest of the page with values that pass, so the text under test is the one thing
    // that can be refused. The dynamic page goes through the default branch and needs just a tag
    // and a step count, since its other number fields start with usable values.
    switch (c.page) {
      case Pages::kModal:
        FillModal(pages, "A");
        break;
      case Pages::kLoadControl:
        pages.loadControl.tag = "A";
        pages.loadControl.loadSteps.Set("10");
        break;
      case Pages::kDispControl:
        pages.dispControl.tag = "A";
        pages.dispControl.totalDisp.Set("0.3");
        pages.dispControl.steps.Set("10");
        pages.dispControl.node = node;
        pages.dispControl.dof = "UX";
        break;
      default:
        pages.dynamic.tag = "A";
        pages.dynamic.anaSteps.Set("100");
        break;
    }
    // Comes after the filling, because the field under test may be one that was just given a valid
    // value.
    c.set(pages, c.typed);
    pages.Ok();
    // The question is asked before the number fields are read, so it is recorded for refused texts
    // as well.
    EXPECT_EQ(user.Confirmations(), Names{"Add New Analysis"});
    if (!c.fault) {
      EXPECT_TRUE(user.Notices().empty());
      EXPECT_EQ(Tags(), Names{"A"});
      continue;
    }
    // For the first row this gives: Please check your input data! The Modes "-" is not a number.
    const std::string refusal =
        std::string("Please check your input data! The ") + c.label + " \"" + c.typed + "\" " + c.fault;
    EXPECT_EQ(user.Notices(), Names{refusal});
    EXPECT_TRUE(Tags().empty());

    // The same text in an Edit of the analysis the page adds.
    user.Reset();
    // Puts a valid number in place of the refused one. The rest of the page, tag "A" included, is
    // still there from the refused Ok, so the next Ok adds the analysis.
    c.set(pages, c.page == Pages::kModal ? "1" : "2");
    // Gives C1 its usual value back in case it was the field just set to 1.
    if (c.page == Pages::kModal) pages.modal.c1.Set("0.05");
    pages.Ok();
    ASSERT_EQ(Tags(), Names{"A"});
    AnalysisCommand* added = queue->Queue().front();
    // The line written for the analysis serves as a snapshot of its values; comparing it before
    // and after the refused edit shows a changed value without naming each member.
    std::ostringstream before;
    added->WriteGUILine(before);
    // Choosing the line loads the stored values into the page, so the bad text must be typed after
    // it or it would be overwritten.
    Pick(pages, Pages::kEditShow, 0);
    c.set(pages, c.typed);
    pages.Ok();
    // An exact match on one notice also proves that the valid add in between raised none, as the
    // record was last reset before that add.
    EXPECT_EQ(user.Notices(), Names{refusal});
    // The last entry is read because the add since the reset has left its own confirmation in
    // front.
    EXPECT_EQ(user.Confirmations().back(), "Edit A?");
    std::ostringstream after;
    added->WriteGUILine(after);
    EXPECT_EQ(after.str(), before.str());
  }
}

TEST_F(AnalysisSettingPagesTest, AnEmptyQueueGivesEmptyListsAndOkNeedsASelection) {
  Pages pages;
  EXPECT_TRUE(pages.queueLines.empty());
  EXPECT_TRUE(pages.tagList.empty());
  EXPECT_EQ(pages.combinationLabel, "?");
  for (int mode : {Pages::kAddCopy, Pages::kEditShow, Pages::kDelete}) {
    pages.SetMode(mode);
    pages.Ok();
  }
  // One notice for each of the three modes, and no question asked: the missing selection is found
  // before the confirmation.
  EXPECT_EQ(user.Notices(), Names(3, "An analysis must be selected!"));
  EXPECT_TRUE(user.Confirmations().empty());
}

TEST_F(AnalysisSettingPagesTest, ModalAnalysesGoFirstOnceAndTheDialogListsTheQueue) {
  Gravity("G");
  Pages pages;
  FillModal(pages, "M1");
  pages.Ok();
  FillModal(pages, "M2");
  pages.Ok();
  // M1 goes ahead of "G" because the queue did not yet start with a modal analysis. M2 finds M1 at
  // the head and is appended, so a second modal analysis does not push the first one back.
  EXPECT_EQ(Tags(), (Names{"M1", "G", "M2"}));
  EXPECT_EQ(pages.queueLines, Tags());
  EXPECT_EQ(pages.tagList, Tags());
  EXPECT_EQ(user.Confirmations(), Names(2, "Add New Analysis"));
  // The page was cleared after each add.
  EXPECT_EQ(pages.modal.tag, "");
  EXPECT_EQ(pages.modal.modes.text, "");
  // The cast relies on the order checked above, which puts the typed modal analysis M1 at index 0.
  auto* m = static_cast<ModalAnalysisCommand*>(queue->Queue()[0]);
  EXPECT_EQ(m->Modes, 4);
  EXPECT_FLOAT_EQ(m->C2, 0.02f);
}

TEST_F(AnalysisSettingPagesTest, AddRefusesEmptyTakenAndUnwritableTagsBeforeAskingAndUnconvertedFields) {
  Gravity("G");
  Pages pages;
  struct Case {
    const char* tag;
    const char* notice;
  } cases[] = {{"", "An Analysis Tag must be entered!"},
               {"G", "Duplicate Analysis Tag!"},
               {"G,1", "Invalid Tag! The Tag \"G,1\" holds a comma, which the project file cannot read back."}};
  // The tag is checked before the question is put, so these cases leave no confirmation, unlike a
  // bad number field.
  for (const Case& c : cases) {
    user.Reset();
    FillModal(pages, c.tag);
    pages.Ok();
    EXPECT_EQ(user.Notices(), (Names{c.notice})) << c.tag;
    EXPECT_TRUE(user.Confirmations().empty()) << c.tag;
  }
  FillModal(pages, "M");
  pages.modal.c2.Set("");
  pages.Ok();
  // Reads the last notice because the record still holds the one from the final round of the loop.
  EXPECT_EQ(user.Notices().back(), "Please check your input data! The C2 is empty.");
  EXPECT_EQ(pages.modal.tag, "M");  // the page keeps its text
  EXPECT_EQ(Tags(), (Names{"G"}));
}

TEST_F(AnalysisSettingPagesTest, CopyProposesTheFirstFreeCopyTagAndAddsItOnce) {
  Gravity("G", {{"DL", 1.0f}});
  Gravity("G_1");
  Pages pages;
  Pick(pages, Pages::kAddCopy, 0);
  // "G_1" is already in the queue, so the search for a free number goes on to 2.
  EXPECT_EQ(pages.gravity.tag, "G_2");
  EXPECT_EQ(pages.activePage, Pages::kGravity);
  // While a copy is being made, the one visible tab is that of the copied analysis's kind.
  EXPECT_EQ(pages.tabVisible, (std::array<bool, 5>{false, true, false, false, false}));
  EXPECT_EQ(pages.gravity.combination.Names(), (Names{"DL"}));
  pages.Ok();
  EXPECT_EQ(Tags(), (Names{"G", "G_1", "G_2"}));
  // The copy carries the load factors of its source, though the test typed nothing but accepted
  // the proposed page.
  EXPECT_EQ(queue->Queue()[2]->caseFactors, (std::map<std::string, float>{{"DL", 1.0f}}));
  EXPECT_EQ(user.Confirmations(), (Names{"Add Copy of Analysis"}));
  // The page is cleared: a second OK is refused for the empty tag.
  pages.Ok();
  EXPECT_EQ(Tags(), (Names{"G", "G_1", "G_2"}));
  EXPECT_EQ(user.Notices(), (Names{"An Analysis Tag must be entered!"}));
  EXPECT_EQ(user.Confirmations(), (Names{"Add Copy of Analysis"}));
}

TEST_F(AnalysisSettingPagesTest, EditRefusesEmptyDuplicateAndUnconvertedFieldsChangingNothing) {
  Gravity("G");
  ModalAnalysisCommand* m = Modal("M");
  Pages pages;
  Pick(pages, Pages::kEditShow, 0);
  ASSERT_EQ(pages.current, m);
  pages.modal.tag = "G";
  pages.Ok();
  pages.modal.tag = "";
  pages.Ok();
  // A valid new tag goes in together with an empty C2. The tag still reads "M" afterwards, so an
  // edit must check its fields before it writes the first of them.
  pages.modal.tag = "M2";
  pages.modal.c2.Set("");
  pages.Ok();
  EXPECT_EQ(user.Notices(), (Names{"Duplicate Analysis Tag!", "An Analysis Tag must be entered!",
                                   "Please check your input data! The C2 is empty."}));
  // Edit asks before it checks the tag, so all three refused attempts are confirmed first. Add
  // does it the other way round for a bad tag.
  EXPECT_EQ(user.Confirmations(), Names(3, "Edit M?"));
  EXPECT_EQ(Tags(), (Names{"M", "G"}));
  EXPECT_FLOAT_EQ(m->C2, 0.05f);
  // Now C2 is valid and the tag is not. C2 staying at 0.05 shows that the tag check, too, stands
  // before the writing.
  pages.modal.tag = "M,2";
  pages.modal.c2.Set("0.1");
  pages.Ok();
  EXPECT_EQ(user.Notices().back(), "Invalid Tag! The Tag \"M,2\" holds a comma, which the project file cannot read back.");
  EXPECT_EQ(m->Tag(), "M");
  EXPECT_FLOAT_EQ(m->C2, 0.05f);
}

TEST_F(AnalysisSettingPagesTest, EditWritesBackUntouchedValuesExactly) {
  ModalAnalysisCommand* m = Modal("M");
  // Has more digits than the field shows, so reading the shown text back would turn 0.123456789
  // into 0.12346.
  m->C1 = 0.123456789f;
  Pages pages;
  Pick(pages, Pages::kEditShow, 0);
  EXPECT_EQ(pages.modal.c1.text, "0.12346");
  // A change elsewhere on the page gives the edit something to write while the C1 field stays
  // untouched.
  pages.modal.enabled = false;
  pages.Ok();
  // Compared exactly on purpose: a tolerant comparison is not what the rule asks for, since a
  // field that was not retyped must hand back the very float it was given.
  EXPECT_EQ(m->C1, 0.123456789f);
  EXPECT_FALSE(m->enabled);
  EXPECT_EQ(pages.modal.c1.text, "");  // cleared after the edit
  // A tag kept as it is passes without the duplicate check.
  Pick(pages, Pages::kEditShow, 0);
  pages.modal.c1.Set("0.5");
  pages.Ok();
  EXPECT_FLOAT_EQ(m->C1, 0.5f);
}

TEST_F(AnalysisSettingPagesTest, MovingSwapsNeighboursOnlyInEditModeAndNotPastTheEnds) {
  Modal("M");
  Gravity("G");
  Gravity("H");
  Pages pages;
  pages.ChooseLine(0);  // mode 0: the notice, nothing chosen for moving
  EXPECT_EQ(user.Notices().back(),
            "If you want to select an analysis, please switch the mode to Add Copy of Analysis or Edit/Show Analysis!");
  // With no line chosen and the mode not Edit, the move leaves the order alone.
  pages.MoveDown();
  EXPECT_EQ(Tags(), (Names{"M", "G", "H"}));
  Pick(pages, Pages::kEditShow, 0);
  // The analysis is at the top already, so nothing moves and the selection stays for the next
  // move.
  pages.MoveUp();
  EXPECT_EQ(Tags(), (Names{"M", "G", "H"}));
  pages.MoveDown();  // a modal analysis may move down
  EXPECT_EQ(Tags(), (Names{"G", "M", "H"}));
  // Highlight and selection travel with the analysis, which is why repeated moves need no new
  // pick.
  EXPECT_EQ(pages.highlighted, 1);
  EXPECT_EQ(pages.current->Tag(), "M");
  pages.MoveDown();
  pages.MoveDown();
  EXPECT_EQ(Tags(), (Names{"G", "H", "M"}));
  EXPECT_EQ(pages.queueLines, Tags());
}

TEST_F(AnalysisSettingPagesTest, DeleteRemovesTheHighlightedAnalysisAfterConfirmation) {
  Gravity("G", {{"DL", 1.0f}});
  Gravity("H");
  Pages pages;
  EXPECT_EQ(pages.combinationLabel, "1.0 * DL");
  Pick(pages, Pages::kDelete, 0);
  // Scripts a refusal for the next question alone; the second Ok finds the script used up and is
  // answered with yes.
  user.ScriptAnswers({false});
  pages.Ok();
  EXPECT_EQ(Tags(), (Names{"G", "H"}));
  // Works without a new pick because a declined removal keeps the highlighted line.
  pages.Ok();
  EXPECT_EQ(Tags(), (Names{"H"}));
  EXPECT_EQ(pages.current, nullptr);
  // The remaining analysis "H" has no load factors, so the label falls back to the mark it shows
  // for an empty queue.
  EXPECT_EQ(pages.combinationLabel, "?");
  EXPECT_EQ(user.Confirmations(), Names(2, "Remove the analysis? "));
}

TEST_F(AnalysisSettingPagesTest, ListBoxSwitchesToEditModeAtOnceAndPicksTheLastMatchingLine) {
  Gravity("G");
  Modal("M");
  Pages pages;
  // No analysis has this tag, yet the mode changes all the same and nothing is selected.
  pages.ChooseByTag("X");
  EXPECT_EQ(pages.mode, Pages::kEditShow);
  EXPECT_EQ(pages.current, nullptr);
  pages.ChooseByTag("G");
  EXPECT_EQ(pages.highlighted, 1);
  EXPECT_EQ(pages.gravity.tag, "G");
}

TEST_F(AnalysisSettingPagesTest, EnableAndDisableAllOnlyInEditMode) {
  Gravity("G");
  Pages pages;
  // Called before the mode is set to Edit, so the analysis must stay enabled.
  pages.DisableAll();
  EXPECT_TRUE(queue->Queue()[0]->enabled);
  pages.SetMode(Pages::kEditShow);
  EXPECT_TRUE(pages.editControlsEnabled);
  pages.DisableAll();
  EXPECT_FALSE(queue->Queue()[0]->enabled);
  // The ticks beside the lines are refreshed at once, with no Ok in between.
  EXPECT_EQ(pages.queueTicks, (std::vector<bool>{false}));
  pages.EnableAll();
  EXPECT_EQ(pages.queueTicks, (std::vector<bool>{true}));
  pages.SetMode(Pages::kDelete);
  EXPECT_FALSE(pages.editControlsEnabled);
}

TEST_F(AnalysisSettingPagesTest, CombinationEditorAddsReplacesListsAndRemoves) {
  for (const char* name : {"DL", "LL", "WL"}) LoadCaseFactory::Instance()->AddLoadCase(name);
  Pages pages;
  Pages::Combination& c = pages.gravity.combination;
  EXPECT_EQ(c.caseList, (Names{"DL", "LL", "WL"}));
  EXPECT_EQ(c.caseText, "DL");
  EXPECT_EQ(c.factorText, "1.0");
  // "ALL" stands for each name in the case list and gives them all the same factor.
  c.caseText = "ALL";
  c.factorText = "1";
  pages.AddCase(Pages::kGravity);
  EXPECT_EQ(c.Names(), (Names{"DL", "LL", "WL"}));
  // The typed "1" comes back as "1." because the factors are listed in the format that keeps the
  // point of a whole value.
  EXPECT_EQ(c.Factors(), (Names{"1.", "1.", "1."}));
  c.caseText = "DL";
  c.factorText = "1.2";
  pages.AddCase(Pages::kGravity);
  c.factorText = "1.5";
  pages.AddCase(Pages::kGravity);
  // A second add of the same case replaces its factor: DL ends at 1.5 and not at 1.2 + 1.5 = 2.7.
  EXPECT_EQ(c.Factors(), (Names{"1.5", "1.", "1."}));
  c.caseText = "XX";
  pages.RemoveCase(Pages::kGravity);
  EXPECT_EQ(user.Notices(), (Names{"Not Found: the Load Case \"XX\" is not in the combination."}));
  // Removing clears the name box even when the case was not found.
  EXPECT_EQ(c.caseText, "");
  c.caseText = "D,L";
  pages.AddCase(Pages::kGravity);
  EXPECT_EQ(user.Notices().back(),
            "Invalid Tag! The Load Case \"D,L\" holds a comma, which the project file cannot read back.");
  Pages::Combination& lc = pages.loadControl.combination;
  lc.caseText = "DL";
  lc.factorText = "abc";
  pages.AddCase(Pages::kLoadControl);
  EXPECT_EQ(user.Notices().back(), "Please check your input data! The Scale Factor \"abc\" is not a number.");
  EXPECT_TRUE(lc.working.empty());
  // Picking a line of the combination copies its name and factor, as shown, into the two boxes,
  // ready to be changed or removed.
  pages.PickCase(Pages::kGravity, 1);
  EXPECT_EQ(c.caseText, "LL");
  EXPECT_EQ(c.factorText, "1.");
}

TEST_F(AnalysisSettingPagesTest, GravityCombinationLabelFollowsTheQueue) {
  Pages pages;
  pages.activePage = Pages::kGravity;
  pages.gravity.tag = "G";
  pages.gravity.combination.working = {{"DL", 1.0f}, {"LL", 0.5f}};
  pages.Ok();
  EXPECT_EQ(pages.combinationLabel, "1.0 * DL + 0.5 * LL");
  // The page's own combination is empty after the add while the label still shows both cases, so
  // the label is built from the queued analysis.
  EXPECT_TRUE(pages.gravity.combination.working.empty());
}

TEST_F(AnalysisSettingPagesTest, AreaLoadCasesAreLeftOutOfTheCaseBoxes) {
  LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_DL");
  LoadCaseFactory::Instance()->AddLoadCase("DL");
  Pages pages;
  EXPECT_EQ(pages.loadControl.combination.caseList, (Names{"DL"}));
  // "DL" is in the list but is not proposed here; the gravity page, in contrast, starts with the
  // first case in its box.
  EXPECT_EQ(pages.loadControl.combination.caseText, "");
}

TEST_F(AnalysisSettingPagesTest, DisplacementPageChecksNodeAndDofAndKeepsThePushoverFlag) {
  const std::string node = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0)->Name();
  Pages pages;
  EXPECT_EQ(pages.dispControl.dof, "UX");
  pages.activePage = Pages::kDispControl;
  // Run again before each attempt: a refused Ok keeps the spoiled text, and a successful one
  // clears the page.
  auto fill = [&](const std::string& tag) {
    pages.dispControl.tag = tag;
    pages.dispControl.node = node;
    pages.dispControl.dof = "UX";
    pages.dispControl.totalDisp.Set("0.3");
    pages.dispControl.steps.Set("10");
  };
  fill("D");
  pages.dispControl.dof = "";
  pages.Ok();
  fill("D");
  pages.dispControl.dof = "U X";
  pages.Ok();
  fill("D");
  pages.dispControl.totalDisp.Set("abc");
  pages.Ok();
  EXPECT_EQ(user.Notices(),
            (Names{"Please check your input data! The Monitor DOF is empty.",
                   "Please check your input data! The Monitor DOF \"U X\" holds a blank, which the project file "
                   "cannot read back.",
                   "Please check your input data! The Total Disp. \"abc\" is not a number."}));
  EXPECT_TRUE(queue->IsEmpty());
  fill("D");
  pages.Ok();
  ASSERT_EQ(Tags(), (Names{"D"}));
  auto* d = static_cast<DispControlNLSAnalysisCommand*>(queue->Queue()[0]);
  EXPECT_FALSE(d->pushover);
  EXPECT_EQ(d->MonitorNode, node);
  EXPECT_EQ(pages.dispControl.dof, "");  // cleared
  // The page has no box for this flag, so it is set on the analysis itself. The copy can get it
  // only from its source.
  d->pushover = true;
  Pick(pages, Pages::kAddCopy, 0);
  EXPECT_EQ(pages.dispControl.tag, "D_1");
  pages.Ok();
  ASSERT_EQ(Tags(), (Names{"D", "D_1"}));
  EXPECT_TRUE(static_cast<DispControlNLSAnalysisCommand*>(queue->Queue()[1])->pushover);
  EXPECT_FLOAT_EQ(static_cast<DispControlNLSAnalysisCommand*>(queue->Queue()[1])->TotalDisp, 0.3f);
}

// The monitor node must be a node of the model, whichever way the page is
// filled: Add New, Add Copy and Edit refuse an empty box and a name of no
// node by the field's name, with the dialog's word for each (Add says
// "Please check your input data!", Edit "error"), and change nothing.
TEST_F(AnalysisSettingPagesTest, AMonitorNodeTheModelLacksIsRefusedByNameOnAddCopyAndEdit) {
  const std::string node = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0)->Name();
  // A node that is not prime is kept through a separate call, so the check on the name has to
  // accept both kinds.
  Node* secondary = new Node(900, 1, 3, 0);
  secondary->prime = false;
  NodeDB::Instance()->AppendSecondaryNode(secondary);
  auto* d = new DispControlNLSAnalysisCommand();
  d->SetTag("D");
  d->MonitorNode = node;
  d->DOF = "UY";
  d->TotalDisp = 0.3f;
  d->Steps = 10;
  queue->AddAnalysisCommand(d);
  const std::string before = [&] {
    std::ostringstream line;
    d->WriteGUILine(line);
    return line.str();
  }();
  struct Case {
    int mode;
    const char* typed;
    const char* notice;
  } cases[] = {
      {Pages::kAddNew, "N99", "Please check your input data! The Monitor Node \"N99\" is no node of the model."},
      {Pages::kAddNew, "", "Please check your input data! The Monitor Node is empty."},
      {Pages::kAddCopy, "N99", "Please check your input data! The Monitor Node \"N99\" is no node of the model."},
      {Pages::kAddCopy, "", "Please check your input data! The Monitor Node is empty."},
      {Pages::kEditShow, "N99", "error: the Monitor Node \"N99\" is no node of the model."},
      {Pages::kEditShow, "", "error: the Monitor Node is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " \"" + c.typed + "\"");
    user.Reset();
    Pages pages;
    if (c.mode == Pages::kAddNew) {
      pages.activePage = Pages::kDispControl;
      pages.dispControl.tag = "NEW";
      pages.dispControl.totalDisp.Set("0.5");
      pages.dispControl.steps.Set("5");
      pages.dispControl.dof = "UX";
    } else {
      Pick(pages, c.mode, 0);
      // An extra valid change: if the edit or copy wrote anything to "D" before refusing the node,
      // its line would differ from the snapshot.
      pages.dispControl.enabled = false;
    }
    pages.dispControl.node = c.typed;
    pages.Ok();
    ASSERT_EQ(user.Notices(), Names{c.notice});
    EXPECT_EQ(Tags(), Names{"D"});
    std::ostringstream after;
    d->WriteGUILine(after);
    EXPECT_EQ(after.str(), before);
    EXPECT_EQ(pages.dispControl.node, c.typed);  // the page keeps what was typed
  }
  // A prime or a secondary node is taken.
  user.Reset();
  for (const std::string& name : {node, secondary->Name()}) {
    Pages pages;
    Pick(pages, Pages::kEditShow, 0);
    pages.dispControl.node = name;
    pages.Ok();
    EXPECT_EQ(d->MonitorNode, name);
  }
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
}

TEST_F(AnalysisSettingPagesTest, DynamicPageClearsToItsDefaultsAndNeedsAStepCount) {
  Pages pages;
  pages.SetMode(Pages::kAddNew);
  // A reference, so the checks below see the live page and not a copy.
  const Pages::DynamicPage& p = pages.dynamic;
  for (const auto& r : p.records) {
    EXPECT_EQ(r.fileName, "none");
    EXPECT_EQ(r.timeFactor.text, "1");
    EXPECT_EQ(r.magnitudeFactor.text, "1");
    EXPECT_EQ(r.fac.text, "0");
  }
  for (const auto* f : {&p.stpLength, &p.alpha, &p.beta, &p.beta0}) EXPECT_EQ(f->text, "0");
  EXPECT_EQ(p.anaSteps.text, "");
  EXPECT_FALSE(p.useOS);
  EXPECT_TRUE(p.enabled);
  pages.activePage = Pages::kDynamic;
  pages.dynamic.tag = "EQ";
  pages.Ok();
  EXPECT_EQ(user.Notices(), (Names{"Please check your input data! The AnaSteps is empty."}));
  // The refused Ok left the tag "EQ" in place, so the step count is all that is still needed.
  pages.dynamic.anaSteps.Set("100");
  pages.dynamic.records[0].fileName = "elcentro.txt";
  pages.dynamic.useOS = true;
  pages.Ok();
  ASSERT_EQ(Tags(), (Names{"EQ"}));
  auto* a = static_cast<NLDynamicAnalysisCommand*>(queue->Queue()[0]);
  EXPECT_EQ(a->AnaSteps, 100);
  EXPECT_EQ(a->records[0].recordName, "elcentro.txt");
  EXPECT_FLOAT_EQ(a->records[0].TimeFactor, 1.0f);
  EXPECT_TRUE(a->useOS);
  // Showing an analysis with no steps leaves the step field empty.
  a->AnaSteps = 0;
  Pick(pages, Pages::kEditShow, 0);
  EXPECT_EQ(pages.dynamic.anaSteps.text, "");
  pages.TakeEigen(true, 0.005f, 2.5f);
  EXPECT_EQ(pages.dynamic.alpha.text, "5.0000E-03");
  EXPECT_EQ(pages.dynamic.beta.text, "2.5");
  // With false as first argument the values are ignored and the field keeps the 2.5 it had.
  pages.TakeEigen(false, 1, 1);
  EXPECT_EQ(pages.dynamic.beta.text, "2.5");
  // A value read keeps its precision when the field is left as shown.
  pages.TakeEigen(true, 0.0123456f, 2.5f);
  EXPECT_EQ(pages.dynamic.alpha.text, "0.01235");
  // The field is empty because the analysis was shown with 0 steps; without a count the edit would
  // be refused and Alpha not stored.
  pages.dynamic.anaSteps.Set("50");
  pages.Ok();
  // The field shows 0.01235, yet the analysis gets the full 0.0123456, also when the value came
  // from TakeEigen and was not typed.
  EXPECT_EQ(a->Alpha, 0.0123456f);
}

TEST_F(AnalysisSettingPagesTest, TitleAndCodeAreStoredInTheModelSession) {
  ModelSession::Instance()->state.title = "Frame";
  Pages pages;
  EXPECT_EQ(pages.title, "Frame");
  EXPECT_EQ(pages.geometricNL, 1);
  // Title and geometric code go to the session as soon as they are set, without an Ok.
  pages.SetTitle("Other");
  pages.SetGeometricNL(2);
  EXPECT_EQ(ModelSession::Instance()->state.title, "Other");
  EXPECT_EQ(ModelSession::Instance()->state.geometricNL, 2);
}

TEST_F(AnalysisSettingPagesTest, AddingAGravityAnalysisDistributesTheAreaLoads) {
  // The grid has to be in place before the floor is built on it.
  LoadedAreaFloor::UseFloorGrid();
  LoadedAreaFloor floor = LoadedAreaFloor::Build();
  queue->RemoveAnalysisCommand(0);
  // Pages is handed the address of this string, so it is declared first and outlives the pages.
  std::string mode = kBeamSpanLoadMode;
  Pages pages(&mode);
  pages.activePage = Pages::kGravity;
  pages.gravity.tag = "G2";
  pages.gravity.combination.working = {{"DL", 1.0f}};
  pages.Ok();
  // The analysis names just "DL"; the beams get their share under the separate area load case of
  // that name.
  for (const LineElement* beam : floor.beams) EXPECT_FLOAT_EQ(UniformLoadOf(beam, "GUI_AREA_LOAD_DL"), 2.4f);
}

}  // namespace

namespace {

// A page filled with values every field takes, tagged `tag`; the number
// fields stand in for what the user typed.
void FillValid(Pages& pages, int page, const std::string& tag) {
  // Gravity and load control fall through to the default branch and get no values; the table of
  // real fields lists neither of them.
  pages.activePage = page;
  switch (page) {
    case Pages::kModal:
      pages.modal.tag = tag;
      pages.modal.modes.Set("4");
      pages.modal.idM1.Set("1");
      pages.modal.idM2.Set("3");
      pages.modal.c1.Set("0.05");
      pages.modal.c2.Set("0.02");
      break;
    case Pages::kDispControl:
      pages.dispControl.tag = tag;
      // Takes the first node the page offers, so the model needs a node before the Pages object is
      // built for the page to pass.
      pages.dispControl.node = pages.dispControl.nodeList.empty() ? "N1" : pages.dispControl.nodeList.front();
      pages.dispControl.dof = "UX";
      pages.dispControl.totalDisp.Set("0.3");
      pages.dispControl.steps.Set("10");
      break;
    case Pages::kDynamic:
      pages.dynamic.tag = tag;
      for (auto& r : pages.dynamic.records) {
        r.timeFactor.Set("0.01");
        r.magnitudeFactor.Set("9.81");
        r.fac.Set("1");
      }
      pages.dynamic.stpLength.Set("0.005");
      pages.dynamic.anaSteps.Set("100");
      pages.dynamic.alpha.Set("0.1");
      pages.dynamic.beta.Set("0.002");
      pages.dynamic.beta0.Set("0");
      break;
    default:
      break;
  }
}

// A text snapshot of an analysis, for comparing its state before and after a refused edit.
std::string GuiLine(AnalysisCommand& a) {
  std::ostringstream line;
  a.WriteGUILine(line);
  return line.str();
}

// Every real field of the pages, by the name the user reads beside it.
struct RealFieldOfPage {
  int page;
  const char* label;
  // Returns a reference, so one entry serves both to type into the field and to read it back, on
  // whichever Pages object is passed.
  Pages::RealField& (*field)(Pages&);
};
// The lambdas spell out their return type because a deduced one would be a copy and would not
// convert to the pointer type. Records 0, 1 and 2 are the X, Y and Z directions of the labels.
const RealFieldOfPage kRealFields[] = {
    {Pages::kModal, "C1", [](Pages& p) -> Pages::RealField& { return p.modal.c1; }},
    {Pages::kModal, "C2", [](Pages& p) -> Pages::RealField& { return p.modal.c2; }},
    {Pages::kDispControl, "Total Disp.", [](Pages& p) -> Pages::RealField& { return p.dispControl.totalDisp; }},
    {Pages::kDynamic, "Time Factor (X)", [](Pages& p) -> Pages::RealField& { return p.dynamic.records[0].timeFactor; }},
    {Pages::kDynamic, "Magnitude Factor (Y)",
     [](Pages& p) -> Pages::RealField& { return p.dynamic.records[1].magnitudeFactor; }},
    {Pages::kDynamic, "Time Factor (Z)", [](Pages& p) -> Pages::RealField& { return p.dynamic.records[2].timeFactor; }},
    {Pages::kDynamic, "XFac", [](Pages& p) -> Pages::RealField& { return p.dynamic.records[0].fac; }},
    {Pages::kDynamic, "ZFac", [](Pages& p) -> Pages::RealField& { return p.dynamic.records[2].fac; }},
    {Pages::kDynamic, "StpLength", [](Pages& p) -> Pages::RealField& { return p.dynamic.stpLength; }},
    {Pages::kDynamic, "Alpha", [](Pages& p) -> Pages::RealField& { return p.dynamic.alpha; }},
    {Pages::kDynamic, "Beta", [](Pages& p) -> Pages::RealField& { return p.dynamic.beta; }},
    {Pages::kDynamic, "Beta0", [](Pages& p) -> Pages::RealField& { return p.dynamic.beta0; }},
};

}  // namespace

// A number beyond what a float holds, in any real field of the pages, is
// refused by the field's name on Add and on Edit: nothing is added, the
// analysis edited keeps every value, and the page keeps what the user typed.
TEST_F(AnalysisSettingPagesTest, ANumberBeyondAFloatIsRefusedByTheFieldsNameOnAddAndEdit) {
  // Gives the displacement page a monitor node, so that its one fault is the number under test.
  NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
  // 3.5e38 lies just above the largest float, about 3.4028e38, and -1e39 is beyond it on the
  // negative side. 1e308 still fits a double, while 1e400 overflows even that, so the test covers
  // both ways of detecting the excess.
  for (const char* typed : {"3.5e38", "-1e39", "1e308", "1e400"}) {
    for (const RealFieldOfPage& f : kRealFields) {
      SCOPED_TRACE(std::string(f.label) + " " + typed);
      queue->Clear();
      user.Reset();
      Pages pages;
      FillValid(pages, f.page, "A");
      f.field(pages).Set(typed);
      pages.Ok();
      ASSERT_EQ(user.Notices().size(), 1u);
      // rfind with position 0 tests for a prefix. For C1 and "-1e39" the notice must say too
      // large, so size is judged before the rule that C1 is not below 0.
      EXPECT_EQ(user.Notices()[0].rfind(std::string("The ") + f.label + " \"" + typed + "\" is too large", 0), 0u)
          << user.Notices()[0];
      EXPECT_TRUE(queue->IsEmpty());
      EXPECT_EQ(f.field(pages).text, typed);
      EXPECT_EQ(pages.activePage, f.page);

      // The same on Edit of an analysis added from the valid page.
      FillValid(pages, f.page, "A");
      pages.Ok();
      ASSERT_EQ(Tags(), (Names{"A"}));
      const std::string before = GuiLine(*queue->Queue()[0]);
      Pick(pages, Pages::kEditShow, 0);
      user.Reset();
      f.field(pages).Set(typed);
      // A field written before the refused one would show in the line.
      (f.page == Pages::kModal ? pages.modal.enabled
                               : f.page == Pages::kDynamic ? pages.dynamic.enabled : pages.dispControl.enabled) = false;
      pages.Ok();
      ASSERT_EQ(user.Notices().size(), 1u);
      // Searched for anywhere in the notice, so words put in front of the field's name on Edit
      // don't matter.
      EXPECT_NE(user.Notices()[0].find(std::string("The ") + f.label + " \""), std::string::npos);
      EXPECT_EQ(GuiLine(*queue->Queue()[0]), before);
      EXPECT_EQ(f.field(pages).text, typed);
      EXPECT_EQ(pages.current, queue->Queue()[0]);
    }
  }
}

// The scale factor of each load combination: beyond a float it is named and
// nothing is added, "ALL" included; the largest float is kept.
TEST_F(AnalysisSettingPagesTest, AScaleFactorBeyondAFloatIsRefusedByNameAndAddsNothing) {
  for (const char* name : {"DL", "LL"}) LoadCaseFactory::Instance()->AddLoadCase(name);
  Pages pages;
  for (int page : {Pages::kGravity, Pages::kLoadControl, Pages::kDispControl}) {
    for (const char* caseName : {"DL", "ALL"}) {
      // "ALL" is tried on the gravity page alone.
      if (page != Pages::kGravity && std::string(caseName) == "ALL") continue;
      for (const char* typed : {"1e308", "3.5e38", "-1e39", "1e400"}) {
        SCOPED_TRACE(std::to_string(page) + " " + caseName + " " + typed);
        user.Reset();
        Pages::Combination& c = pages.CombinationOf(page);
        c.caseText = caseName;
        c.factorText = typed;
        pages.AddCase(page);
        ASSERT_EQ(user.Notices().size(), 1u);
        EXPECT_EQ(user.Notices()[0].rfind(std::string("The Scale Factor \"") + typed + "\" is too large", 0), 0u)
            << user.Notices()[0];
        // The same Pages object runs through all the texts, so a factor let in by one round would
        // still be seen in the next.
        EXPECT_TRUE(c.working.empty());
        EXPECT_EQ(c.factorText, typed);
      }
    }
    Pages::Combination& c = pages.CombinationOf(page);
    c.caseText = "DL";
    // The nearest float to this text is FLT_MAX itself, so the limit is inclusive and the value is
    // stored exactly.
    c.factorText = "3.4028234e38";
    pages.AddCase(page);
    EXPECT_EQ(c.working, (std::map<std::string, float>{{"DL", FLT_MAX}}));
  }
}
