/*
 * Fills the fields of the element-load pages from a selected element and writes them back as loads
 * of a named load case. ShowElementLoad reads the composite the element holds for the case and
 * picks the page by its first part. Each Apply function runs CheckStart, converts its fields, and
 * only then gets the load case and calls PutOnElements, so a refused value changes no element.
 * PutOnElements deletes, adds or replaces a composite on each listed element, with the parts built
 * by a lambda of the page.
 */
#include "editing/ElementLoadAssignment.h"

#include <algorithm>
#include <memory>

#include "editing/ElementListAssignment.h"
#include "editing/TypedFieldsAssignment.h"
#include "model/LineElement.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

namespace {

// The position in this table is the index kept in the direction fields, so reordering it changes
// what an index means. Index 6 is also the fallback of both conversions below, and the count 7 is
// repeated there.
const char* const kDirections[7] = {kLoadDirLX, kLoadDirLY, kLoadDirLZ, kLoadDirGX,
                                    kLoadDirGY, kLoadDirGZ, kLoadDirGravity};

void Notify(const std::string& text) { UserPort::Current().Notify(text); }

constexpr const char* kInvalidValue = "Invalid Value";

// Steps 1 and 2 of every OK and the case-name check; true when the OK may
// go on to read its numbers.
bool CheckStart(const std::vector<LineElement*>& elements, const std::string& caseName, bool pointPage) {
  // The first failing test returns, so one OK gives one message for these two. `pointPage` changes
  // the wording, not the tests.
  if (caseName.empty()) {
    Notify(pointPage ? "A Load Case must be selected!" : "Please select a load case.");
    return false;
  }
  if (elements.empty()) {
    Notify(pointPage ? "An element must be selected!" : "Element_Coll.empty()");
    return false;
  }
  // A name the factory finds is accepted as it is; only an unknown name has to pass the tag check,
  // before any caller hands it to GetLoadCase.
  if (!LoadCaseFactory::Instance()->FindLoadCase(caseName) && !IsWritableLoadCaseTag(caseName)) return false;
  return true;
}

// Puts one composite of the case on every listed element by the option.
template <class Build>
void PutOnElements(const std::vector<LineElement*>& elements, LoadCase* loadCase, ElementLoadOption option,
                   Build build) {
  for (LineElement* e : elements) {
    if (!IsListedElement(e)) continue;
    // Deleting needs no new load, so `build` is not called and the values read from the fields
    // play no part.
    if (option == ElementLoadOption::kDelete) {
      e->RemoveElementLoad(loadCase);
      continue;
    }
    // Each element needs a composite of its own, because release() below hands the bare pointer to
    // that element. Until then the unique_ptr frees it if `build` throws.
    auto composite = std::make_unique<CompositeElementLoad>(loadCase->Name());
    build(*composite);
    if (option == ElementLoadOption::kAdd) {
      e->AddElementLoad(loadCase, composite.release());
    } else {
      // The case is attached first so that the element and the case know
      // each other, as an added load does.
      if (std::find(e->LoadCases().begin(), e->LoadCases().end(), loadCase) == e->LoadCases().end())
        e->AttachLoadCase(loadCase);
      e->ReplaceElementLoad(loadCase, composite.release());
    }
  }
}

}  // namespace

ElementLoadFields::ElementLoadFields() {
  pointLoad.SetText("1");
  pointPosition.SetText("0.5");
}

bool ElementLoadFields::AddPointRow() {
  // Only a place for Take to write to. The row keeps the two fields with their text, and
  // ApplyPointLoads converts them again.
  float value = 0;
  if (!kElementLoadPointLoad.Take(pointLoad, value, kInvalidValue) ||
      !kElementLoadPointPosition.Take(pointPosition, value, kInvalidValue))
    return false;
  // Positions are compared by their text and the load plays no part, so a second row at "0.5" is
  // refused whatever its load.
  for (const PointLoadRow& row : points)
    if (row.position.Text() == pointPosition.Text()) {
      Notify("A load at position " + pointPosition.Text() + " is listed already.");
      return false;
    }
  points.push_back({pointPosition, pointLoad});
  return true;
}

