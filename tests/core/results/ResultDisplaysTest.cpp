#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "results/ResultDisplayTexts.h"
#include "results/ResultDisplays.h"
#include "ResultTestSupport.h"

namespace {

using resultgen::NodeValue;

// Records what the displays ask of the window, in order.
class RecordingHost : public ResultDisplayHost {
 public:
  void LetPendingMessagesRun() override {
    if (pending) {
      auto run = std::move(pending);
      pending = nullptr;
      run();
    }
  }
  void SetTimerInterval(int timer, int ms) override { interval[timer] = ms; }
  bool TimerActive(int timer) const override { return active.count(timer) && active.at(timer); }
  void StopTimer(int timer) override { active[timer] = false; }
  void StartPlayback(int timer) override {
    active[timer] = true;
    calls.push_back("start " + std::to_string(timer));
  }
  void SetStatus(int panel, const std::string& text) override {
    status[panel] = text;
    calls.push_back("status " + std::to_string(panel) + " " + text);
  }
  void ShowResultShape(bool overlay) override { calls.push_back(overlay ? "result+hinges" : "result"); }
  void ShowModeShape() override { calls.push_back("mode"); }
  void RefreshViews() override {
    status[0] = "summary";
    calls.push_back("refresh");
    ++paints;
  }
  void PaintViews() override {
    calls.push_back("paint");
    ++paints;
  }
  void ShowStructure() override { calls.push_back("structure"); }

  std::map<int, int> interval;
  std::map<int, bool> active;
  std::map<int, std::string> status;
  std::vector<std::string> calls;
  int paints = 0;
  // Run by the next LetPendingMessagesRun.
  std::function<void()> pending;
};

TEST(ResultDisplayTexts, StatusTextsSizesAndNames) {
  EXPECT_EQ(StepTimeStatus(0.5), "Analysis Step: 0.5 sec. ");
  EXPECT_EQ(PlaybackStepStatus(100, 100), "Analysis Step: 100/100");
  EXPECT_EQ(ScaleFactorStatus("20"), "Scale Factor: 20");
  EXPECT_EQ(ModeStatus(2, 0.31234), "Mode: 2  ;  Period: 0.312sec. ");
  EXPECT_FLOAT_EQ(HingeSymbolScaleFor(0.9, 0.01f), 900);
  EXPECT_FLOAT_EQ(HingeSymbolScaleFor(0.9, 0), 900);
  EXPECT_FLOAT_EQ(HingeSymbolScaleFor(0.9, -0.05f), -180);
  struct Size {
    float s;
    int option;
    const char* text;
  };
  for (const Size& c : {Size{0.25f, 0, "0.25"}, Size{-0.05f, 1, "0.05"}, Size{0, 2, "0.01"}, Size{2, 0, "2."}}) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(HingeSizeChoiceOf(c.s).option, c.option);
    EXPECT_EQ(HingeSizeChoiceOf(c.s).text, c.text);
  }
  EXPECT_EQ(ShortestNumberText(0), "0");
  EXPECT_EQ(ShortestNumberText(-5), "-5");
  EXPECT_EQ(ShortestNumberText(2.5f), "2.5");
  EXPECT_EQ(ResultTextFileName("/d/frame", ".ECHO"), "/d/FRAME.ECHO");
  EXPECT_EQ(ResultTextFileName("/d/frame", ".ipt"), "/d/FRAME.ipt");
  EXPECT_EQ(ResultTextFileName("", ".ECHO"), ".ECHO");
  EXPECT_EQ(PlaybackInterval(0), 1);
  EXPECT_EQ(PlaybackInterval(-7), 1);
  EXPECT_EQ(PlaybackInterval(40), 40);
}

