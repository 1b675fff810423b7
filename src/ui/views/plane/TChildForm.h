#pragma once

#include <array>
#include <vector>

#include <QString>

#include "plane/PlaneScene.h"
#include "views/ModelViewForm.h"

class AbsCommand;
class CommandHistoryCenter;
class ConstraintDB;
class ElementDB;
class GridDB;
class NodeDB;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class Selection;

// The plane view: the two-dimensional editor of one working plane, a child
// window of the main frame. It draws the plane through PlaneScene with its
// zoom and pan, snaps the pointer to grid lines and nodes, draws new nodes
// and line elements with the mouse, pans by dragging, and selects objects by
// pointing or by a rubber band through the shared pick engine. It holds no
// model data: every paint reads the registries and the display settings.
class TChildForm : public ModelViewForm {
  Q_OBJECT

 public:
  explicit TChildForm(TMainForm* mainForm, QWidget* parent = nullptr);
  ~TChildForm() override;

  using PlanePair = std::array<float, 2>;

  // --- state (read by the main window and the tests) ----------------------
  QString PositionText;
  float PlaneCoordinate = 0;
  AbsCommand* LastCommand = nullptr;
  int ViewType = 0;
  PlanePair PressedPoint{}, ReleasedPoint{}, PointerPoint{};
  std::array<float, 3> NodePoint{};
  std::array<float, 3> Zoom{1, 1, 1};
  std::array<float, 3> Pan{0, 0, 0};
  std::array<float, 3> InclinedStartPoint{}, InclinedEndPoint{};
  std::array<int, 2> PressedPixel{};
  PlaneScene Scene;

  const BitmapFont* CaptionFont() const { return captionFont_; }
  const BitmapFont* LegendFont() const { return legendFont_; }

  // --- pointer mapping ---------------------------------------------------------
  // The client size in device pixels.
  int ClientWidth() const;
  int ClientHeight() const;
  // The plane point under client pixel (x, y), through the window the next
  // paint shows (the plane kind and the view window are refreshed first).
  PlanePair PlanePointAt(int x, int y);

  // --- window events, positions in device pixels --------------------------------
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(Qt::MouseButton button, int x, int y);
  void FormDblClick();
  void FormKeyDown(int key);
  void FormMouseWheelUp();
  void FormMouseWheelDown();

  // The main window's object-data viewers a double click opens, in order.
  enum DataViewer { kPointData, kLineData, kPanelData, kJointData };
  static std::vector<DataViewer> DataViewersFor(const Selection& selection);

  // --- picking -------------------------------------------------------------------
  // Each leaves in pickEngine.PickNames exactly the objects hit (kinds 0 to
  // 4); ApplyPointSelection and ApplyRubberBandSelection merge them.
  void PickAtPoint(int x, int y);
  // The first pick pass of a context is slow: the driver prepares its
  // selection drawing then. A pass at the centre, its result dropped, made
  // once while the window is idle after the first picture, has it ready
  // before the user's first pick.
  void PreparePicking();
  void PickInRectangle(int x1, int y1, int x2, int y2);
  void PickInsideWindow(int x1, int y1, int x2, int y2);

  // --- tools -----------------------------------------------------------------------
  // Snaps (u, v) to grid lines, then to nodes, as the "Snap to" items say;
  // `snapped` tells which step reported success.
  void SnapPoint(PlanePair& point, bool snapped[2]) const;
  void AddNodeAtPick();
  void AddLineElementAtPick();
  void PlanePointTo3D(float u, float v);

  // --- hooks of the result and group displays and the search boxes ---------------
  void DrawHingeLegend();
  void DrawResultShapes();
  void DrawPlasticHinges();
  void DrawGroups();
  void DrawElementSearchBox();
  void DrawNodeSearchBox();

 protected:
  void initializeGL() override;
  void DrawView() override;
  void ReleaseContextObjects() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool Inside(int x, int y) const;
  // The panel or the AREA tool is down: a click fills the cell under the
  // pointer, so its point is never snapped (a snap onto a grid line would
  // leave the cell and take the corners of the cells around the line).
  bool CellToolDown() const;
  // A draw mode that snaps its points: every one but the cell tools.
  bool DrawToolSnaps() const;
  PickEngine::Pass PickPass();
  void SetUpProjection();
  // What the picture kept for paints of marks shows.
  StaticSceneKey FrameKey() const;
  // The panel and AREA tools: selects the four nodes of the cell under the
  // release and lets the main window build the panel or the AREA from them.
  void SelectCellNodes(bool panel);

  GridDB* gridDB_;
  ElementDB* elementDB_;
  NodeDB* nodeDB_;
  CommandHistoryCenter* history_;
  ConstraintDB* constraintDB_;
  BitmapFont* captionFont_ = nullptr;
  BitmapFont* legendFont_ = nullptr;
  // A pick pass has run in the view's context, or is asked for.
  bool pickPrepared_ = false;
  bool pickQueued_ = false;
};
