#include "model/GridDB.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "model/Tolerances.h"
#include "util/ListLines.h"
#include "util/NumberText.h"

namespace {

// First and last line of a direction; 0 and 0 for a direction without lines.
float FirstLine(const std::vector<float>& lines) { return lines.empty() ? 0.0f : lines.front(); }
float LastLine(const std::vector<float>& lines) { return lines.empty() ? 0.0f : lines.back(); }

// Last minus first line; 0 with fewer than two lines.
float Extent(const std::vector<float>& lines) {
  return lines.size() < 2 ? 0.0f : lines.back() - lines.front();
}

// A scale is usable only when it is a positive finite number; a client side
// of zero pixels or an empty grid would otherwise give infinity, NaN or 0.
bool IsUsableScale(double value) { return std::isfinite(value) && value > 0.0; }

// The scale that fits `extent` into `pixels` times `share` of the client
// side, or 0 when the side has no pixels.
double ScaleFor(double extent, int pixels, double share) {
  if (pixels <= 0) return 0.0;
  return extent / (share * pixels);
}

}  // namespace

GridDB* GridDB::Instance() {
  // Created on first request and deliberately never destroyed: other
  // process-wide stores keep pointers to it until the process ends.
  static GridDB* const instance = new GridDB();
  return instance;
}

GridDB::GridDB() {
  scale = 1.0;
  snapTolerance = Tolerances::kSnapPixels * scale;
  currentInclinedPlane = nullptr;
  SetXZGrid(6, 40, 4, 60);
  SetStoryGrid(4, 120, 80);
}

void GridDB::SetXZGrid(int xBayCount, float xSpacingValue, int zBayCount, float zSpacingValue) {
  std::vector<float>& xLines = gridLines[kPlaneX];
  std::vector<float>& zLines = gridLines[kPlaneZ];
  xLines.clear();
  zLines.clear();
  xSpacing = xSpacingValue;
  zSpacing = zSpacingValue;
  xBays = xBayCount;
  zBays = zBayCount;

  for (int i = 0; i <= xBayCount; ++i) xLines.push_back(static_cast<float>(i) * xSpacingValue);
  for (int i = 0; i <= zBayCount; ++i) zLines.push_back(static_cast<float>(i) * zSpacingValue);
  // Equal to bays times spacing for a regular grid, and 0 for a grid with
  // fewer than two lines.
  xExtent = Extent(xLines);
  zExtent = Extent(zLines);
}

void GridDB::SetStoryGrid(int storyCount, float firstHeight, float typicalHeight) {
  std::vector<float>& levels = gridLines[kPlaneStory];
  levels.clear();
  stories = storyCount;
  firstStoryHeight = firstHeight;
  typicalStoryHeight = typicalHeight;

  levels.push_back(0.0f);
  for (int i = 1; i <= storyCount; ++i) {
    levels.push_back(firstHeight + static_cast<float>(i - 1) * typicalHeight);
  }
  // (stories - 1) * typical + first for one story or more; 0 for none.
  yExtent = Extent(levels);
}

const std::vector<float>& GridDB::Lines(int type) const {
  static const std::vector<float> kNoLines;
  auto it = gridLines.find(type);
  return it == gridLines.end() ? kNoLines : it->second;
}

float GridDB::SelectGridPlane(int type, int index) {
  currentInclinedPlane = nullptr;
  currentViewType = type;
  const std::vector<float>& lines = Lines(type);
  if (index < 1 || static_cast<std::size_t>(index) > lines.size()) return 0.0f;
  currentPlaneCoordinate = lines[static_cast<std::size_t>(index - 1)];
  return currentPlaneCoordinate;
}

bool GridDB::IsValidGridIndex(int type, int index) {
  currentInclinedPlane = nullptr;
  return index >= 1 && static_cast<std::size_t>(index) <= Lines(type).size();
}

bool GridDB::SelectInclinedPlane(const std::string& name) {
  currentInclinedPlane = nullptr;
  auto it = firstPlaneByName.find(name);
  if (it == firstPlaneByName.end() || !it->second->IsBuilt()) return false;
  currentInclinedPlane = it->second;
  return true;
}

void GridDB::AddInclinedPlane(std::unique_ptr<InclinedPlane> plane) {
  if (!plane) return;
  firstPlaneByName.emplace(plane->name, plane.get());  // keeps an earlier plane of that name
  inclinedPlanes.push_back(std::move(plane));
}

