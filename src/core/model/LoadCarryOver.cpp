#include "model/LoadCarryOver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <iterator>
#include <tuple>
#include <utility>

#include "model/Node.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kTypedEndForces = "end forces typed by the user";
constexpr const char* kPointOutside = "a point load outside its element";
constexpr const char* kAxesNotKept = "a load along a local axis that the new element does not keep";
constexpr const char* kNotShared = "the merged elements carry different uniform loads";

// Positions this close to an end of the new element are put on that end:
// the float coordinates of the nodes leave a little noise in the fraction.
constexpr float kEndSnap = 1e-5f;
// Two axes are the same (or reversed) when their unit vectors are this
// parallel; merged elements may bend by up to 0.01 in each direction
// component.
constexpr double kParallel = 1.0 - 1e-3;

bool IsAreaLoadCaseName(const std::string& name) {
  const std::string_view prefix = kAreaLoadCasePrefix;
  return name.size() > prefix.size() && std::string_view(name).substr(0, prefix.size()) == prefix;
}

// 0, 1, 2 for the local x, y and z directions; -1 for any other word.
int LocalAxisOf(const InternedText& direction) {
  if (direction == kLoadDirLX) return 0;
  if (direction == kLoadDirLY) return 1;
  if (direction == kLoadDirLZ) return 2;
  return -1;
}

const Vec3d& Axis(const LocalAxes& axes, int k) { return k == 0 ? axes.x : k == 1 ? axes.y : axes.z; }

double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A relative position on the new element: within [0, 1], ends snapped.
float OnElement(double fraction) {
  float f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  if (f < kEndSnap) f = 0.0f;
  if (f > 1.0f - kEndSnap) f = 1.0f;
  return f;
}

bool InsideElement(float position) { return position >= 0.0f && position <= 1.0f; }

void AddLoss(LoadCarryOver::Losses* losses, const std::vector<std::string>& from,
             const InternedText& caseName, const char* reason) {
  if (!losses) return;
  // A few names say which elements are meant; a long run is counted.
  constexpr std::size_t kNamed = 4;
  constexpr ListStyle kWithinLine{"", ", ", ", ", " and ", false, false};
  ListedText elements;
  elements.AddNames(from, kNamed, kWithinLine);
  LoadCarryOver::Loss loss{elements.Shown(), caseName.str(), reason, elements.Whole()};
  // The parts of one load come one after another: a loss already named
  // among the last few is not named again.
  const auto recent = losses->size() > 8 ? losses->end() - 8 : losses->begin();
  if (std::find(recent, losses->end(), loss) == losses->end()) losses->push_back(std::move(loss));
}

LoadCarryOver::CaseLoads& CaseOf(LoadCarryOver::Loads& loads, const LoadCarryOver::CaseLoads& like) {
  for (LoadCarryOver::CaseLoads& c : loads)
    if (c.caseName == like.caseName) return c;
  loads.push_back({like.caseName, like.loadCase, {}, {}});
  return loads.back();
}

// The uniform parts, in an order in which equal sets compare equal (values
// by their bits, so that a NaN meets itself).
using UniformKey = std::tuple<std::string, std::uint32_t>;
std::vector<UniformKey> UniformKeys(const std::vector<LoadCarryOver::Part>& parts) {
  std::vector<UniformKey> keys;
  for (const LoadCarryOver::Part& p : parts)
    if (!p.point) keys.emplace_back(p.direction.str(), std::bit_cast<std::uint32_t>(p.value));
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The parts of one side of a merge in the merged element's frame; a part
// that has no exact place there is a loss.
LoadCarryOver::CaseLoads InMergedFrame(LoadCarryOver::CaseLoads side, const LoadCarryOver::Frame& from,
                                       const LoadCarryOver::Frame& merged, LoadCarryOver::Losses* losses) {
  std::vector<LoadCarryOver::Part> parts;
  parts.swap(side.parts);
  for (LoadCarryOver::Part part : parts) {
    if (const int k = LocalAxisOf(part.direction); k >= 0) {
      const double d = Dot(Axis(from.axes, k), Axis(merged.axes, k));
      if (d <= -kParallel) {
        part.value = -part.value;
      } else if (d < kParallel) {
        AddLoss(losses, side.from, side.caseName, kAxesNotKept);
        continue;
      }
    }
    if (part.point) {
      if (!InsideElement(part.position) || !(merged.length > 0)) {
        AddLoss(losses, side.from, side.caseName, kPointOutside);
        continue;
      }
      const double along = part.position * from.length;
      Vec3d at{};
      for (int c = 0; c < 3; ++c) at[c] = from.origin[c] + along * from.axes.x[c] - merged.origin[c];
      part.position = OnElement(Dot(at, merged.axes.x) / merged.length);
    }
    side.parts.push_back(part);
  }
  return side;
}

}  // namespace

