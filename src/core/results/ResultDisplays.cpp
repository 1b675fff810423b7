/*
 * Turns the fields of the three result dialogs into drawn results and advances the playbacks
 * driven by the host's timers. An OK checks its fields, takes a reader from ResultState and then
 * draws a still result, starts a timer, or for a hinge playback does both. A tick lets pending
 * messages run, checks that its playback survived them, moves on by one step or amplitude and
 * draws. The displays share integerScale and inTick, and the deformed-shape and hinge displays
 * also share nodeStep, so a value set by one is seen by the others.
 */
#include "results/ResultDisplays.h"

#include <cmath>
#include <cstdlib>

#include "model/ElementDB.h"
#include "results/ResultDisplayTexts.h"

namespace {

constexpr int kSwingTimer = 1;
constexpr int kDeformedTimer = 2;
constexpr int kHingeTimer = 3;

// Marks a tick as running for its scope.
class TickScope {
 public:
  explicit TickScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag on every return path of a tick, so an early return cannot lock out the ticks
  // that follow.
  ~TickScope() { flag_ = false; }
  TickScope(const TickScope&) = delete;
  TickScope& operator=(const TickScope&) = delete;

 private:
  bool& flag_;
};

// The reader of step s of `parts` without telling the user: null for a
// step past the attached parts (a playback stops before it).
template <class Reader>
Reader* QuietReaderOfStep(const HistoryParts<Reader>& parts, int s) {
  const int index = parts.PartIndexOfStep(s);
  // The ticks take null as the end of the playback, so an index outside the reader list must not
  // reach the subscript.
  if (index < 0 || static_cast<std::size_t>(index) >= parts.Readers().size()) return nullptr;
  return parts.Readers()[static_cast<std::size_t>(index)];
}

}  // namespace

ResultDisplays::ResultDisplays(ResultState& results, ResultDisplayHost& host, Memory memory)
    : results(results), host(host), memory(memory) {}

// Sets the reader's step but not its scale; the callers set the scale before the shape is
// computed.
ReadNodeDis3D* ResultDisplays::NodeReaderAt(int s) {
  ReadNodeDis3D* reader = results.NodeParts.ReaderOfStep(s);
  if (reader) reader->step = s;
  return reader;
}

ReadPlasticHinge3D* ResultDisplays::ElementReaderAt(int s) {
  ReadPlasticHinge3D* reader = results.ElementParts.ReaderOfStep(s);
  if (reader) reader->step = s;
  return reader;
}

bool ResultDisplays::StillRunning(int timer, const bool& flag, std::uint64_t frees) const {
  // A stop shows in the flag or the timer. A changed free count shows that the readers were
  // released, which flag and timer would miss if a new playback had been started meanwhile.
  return flag && host.TimerActive(timer) && results.FreeCount() == frees;
}

void ResultDisplays::StopPlayback(int timer, bool& flag) {
  flag = false;
  host.StopTimer(timer);
}

// --- deformed shape -----------------------------------------------------------


ResultDisplays::Outcome ResultDisplays::DeformedOk(const DeformedFields& f) {
  // Stored before the checks, so the choice is remembered even when the dialog stays open.
  memory.options[kAnimationOption] = f.animation;
  if (results.NodeParts.Empty()) return Outcome::kStay;
  int step = 0, scale = 0;
  if (f.animation) {
    results.deformedPlaybackRunning = true;
    // Lowering the other two flags ends those playbacks: their next tick finds its flag down and
    // stops its own timer.
    results.hingePlaybackRunning = false;
    results.modeSwingRunning = false;
    int interval = 0;
    if (!ReadIntField("Time interval", f.interval, interval)) return Outcome::kStay;
    host.SetTimerInterval(kDeformedTimer, PlaybackInterval(interval));
  }
  if (!ReadIntField("Step", f.step, step)) return Outcome::kStay;
  if (!CheckRange("Step", step, results.header.nodeSteps)) return Outcome::kStay;
  if (!ReadIntField("Scale Factor", f.scale, scale)) return Outcome::kStay;
  ReadNodeDis3D* reader = NodeReaderAt(step);
  if (!reader) return Outcome::kStay;
  // Set only after each field has been read and the reader found, so a refused OK leaves nodeStep
  // and integerScale as they were.
  nodeStep = step;
  integerScale = scale;
  reader->scale = integerScale;
  playbackNodeReader = reader;
  // A playback does not draw the chosen step itself. With step 5 the status shows the time of step
  // 5 and the first tick draws step 6.
  if (f.animation) {
    ShowDeformedStatus(f.scale);
    host.StartPlayback(kDeformedTimer);
    return Outcome::kClose;
  }
  // StoreNodeResults runs only after the shape was computed, and only for a still display; the
  // ticks compute the shape alone.
  if (!reader->ComputeDeformedShape() || !reader->StoreNodeResults()) return Outcome::kStay;
  host.ShowResultShape(false);
  // The views' repaint writes the selection summary into panel 0, so the
  // status comes after it.
  host.RefreshViews();
  ShowDeformedStatus(f.scale);
  return Outcome::kClose;
}