void ElementLoadFields::RemovePointRow(int index) {
  // An index outside the list, such as -1, removes nothing.
  if (index < 0 || index >= static_cast<int>(points.size())) return;
  points.erase(points.begin() + index);
}

std::string IndexToDirection(int index) { return index >= 0 && index < 7 ? kDirections[index] : kLoadDirGravity; }

// An unknown keyword gives 6, in step with IndexToDirection: index 9 becomes gravity there and
// comes back as 6.
int DirectionToIndex(const std::string& keyword) {
  for (int i = 0; i < 7; ++i)
    if (keyword == kDirections[i]) return i;
  return 6;
}

std::vector<std::string> ElementLoadCaseNames() {
  std::vector<std::string> names;
  // Cases of area loads are left out; the other names keep the factory's order.
  for (const LoadCase* c : LoadCaseFactory::Instance()->GetLoadCases())
    if (!c->IsAreaLoadCase()) names.push_back(c->Name());
  return names;
}

void ShowElementLoad(const std::vector<LineElement*>& elements, const std::string& caseName,
                     ElementLoadFields& fields) {
  // On this and the next early return the fields keep what they held.
  if (elements.size() != 1 || caseName.empty()) return;
  const LineElement* e = elements.front();
  if (!e->HasElementLoads()) return;
  // From here the old values are gone, even when no load of the element belongs to `caseName`;
  // zeros and an empty point list then remain.
  for (NumberField& f : fields.fef) f.SetText("0");
  fields.uniform.SetText("0");
  fields.pointLoad.SetText("0");
  fields.pointPosition.SetText("0");
  fields.points.clear();
  for (const ElementLoad* load : e->ElementLoads()) {
    if (load->LoadCaseName() != caseName || load->LoadType() != kCompositeLoadType) continue;
    // Has to precede the read of the first part, which an empty composite does not have.
    if (load->PartsBegin() == load->PartsEnd()) continue;
    // This part alone decides the page. Of a fixed-end-force or uniform composite, it is also the
    // only part shown.
    const ElementLoad* first = *load->PartsBegin();
    if (first->LoadType() == kUserDefineLoadType) {
      fields.page = ElementLoadPage::kFEF;
      // Any direction other than the local keyword shows as 1, the index that ApplyFixedEndForces
      // writes as global.
      fields.fefFrame = first->direction == kUserDefinedInLocal ? 0 : 1;
      // Missing values show as 0: with 6 stored forces, fields 6 to 11 read 0.
      for (int i = 0; i < 12; ++i)
        fields.fef[i].Show(i < static_cast<int>(first->fixedEndForces.size()) ? first->fixedEndForces[i] : 0.0);
    } else if (first->LoadType() == kUniformLoadType) {
      fields.page = ElementLoadPage::kUniform;
      fields.uniformDirection = DirectionToIndex(first->direction);
      fields.uniform.Show(first->value);
    } else if (first->LoadType() == kPointLoadType) {
      fields.page = ElementLoadPage::kPoint;
      fields.pointDirection = DirectionToIndex(first->direction);
      // Goes over all parts because ApplyPointLoads stores one part per row.
      for (auto part = load->PartsBegin(); part != load->PartsEnd(); ++part) {
        if ((*part)->LoadType() != kPointLoadType) continue;
        PointLoadRow row;
        row.position.Show((*part)->position);
        row.load.Show((*part)->value);
        // The first part at a position wins, which keeps the rule of AddPointRow: parts at 0.3,
        // 0.3 and 0.7 give two rows.
        const bool taken = std::any_of(fields.points.begin(), fields.points.end(), [&](const PointLoadRow& r) {
          return r.position.Text() == row.position.Text();
        });
        if (!taken) fields.points.push_back(row);
      }
    }
  }
}

