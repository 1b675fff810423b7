/*
 * Keeps the field contents of the pages on which analyses are added, copied, edited, reordered and
 * deleted, and moves values between those fields and the commands queued in AnalysisFactory.
 * Choosing a queue line sets `current` and, when editing or copying, fills the page of its kind;
 * Ok then checks the active page and writes it into a new command or into `current`. `activePage`,
 * `current` and `highlighted` tie these steps together, and the casts to concrete command types
 * rely on the page matching the command's kind. Checks come before the first write, so refused
 * input leaves the analyses' own values as they were. After a change to the queue its lines are
 * rebuilt, which also drops the highlight.
 */
#include "editing/AnalysisSettingPages.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "editing/DefinitionFields.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/NodeBoxNames.h"
#include "editing/ProjectSession.h"
#include "editing/StrictNumber.h"
#include "files/ModelSession.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/NLDynamicAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/WritableTag.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

constexpr const char* kCheckInput = "Please check your input data!";
constexpr const char* kMustSelect = "An analysis must be selected!";
constexpr const char* kInvalidTag = "Invalid Tag!";

// True when `text` can stand as one word of the project file; otherwise the
// user is told why after `word`, by the field's name.
bool WritableWord(const char* word, const std::string& label, const std::string& text) {
  const std::string why = UnwritableWordSentence(label, text);
  if (why.empty()) return true;
  UserPort::Current().Notify(WithRefusal(word, why));
  return false;
}

// The target type picks the parser: int goes to the whole-number one, and a type other than int
// goes to the single-precision one.
template <class T>
bool ParseField(const std::string& text, T& value) {
  if constexpr (std::is_same_v<T, int>) {
    return ParseStrictInt(text, value);
  } else {
    return ParseStrictSingle(text, value);
  }
}

// Fills a field from an analysis value; a value outside the field's range
// (a count not above 0, a negative value of a field not below 0) shows an
// empty field.
void ShowReal(AnalysisSettingPages::RealField& field, float value, bool nonNegative = false) {
  std::string text = AnalysisSettingPages::FormatValue(value);
  // The check hands back its text when it accepts it and an empty string when it does not, so a
  // difference means the value is negative.
  if (nonNegative && AnalysisSettingPages::CheckNonNegative(text) != text) {
    field.Set("");
    return;
  }
  field.Show(text, value);
}

// Counts must be above 0, so a stored 0 or -3 leaves the field empty, while 12 shows as "12".
void ShowInt(AnalysisSettingPages::IntField& field, int value) {
  std::string text = std::to_string(value);
  if (AnalysisSettingPages::CheckWholeNumber(text) != text) {
    field.Set("");
    return;
  }
  field.Show(text, value);
}

// The page works on its own copy of the factors, so adding or removing cases does not touch the
// analysis until WritePage assigns the copy back. A factor picked from the combination shown
// before is forgotten here, or AddCase could reuse its value.
void ShowCombination(AnalysisSettingPages::Combination& combination, const AnalysisCommand& analysis) {
  combination.working = analysis.caseFactors;
  combination.pickedText.clear();
}

// The page that shows an analysis of `kind`; -1 for none.
int PageOfKind(const std::string& kind) {
  // The strings must equal what KindName returns for each command class. The result guards the
  // static casts below: ShowCurrent shows nothing for -1, and EditAnalysisOfPage stops when it
  // differs from the active page.
  if (kind == "ModalAnalysis") return AnalysisSettingPages::kModal;
  if (kind == "OneStepNLSAnalysis") return AnalysisSettingPages::kGravity;
  if (kind == "NLDynamicAnalysis") return AnalysisSettingPages::kDynamic;
  if (kind == "LoadControlNLSAnalysis") return AnalysisSettingPages::kLoadControl;
  if (kind == "DispControlNLSAnalysis") return AnalysisSettingPages::kDispControl;
  return -1;
}
}  // namespace

// While the text is still the one that was shown, the number behind it is returned instead of the
// rounded text. Shown with five decimals, 0.123456 reads "0.12346"; parsing that would change the
// analysis on an edit that never touched the field. Once the text differs, it is parsed.
template <class T>
bool AnalysisSettingPages::NumberField<T>::Read(T& value) const {
  if (shown && text == shownText) {
    value = shownValue;
    return true;
  }
  return ParseField(text, value);
}

// The body of Read is in this source file, so other sources link against these two instantiations.
// A field of another number type needs its own line here and a look at ParseField.
template struct AnalysisSettingPages::NumberField<float>;
template struct AnalysisSettingPages::NumberField<int>;

