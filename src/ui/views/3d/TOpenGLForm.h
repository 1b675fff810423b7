#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view3d/Camera3D.h"
#include "views/ModelViewForm.h"

class DisplaySettings;
class GridDB;
class ElementDB;
class NodeDB;
class ConstraintDB;
class Scene3D;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The 3D view: the whole building in perspective, a child window of the main
// frame. The arrow keys and a drag in the Rotate mode turn it, the keys A, D,
// E, Q, S, W and a drag in the Translate mode pan it, the wheel zooms; in the
// selection modes a click picks the nearest objects and a rubber band the
// objects inside (dragged right) or touching (dragged left) the rectangle.
class TOpenGLForm : public ModelViewForm {
  Q_OBJECT

 public:
  explicit TOpenGLForm(TMainForm* mainForm, QWidget* parent = nullptr);
  ~TOpenGLForm() override;

  // The camera (rotation, zoom, pan); the main window's zoom and restore
  // commands read and write it directly.
  Camera3D camera;

  // Pixel position of the last left-button press (also the first corner of
  // a rubber band) and the previous step of a rotate drag.
  int DownX = 0, DownY = 0;
  float LastX = 0, LastY = 0;

  const BitmapFont* LabelFont() const { return labelFont_; }
  const BitmapFont* AxisFont() const { return axisFont_; }
  Scene3D& Scene() { return *scene_; }

  // Point pick at client pixel (x, y) and window or crossing pick of the
  // rectangle; the result is in pickEngine.PickNames.
  void PickPoint(int x, int y);
  void PickWindow(int x1, int y1, int x2, int y2);
  void PickCrossing(int x1, int y1, int x2, int y2);

  // Writes the picture the view shows now (no repaint first) to the JPEG
  // file `stem` + "_3D.jpg", replacing an older one, with the encoder's
  // default settings. False with `error` set when the view has no picture
  // or the file cannot be written.
  bool SaveJpeg(const std::string& stem, std::string& error);

 protected:
  void initializeGL() override;
  void DrawView() override;
  void ReleaseRecordings() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void SyncScene();
  // What the picture kept for paints of marks shows.
  StaticSceneKey FrameKey() const;
  PickEngine::Pass ScenePass();
  void RefreshAll();
  bool ButtonDown(int which) const;

  GridDB* gridDB;
  ElementDB* elementDB;
  NodeDB* nodeDB;
  ConstraintDB* constraintDB;
  std::unique_ptr<DisplaySettings> ownDisplay_;
  std::unique_ptr<Scene3D> scene_;
  bool pickIndexRefreshQueued_ = false;
  BitmapFont* labelFont_ = nullptr;
  BitmapFont* axisFont_ = nullptr;
  // Float press and release points of the translate drag.
  float pressX = 0, pressY = 0, releaseX = 0, releaseY = 0;
};