class ResultDisplaysTest : public ResultTest {
 protected:
  ResultDisplays& Displays() {
    if (!displays)
      displays = std::make_unique<ResultDisplays>(
          state, host,
          ResultDisplays::Memory{standardSize, stateIndex, options, modeNumber, hingeStep, legend});
    return *displays;
  }
  // Two nodes, one beam-column between them (solver number 1).
  void BuildBeam() {
    AddNodes(2);
    NodeDB* nodes = NodeDB::Instance();
    auto* beam = new LineElement(kBeamColumn, nodes->FindNodeAt(0, 0, 0), nodes->FindNodeAt(10, 0, 0));
    ElementDB::Instance()->AddLineElement(beam);
    beam->solverNumber = 1;
  }
  void NodeHistory(int steps, int budgetKiB = 0, std::vector<std::string> omit = {}) {
    auto o = Files();
    o.nodes = 2;
    o.nodeSteps = steps;
    o.budgetKiB = budgetKiB;
    o.omit = std::move(omit);
    Generate(o);
    ASSERT_TRUE(state.AttachNodeHistory(inputStem, budgetKiB > 0 ? budgetKiB : 700000));
  }
  // Ticks the deformed playback until its timer stops; the steps drawn.
  std::vector<int> PlayDeformed() {
    std::vector<int> drawn;
    for (int guard = 0; guard < 1000 && host.TimerActive(2); ++guard) {
      const int paints = host.paints;
      Displays().DeformedTick();
      if (host.paints > paints) drawn.push_back(Displays().nodeStep);
    }
    return drawn;
  }

  ResultState state;
  RecordingHost host;
  float standardSize = 0.01f;
  int stateIndex = 0;
  std::array<bool, 3> options{};
  int modeNumber = 1;
  int hingeStep = 0;
  std::string legend;
  std::unique_ptr<ResultDisplays> displays;
};

TEST_F(ResultDisplaysTest, StillDeformedShapeScalesTheStepAndStoresItsValues) {
  AddNodes(2);
  NodeHistory(3);
  const auto out = Displays().DeformedOk({"1", "20", "40", false});
  EXPECT_EQ(out, ResultDisplays::Outcome::kClose);
  Node* n2 = NodeDB::Instance()->FindNodeAt(10, 0, 0);
  EXPECT_FLOAT_EQ(n2->deformedX, static_cast<float>(10 + 20 * NodeValue(1, 2, 1)));
  EXPECT_FLOAT_EQ(n2->deformedZ, static_cast<float>(20 * NodeValue(1, 2, 3)));
  ASSERT_EQ(n2->stepResults.size(), 19u);
  EXPECT_DOUBLE_EQ(n2->stepResults[0], 0.5);
  EXPECT_DOUBLE_EQ(n2->stepResults[18], NodeValue(1, 2, 18));
  // The status comes after the repaint, which writes panel 0.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"result", "refresh", "status 2 Analysis Step: 0.5 sec. ",
                                                   "status 1 Scale Factor: 20",
                                                   "status 0 Show Deformed Shape - Ready"}));
  EXPECT_FALSE(host.TimerActive(2));
  EXPECT_FALSE(options[ResultDisplays::kAnimationOption]);
}

TEST_F(ResultDisplaysTest, DeformedPlaybackRunsFromTheStepAfterTheTypedOneToTheLast) {
  AddNodes(2);
  NodeHistory(100);
  state.modeSwingRunning = state.hingePlaybackRunning = true;
  EXPECT_EQ(Displays().DeformedOk({"95", "20", "0", true}), ResultDisplays::Outcome::kClose);
  EXPECT_TRUE(state.deformedPlaybackRunning);
  EXPECT_FALSE(state.modeSwingRunning || state.hingePlaybackRunning);
  EXPECT_EQ(host.interval[2], 1);
  EXPECT_TRUE(options[ResultDisplays::kAnimationOption]);
  EXPECT_EQ(PlayDeformed(), (std::vector<int>{96, 97, 98, 99, 100}));
  EXPECT_EQ(host.status[2], "Analysis Step: 100/100");
  EXPECT_FALSE(state.deformedPlaybackRunning);
  // The last step stays drawn.
  Node* n1 = NodeDB::Instance()->FindNodeAt(0, 0, 0);
  EXPECT_FLOAT_EQ(n1->deformedY, static_cast<float>(20 * NodeValue(100, 1, 2)));
}

