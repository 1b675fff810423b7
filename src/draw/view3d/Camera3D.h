#pragma once

class GridDB;

// The 3D view's camera: rotation about X, Y and Z in degrees, zoom factors
// along the three axes and an offset in eye units. Nothing else stores a
// view direction.
struct Camera3D {
  float RotationX = 0, RotationY = 0, RotationZ = 0;
  float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
  float PanX = 0, PanY = 0, PanZ = 0;
};

// The keys that move the camera; any other key only repaints.
enum class CameraKey { Left, Right, Up, Down, A, D, E, Q, S, W, Other };

// A new view: no rotation or pan, every zoom factor 1 ÷ the grid scale
// (model units per pixel).
Camera3D InitialCamera(double gridScale);
// The zoom at which the whole box of the grid's first and last lines is in
// a view of `width` × `height` pixels, whichever way the building is turned
// (the sphere around the box inside the narrower angle of view, seen from
// the camera's distance), and never larger than 1 ÷ the grid scale. The
// lengths' unit plays no part: the grid scale and the box grow together.
float FramingZoom(GridDB& grid, int width, int height);
// Arrow keys turn by 5 degrees, A/D, E/Q and S/W pan by 5 eye units.
void ApplyCameraKey(Camera3D& camera, CameraKey key);
// One step of a rotate drag from (lastX, lastY) to (x, y): a tenth of a
// degree per pixel, dragging down or right increases the angle.
void RotateDrag(Camera3D& camera, float lastX, float lastY, float x, float y);
// A translate drag released at (x, y) after a press at (pressX, pressY):
// the pixel difference in eye units, y growing upward.
void TranslateDrag(Camera3D& camera, float pressX, float pressY, float x, float y);
// Wheel up multiplies every zoom factor by 1.1; wheel down divides by 1.1
// while ScaleX is above 0 and returns false (nothing done) otherwise.
void WheelUp(Camera3D& camera);
bool WheelDown(Camera3D& camera);

// Width ÷ height; 1 for a client height of 0.
double PerspectiveAspect(int width, int height);
// Multiplies the perspective (30 degrees, near 1, far 2000) onto the
// current matrix.
void ApplyPerspective(int width, int height);
// The view's light and material: one distant light, specular highlights
// and colour-tracking material, lighting itself left off until a solid
// face turns it on.
void ApplyViewLighting();
// Recomputes the grid bounds and returns the centring shift: minus the
// middle of the first and last grid line of X, Y and Z, so that the
// building turns about its own centre and stands before the camera
// wherever its coordinates begin; an empty direction shifts by 0.
void SceneCentring(GridDB& grid, float out[3]);
// Multiplies the camera onto the current (modelview) matrix: back 1000,
// the pan, the rotations about X, Y and Z, the zoom, then the centring.
void ApplyCamera(const Camera3D& camera, GridDB& grid);