// Names and Factors walk the same container in the same order, so entry i of both belongs to one
// case, and PickCase takes that same i as its line.
std::vector<std::string> AnalysisSettingPages::Combination::Names() const {
  std::vector<std::string> names;
  names.reserve(working.size());
  for (const auto& [name, factor] : working) names.push_back(name);
  return names;
}

std::vector<std::string> AnalysisSettingPages::Combination::Factors() const {
  std::vector<std::string> factors;
  factors.reserve(working.size());
  for (const auto& [name, factor] : working) factors.push_back(FormatValue(factor));
  return factors;
}

// The area load mode is kept as a pointer and read at each AfterOk, so a later change of the mode
// is seen. The string must outlive this object; a null pointer is allowed and means the beam span
// mode.
AnalysisSettingPages::AnalysisSettingPages(const std::string* areaLoadMode)
    : areaLoadMode_(areaLoadMode),
      analyses_(AnalysisFactory::Instance()),
      nodes_(NodeDB::Instance()),
      loadCases_(LoadCaseFactory::Instance()) {
  // The pages are cleared first because clearing the displacement page empties its degree of
  // freedom, which would undo the "UX" set next.
  for (int page = 0; page < kPageCount; ++page) ClearPage(page);
  dispControl.dof = "UX";

  // Area load cases are left out of the list offered, and "ALL" on the gravity page runs over this
  // same list, so it skips them too.
  std::vector<std::string> caseList;
  for (const LoadCase* loadCase : loadCases_->GetLoadCases())
    if (!loadCase->IsAreaLoadCase()) caseList.push_back(loadCase->Name());
  const auto& cases = loadCases_->GetLoadCases();
  for (int page : {kGravity, kLoadControl, kDispControl}) {
    Combination& combination = CombinationOf(page);
    combination.caseList = caseList;
    // Just the first defined case is considered as the preset. If it is an area load case, the
    // case and factor texts stay empty even when later cases are in the list.
    if (!cases.empty() && !cases.front()->IsAreaLoadCase()) {
      combination.caseText = cases.front()->Name();
      combination.factorText = "1.0";
    }
  }

  dispControl.nodeList = SortedNodeBoxNames(*nodes_);

  const SessionState& state = ModelSession::Instance()->state;
  title = state.title;
  geometricNL = state.geometricNL;

  FillAnalysisQueue();
  ShowGravityCombination();
}

// --- number text and typing checks ------------------------------------------

std::string AnalysisSettingPages::FormatValue(float value) {
  // The text is rounded to four or five decimals, which is why NumberField and PickCase keep the
  // exact value beside it.
  return FormatNumber(value, AnalysisFactory::lowerLimit, AnalysisFactory::upperLimit, "0.0000E+00", "0.0000E+00",
                      "0.00000");
}

// Returns the text itself when it is a whole number above 0, else an empty string: "12" stays
// "12", "0" and "-3" become "". Callers compare the result with what they passed in to learn
// whether it was accepted.
std::string AnalysisSettingPages::CheckWholeNumber(const std::string& text) {
  if (text.empty()) return text;
  int value = 0;
  return ParseStrictInt(text, value) && value > 0 ? text : std::string();
}

// Works like CheckWholeNumber but lets zero and fractions through: "0" and "0.05" stay, "-1"
// becomes "".
std::string AnalysisSettingPages::CheckNonNegative(const std::string& text) {
  if (text.empty()) return text;
  double value = 0;
  return ParseStrictReal(text, value) && value >= 0 ? text : std::string();
}

// Drops blanks and tells the user once for each: "A B C" becomes "ABC" after two notices. Other
// characters, tabs among them, pass here; WritableWord judges the whole tag later.
std::string AnalysisSettingPages::FilterTag(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == ' ') {
      UserPort::Current().Notify("Incorrect Format");
      continue;
    }
    result.push_back(c);
  }
  return result;
}

// --- queue ------------------------------------------------------------------------

void AnalysisSettingPages::FillAnalysisQueue() {
  // Lines, ticks and the tag list are rebuilt in queue order, so an index into them is an index
  // into the queue. The highlight is dropped because its row may now hold another analysis; a
  // caller that wants to keep it must set it after this call, as Move does.
  const auto& queue = analyses_->Queue();
  queueLines.clear();
  queueTicks.clear();
  queueLines.reserve(queue.size());
  queueTicks.reserve(queue.size());
  for (const AnalysisCommand* analysis : queue) {
    queueLines.push_back(analysis->Tag());
    queueTicks.push_back(analysis->enabled);
  }
  tagList = queueLines;
  highlighted = -1;
}

void AnalysisSettingPages::ShowGravityCombination() { combinationLabel = analyses_->GetGravityCombinationText(); }

// --- mode and choice ----------------------------------------------------------------