TEST_F(ResultDisplaysTest, StepsOfNumberedPartsAndAMissingPart) {
  // 1 KiB and 2 nodes: 1024 div 304 = 3 steps per part; 7 steps in parts 1 to 3.
  AddNodes(2);
  NodeHistory(7, 1);
  ASSERT_EQ(state.NodeParts.StepsPerPart(), 3);
  ASSERT_EQ(state.NodeParts.Readers().size(), 3u);
  EXPECT_EQ(Displays().DeformedOk({"4", "1", "10", false}), ResultDisplays::Outcome::kClose);
  EXPECT_EQ(Displays().playbackNodeReader, state.NodeParts.Readers()[1]);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->FindNodeAt(0, 0, 0)->deformedX, static_cast<float>(NodeValue(4, 1, 1)));
  EXPECT_EQ(Displays().DeformedOk({"5", "1", "10", true}), ResultDisplays::Outcome::kClose);
  EXPECT_EQ(PlayDeformed(), (std::vector<int>{6, 7}));
}

TEST_F(ResultDisplaysTest, AMissingPartIsToldOnOkAndEndsThePlaybackBeforeIt) {
  AddNodes(2);
  NodeHistory(7, 1, {".showNode2"});
  ASSERT_EQ(state.NodeParts.Readers().size(), 1u);
  EXPECT_EQ(Displays().DeformedOk({"4", "20", "10", false}), ResultDisplays::Outcome::kStay);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".showNode2") + "  does not exist!"});
  EXPECT_EQ(host.paints, 0);
  EXPECT_EQ(Displays().DeformedOk({"2", "20", "10", true}), ResultDisplays::Outcome::kClose);
  EXPECT_EQ(PlayDeformed(), (std::vector<int>{3}));
  EXPECT_EQ(user.Notices().size(), 1u);
}

TEST_F(ResultDisplaysTest, FieldsThatDoNotConvertOrLieOutsideTheStepsKeepTheDialog) {
  AddNodes(2);
  NodeHistory(3);
  struct Case {
    ResultDisplays::DeformedFields fields;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {{"0", "20", "40", false}, "Step must lie between 1 and 3!"},
      {{"4", "20", "40", false}, "Step must lie between 1 and 3!"},
      {{"x1", "20", "40", false}, "Step: 'x1' is not a valid integer value"},
      {{"1", "2.5", "40", false}, "Scale Factor: '2.5' is not a valid integer value"},
      {{"1", "20", "", true}, "Time interval: '' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    user.Reset();
    EXPECT_EQ(Displays().DeformedOk(c.fields), ResultDisplays::Outcome::kStay);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(host.paints, 0);
    EXPECT_FALSE(host.TimerActive(2));
  }
}

TEST_F(ResultDisplaysTest, ATickEndsWithoutDrawingWhenItsPendingMessagesStopOrFreeThePlayback) {
  AddNodes(2);
  NodeHistory(10);
  struct Case {
    const char* name;
    std::function<void()> pending;
  };
  const std::vector<Case> cases = {
      {"free", [this] {
         host.StopTimer(2);
         state.FreeResultReaders();
       }},
      {"flag", [this] { state.deformedPlaybackRunning = false; }},
      {"timer", [this] { host.StopTimer(2); }},
      {"nested tick", [this] { Displays().DeformedTick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (state.NodeParts.Empty()) {
      ASSERT_TRUE(state.AttachNodeHistory(inputStem, 700000));
    }
    ASSERT_EQ(Displays().DeformedOk({"1", "20", "10", true}), ResultDisplays::Outcome::kClose);
    const int paints = host.paints;
    host.pending = c.pending;
    Displays().DeformedTick();
    if (std::string(c.name) == "nested tick") {
      // The inner tick returned at once; the outer one drew step 2.
      EXPECT_EQ(host.paints, paints + 1);
      EXPECT_EQ(Displays().nodeStep, 2);
    } else {
      EXPECT_EQ(host.paints, paints);
    }
  }
}

class ModeShapeDisplayTest : public ResultDisplaysTest {
 protected:
  void ModeFile(int modes) {
    AddNodes(2);
    auto o = Files();
    o.nodes = 2;
    o.modes = modes;
    Generate(o);
    ASSERT_TRUE(state.OpenModeShape(inputStem + ".ipt"));
  }
};

TEST_F(ModeShapeDisplayTest, StillModeShapeWithScaleZeroIsTheUndeformedStructure) {
  ModeFile(3);
  EXPECT_EQ(Displays().ModeOk({"2", ShortestNumberText(Displays().swingAmplitude), "20", false}),
            ResultDisplays::Outcome::kClose);
  EXPECT_EQ(modeNumber, 2);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->FindNodeAt(10, 0, 0)->deformedX, 10);
  EXPECT_EQ(host.status[1], "Scale Factor: 0");
  // Periods are 1 / m.
  EXPECT_EQ(host.status[2], "Mode: 2  ;  Period: 0.500sec. ");
  EXPECT_EQ(host.status[0], "Show Mode Shape - Ready");
  EXPECT_EQ(host.calls[0], "mode");
  EXPECT_EQ(Displays().swingAmplitude, 0);
  // A mode past M keeps the dialog.
  EXPECT_EQ(Displays().ModeOk({"4", "1", "20", false}), ResultDisplays::Outcome::kStay);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"N-th Mode must lie between 1 and 3!"});
}