// Takes the time from playbackNodeReader at nodeStep, so both must be set before the call. Without
// a reader panel 2 keeps its text.
void ResultDisplays::ShowDeformedStatus(const std::string& scaleText) {
  if (playbackNodeReader) host.SetStatus(2, StepTimeStatus(playbackNodeReader->ReadTime(nodeStep)));
  host.SetStatus(1, ScaleFactorStatus(scaleText));
  host.SetStatus(0, kDeformedShapeReady);
}

void ResultDisplays::DeformedTick() {
  // Must come before the TickScope: a nested tick that built one would clear the flag of the outer
  // tick on its return.
  if (inTick) return;
  TickScope scope(inTick);
  if (!results.deformedPlaybackRunning) {
    host.StopTimer(kDeformedTimer);
    return;
  }
  const std::uint64_t frees = results.FreeCount();
  // Runs before a reader is looked up, because the messages may free the readers and leave an
  // earlier pointer dangling.
  host.LetPendingMessagesRun();
  if (!StillRunning(kDeformedTimer, results.deformedPlaybackRunning, frees)) return;
  const int s = nodeStep + 1;
  nodeStep = s;
  // Null covers both ends of a playback: a step past the last one, such as 101 of 100, and a step
  // whose part is not attached.
  ReadNodeDis3D* reader = s > results.header.nodeSteps ? nullptr : QuietReaderOfStep(results.NodeParts, s);
  if (!reader) {
    // The last step stays drawn.
    StopPlayback(kDeformedTimer, results.deformedPlaybackRunning);
    return;
  }
  playbackNodeReader = reader;
  reader->step = s;
  // Can be written before the repaint, which puts its selection summary into panel 0 only.
  host.SetStatus(2, PlaybackStepStatus(s, results.header.nodeSteps));
  // Each history part has its own reader, so the scale must be set again when the playback crosses
  // into the next part.
  reader->scale = integerScale;
  if (!reader->ComputeDeformedShape()) {
    StopPlayback(kDeformedTimer, results.deformedPlaybackRunning);
    return;
  }
  host.ShowResultShape(false);
  host.RefreshViews();
}

// --- mode shape -----------------------------------------------------------------

ResultDisplays::Outcome ResultDisplays::ModeOk(const ModeFields& f) {
  ReadModeShape3D* reader = results.ModeShapeReader.get();
  if (!reader || !reader->IsUsable()) return Outcome::kStay;
  memory.options[kAnimationOption] = f.animation;
  int mode = 0;
  if (!ReadIntField("N-th Mode", f.mode, mode)) return Outcome::kStay;
  if (!CheckRange("N-th Mode", mode, reader->GetModeCount())) return Outcome::kStay;
  memory.modeNumber = mode;
  double scale = 0;
  if (f.animation) {
    results.deformedPlaybackRunning = false;
    results.hingePlaybackRunning = false;
    results.modeSwingRunning = true;
    // ShowModeStatus takes the mode from the reader, so it must be set before the status is
    // written.
    reader->mode = mode;
    if (!ReadRealField("Scale Factor", f.scale, scale)) return Outcome::kStay;
    swingAmplitude = static_cast<float>(scale);
    // The scale of the display shown before is not what swings.
    ShowModeStatus(static_cast<int>(std::trunc(std::fabs(swingAmplitude))));
    int interval = 0;
    if (!ReadIntField("Time Interval", f.interval, interval)) return Outcome::kStay;
    host.SetTimerInterval(kSwingTimer, PlaybackInterval(interval));
    StartSwing();
    host.StartPlayback(kSwingTimer);
    return Outcome::kClose;
  }
  if (!ReadRealField("Scale Factor", f.scale, scale)) return Outcome::kStay;
  reader->mode = mode;
  reader->scale = scale;
  // The reader gets the full scale, while integerScale keeps only the whole part for the status:
  // 2.7 gives 2 and -2.7 gives -2.
  integerScale = static_cast<int>(std::trunc(scale));
  if (!reader->ComputeModeShape()) return Outcome::kStay;
  host.ShowModeShape();
  host.RefreshViews();
  ShowModeStatus(integerScale);
  return Outcome::kClose;
}

