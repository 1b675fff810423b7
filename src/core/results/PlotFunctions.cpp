/*
 * Manages the plot functions a window keeps in RecorderDB, follows which one is current, and fills
 * the plot data from their series. A function is stored as text items, which PlotFunctionItems
 * writes and StateOf turns back into a page and choices. The current one is held as a pointer with
 * its listing number, so Edit and DeleteCurrent fetch it through Current(), which confirms the
 * pair with RecorderDB first.
 */
#include "results/PlotFunctions.h"

#include <charconv>

#include "editing/FileReplacement.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "results/PlotFunction.h"
#include "util/UserPort.h"

namespace {

// Items are found by position: 0 is the tag, 1 and 2 the choices. A missing item, as the second
// choice of a one-choice page, counts as 0, and so does a number too large for int. Leading digits
// are enough: "3x" gives 3.
int ChoiceOf(const std::vector<std::string>& items, std::size_t index) {
  if (index >= items.size()) return 0;
  int value = 0;
  const std::string& text = items[index];
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// Both the name and the tag must survive the project file.
bool WritableNameAndTag(const std::string& name, const std::string& tag) {
  return RecorderDB::IsWritableTag(name) && RecorderDB::IsWritableTag(tag);
}

}  // namespace

PlotFunctions::PlotFunctions() = default;

Recorder* PlotFunctions::Current() {
  // Nothing is read through the pointer here: a recorder that has left RecorderDB may no longer
  // exist.
  if (current && !RecorderDB::Instance()->IsListed(current, listing)) {
    current = nullptr;
    listing = 0;
  }
  return current;
}

void PlotFunctions::SetCurrent(Recorder* recorder) {
  current = recorder;
  // Listing 0 means not listed, so a recorder unknown to RecorderDB leaves no current function,
  // just as null does.
  listing = recorder ? RecorderDB::Instance()->ListingOf(recorder) : 0;
  if (listing == 0) current = nullptr;
}

bool PlotFunctions::Add(const std::string& name, const PlotPageState& state) {
  RecorderDB* db = RecorderDB::Instance();
  // Every check comes before the recorder is created, so a refusal has nothing to undo.
  if (!db->IsValidName(name)) {
    UserPort::Current().Notify("Duplicate or Incorrect Plot Function Name!");
    return false;
  }
  if (!WritableNameAndTag(name, state.choices.tag)) return false;
  const char* kind = PlotKindText(state.page);
  if (!*kind) return false;
  auto* recorder = new Recorder(name, kind);
  recorder->items = PlotFunctionItems(state.page, state.choices.tag, state.choices.first, state.choices.second);
  db->AddRecorder(recorder);
  return true;
}

bool PlotFunctions::Edit(const std::string& name, const PlotPageState& state) {
  Recorder* recorder = Current();
  if (!recorder) return false;
  RecorderDB* db = RecorderDB::Instance();
  // An unchanged name skips the check, which would refuse it as taken by this very function.
  if (name != recorder->Name() && !db->IsValidName(name)) {
    UserPort::Current().Notify("Please assign a correct tag!");
    return false;
  }
  if (!WritableNameAndTag(name, state.choices.tag)) return false;
  db->RenameRecorder(recorder, name);
  // The page comes from the recorder's kind and not from state.page, so an edit cannot change the
  // kind; the choices given must be those of that kind's page.
  const int page = PlotPageOfKind(recorder->Kind());
  recorder->items = PlotFunctionItems(page, state.choices.tag, state.choices.first, state.choices.second);
  return true;
}

bool PlotFunctions::DeleteCurrent() {
  Recorder* recorder = Current();
  if (!recorder) return false;
  // The name is still read from the recorder here, so the current function is forgotten only
  // afterwards.
  RecorderDB::Instance()->RemoveRecorder(recorder->Name());
  SetCurrent(nullptr);
  data.clear();
  return true;
}

void PlotFunctions::DeleteAll() {
  data.clear();
  RecorderDB::Instance()->Clear();
  SetCurrent(nullptr);
}

// A kind that is no plot kind leaves `state` untouched. The tag and both choices are otherwise
// replaced, so nothing of an earlier state stays behind.
bool PlotFunctions::StateOf(const Recorder& recorder, PlotPageState& state) {
  const int page = PlotPageOfKind(recorder.Kind());
  if (page < 0) return false;
  state.page = page;
  state.choices.tag = recorder.items.empty() ? std::string() : recorder.items[0];
  state.choices.first = ChoiceOf(recorder.items, 1);
  state.choices.second = ChoiceOf(recorder.items, 2);
  return true;
}

bool PlotFunctions::Read(const PlotPageState& state) {
  reading = true;
  const bool read = ReadPlotSeries(settings, state.page, state.choices, data);
  reading = false;
  return read;
}

void PlotFunctions::BuildPlotData(const std::string& horizontal, const std::string& vertical,
                                  const ShowFunction& show) {
  // Returns a copy of the plot data, so the vertical read that overwrites `data` leaves the
  // horizontal series in `h` intact.
  auto seriesOf = [&](const std::string& name) {
    SetCurrent(RecorderDB::Instance()->GetRecorder(name));
    const PlotPageState state = show(Current());
    // A read that reads nothing leaves the data, which then stands as
    // this function's series.
    Read(state);
    return data;
  };
  PlotSeries h;
  // The horizontal function is read first, so the vertical one is the current function when the
  // build ends.
  if (horizontal != kTimeStep) h = seriesOf(horizontal);
  const PlotSeries v = seriesOf(vertical);
  data = horizontal == kTimeStep ? v : CombineSeries(h, v);
}

bool SavePlotText(const std::string& path, const std::string& horizontal, const std::string& vertical,
                  const PlotSeries& data) {
  std::string error;
  const std::string text = PlotExportText(horizontal, vertical, data);
  // The whole text is built before the file is replaced; `error` receives the reason when the
  // write fails.
  if (WriteFileReplacing(path, [&](std::ostream& os) { os << text; }, error)) return true;
  UserPort::Current().Notify(error);
  return false;
}
