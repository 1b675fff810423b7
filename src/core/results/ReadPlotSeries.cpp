/*
 * Builds the curve of one plot choice as a flat list of x, y pairs that starts with the point (0,
 * 0). ReadPlotSeries picks a reader by page. Nodes and elements are looked up by tag and read step
 * by step through ReadSteps from history files that may be split into parts, while force and
 * energy groups come from text files whose columns are loaded whole. Each path reads the result
 * header first for its number of steps or rows, and fills a local series that replaces the
 * caller's only at the end.
 */
#include "results/ReadPlotSeries.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "model/AbsElement.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "model/NodeDB.h"
#include "results/HistoryParts.h"
#include "results/ModelNumbering.h"
#include "results/PlotFunction.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadGroup3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultFileNames.h"
#include "results/ResultHeader.h"
#include "util/UserPort.h"

namespace {

std::string UpperCased(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for the negative values
  // a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Without a callback the read runs to its end; a callback that returns false stops it.
bool KeepGoing(const PlotReadSettings& settings) { return !settings.step || settings.step(); }

// Reads (time, value) for steps 1 to `steps` from the parts; `read` gives
// the pair of one step from its reader. False when a read ends early or a
// value is not in the file.
template <class Reader, class ReadStep>
bool ReadSteps(const PlotReadSettings& settings, const HistoryParts<Reader>& parts, int steps,
               ReadStep read, PlotSeries& out) {
  // The origin comes before step 1, so n steps give 2 n + 2 floats.
  out.assign({0.0f, 0.0f});
  // Room for the steps the attached files hold: a header may claim more
  // steps than the parts before a numbering gap hold, and the series ends at
  // the gap.
  std::int64_t held = std::max(steps, 0);
  // A header of 1000 steps over two numbered parts of 300 steps each reserves for 600 steps, 1202
  // floats. The limit concerns memory only; the loop still ends where no reader is found.
  if (parts.Numbered())
    held = std::min<std::int64_t>(held, static_cast<std::int64_t>(parts.Readers().size()) *
                                            std::max(parts.StepsPerPart(), 0));
  out.reserve(2 * static_cast<std::size_t>(held) + 2);
  for (int s = 1; s <= steps; ++s) {
    if (!KeepGoing(settings)) return false;
    Reader* reader = parts.ReaderOfStep(s);
    if (!reader) break;  // past the last part: the series ends there
    float x = 0, y = 0;
    read(*reader, s, x, y);
    // Tested before the pair is stored, because a failed read gives 0, which would look like a
    // real value in the plot.
    if (reader->LastReadFailed()) return false;
    out.push_back(x);
    out.push_back(y);
  }
  return true;
}

bool ReadNodeSeries(const PlotReadSettings& settings, const PlotPageChoices& c, PlotSeries& series) {
  NodeDB* nodes = NodeDB::Instance();
  const Node* node = nodes->FindNode(c.tag);
  // Secondary nodes are searched only when the first lookup finds nothing, so the first lookup
  // wins if both know the tag.
  if (!node) node = nodes->FindSecondaryNode(c.tag);
  if (!node) return false;
  const int k = node->number;
  // The choice counts from 0, the reader's degree of freedom from 1.
  const int d = c.first + 1;
  const int response = c.second;
  const std::string stem = ResultStem(settings.inputStem);
  ResultHeader header;
  if (!ReadResultHeader(stem, 1, header)) return false;
  const int count = nodes->GetNodeCount();
  HistoryParts<ReadNodeDis3D> parts;
  if (!parts.Attach(stem, kNodeHistory, count, header.nodeSteps,
                    StepsPerPart(settings.budgetKiB, count, kNodeHistory.recordBytes), NodeNumbersMatch()))
    return false;
  // Filled apart from `series`, so that a read stopped halfway leaves the caller's curve as it
  // was.
  PlotSeries out;
  auto read = [&](ReadNodeDis3D& r, int s, float& x, float& y) {
    x = static_cast<float>(r.ReadTime(s));
    // The next read sets LastReadFailed anew, so without this return a good value would hide a
    // failed time.
    if (r.LastReadFailed()) return;
    // 2 is acceleration and 1 velocity; any other response gives displacement.
    const double v = response == 2   ? r.ReadAcceleration(s, d, k)
                     : response == 1 ? r.ReadVelocity(s, d, k)
                                     : r.ReadDisplacement(s, d, k);
    y = static_cast<float>(v);
  };
  if (!ReadSteps(settings, parts, header.nodeSteps, read, out)) return false;
  series = std::move(out);
  return true;
}

const AbsElement* FindElement(int page, const std::string& tag) {
  ElementDB* elements = ElementDB::Instance();
  if (page == kPanelPage) return elements->FindPanelElement(tag);
  if (page == kJointPage) return elements->FindJointElement(tag);
  // Beam-column, truss and damper pages share this lookup, and the tag alone decides which line
  // element is found.
  return elements->FindLineElement(tag);
}

bool ReadElementSeries(const PlotReadSettings& settings, int page, const PlotPageChoices& c,
                       PlotSeries& series) {
  const AbsElement* element = FindElement(page, c.tag);
  if (!element) return false;
  // The solver number, counted from 1, picks the element's record within each step.
  const int a = element->solverNumber;
  const std::string stem = ResultStem(settings.inputStem);
  ResultHeader header;
  if (!ReadResultHeader(stem, 2, header)) return false;
  int column = c.first + 1;  // truss, damper and joint: the response number
  if (page == kBeamColumnPage) {
    column = BeamColumnColumn(c.first, c.second);
    // A negative column means that this choice has no curve. The user is told and the call
    // succeeds with an empty series, before a history file is attached.
    if (column < 0) {
      UserPort::Current().Notify(kFxMxNeverYield);
      series.clear();
      return true;
    }
  } else if (page == kPanelPage) {
    column = PanelColumn(c.first, c.second);
    if (column < 0) {
      UserPort::Current().Notify(kOnlyForShearForce);
      // Here the series keeps the single point (0, 0), unlike the beam-column case above, which
      // leaves it empty.
      series.assign({0.0f, 0.0f});
      return true;
    }
  }
  const int count = ElementDB::Instance()->GetElementCount();
  HistoryParts<ReadPlasticHinge3D> parts;
  if (!parts.Attach(stem, kElementHistory, count, header.elementSteps,
                    StepsPerPart(settings.budgetKiB, count, kElementHistory.recordBytes),
                    ElementNumbersMatch()))
    return false;
  PlotSeries out;
  auto read = [&](ReadPlasticHinge3D& r, int s, float& x, float& y) {
    // Column 0 gives the x value, which is why the plain responses above start at column 1.
    x = static_cast<float>(r.ReadValue(a, s, 0));
    // Returns at once for the same reason as in the node read: the second read would overwrite the
    // failure.
    if (r.LastReadFailed()) return;
    y = static_cast<float>(r.ReadValue(a, s, column));
  };
  if (!ReadSteps(settings, parts, header.elementSteps, read, out)) return false;
  series = std::move(out);
  return true;
}

// The path of the text result file `name`; empty, with the user told, when
// there is none.
std::string FoundOrTold(const std::string& name) {
  std::string path = FindResultFile(name);
  if (path.empty()) UserPort::Current().Notify(DoesNotExistMessage(name));
  return path;
}

bool ReadForceGroupSeries(const PlotReadSettings& settings, const PlotPageChoices& c, PlotSeries& series) {
  const std::string stem = ResultStem(settings.inputStem);
  ResultHeader header;
  if (!ReadResultHeader(stem, 4, header)) return false;
  // A choice outside 0 to 2 is moved to the nearest section, so 5 reads the same file as 2.
  const std::string name = SectionFileName(stem, std::clamp(c.first, 0, 2));
  const std::string path = FoundOrTold(name);
  if (path.empty()) return false;
  // A negative count is raised to 0 first; converted directly, -1 would become 4294967295 rows.
  const auto rows = static_cast<std::uint32_t>(std::max(header.groupRows, 0));
  ReadGroup3D reader(path, rows, name);
  if (!reader.IsUsable()) return false;
  const std::vector<float>& x = reader.Column("Time/Step");
  // The tag is upper-cased before the lookup, so "core" looks for the title "Group-CORE".
  const std::vector<float>& value = reader.Column("Group-" + UpperCased(c.tag));
  PlotSeries out{0.0f, 0.0f};
  for (std::size_t i = 0; i < x.size(); ++i) {
    out.push_back(x[i]);
    // A group without a column, or with a column of another length than the times, is drawn as
    // zeros over the whole time range, and the call still succeeds.
    out.push_back(value.size() == x.size() ? value[i] : 0.0f);
  }
  series = std::move(out);
  return true;
}

bool ReadEnergyGroupSeries(const PlotReadSettings& settings, const PlotPageChoices& c, PlotSeries& series) {
  const std::string stem = ResultStem(settings.inputStem);
  ResultHeader header;
  if (!ReadResultHeader(stem, 4, header)) return false;
  const std::string name = stem + kEnergyExtension;
  const std::string path = FoundOrTold(name);
  if (path.empty()) return false;
  const auto rows = static_cast<std::uint32_t>(std::max(header.energyRows, 0));
  ReadEnergy3D reader(path, rows, name);
  if (!reader.IsUsable()) return false;
  // Used as it stands for "All_Groups", and also kept when no title matches the tag below.
  int column = c.first + 1;
  if (c.tag != "All_Groups") {
    const std::string wanted = "ElementGroup-" + UpperCased(c.tag);
    for (const auto& [index, title] : reader.Titles) {
      if (title == wanted) {
        column = index;
        break;
      }
    }
  }
  const std::vector<float>& x = reader.Column(0);
  const std::vector<float>& value = reader.Column(column);
  PlotSeries out{0.0f, 0.0f};
  // Unlike a force group, a column that does not match the times in length adds no points: the
  // series is just (0, 0), and the call still succeeds.
  if (value.size() == x.size()) {
    for (std::size_t i = 0; i < x.size(); ++i) {
      out.push_back(x[i]);
      out.push_back(value[i]);
    }
  }
  series = std::move(out);
  return true;
}

}  // namespace

// On false, `series` is unchanged on every path. True does not promise a curve: a choice without
// one gives an empty series or the origin alone.
bool ReadPlotSeries(const PlotReadSettings& settings, int page, const PlotPageChoices& choices,
                    PlotSeries& series) {
  switch (page) {
    case kNodePage: return ReadNodeSeries(settings, choices, series);
    // These five pages read the same element-history records and differ only in how the element
    // and its column are found.
    case kBeamColumnPage:
    case kTrussPage:
    case kDamperPage:
    case kPanelPage:
    case kJointPage: return ReadElementSeries(settings, page, choices, series);
    case kForceGroupPage: return ReadForceGroupSeries(settings, choices, series);
    case kEnergyGroupPage: return ReadEnergyGroupSeries(settings, choices, series);
    default: return false;
  }
}