void GridDB::SetViewPlane(int type) {
  currentViewType = type;
  switch (type) {
    case kPlaneX:
      horizontalMin = FirstLine(Lines(kPlaneZ));
      horizontalMax = LastLine(Lines(kPlaneZ));
      verticalMin = FirstLine(Lines(kPlaneStory));
      verticalMax = LastLine(Lines(kPlaneStory));
      break;
    case kPlaneStory:
      horizontalMin = FirstLine(Lines(kPlaneX));
      horizontalMax = LastLine(Lines(kPlaneX));
      verticalMin = FirstLine(Lines(kPlaneZ));
      verticalMax = LastLine(Lines(kPlaneZ));
      break;
    case kPlaneZ:
      horizontalMin = FirstLine(Lines(kPlaneX));
      horizontalMax = LastLine(Lines(kPlaneX));
      verticalMin = FirstLine(Lines(kPlaneStory));
      verticalMax = LastLine(Lines(kPlaneStory));
      break;
    case kPlaneInclined:
      if (currentInclinedPlane == nullptr) return;
      horizontalMin = 0.0;
      horizontalMax = currentInclinedPlane->Width();
      verticalMin = 0.0;
      verticalMax = currentInclinedPlane->Height();
      break;
    default:
      return;
  }
  horizontalSize = horizontalMax - horizontalMin;
  verticalSize = verticalMax - verticalMin;
  halfHorizontalSize = horizontalSize / 2.0;
  halfVerticalSize = verticalSize / 2.0;
}

bool GridDB::SnapToGrid(int type, float& horizontal, float& vertical) {
  horizontalSnapped = false;
  verticalSnapped = false;

  // Moves `value` onto the nearest line within the snap tolerance; of two
  // lines at the same distance the later one wins. Distances are measured
  // from the value as it came in, so the answer is the nearest line.
  auto snap = [this](const float* first, const float* last, float& value, bool& snapped) {
    const float original = value;
    bestDistance = static_cast<float>(snapTolerance);
    for (const float* line = first; line != last; ++line) {
      lastDistance = std::fabs(*line - original);
      if (lastDistance <= bestDistance) {
        bestDistance = lastDistance;
        value = *line;
        snapped = true;
      }
    }
  };
  auto snapAll = [&](int direction, float& value, bool& snapped) {
    const std::vector<float>& lines = Lines(direction);
    snap(lines.data(), lines.data() + lines.size(), value, snapped);
  };
  // Vertical coordinate of the elevation planes: the base level is tried on
  // its own first, then all levels.
  auto snapLevels = [&](float& value, bool& snapped) {
    const std::vector<float>& levels = Lines(kPlaneStory);
    if (!levels.empty()) snap(levels.data(), levels.data() + 1, value, snapped);
    snapAll(kPlaneStory, value, snapped);
  };

  switch (type) {
    case kPlaneStory:
      snapAll(kPlaneX, horizontal, horizontalSnapped);
      snapAll(kPlaneZ, vertical, verticalSnapped);
      break;
    case kPlaneZ:
      snapAll(kPlaneX, horizontal, horizontalSnapped);
      snapLevels(vertical, verticalSnapped);
      break;
    case kPlaneX:
      snapAll(kPlaneZ, horizontal, horizontalSnapped);
      snapLevels(vertical, verticalSnapped);
      break;
    default:  // the inclined plane and unknown kinds have no grid lines
      return false;
  }
  return horizontalSnapped && verticalSnapped;
}

void GridDB::ComputeExtents() {
  xExtent = Extent(Lines(kPlaneX));
  zExtent = Extent(Lines(kPlaneZ));
  yExtent = Extent(Lines(kPlaneStory));
  largestExtent = xExtent;
  if (zExtent > largestExtent) largestExtent = zExtent;
  if (yExtent > largestExtent) largestExtent = yExtent;
}

double GridDB::FitToClient(int width, int height) {
  const int directions[3] = {kPlaneX, kPlaneStory, kPlaneZ};
  for (int i = 0; i < 3; ++i) {
    const std::vector<float>& lines = Lines(directions[i]);
    const std::size_t at = static_cast<std::size_t>(2 * i);
    elementSelectionRange[at] = nodeSelectionRange[at] = FirstLine(lines);
    elementSelectionRange[at + 1] = nodeSelectionRange[at + 1] = LastLine(lines);
  }
  SetClientSize(width, height);
  ComputeExtents();

  double fitted = ScaleFor(largestExtent, width, 0.7);
  const double byHeight = ScaleFor(largestExtent, height, 0.8);
  if (byHeight > fitted) fitted = byHeight;
  // An empty grid or a client without pixels keeps the scale it had.
  if (IsUsableScale(fitted)) scale = fitted;
  return scale;
}