LoadCarryOver::Frame LoadCarryOver::FrameOf(const Node* nodeI, const Node* nodeJ, float localAxisAngle) {
  Frame f;
  if (!nodeI || !nodeJ) return f;
  f.origin = {nodeI->X(), nodeI->Y(), nodeI->Z()};
  const double dx = static_cast<double>(nodeJ->X()) - nodeI->X();
  const double dy = static_cast<double>(nodeJ->Y()) - nodeI->Y();
  const double dz = static_cast<double>(nodeJ->Z()) - nodeI->Z();
  f.length = std::sqrt(dx * dx + dy * dy + dz * dz);
  f.axes = LineElement::ComputeLocalAxes(localAxisAngle, f.length, dx, dy, dz);
  return f;
}

LoadCarryOver::Frame LoadCarryOver::FrameOf(const LineElement& element) {
  return FrameOf(element.GetNodeI(), element.GetNodeJ(), element.localAxisAngle);
}

LoadCarryOver::Loads LoadCarryOver::LoadsOf(const LineElement& element, Losses* losses) {
  Loads loads;
  for (const ElementLoad* load : element.ElementLoads()) {
    if (IsAreaLoadCaseName(load->LoadCaseName())) continue;
    LoadCase* loadCase = nullptr;
    for (LoadCase* lc : element.LoadCases())
      if (lc && lc->Name() == load->LoadCaseName()) {
        loadCase = lc;
        break;
      }
    CaseLoads& into = CaseOf(loads, {load->CaseText(), loadCase, {}, {}});
    if (into.from.empty()) into.from.push_back(element.Name());

    std::vector<const ElementLoad*> parts(load->PartsBegin(), load->PartsEnd());
    if (load->KindText() != CompositeElementLoad::Kind()) parts.assign(1, load);
    for (const ElementLoad* part : parts) {
      const InternedText& kind = part->KindText();
      if (kind == UDefineFEFElementLoad::Kind()) {
        if (part->IsNonZero()) AddLoss(losses, into.from, into.caseName, kTypedEndForces);
        continue;
      }
      const bool point = kind == PointElementLoad::Kind();
      if (!point && kind != UniformElementLoad::Kind()) continue;
      if (part->value == 0) continue;
      into.parts.push_back({point, part->direction, part->value, part->position});
    }
  }
  // A case left without parts hands nothing on.
  std::erase_if(loads, [](const CaseLoads& c) { return c.parts.empty(); });
  return loads;
}

std::vector<LoadCarryOver::Loads> LoadCarryOver::Divide(const Loads& loads, const Frame& whole, bool axesKept,
                                                        const std::vector<Frame>& pieces, Losses* losses) {
  std::vector<Loads> out(pieces.size());
  if (pieces.empty()) return out;
  // Where each piece starts, measured along the element from its end i.
  std::vector<double> starts;
  starts.reserve(pieces.size());
  for (const Frame& piece : pieces) {
    Vec3d d{};
    for (int c = 0; c < 3; ++c) d[c] = piece.origin[c] - whole.origin[c];
    starts.push_back(Dot(d, whole.axes.x));
  }

  for (const CaseLoads& c : loads) {
    for (const Part& part : c.parts) {
      const int k = LocalAxisOf(part.direction);
      if (k > 0 && !axesKept) {
        AddLoss(losses, c.from, c.caseName, kAxesNotKept);
        continue;
      }
      if (!part.point) {
        for (Loads& piece : out) CaseOf(piece, c).parts.push_back(part);
        continue;
      }
      if (!InsideElement(part.position)) {
        AddLoss(losses, c.from, c.caseName, kPointOutside);
        continue;
      }
      // The last piece that starts at or before the point holds it.
      const double along = part.position * whole.length;
      std::size_t n = 0;
      while (n + 1 < pieces.size() && starts[n + 1] <= along) ++n;
      Part moved = part;
      moved.position =
          pieces[n].length > 0 ? OnElement((along - starts[n]) / pieces[n].length) : 0.0f;
      CaseOf(out[n], c).parts.push_back(moved);
    }
  }
  return out;
}

