#pragma once

class GridDB;

// A point of the plane view's plane: horizontal u and vertical v.
struct PlanePoint {
  float u = 0;
  float v = 0;
};

// The plane point under client pixel (x, y) of a plane view `clientHeight`
// pixels high (y grows downward) that shows plane kind `viewType` through
// the grid store's window and scale, zoomed by (zoomX, zoomY) and panned by
// (panX, panY). It inverts the view's projection and modelview:
//   u = (x·s + left) / zoomX − panX,
//   v = (y·s + top) / zoomY − panY in the story plane (drawn from the top),
//   v = ((H − y)·s + bottom) / zoomY − panY in every other plane,
// each of the three steps rounded to single precision before the next.
PlanePoint PointerToPlane(const GridDB& grid, int viewType, int clientHeight, int x, int y,
                          float zoomX, float zoomY, float panX, float panY);