void AnalysisSettingPages::SetMode(int newMode) {
  mode = newMode;
  // When adding, the user chooses the kind by choosing a page, so the tabs are all opened. The
  // other modes leave the tabs as they are until a line is shown.
  if (mode == kAddNew) tabVisible.fill(true);
  editControlsEnabled = false;
  ClearAllPages();
  // With no current analysis, Ok in the copy, edit and delete modes asks for a selection until a
  // line is chosen.
  current = nullptr;
  if (mode == kEditShow) editControlsEnabled = true;
}

void AnalysisSettingPages::ChooseLine(int line) {
  // The notice does not end the call: the line is still highlighted and made current, but no page
  // is filled in this mode.
  if (mode == kAddNew)
    UserPort::Current().Notify(
        "If you want to select an analysis, please switch the mode to Add Copy of Analysis or Edit/Show Analysis!");
  const auto& queue = analyses_->Queue();
  // An index outside the queue, such as -1 for no row, opens the tabs again and leaves the
  // highlight and the current analysis unchanged.
  if (line < 0 || line >= static_cast<int>(queue.size())) {
    tabVisible.fill(true);
    return;
  }
  highlighted = line;
  current = queue[line];
  // Copying fills the page with the same values but a fresh tag. In delete mode the line is just
  // marked and no page is filled.
  if (mode == kEditShow) ShowCurrent(false);
  if (mode == kAddCopy) ShowCurrent(true);
}

void AnalysisSettingPages::ChooseByTag(const std::string& text) {
  // Switching first keeps ChooseLine from telling the user to change the mode. SetMode also clears
  // the pages, so this must come before the page is filled.
  if (mode == kAddNew) SetMode(kEditShow);
  int found = -1;
  // The search runs from the end, so among equal tags the last one is taken. An unknown text
  // leaves `found` at -1: the highlight goes and no page is filled.
  for (int i = static_cast<int>(queueLines.size()) - 1; i >= 0; --i) {
    if (queueLines[i] == text) {
      found = i;
      break;
    }
  }
  highlighted = found;
  if (found >= 0) ChooseLine(found);
}

void AnalysisSettingPages::Ok() {
  UserPort& user = UserPort::Current();
  // Leaving a case by break reaches AfterOk even if the user declined or the tag was refused. Only
  // a missing selection or an unknown mode returns before it.
  switch (mode) {
    case kAddNew:
      if (NewTagAccepted() && user.Confirm("Add New Analysis", kPleaseNote)) AddNewAnalysis();
      break;
    case kAddCopy:
      if (!current) {
        user.Notify(kMustSelect);
        return;
      }
      if (NewTagAccepted() && user.Confirm("Add Copy of Analysis", kPleaseNote)) AddNewAnalysis();
      break;
    case kEditShow:
      if (!current) {
        user.Notify(kMustSelect);
        return;
      }
      EditAnalysis();
      break;
    case kDelete:
      if (!current) {
        user.Notify(kMustSelect);
        return;
      }
      DeleteAnalysis();
      break;
    default:
      return;
  }
  AfterOk();
}

void AnalysisSettingPages::AfterOk() {
  analyses_->CollectAnalysisLoadCases();
  DistributeAreaLoads(areaLoadMode_ ? *areaLoadMode_ : std::string(kBeamSpanLoadMode));
}

void AnalysisSettingPages::Move(int step) {
  // `highlighted` is the row to move, and a step past either end does nothing: row 0 moved up
  // gives target -1.
  if (mode != kEditShow || highlighted < 0) return;
  const int target = highlighted + step;
  if (target < 0 || target >= static_cast<int>(analyses_->Queue().size())) return;
  // The order is changed on a copy: the queue is copied out, two pointers are swapped and the copy
  // is written back. With A, B, C and row 1 highlighted, moving up gives B, A, C and highlights
  // row 0.
  analyses_->CopyListToVector();
  auto& order = analyses_->reorderCopy;
  std::swap(order[highlighted], order[target]);
  AnalysisCommand* moved = order[target];
  analyses_->CopyVectorToList();
  current = moved;
  FillAnalysisQueue();
  // This has to follow FillAnalysisQueue, which resets the highlight; without it a second press of
  // the same button would do nothing.
  highlighted = target;
  ShowGravityCombination();
}

void AnalysisSettingPages::MoveUp() { Move(-1); }
void AnalysisSettingPages::MoveDown() { Move(1); }

void AnalysisSettingPages::EnableAll() {
  if (mode != kEditShow) return;
  analyses_->EnableAll();
  // The queue is read again so that the ticks show the new flags; the highlight is lost with it.
  FillAnalysisQueue();
  ShowGravityCombination();
}

