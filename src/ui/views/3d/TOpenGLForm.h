#pragma once

#include <chrono>
#include <cstddef>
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
class Selection;
class QKeyEvent;
class QTimer;
class QMouseEvent;
class QResizeEvent;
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

  // The camera (rotation, zoom, pan); the main window's zoom commands read
  // and write it directly.
  Camera3D camera;
  // The camera of a new view, also "Restore full size": no rotation or
  // pan, the zoom that shows the whole building (FramingZoom) at the
  // view's size. While the user has not moved it, it follows the view's
  // size (the frame's tiling gives a new view its place only when shown).
  void FrameModel();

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

  // A building whose section solids have more faces than this is drawn
  // lighter while the camera moves (the solids left out) and while its
  // first picture is up (the solids' faces put into the recording in
  // slices between the window's events); the full picture follows as soon
  // as the faces are in and the camera rests.
  static inline std::size_t lightAboveFaces = 50000;
  // A picture with more labels than this (tags, types, sections, load
  // values) is drawn without them while the camera moves; the full picture
  // follows as soon as the camera rests.
  static inline std::size_t lightAboveLabels = 5000;
  // How long the camera must be left alone to count as resting.
  static constexpr int kCameraRestMs = 250;
  // The solids' faces put into the recording between two events, and how
  // long the view waits to look again while their workers are not done.
  static inline std::size_t solidsSliceBytes = std::size_t{8} << 20;
  static constexpr int kSolidsWaitMs = 5;
  // The full picture that follows a lighter one by itself (the camera at
  // rest, the solids' faces in) is drawn into the kept frame in parts of
  // about this long between the window's events, then shown: the camera
  // answers meanwhile.
  static inline int fullPartMs = 15;
  // How many full pictures (section solids included) the view has drawn.
  long FullPictureCount() const { return fullPictures_; }
  // Whether the last picture was the full one.
  bool LastPictureFull() const { return lastPictureFull_; }
  // Whether the marks have been drawn once in the view's context while the
  // window was idle (see RehearseMarks).
  bool MarksRehearsed() const { return marksPrepared_; }
  // Whether a pick pass has drawn marks in the view's context while the
  // window was idle (see RehearsePickMarks).
  bool PickMarksRehearsed() const { return pickMarksPrepared_; }
  // The work the view does while the window is idle after a full picture
  // of a changed model (the heap's free room made as large as a picture
  // needs, its pick indexes rebuilt, the names filed, the first pick
  // passes and marks of its context and of the plane view's rehearsed) is
  // done in steps, each from a zero-time timer, so that the
  // window's events come between them; a step waits while the camera
  // moves or a view has a picture to draw. The slice of the index rebuild,
  // and how many times all of the work has been done.
  static inline int idleSliceMs = 10;
  long IdleWorkDone() const { return idleWorkDone_; }
  long IdleWorkSteps() const { return idleSteps_; }
  bool IdleWorkUnderway() const { return idleStage_ != kIdleDone; }
  // The heap's free room kept for the pictures while a step of the idle
  // work runs (see KeepHeapRoom): the bytes of the blocks held now (none
  // between the steps), and the most held by a step of the last work.
  std::size_t HeapRoomHeld() const { return roomBlocks_.size() * kRoomBlockBytes; }
  std::size_t HeapRoomKept() const { return roomKept_; }
  // The least room made and kept whatever the pictures took (none by
  // default: for the tests).
  static inline std::size_t leastHeapRoom = 0;

 signals:
  // After every picture: `full` when it was the full picture, not the
  // lighter one of a moving camera or of the first moment.
  void PictureDrawn(bool full);

 protected:
  void initializeGL() override;
  void DrawView() override;
  void ReleaseContextObjects() override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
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
  // The camera has moved: the pictures are lighter until it rests.
  void CameraMoving();
  // The camera moved by an event: the lighter picture is asked for.
  void CameraMoved();
  // The first picture's solids: the next slice of their faces asked for,
  // and put into the recording.
  void QueueSolidsSlice();
  void PutSolidsSlice();
  // The full picture after a lighter one: in parts when the solids made
  // the lighter one, else by a paint.
  void FullPictureWhenIdle();
  void DrawFullPart();
  void LoadViewMatrices();
  // The state and matrices every picture starts from, the camera's
  // modelview pushed: a whole picture and a paint of marks alike.
  void BeginPicture();
  void DropFullParts();
  // Draws the marks of stand-in selections (the model's first objects of
  // each kind) over the kept frame, then the real selection's marks over
  // it again: the framebuffer ends as it was. A software renderer (Mesa's
  // llvmpipe) prepares its drawing of the marks the first time a context
  // draws them, several milliseconds; done while the window is idle after
  // the first full picture, that is not in the user's first click or
  // rubber band. Nothing when the kept frame is not the current picture's
  // (false then).
  bool RehearseMarks();
  void QueueIdleWork();
  void IdleWorkStep();
  // The camera moves, a picture waits to be drawn (in either view) or is
  // drawn in parts, or the solids go into the recording.
  bool ViewsBusy() const;
  // A pick pass at the centre drawing only the marks of a stand-in
  // selection, its result dropped: a software renderer prepares its
  // selection drawing of the marks' primitives and state (points, wide and
  // dashed lines, blending) the first time a pick meets a selection, some
  // twenty milliseconds of the first click after one. False outside the
  // structure display.
  bool RehearsePickMarks();
  // A pick pass at the centre drawing one piece of the picture
  // (Scene3D::DrawPickPiece), its result dropped.
  void RehearsePickPiece(int piece);
  // The graphics library (Mesa's llvmpipe) takes the memory a picture
  // needs while it is drawn (tens of megabytes for a large building's
  // lines) from the heap and gives it back after it. The idle work's own
  // allocations (the pick indexes, the names) would take that free room,
  // and the next picture, the user's first of a moving camera, would pay
  // for as many fresh pages from the system, page by page: several times a
  // resting picture's time. The room (as much as the last picture's
  // drawing added to the heap) is first made: blocks of the heap are taken
  // and one byte of each page written, a slice until `deadline` a step
  // (true when the room is all there). Then, while a step runs, the room
  // is held in blocks (as far as the heap has it free), so that the step's
  // allocations take fresh pages themselves; after the step it is given
  // back, for the pictures between the steps.
  void KeepHeapRoom();
  bool MakeHeapRoomSome(std::chrono::steady_clock::time_point deadline);
  void ReleaseHeapRoom();

  GridDB* gridDB;
  ElementDB* elementDB;
  NodeDB* nodeDB;
  ConstraintDB* constraintDB;
  std::unique_ptr<DisplaySettings> ownDisplay_;
  std::unique_ptr<Scene3D> scene_;
  enum IdleStage { kIdleRoom, kIdleIndexes, kIdleNames, kIdlePick, kIdleMarks, kIdlePlane, kIdleDone };
  IdleStage idleStage_ = kIdleDone;
  // The blocks of the heap's room: below the size for which the heap maps
  // pages of its own (128 KiB unless it has raised it), so that they come
  // from its free room.
  static constexpr std::size_t kRoomBlockBytes = std::size_t{64} << 10;
  // The heap's memory in use that the last picture's drawing added while
  // it was drawn; the blocks held, and the most held by a step of the last
  // idle work.
  std::size_t pictureHeapRise_ = 0;
  // The room the idle work keeps (from the picture after which it began).
  std::size_t roomNeeded_ = 0;
  std::vector<void*> roomBlocks_;
  std::size_t roomKept_ = 0;
  QTimer* idleTimer_ = nullptr;
  int pickPiece_ = 0;
  long idleWorkDone_ = 0;
  long idleSteps_ = 0;
  // A pick pass has run in the view's context, and the marks have been
  // drawn once.
  bool pickPrepared_ = false;
  bool marksPrepared_ = false;
  // A pick pass has drawn marks in the view's context.
  bool pickMarksPrepared_ = false;
  QTimer* restTimer_ = nullptr;
  bool cameraMoving_ = false;
  // The solids are recorded with the faces at hand: after the first
  // picture of a large building, whose faces go in later.
  bool solidsDue_ = false;
  // The next picture is the full one even while the faces are not all in
  // (they are all put in first).
  bool solidsNow_ = false;
  QTimer* fillTimer_ = nullptr;
  // The last picture left the solids out; the full one is being drawn in
  // parts (since the paint count then).
  bool lastLeftSolidsOut_ = false;
  QTimer* partsTimer_ = nullptr;
  bool partsUnderway_ = false;
  long partsPaintCount_ = 0;
  // What the picture drawn in parts shows.
  StaticSceneKey partsKey_;
  bool lastPictureFull_ = false;
  long fullPictures_ = 0;
  BitmapFont* labelFont_ = nullptr;
  BitmapFont* axisFont_ = nullptr;
  // The camera FrameModel set last.
  Camera3D framed_;
  // Float press and release points of the translate drag.
  float pressX = 0, pressY = 0, releaseX = 0, releaseY = 0;
};
