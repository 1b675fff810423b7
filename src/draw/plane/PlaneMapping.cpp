/*
 * Converts a pointer pixel to plane coordinates, one Step per axis.
 */
#include "plane/PlaneMapping.h"

#include "model/GridDB.h"
#include "model/ViewPlaneType.h"

namespace {

// The float locals force the rounding after each step. Pixel 100, scale 2, origin -50, zoom 2 and
// pan 5 give 150, then 75, then 70.
float Step(double pixels, double scale, double origin, float zoom, float pan) {
  const float placed = static_cast<float>(pixels * scale + origin);
  const float unzoomed = placed / zoom;
  return unzoomed - pan;
}

}  // namespace

PlanePoint PointerToPlane(const GridDB& grid, int viewType, int clientHeight, int x, int y,
                          float zoomX, float zoomY, float panX, float panY) {
  PlanePoint point;
  point.u = Step(x, grid.scale, grid.viewLeft, zoomX, panX);
  if (viewType == kPlaneStory)
    point.v = Step(y, grid.scale, grid.viewTop, zoomY, panY);
  else
    point.v = Step(clientHeight - y, grid.scale, grid.viewBottom, zoomY, panY);
  return point;
}