void AnalysisSettingPages::DisableAll() {
  if (mode != kEditShow) return;
  analyses_->DisableAll();
  FillAnalysisQueue();
  ShowGravityCombination();
}

// The title goes into the session at once and does not wait for Ok, as does the geometric code
// below.
void AnalysisSettingPages::SetTitle(const std::string& text) {
  title = text;
  ModelSession::Instance()->state.title = text;
}

void AnalysisSettingPages::SetGeometricNL(int code) {
  geometricNL = code;
  ModelSession::Instance()->state.geometricNL = code;
}

// --- showing --------------------------------------------------------------------------

void AnalysisSettingPages::ShowCurrent(bool copy) {
  if (!current) return;
  switch (PageOfKind(current->KindName())) {
    case kModal: ShowModal(copy); break;
    case kGravity: ShowGravity(copy); break;
    case kDynamic: ShowDynamic(copy); break;
    case kLoadControl: ShowLoadControl(copy); break;
    case kDispControl: ShowDispControl(copy); break;
    default: break;
  }
}

std::string AnalysisSettingPages::CopyTag() const {
  // Takes the first free number from 1 up: if "Push_1" exists, a copy of "Push" is named "Push_2".
  // A copy of "Push_1" itself starts at "Push_1_1".
  for (int n = 1;; ++n) {
    std::string tag = current->Tag() + "_" + std::to_string(n);
    if (analyses_->IsNameFree(tag)) return tag;
  }
}

namespace {
// The open tab and the active page are set together because Ok takes the tag, the numbers and the
// kind of command from the active page.
void ShowOnly(std::array<bool, AnalysisSettingPages::kPageCount>& tabs, int& active, int page) {
  tabs.fill(false);
  tabs[page] = true;
  active = page;
}
}  // namespace

void AnalysisSettingPages::ShowModal(bool copy) {
  ShowOnly(tabVisible, activePage, kModal);
  // The cast is unchecked. It holds because ShowCurrent picks this method by the kind name of
  // `current`; the other Show methods that cast rely on the same.
  const auto& a = static_cast<const ModalAnalysisCommand&>(*current);
  modal.tag = copy ? CopyTag() : a.Tag();
  ShowInt(modal.modes, a.Modes);
  ShowInt(modal.idM1, a.ID_M1);
  ShowInt(modal.idM2, a.ID_M2);
  ShowReal(modal.c1, a.C1, true);
  ShowReal(modal.c2, a.C2, true);
  modal.enabled = a.enabled;
}

void AnalysisSettingPages::ShowGravity(bool copy) {
  ShowOnly(tabVisible, activePage, kGravity);
  gravity.tag = copy ? CopyTag() : current->Tag();
  // This kind adds no fields of its own to the page, so the base class is enough and no cast is
  // needed.
  ShowCombination(gravity.combination, *current);
  gravity.enabled = current->enabled;
  ShowGravityCombination();
}

void AnalysisSettingPages::ShowLoadControl(bool copy) {
  ShowOnly(tabVisible, activePage, kLoadControl);
  const auto& a = static_cast<const LoadControlNLSAnalysisCommand&>(*current);
  loadControl.tag = copy ? CopyTag() : a.Tag();
  ShowCombination(loadControl.combination, a);
  ShowInt(loadControl.loadSteps, a.LoadSteps);
  loadControl.enabled = a.enabled;
}

void AnalysisSettingPages::ShowDispControl(bool copy) {
  ShowOnly(tabVisible, activePage, kDispControl);
  const auto& a = static_cast<const DispControlNLSAnalysisCommand&>(*current);
  dispControl.tag = copy ? CopyTag() : a.Tag();
  ShowCombination(dispControl.combination, a);
  // A total displacement may be negative, so no sign is checked here or in PageNumbersRead.
  ShowReal(dispControl.totalDisp, a.TotalDisp);
  ShowInt(dispControl.steps, a.Steps);
  dispControl.node = a.MonitorNode;
  dispControl.dof = a.DOF;
  // The flag is taken along for a copy: AddAnalysis hands it to the new command, while an edit
  // leaves the analysis's own flag alone.
  dispControl.pushover = a.pushover;
  dispControl.enabled = a.enabled;
}

