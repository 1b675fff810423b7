#pragma once

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/InclinedPlane.h"
#include "model/ViewPlaneType.h"

// The single store of the building's grid: grid coordinates per direction
// (X lines, Y story levels, Z lines), the inclined planes, the working plane
// of the plane view and its drawing window, snapping onto grid lines, the
// search window's ranges and the building properties carried from file to
// file.
class GridDB {
 public:
  static GridDB* Instance();

  GridDB(const GridDB&) = delete;
  GridDB& operator=(const GridDB&) = delete;

  void SetXZGrid(int xBays, float xSpacing, int zBays, float zSpacing);
  void SetStoryGrid(int stories, float firstStoryHeight, float typicalStoryHeight);

  // Clears the current inclined plane, makes grid line `index` (from 1) of
  // `type`'s direction the current plane and returns its coordinate. The
  // caller checks the index first; an index outside the lines returns 0 and
  // keeps the previous plane coordinate.
  float SelectGridPlane(int type, int index);
  bool IsValidGridIndex(int type, int index);
  bool SelectInclinedPlane(const std::string& name);
  void SetViewPlane(int type);
  bool SnapToGrid(int type, float& horizontal, float& vertical);
  double FitToClient(int width, int height);
  void UpdateScale();
  void FitView(int type, int width, int height);
  void SetClientSize(int width, int height);
  bool HasGrid() const;
  bool IsEmpty() const;
  void Clear();
  void Write(std::ostream& os) const;
  void UpdateBounds();

  // Appends a plane read from a file; the store owns it.
  void AddInclinedPlane(std::unique_ptr<InclinedPlane> plane);
  const std::vector<std::unique_ptr<InclinedPlane>>& InclinedPlanes() const { return inclinedPlanes; }
  // The grid lines of one direction (0 X, 1 Y, 2 Z); empty when absent.
  const std::vector<float>& Lines(int type) const;

  // --- fields read and set directly by the views, dialogs and readers ---
  int clientHeight = 0;
  int clientWidth = 0;
  std::array<float, 4> gridColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Axis triads, plane captions and other reference marks.
  std::array<float, 4> refWordColor{1.0f, 1.0f, 1.0f, 1.0f};
  float currentPlaneCoordinate = 0;
  int currentViewType = kPlaneX;
  double scale = 1.0;  // model units per pixel
  double horizontalSize = 0, verticalSize = 0;
  double horizontalMin = 0, verticalMin = 0;
  double horizontalMax = 0, verticalMax = 0;
  double halfHorizontalSize = 0, halfVerticalSize = 0;
  double viewLeft = 0, viewRight = 0, viewBottom = 0, viewTop = 0;
  float horizontalMargin = 0, verticalMargin = 0;
  double snapTolerance;  // set from the default pixel count at construction
  float bestDistance = 0, lastDistance = 0;
  float xSpacing = 0, zSpacing = 0;
  int xBays = 0, zBays = 0, stories = 0;
  float firstStoryHeight = 0, typicalStoryHeight = 0;
  float xExtent = 0, zExtent = 0, yExtent = 0;
  double largestExtent = 0;
  // Grid coordinates by direction (kPlaneX, kPlaneStory, kPlaneZ), ascending.
  std::map<int, std::vector<float>> gridLines;
  bool horizontalSnapped = false, verticalSnapped = false;
  // X min, X max, Y min, Y max, Z min, Z max.
  std::array<float, 6> elementSelectionRange{};
  std::array<float, 6> nodeSelectionRange{};
  // First and last line of X, Y, Z and the three extents.
  float boundXMin = 0, boundXMax = 0, boundYMin = 0, boundYMax = 0, boundZMin = 0, boundZMax = 0;
  float boundXExtent = 0, boundYExtent = 0, boundZExtent = 0;
  InclinedPlane* currentInclinedPlane = nullptr;
  std::map<float, float> buildingPropertyValues;
  std::map<float, std::string> buildingPropertyNames;

 private:
  GridDB();
  void ComputeExtents();

  std::vector<std::unique_ptr<InclinedPlane>> inclinedPlanes;
  // The first plane of each name, in list order, so that choosing a plane by
  // name does not scan the list. Plane names are fixed once a plane is added.
  std::unordered_map<std::string, InclinedPlane*> firstPlaneByName;
};