bool ApplyFixedEndForces(const std::vector<LineElement*>& elements, const std::string& caseName,
                         ElementLoadOption option, const ElementLoadFields& fields) {
  if (!CheckStart(elements, caseName, false)) return false;
  // The fields are read for a delete too, so text that does not convert stops the delete as well.
  std::vector<double> values(12, 0.0);
  // An empty field is a force of 0.
  for (int i = 0; i < 12; ++i)
    if (!fields.fef[i].Text().empty() && !kElementLoadFixedEndForces[i].Take(fields.fef[i], values[i], kInvalidValue))
      return false;
  // Comes after all twelve conversions, so a bad field ends the call before the case is fetched.
  LoadCase* loadCase = LoadCaseFactory::Instance()->GetLoadCase(caseName);
  const char* frame = fields.fefFrame == 1 ? kUserDefinedInGlobal : kUserDefinedInLocal;
  PutOnElements(elements, loadCase, option, [&](CompositeElementLoad& composite) {
    auto* part = new UDefineFEFElementLoad(caseName);
    part->fixedEndForces = values;
    part->direction = frame;
    composite.AddLoad(part);
  });
  return true;
}

bool ApplyUniformLoad(const std::vector<LineElement*>& elements, const std::string& caseName,
                      ElementLoadOption option, const ElementLoadFields& fields) {
  if (!CheckStart(elements, caseName, false)) return false;
  float value = 0;
  // For a delete the field is not read; `value` then stays 0 and goes unused, since the lambda
  // below is not called.
  if (option != ElementLoadOption::kDelete && !kElementLoadPerLength.Take(fields.uniform, value, kInvalidValue))
    return false;
  LoadCase* loadCase = LoadCaseFactory::Instance()->GetLoadCase(caseName);
  const std::string direction = IndexToDirection(fields.uniformDirection);
  PutOnElements(elements, loadCase, option, [&](CompositeElementLoad& composite) {
    auto* part = new UniformElementLoad(caseName);
    part->value = value;
    part->direction = direction;
    composite.AddLoad(part);
  });
  return true;
}

bool ApplyPointLoads(const std::vector<LineElement*>& elements, const std::string& caseName,
                     ElementLoadOption option, const ElementLoadFields& fields) {
  if (!CheckStart(elements, caseName, true)) return false;
  // The list always shows one row: an empty list is a blank row, which
  // does not convert. Delete converts the list too.
  std::vector<std::pair<float, float>> rows;
  for (const PointLoadRow& row : fields.points) {
    float position = 0, load = 0;
    // A cell is named by its column and its row, counted from 1.
    const int index = static_cast<int>(rows.size());
    const std::string rowName = " of row " + std::to_string(index + 1);
    // Each accepted row is stored, so the size of `rows` is the index of the row being read. When
    // the third row fails, `index` is 2 and the name is "Position of row 3" or "Load of row 3".
    if (!kElementLoadPointPosition.Take(row.position, position, kInvalidValue, index, "Position" + rowName) ||
        !kElementLoadPointLoad.Take(row.load, load, kInvalidValue, index, "Load" + rowName))
      return false;
    rows.emplace_back(position, load);
  }
  if (rows.empty()) {
    Notify(std::string(kInvalidValue) + ": no point load is listed; add one with \"+\".");
    return false;
  }
  LoadCase* loadCase = LoadCaseFactory::Instance()->GetLoadCase(caseName);
  const std::string direction = IndexToDirection(fields.pointDirection);
  PutOnElements(elements, loadCase, option, [&](CompositeElementLoad& composite) {
    // All rows go into the one composite and share a direction: rows at 0.25 and 0.75 give two
    // parts, which ShowElementLoad can list again as two rows.
    for (const auto& [position, load] : rows) {
      auto* part = new PointElementLoad(caseName);
      part->value = load;
      part->position = position;
      part->direction = direction;
      composite.AddLoad(part);
    }
  });
  return true;
}