void AnalysisSettingPages::ShowDynamic(bool copy) {
  ShowOnly(tabVisible, activePage, kDynamic);
  const auto& a = static_cast<const NLDynamicAnalysisCommand&>(*current);
  dynamic.tag = copy ? CopyTag() : a.Tag();
  // Records 0, 1 and 2 are the X, Y and Z directions, as the labels in PageNumbersRead name them.
  // Their factors may be negative.
  for (int d = 0; d < 3; ++d) {
    dynamic.records[d].fileName = a.records[d].recordName;
    ShowReal(dynamic.records[d].timeFactor, a.records[d].TimeFactor);
    ShowReal(dynamic.records[d].magnitudeFactor, a.records[d].MagnitudeFactor);
    ShowReal(dynamic.records[d].fac, a.records[d].Fac);
  }
  ShowReal(dynamic.stpLength, a.StpLength, true);
  ShowInt(dynamic.anaSteps, a.AnaSteps);
  ShowReal(dynamic.alpha, a.Alpha, true);
  ShowReal(dynamic.beta, a.Beta, true);
  ShowReal(dynamic.beta0, a.Beta0, true);
  dynamic.useOS = a.useOS;
  dynamic.enabled = a.enabled;
}

// --- pages ------------------------------------------------------------------------------

void AnalysisSettingPages::ClearPage(int page) {
  switch (page) {
    case kModal:
      modal.tag.clear();
      for (IntField* f : {&modal.modes, &modal.idM1, &modal.idM2}) f->Set("");
      modal.c1.Set("");
      modal.c2.Set("");
      modal.enabled = true;
      break;
    case kGravity:
      // Clearing a combination empties its factors and the picked text but keeps the case list,
      // the case text and the factor text, so the preset from the constructor stays ready for the
      // next analysis.
      gravity.tag.clear();
      gravity.combination.working.clear();
      gravity.combination.pickedText.clear();
      gravity.enabled = true;
      break;
    case kLoadControl:
      loadControl.tag.clear();
      loadControl.loadSteps.Set("");
      loadControl.combination.working.clear();
      loadControl.combination.pickedText.clear();
      loadControl.enabled = true;
      break;
    case kDispControl:
      dispControl.tag.clear();
      dispControl.node.clear();
      dispControl.dof.clear();
      dispControl.totalDisp.Set("");
      dispControl.steps.Set("");
      dispControl.combination.working.clear();
      dispControl.combination.pickedText.clear();
      dispControl.pushover = false;
      dispControl.enabled = true;
      break;
    case kDynamic:
      dynamic.tag.clear();
      for (GroundRecord& r : dynamic.records) {
        r.fileName = "none";
        r.timeFactor.Set("1");
        r.magnitudeFactor.Set("1");
        r.fac.Set("0");
      }
      dynamic.stpLength.Set("0");
      // The clear writes "0", which the field's check empties at once.
      dynamic.anaSteps.Set(CheckWholeNumber("0"));
      dynamic.alpha.Set("0");
      dynamic.beta.Set("0");
      dynamic.beta0.Set("0");
      dynamic.useOS = false;
      dynamic.enabled = true;
      break;
    default:
      break;
  }
}

void AnalysisSettingPages::ClearAllPages() {
  for (int page = 0; page < kPageCount; ++page) ClearPage(page);
  analyses_->CollectAnalysisLoadCases();
}

const std::string& AnalysisSettingPages::PageTag(int page) const {
  switch (page) {
    case kModal: return modal.tag;
    case kGravity: return gravity.tag;
    case kDynamic: return dynamic.tag;
    case kLoadControl: return loadControl.tag;
    default: return dispControl.tag;
  }
}

AnalysisSettingPages::Combination& AnalysisSettingPages::CombinationOf(int page) {
  if (page == kLoadControl) return loadControl.combination;
  if (page == kDispControl) return dispControl.combination;
  // A page without a combination of its own also lands here, so a caller passing the modal or
  // dynamic page would change the gravity factors.
  return gravity.combination;
}

void AnalysisSettingPages::AddCase(int page) {
  Combination& c = CombinationOf(page);
  if (c.caseText.empty() || c.factorText.empty()) return;
  // "ALL" stands for the whole case list on the gravity page alone; on the other pages it is
  // treated as the name of a case.
  const bool all = page == kGravity && c.caseText == "ALL";
  // Every defined load case is accepted, "0" among them; a typed name of no
  // case must survive the project file.
  if (!all && !LoadCaseFactory::Instance()->HasLoadCase(c.caseText) && c.caseText != "0" &&
      !WritableWord(kInvalidTag, "Load Case", c.caseText))
    return;
  float factor = 0;
  // A factor picked from the table and not retyped keeps its exact value. One third shows as
  // "0.33333" with five decimals, and parsing that would store a slightly different factor.
  if (!c.pickedText.empty() && c.factorText == c.pickedText) {
    factor = c.pickedValue;
  } else {
    const std::string notANumber =
        WithRefusal(kCheckInput, NumberFieldSentence("Scale Factor", c.factorText, FieldKind::Single));
    if (!ReadStrictSingle("Scale Factor", c.factorText, factor, notANumber)) return;
  }
  if (all) {
    // Assigning by name replaces the factor of a case already in the combination, so adding a case
    // twice does not sum its factors.
    for (const std::string& name : c.caseList) c.working[name] = factor;
  } else {
    c.working[c.caseText] = factor;
  }
}