void ResultDisplays::ShowModeStatus(int scale) {
  ReadModeShape3D* reader = results.ModeShapeReader.get();
  if (!reader) return;
  host.SetStatus(2, ModeStatus(reader->mode, reader->ReadPeriod(reader->mode)));
  host.SetStatus(1, ScaleFactorStatus(std::to_string(scale)));
  host.SetStatus(0, kModeShapeReady);
}

// For an amplitude of 5 the swing starts at -5 with an increment of 0.5, so the first tick draws
// -4.5. An amplitude of 0 gives an increment of 0 and the shape stands still.
void ResultDisplays::StartSwing() {
  swingAmplitude = std::fabs(swingAmplitude);
  currentAmplitude = -swingAmplitude;
  swingIncrement = std::fabs(swingAmplitude) * 0.1f;
}

void ResultDisplays::SwingTick() {
  if (inTick) return;
  TickScope scope(inTick);
  if (!results.modeSwingRunning) {
    host.StopTimer(kSwingTimer);
    return;
  }
  const std::uint64_t frees = results.FreeCount();
  host.LetPendingMessagesRun();
  if (!StillRunning(kSwingTimer, results.modeSwingRunning, frees) || !results.ModeShapeReader) return;
  // With amplitude 5 the swing climbs by 0.5 to 5, goes on to 5.5, turns there, and runs down to
  // -5.5 before it turns again.
  const float added = swingIncrement;
  currentAmplitude = currentAmplitude + added;
  // The swing turns after the first tick beyond either end.
  if (currentAmplitude > swingAmplitude) swingIncrement = -added;
  // The amplitude is not negative, so both tests cannot hold in one tick. Here the increment is
  // still the downward one, and negating it points the swing up again.
  if (-swingAmplitude > currentAmplitude) swingIncrement = -swingIncrement;
  ReadModeShape3D& reader = *results.ModeShapeReader;
  reader.scale = currentAmplitude;
  integerScale = static_cast<int>(std::trunc(currentAmplitude));
  if (!reader.ComputeModeShape()) {
    StopPlayback(kSwingTimer, results.modeSwingRunning);
    // Unlike the other two playbacks, which leave the last picture standing, a failed swing goes
    // back to the structure display.
    host.ShowStructure();
    return;
  }
  host.ShowModeShape();
  // PaintViews leaves the status bar alone, so the mode, period and amplitude written by ModeOk
  // stay up during the swing.
  host.PaintViews();
}

// --- plastic hinges -----------------------------------------------------------

bool ResultDisplays::HingeOnDeformedShape() const {
  // One hinge step number selects the step in both histories, so their step counts must be equal.
  return results.header.nodeSteps == results.header.elementSteps && !results.NodeParts.Empty();
}