TEST_F(ModeShapeDisplayTest, TheSwingGoesFromMinusTheAmplitudeInTenthsAndTurnsBeyondEitherEnd) {
  for (const char* amplitude : {"5", "-5"}) {
    SCOPED_TRACE(amplitude);
    if (!state.ModeShapeReader) ModeFile(1);
    host.calls.clear();
    ASSERT_EQ(Displays().ModeOk({"1", amplitude, "0", true}), ResultDisplays::Outcome::kClose);
    EXPECT_TRUE(state.modeSwingRunning);
    EXPECT_EQ(host.interval[1], 1);
    std::vector<float> drawn;
    for (int i = 0; i < 45; ++i) {
      Displays().SwingTick();
      drawn.push_back(Displays().currentAmplitude);
    }
    const std::vector<float> expected = {-4.5f, -4.0f, -3.5f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-5);
    // Up to 5.5 (tick 21), down to -5.5 (tick 43), then up again.
    EXPECT_NEAR(drawn[19], 5.0f, 1e-5);
    EXPECT_NEAR(drawn[20], 5.5f, 1e-5);
    EXPECT_NEAR(drawn[21], 5.0f, 1e-5);
    EXPECT_NEAR(drawn[41], -5.0f, 1e-4);
    EXPECT_NEAR(drawn[42], -5.5f, 1e-4);
    EXPECT_NEAR(drawn[43], -5.0f, 1e-4);
    EXPECT_EQ(host.calls.back(), "paint");
    // The swing writes no status.
    EXPECT_EQ(host.calls.end() - std::find(host.calls.begin(), host.calls.end(), "start 1"), 1 + 2 * 45);
    host.StopTimer(1);
  }
}

TEST_F(ModeShapeDisplayTest, ASwingTickWhosePassFailsRunsShowStructure) {
  ModeFile(2);
  ASSERT_EQ(Displays().ModeOk({"1", "5", "20", true}), ResultDisplays::Outcome::kClose);
  // A node added since the reader was made: the file no longer fits.
  NodeDB::Instance()->FindOrAddNodeAt(50, 0, 0)->number = 3;
  const int paints = host.paints;
  Displays().SwingTick();
  EXPECT_EQ(host.paints, paints);
  EXPECT_EQ(host.calls.back(), "structure");
  EXPECT_FALSE(state.modeSwingRunning);
  EXPECT_FALSE(host.TimerActive(1));
}