LoadCarryOver::Loads LoadCarryOver::Merge(Loads a, const Frame& frameA, Loads b, const Frame& frameB,
                                          const Frame& merged, Losses* losses) {
  for (CaseLoads& c : a) c = InMergedFrame(std::move(c), frameA, merged, losses);
  for (CaseLoads& c : b) c = InMergedFrame(std::move(c), frameB, merged, losses);
  auto find = [](Loads& loads, const InternedText& name) -> CaseLoads* {
    for (CaseLoads& c : loads)
      if (c.caseName == name) return &c;
    return nullptr;
  };

  Loads out;
  // One case of either side or both; the names of the elements move over.
  auto mergeCase = [&](CaseLoads* ca, CaseLoads* cb) {
    const CaseLoads& named = ca ? *ca : *cb;
    CaseLoads c{named.caseName, ca && ca->loadCase ? ca->loadCase : cb ? cb->loadCase : nullptr, {}, {}};
    const std::vector<Part> none;
    const std::vector<Part>& pa = ca ? ca->parts : none;
    const std::vector<Part>& pb = cb ? cb->parts : none;
    for (CaseLoads* side : {ca, cb})
      if (side) {
        if (c.from.empty())
          c.from = std::move(side->from);
        else
          c.from.insert(c.from.end(), std::make_move_iterator(side->from.begin()),
                        std::make_move_iterator(side->from.end()));
      }
    const bool shared = UniformKeys(pa) == UniformKeys(pb);
    if (!shared) AddLoss(losses, c.from, c.caseName, kNotShared);
    // Side a's uniform loads stand for both when they are shared; point
    // loads keep their places on the merged element.
    for (const Part& p : pa)
      if (p.point || shared) c.parts.push_back(p);
    for (const Part& p : pb)
      if (p.point) c.parts.push_back(p);
    if (!c.parts.empty()) out.push_back(std::move(c));
  };
  for (CaseLoads& ca : a) mergeCase(&ca, find(b, ca.caseName));
  for (CaseLoads& cb : b)
    if (!find(a, cb.caseName)) mergeCase(nullptr, &cb);
  return out;
}

void LoadCarryOver::Give(LineElement& element, const Loads& loads) {
  for (const CaseLoads& c : loads) {
    if (c.parts.empty()) continue;
    auto* composite = new CompositeElementLoad(c.caseName);
    for (const Part& part : c.parts) {
      ElementLoad* simple = part.point ? static_cast<ElementLoad*>(new PointElementLoad(c.caseName))
                                       : static_cast<ElementLoad*>(new UniformElementLoad(c.caseName));
      simple->direction = part.direction;
      simple->value = part.value;
      // A point load's new place is where the project file puts it (six
      // significant digits), so that its end forces are the same after a
      // save and a reading.
      if (part.point) simple->position = static_cast<float>(FileRounded(part.position));
      composite->AddLoad(simple);
    }
    LoadCase* lc = c.loadCase ? c.loadCase : LoadCaseFactory::Instance()->GetLoadCase(c.caseName);
    element.AddElementLoad(lc, composite);
  }
}

ListedText LoadCarryOver::Question(const Losses& losses) {
  if (losses.empty()) return {};
  constexpr std::size_t kShown = 10;
  ListedText text("These element loads cannot be carried over to the new elements and will be removed:");
  std::vector<ListedText> lines;
  for (const Loss& loss : losses) {
    const std::string rest = ", load case " + loss.caseName + ": " + loss.reason;
    lines.push_back(ListedText().Add(loss.elements + rest, loss.allElements + rest));
  }
  constexpr ListStyle kOnLines{"\n", "\n", "\n", "\nand "};
  text.AddItems(lines, kShown, kOnLines);
  text += "\nGo on?";
  return text;
}