void AnalysisSettingPages::RemoveCase(int page) {
  Combination& c = CombinationOf(page);
  // The count erased is 0 or 1, and 0 means the case was not in the combination. The case text is
  // cleared in both outcomes.
  if (c.working.erase(c.caseText) == 0)
    UserPort::Current().Notify(
        WithRefusal("Not Found", "The Load Case \"" + c.caseText + "\" is not in the combination."));
  c.caseText.clear();
}

void AnalysisSettingPages::PickCase(int page, int line) {
  Combination& c = CombinationOf(page);
  // `line` counts entries in the order Names lists them. The bound also covers an empty
  // combination, where stepping the iterator would run past the end.
  if (line < 0 || line >= static_cast<int>(c.working.size())) return;
  auto it = std::next(c.working.begin(), line);
  c.caseText = it->first;
  c.factorText = FormatValue(it->second);
  c.pickedText = c.factorText;
  c.pickedValue = it->second;
}

void AnalysisSettingPages::TakeEigen(bool read, float alpha, float beta) {
  // If nothing was read, the fields keep what they hold. A negative coefficient leaves its field
  // empty, as for a stored value.
  if (!read) return;
  // The fields keep the values read, not only their rounded text.
  ShowReal(dynamic.alpha, alpha, true);
  ShowReal(dynamic.beta, beta, true);
}

// --- add, edit, delete ----------------------------------------------------------------

namespace {

// Reads the number fields of a page in the page's order and tells the user
// of the first that does not convert, or whose number lies outside the
// field's range, by the field's name: a number beyond what a float holds in
// its own sentence, any other text after "Please check your input data!".
class PageFieldReader {
 public:
  // A count: a whole number above 0.
  bool Whole(const AnalysisSettingPages::IntField& field, const std::string& label) {
    int value = 0;
    // After the first refusal each further call returns at once, so PageNumbersRead can call for
    // every field in a row and the user still gets one message.
    if (!ok) return false;
    if (!field.Read(value)) return Refuse(label, field.text, FieldKind::Whole);
    // Tell returns false, so the expression reports a bad value and yields the failure in one
    // step.
    return value > 0 || Tell(WithRefusal(kCheckInput, NotAboveZeroSentence(label, field.text)));
  }
  // A real value; with `nonNegative`, one not below 0.
  bool Real(const AnalysisSettingPages::RealField& field, const std::string& label, bool nonNegative = false) {
    float value = 0;
    if (!ok) return false;
    if (!field.Read(value)) return Refuse(label, field.text, FieldKind::Single);
    return !nonNegative || value >= 0 || Tell(WithRefusal(kCheckInput, BelowZeroSentence(label, field.text)));
  }
  bool ok = true;

 private:
  bool Refuse(const std::string& label, const std::string& text, FieldKind kind) {
    // Only real fields can get the sentence about range. An empty answer means the text failed for
    // another reason, and the general sentence is used.
    std::string why = kind == FieldKind::Single ? SingleRangeRefusal(label, text) : std::string();
    if (why.empty()) why = WithRefusal(kCheckInput, NumberFieldSentence(label, text, kind));
    return Tell(why);
  }
  bool Tell(const std::string& why) {
    UserPort::Current().Notify(why);
    ok = false;
    return false;
  }
};

}  // namespace

// The order of the calls decides which bad field the user hears of: with both XFac and the X time
// factor wrong, XFac is named. The gravity page has no case here because it holds no number
// fields, so it passes. Its factors were parsed in AddCase.
bool AnalysisSettingPages::PageNumbersRead(int page) const {
  PageFieldReader read;
  switch (page) {
    case kModal:
      read.Whole(modal.modes, "Modes");
      read.Whole(modal.idM1, "ID_M1");
      read.Whole(modal.idM2, "ID_M2");
      read.Real(modal.c1, "C1", true);
      read.Real(modal.c2, "C2", true);
      break;
    case kLoadControl:
      read.Whole(loadControl.loadSteps, "Load Steps");
      break;
    case kDispControl:
      read.Real(dispControl.totalDisp, "Total Disp.");
      read.Whole(dispControl.steps, "Steps");
      break;
    case kDynamic: {
      static const char* const kFac[] = {"XFac", "YFac", "ZFac"};
      static const char* const kDirection[] = {" (X)", " (Y)", " (Z)"};
      for (int d = 0; d < 3; ++d) read.Real(dynamic.records[d].fac, kFac[d]);
      read.Real(dynamic.stpLength, "StpLength", true);
      read.Whole(dynamic.anaSteps, "AnaSteps");
      read.Real(dynamic.alpha, "Alpha", true);
      read.Real(dynamic.beta, "Beta", true);
      read.Real(dynamic.beta0, "Beta0", true);
      for (int d = 0; d < 3; ++d) {
        read.Real(dynamic.records[d].timeFactor, std::string("Time Factor") + kDirection[d]);
        read.Real(dynamic.records[d].magnitudeFactor, std::string("Magnitude Factor") + kDirection[d]);
      }
      break;
    }
    default:
      break;
  }
  return read.ok;
}