class HingeDisplayTest : public ResultDisplaysTest {
 protected:
  void Histories(int nodeSteps, int elementSteps) {
    BuildBeam();
    auto o = Files();
    o.nodes = 2;
    o.elements = 1;
    o.nodeSteps = nodeSteps;
    o.elementSteps = elementSteps;
    Generate(o);
    ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000));
    if (nodeSteps == elementSteps) {
      ASSERT_TRUE(state.AttachNodeHistory(inputStem, 700000));
    }
  }
  ResultDisplays::HingeFields Fields(int option, const char* size, const char* step) {
    ResultDisplays::HingeFields f;
    f.option = option;
    f.size = size;
    f.step = step;
    f.scale = "20";
    f.interval = "30";
    return f;
  }
};

TEST_F(HingeDisplayTest, OptionsSetTheSignedStandardSizeSymbolScaleAndLegend) {
  Histories(3, 3);
  GridDB::Instance()->scale = 0.9;
  struct Case {
    int option;
    const char* size;
    float standard;
    float symbolScale;
  };
  for (const Case& c : {Case{0, "0.25", 0.25f, 36}, Case{1, "0.05", -0.05f, -180}, Case{2, "0.05", 0, 900}}) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(Displays().HingeOk(Fields(c.option, c.size, "2")), ResultDisplays::Outcome::kClose);
    EXPECT_FLOAT_EQ(standardSize, c.standard);
    EXPECT_FLOAT_EQ(LineElement::circleScale, c.symbolScale);
    EXPECT_EQ(legend, std::string(c.size) + "  Plastic Hinge");
    EXPECT_EQ(hingeStep, 2);
    // The hinge display's own status comes after the repaint: on the
    // undeformed structure it has no scale.
    ASSERT_GE(host.calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(host.calls.end() - 4, host.calls.end()),
              (std::vector<std::string>{"refresh", "status 2 Analysis Step: 2/3", "status 1 ",
                                        "status 0 Show Plastic Hinges - Ready"}));
  }
  // The size, scale and legend are set before "Step" converts.
  EXPECT_EQ(Displays().HingeOk(Fields(0, "0.5", "zz")), ResultDisplays::Outcome::kStay);
  EXPECT_FLOAT_EQ(standardSize, 0.5f);
  EXPECT_EQ(legend, "0.5  Plastic Hinge");
  EXPECT_EQ(hingeStep, 2);
}

TEST_F(HingeDisplayTest, TheDeformedShapeNeedsBothHistoriesOfTheSameLength) {
  Histories(5, 3);
  EXPECT_FALSE(Displays().HingeOnDeformedShape());
  auto f = Fields(0, "0.01", "3");
  f.deformed = true;
  EXPECT_EQ(Displays().HingeOk(f), ResultDisplays::Outcome::kClose);
  // Undeformed: every node at its place.
  EXPECT_FLOAT_EQ(NodeDB::Instance()->FindNodeAt(10, 0, 0)->deformedX, 10);
  EXPECT_TRUE(options[ResultDisplays::kDeformedOption]);
}

TEST_F(HingeDisplayTest, HingePlaybackDrawsTheTypedStepThenTheFollowingOnTheDeformedShape) {
  Histories(12, 12);
  auto f = Fields(0, "0.01", "10");
  f.animation = true;
  f.stateIndex = 2;
  EXPECT_EQ(Displays().HingeOk(f), ResultDisplays::Outcome::kClose);
  EXPECT_TRUE(state.hingePlaybackRunning);
  EXPECT_EQ(Displays().playbackState, 3);
  EXPECT_EQ(stateIndex, 2);
  EXPECT_EQ(host.interval[3], 30);
  std::vector<int> drawn{hingeStep};
  for (int guard = 0; guard < 10 && host.TimerActive(3); ++guard) {
    const int paints = host.paints;
    Displays().HingeTick();
    if (host.paints > paints) drawn.push_back(hingeStep);
  }
  EXPECT_EQ(drawn, (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(host.status[2], "Analysis Step: 12/12");
  EXPECT_FALSE(state.hingePlaybackRunning);
  // Step 12 on the deformed shape at the dialog's scale.
  EXPECT_FLOAT_EQ(NodeDB::Instance()->FindNodeAt(10, 0, 0)->deformedX,
                  static_cast<float>(10 + 20 * NodeValue(12, 2, 1)));
}

}  // namespace