ResultDisplays::Outcome ResultDisplays::HingeOk(const HingeFields& f) {
  if (results.ElementParts.Empty()) return Outcome::kStay;
  float s = 0;
  // The option decides the sign, not the typed text: 20 or -20 gives 20 for option 0 and -20 for
  // option 1. Other options leave s at 0 and do not convert the size text.
  if (f.option == 0 || f.option == 1) {
    double size = 0;
    if (!ReadRealField("Standard Size", f.size, size)) return Outcome::kStay;
    s = static_cast<float>(f.option == 0 ? std::fabs(size) : -std::fabs(size));
  }
  // The symbol scale, legend and standard size change here, before the step is checked, and stay
  // changed if a later field is refused.
  ApplyHingeSymbolScale(s);
  memory.hingeLegendText = f.size + "  Plastic Hinge";
  memory.standardSize = s;
  int step = 0;
  if (!ReadIntField("Step", f.step, step)) return Outcome::kStay;
  if (!CheckRange("Step", step, results.header.elementSteps)) return Outcome::kStay;
  memory.hingeStep = step;
  memory.options[kDeformedOption] = f.deformed;
  const bool onDeformed = HingeOnDeformedShape();
  if (f.deformed && onDeformed) {
    int scale = 0;
    if (!ReadIntField("Scale Factor", f.scale, scale)) return Outcome::kStay;
    ReadNodeDis3D* nodes = NodeReaderAt(step);
    if (!nodes) return Outcome::kStay;
    nodeStep = step;
    integerScale = scale;
    nodes->scale = integerScale;
    if (!nodes->ComputeDeformedShape()) return Outcome::kStay;
  } else {
    ReadPlasticHinge3D* elements = ElementReaderAt(step);
    if (!elements) return Outcome::kStay;
    ElementDB::Instance()->ComputeDeformedShapes();
    elements->StandardSize = s;
    if (!elements->ReadElementRecords()) return Outcome::kStay;
  }
  memory.options[kAnimationOption] = f.animation;
  bool startPlayback = false;
  if (f.animation) {
    results.deformedPlaybackRunning = false;
    results.hingePlaybackRunning = true;
    results.modeSwingRunning = false;
    // The dialog counts states from 0 and ReadHingeState from 1, so index 0 to 4 becomes state 1
    // to 5.
    playbackState = f.stateIndex + 1;
    int interval = 0;
    if (!ReadIntField("Time Interval", f.interval, interval)) return Outcome::kStay;
    host.SetTimerInterval(kHingeTimer, PlaybackInterval(interval));
    startPlayback = true;
  }
  // Looked up again because the deformed branch above fetched only a node reader.
  ReadPlasticHinge3D* elements = ElementReaderAt(step);
  if (!elements) return Outcome::kStay;
  elements->StandardSize = s;
  playbackElementReader = elements;
  memory.hingeStateIndex = f.stateIndex;
  // The chosen step is still drawn below, so the first tick goes on with the step after it.
  if (startPlayback) host.StartPlayback(kHingeTimer);
  if (!elements->ReadHingeState(f.stateIndex + 1)) {
    // The dialog closes either way, but a timer that was already started must not go on ticking
    // after the failed read.
    if (startPlayback) StopPlayback(kHingeTimer, results.hingePlaybackRunning);
    return Outcome::kClose;
  }
  host.ShowResultShape(true);
  host.RefreshViews();
  // After the repaint, which writes the selection summary into panel 0.
  ShowHingeStatus(onDeformed && (f.deformed || startPlayback), true);
  return Outcome::kClose;
}

// Reads memory.hingeStep and integerScale, so both must be current. The ticks pass ready as false,
// since their repaint afterwards writes into panel 0 anyway.
void ResultDisplays::ShowHingeStatus(bool onDeformedShape, bool ready) {
  host.SetStatus(2, PlaybackStepStatus(memory.hingeStep, results.header.elementSteps));
  host.SetStatus(1, onDeformedShape ? ScaleFactorStatus(std::to_string(integerScale)) : std::string());
  if (ready) host.SetStatus(0, kPlasticHingesReady);
}

void ResultDisplays::HingeTick() {
  if (inTick) return;
  TickScope scope(inTick);
  if (!results.hingePlaybackRunning) {
    host.StopTimer(kHingeTimer);
    return;
  }
  const std::uint64_t frees = results.FreeCount();
  host.LetPendingMessagesRun();
  if (!StillRunning(kHingeTimer, results.hingePlaybackRunning, frees)) return;
  const int s = memory.hingeStep + 1;
  memory.hingeStep = s;
  ReadPlasticHinge3D* elements =
      s > results.header.elementSteps ? nullptr : QuietReaderOfStep(results.ElementParts, s);
  // A playback uses the deformed shape whenever the node histories fit, whatever the "Show
  // Deformed Shape" box says, with the integerScale last set.
  const bool onDeformed = HingeOnDeformedShape();
  ReadNodeDis3D* nodes = onDeformed && elements ? QuietReaderOfStep(results.NodeParts, s) : nullptr;
  // When the histories fit, a missing node part ends the playback too, instead of switching to the
  // undeformed structure midway.
  if (!elements || (onDeformed && !nodes)) {
    StopPlayback(kHingeTimer, results.hingePlaybackRunning);
    return;
  }
  playbackElementReader = elements;
  elements->StandardSize = memory.standardSize;
  elements->step = s;
  ShowHingeStatus(onDeformed, false);
  if (onDeformed) {
    nodeStep = s;
    playbackNodeReader = nodes;
    nodes->step = s;
    nodes->scale = integerScale;
    if (!nodes->ComputeDeformedShape()) {
      StopPlayback(kHingeTimer, results.hingePlaybackRunning);
      return;
    }
  }
  if (!elements->ReadHingeState(playbackState)) {
    StopPlayback(kHingeTimer, results.hingePlaybackRunning);
    return;
  }
  host.ShowResultShape(true);
  host.RefreshViews();
}