// Ok calls this before its question, so the user is not asked to confirm an analysis whose tag
// would be refused. The tag is that of the active page.
bool AnalysisSettingPages::NewTagAccepted() const {
  const std::string& tag = PageTag(activePage);
  if (tag.empty()) {
    UserPort::Current().Notify("An Analysis Tag must be entered!");
    return false;
  }
  if (!analyses_->IsNameFree(tag)) {
    UserPort::Current().Notify("Duplicate Analysis Tag!");
    return false;
  }
  return WritableWord(kInvalidTag, "Tag", tag);
}

void AnalysisSettingPages::AddNewAnalysis() {
  const std::string tag = PageTag(activePage);
  // Both tag rules are tested again without a message, so the queue gets no duplicate or
  // unwritable tag even if the caller did not ask NewTagAccepted first.
  if (!analyses_->IsNameFree(tag)) return;
  if (!IsWritableTagText(tag)) return;
  if (AddAnalysis()) ShowGravityCombination();
}

namespace {
// Writes the fields of a page into `a`; every number field converts (the
// caller checked).
void WriteModal(const AnalysisSettingPages::ModalPage& p, ModalAnalysisCommand& a) {
  // The results of Read are ignored in these writers, so PageNumbersRead must have returned true
  // for the same page, with no field changed since.
  p.modes.Read(a.Modes);
  p.idM1.Read(a.ID_M1);
  p.idM2.Read(a.ID_M2);
  p.c1.Read(a.C1);
  p.c2.Read(a.C2);
  a.enabled = p.enabled;
}
void WriteLoadControl(const AnalysisSettingPages::LoadControlPage& p, LoadControlNLSAnalysisCommand& a) {
  // The whole set of factors is replaced, so cases removed on the page vanish from the analysis
  // too.
  a.caseFactors = p.combination.working;
  p.loadSteps.Read(a.LoadSteps);
  a.enabled = p.enabled;
}
// The pushover flag is not written here, which keeps an edited analysis's flag as it was;
// AddAnalysis sets it separately for a new one.
void WriteDispControl(const AnalysisSettingPages::DispControlPage& p, DispControlNLSAnalysisCommand& a) {
  a.caseFactors = p.combination.working;
  p.totalDisp.Read(a.TotalDisp);
  p.steps.Read(a.Steps);
  a.MonitorNode = p.node;
  a.DOF = p.dof;
  a.enabled = p.enabled;
}
void WriteDynamic(const AnalysisSettingPages::DynamicPage& p, NLDynamicAnalysisCommand& a) {
  for (int d = 0; d < 3; ++d) {
    auto& r = a.records[d];
    r.recordName = p.records[d].fileName;
    p.records[d].timeFactor.Read(r.TimeFactor);
    p.records[d].magnitudeFactor.Read(r.MagnitudeFactor);
    p.records[d].fac.Read(r.Fac);
  }
  p.stpLength.Read(a.StpLength);
  p.anaSteps.Read(a.AnaSteps);
  p.alpha.Read(a.Alpha);
  p.beta.Read(a.Beta);
  p.beta0.Read(a.Beta0);
  a.useOS = p.useOS;
  a.enabled = p.enabled;
}
}  // namespace

// `page` must be the page of the real type of `a`, since the casts check nothing. AddAnalysis
// creates the command from the same page number, and EditAnalysisOfPage compares the kind first.
void AnalysisSettingPages::WritePage(int page, AnalysisCommand& a) const {
  switch (page) {
    case kModal:
      WriteModal(modal, static_cast<ModalAnalysisCommand&>(a));
      break;
    case kGravity:
      a.caseFactors = gravity.combination.working;
      a.enabled = gravity.enabled;
      break;
    case kLoadControl:
      WriteLoadControl(loadControl, static_cast<LoadControlNLSAnalysisCommand&>(a));
      break;
    case kDispControl:
      WriteDispControl(dispControl, static_cast<DispControlNLSAnalysisCommand&>(a));
      break;
    case kDynamic:
      WriteDynamic(dynamic, static_cast<NLDynamicAnalysisCommand&>(a));
      break;
    default:
      break;
  }
}