void GridDB::UpdateScale() {
  ComputeExtents();
  const double byWidth = ScaleFor(largestExtent, clientWidth, 0.7);
  if (IsUsableScale(byWidth) && byWidth > scale) scale = byWidth;
  const double byHeight = ScaleFor(largestExtent, clientHeight, 0.8);
  if (IsUsableScale(byHeight) && byHeight > scale) scale = byHeight;
}

void GridDB::FitView(int type, int width, int height) {
  SetClientSize(width, height);
  SetViewPlane(type);
  horizontalMargin = static_cast<float>((width * scale - horizontalSize) / 2.0);
  verticalMargin = static_cast<float>((height * scale - verticalSize) / 2.0);

  switch (type) {
    case kPlaneX:
    case kPlaneZ:
    case kPlaneInclined:
      viewLeft = horizontalMin - horizontalMargin;
      viewRight = horizontalMin + scale * width - horizontalMargin;
      viewBottom = verticalMin - verticalMargin;
      viewTop = verticalMin + scale * height - verticalMargin;
      break;
    case kPlaneStory:
      // Z grows downwards on the screen.
      viewLeft = horizontalMin - horizontalMargin;
      viewRight = horizontalMin + scale * width - horizontalMargin;
      viewBottom = verticalMin + scale * height - verticalMargin;
      viewTop = verticalMin - verticalMargin;
      break;
    default:
      break;
  }
}

void GridDB::SetClientSize(int width, int height) {
  clientWidth = width;
  clientHeight = height;
}

bool GridDB::HasGrid() const {
  return Lines(kPlaneX).size() > 1 && Lines(kPlaneStory).size() > 1 && Lines(kPlaneZ).size() > 1;
}

bool GridDB::IsEmpty() const { return gridLines.empty(); }

void GridDB::Clear() {
  currentInclinedPlane = nullptr;
  gridLines.clear();
  firstPlaneByName.clear();
  inclinedPlanes.clear();
  buildingPropertyValues.clear();
  buildingPropertyNames.clear();
  scale = 1.0;
}

void GridDB::Write(std::ostream& os) const {
  // Numbers in the stream's default format with "." as decimal point,
  // whatever the locale or flags of the caller's stream.
  std::ostringstream out;
  out.imbue(FileLocale());

  const struct {
    int type;
    const char* keyword;
  } directions[3] = {{kPlaneX, "XDIR"}, {kPlaneStory, "YDIR"}, {kPlaneZ, "ZDIR"}};
  // A direction of more grid lines than one line of the file holds goes on
  // several lines of its keyword, whose grid lines the reader joins.
  std::ostringstream number;
  number.imbue(FileLocale());
  std::vector<std::string> numbers;
  for (const auto& direction : directions) {
    const std::vector<float>& lines = Lines(direction.type);
    if (lines.empty()) {
      out << '\n';
      continue;
    }
    numbers.clear();
    for (float line : lines) {
      number.str({});
      number << line;
      numbers.push_back(number.str());
    }
    ListLines written(std::string("GUI_GRID  ") + direction.keyword, 2, false);
    for (const std::string& text : numbers) written.Add(text);
    written.Write(out);
  }

  for (const auto& plane : inclinedPlanes) {
    out << "GUI_INCLINED_PLANE  " << plane->name;
    const float numbers[10] = {plane->a,    plane->b,    plane->c,    plane->d,    plane->xMin,
                               plane->xMax, plane->yMin, plane->yMax, plane->zMin, plane->zMax};
    for (float number : numbers) out << "  " << number;
    out << '\n';
  }
  out << '\n';

  for (const auto& [key, value] : buildingPropertyValues) {
    auto name = buildingPropertyNames.find(key);
    out << "GUI_BUILDING_PROPERTIES  " << key << "  " << value << "  "
        << (name == buildingPropertyNames.end() ? std::string() : name->second) << '\n';
  }
  out << "\n\n\n";

  os << out.str();
}

void GridDB::UpdateBounds() {
  const std::vector<float>& x = Lines(kPlaneX);
  const std::vector<float>& y = Lines(kPlaneStory);
  const std::vector<float>& z = Lines(kPlaneZ);
  boundXMin = FirstLine(x);
  boundXMax = LastLine(x);
  boundYMin = FirstLine(y);
  boundYMax = LastLine(y);
  boundZMin = FirstLine(z);
  boundZMax = LastLine(z);
  boundXExtent = boundXMax - boundXMin;
  boundYExtent = boundYMax - boundYMin;
  boundZExtent = boundZMax - boundZMin;
}