bool AnalysisSettingPages::AddAnalysis() {
  const int page = activePage;
  // Numbers, monitor node and degree of freedom are checked before a command is created, so a
  // refusal leaves the queue unchanged and the typed values on the page.
  if (!PageNumbersRead(page)) return false;
  if (page == kDispControl) {
    const std::string why = MonitorNodeSentence();
    if (!why.empty()) {
      UserPort::Current().Notify(WithRefusal(kCheckInput, why));
      return false;
    }
    if (!WritableWord(kCheckInput, "Monitor DOF", dispControl.dof)) return false;
  }
  std::unique_ptr<AnalysisCommand> created;
  switch (page) {
    case kModal: created = std::make_unique<ModalAnalysisCommand>(); break;
    case kGravity: created = std::make_unique<OneStepNLSAnalysisCommand>(); break;
    case kLoadControl: created = std::make_unique<LoadControlNLSAnalysisCommand>(); break;
    case kDispControl: created = std::make_unique<DispControlNLSAnalysisCommand>(); break;
    case kDynamic: created = std::make_unique<NLDynamicAnalysisCommand>(); break;
    default: return false;
  }
  WritePage(page, *created);
  // A new analysis has the flag off; a copy takes the shown analysis's.
  if (page == kDispControl) static_cast<DispControlNLSAnalysisCommand&>(*created).pushover = dispControl.pushover;
  // The tag must be read before ClearPage empties the page below.
  created->SetTag(PageTag(page));
  // Ownership passes to the factory here, so the pointer must not be deleted on this side.
  analyses_->AddAnalysisCommand(created.release());
  FillAnalysisQueue();
  ClearPage(page);
  return true;
}

// An empty result means the node can be monitored; otherwise the sentence says what is wrong. Both
// adding and editing ask it before they write.
std::string AnalysisSettingPages::MonitorNodeSentence() const {
  const std::string& node = dispControl.node;
  if (node.empty()) return "The Monitor Node is empty.";
  if (nodes_->HasNodeNamed(node)) return {};
  return "The Monitor Node \"" + node + "\" is no node of the model.";
}

void AnalysisSettingPages::EditAnalysis() {
  // `current` is used without a test, so the caller must have checked it, as Ok does.
  if (!UserPort::Current().Confirm("Edit " + current->Tag() + "?", kPleaseNote)) return;
  EditAnalysisOfPage();
  analyses_->CollectAnalysisLoadCases();
}

void AnalysisSettingPages::EditAnalysisOfPage() {
  const int page = activePage;
  // An edit cannot change the kind of an analysis. If the active page belongs to another kind,
  // nothing is written, which also keeps the casts in WritePage valid.
  if (PageOfKind(current->KindName()) != page) return;
  UserPort& user = UserPort::Current();
  if (page == kDispControl) {
    // An analysis that monitors no node of the model gives the solver a line
    // it cannot run.
    const std::string why = MonitorNodeSentence();
    if (!why.empty()) {
      user.Notify(WithRefusal("error", why));
      return;
    }
  }
  const std::string tag = PageTag(page);
  if (tag.empty()) {
    user.Notify("An Analysis Tag must be entered!");
    return;
  }
  // The analysis's own tag is in the queue and would count as a duplicate, so the tag rules are
  // applied just when the tag was changed.
  const bool renamed = tag != current->Tag();
  if (renamed && !analyses_->IsNameFree(tag)) {
    user.Notify("Duplicate Analysis Tag!");
    return;
  }
  if (renamed && !WritableWord(kInvalidTag, "Tag", tag)) return;
  if (!PageNumbersRead(page)) return;
  if (page == kDispControl && !WritableWord(kCheckInput, "Monitor DOF", dispControl.dof)) return;

  // No check follows this point, so an edit is applied as a whole or not at all. The page is
  // cleared after WritePage has read it.
  if (renamed) current->SetTag(tag);
  WritePage(page, *current);
  ClearPage(page);
  FillAnalysisQueue();
  if (page == kGravity) ShowGravityCombination();
}

void AnalysisSettingPages::DeleteAnalysis() {
  // Removal goes by row, so the highlight decides what is removed, not `current`. Without a
  // highlighted row nothing is removed and the lists are just refreshed.
  if (highlighted >= 0) {
    if (!UserPort::Current().Confirm("Remove the analysis? ", kPleaseNote)) return;
    analyses_->RemoveAnalysisCommand(highlighted);
    // The pointer is dropped with the analysis, so a further Ok asks for a selection instead of
    // using the removed one.
    current = nullptr;
  }
  FillAnalysisQueue();
  ShowGravityCombination();
  analyses_->CollectAnalysisLoadCases();
}
