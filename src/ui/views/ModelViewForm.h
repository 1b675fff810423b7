#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include "editing/Selection.h"
#include "pick/PickEngine.h"
#include "views/KeptFrame.h"

struct BitmapFont;
class TMainForm;
class QCloseEvent;
class QContextMenuEvent;

// What the plane view and the 3D view share: an OpenGL child window of the
// main frame with its node-tag and element-tag fonts, which opens the main
// pop-up menu on a right click and, while a project is open, asks before it
// closes and then closes the whole project.
class ModelViewForm : public QOpenGLWidget, protected QOpenGLFunctions {
  Q_OBJECT

 public:
  ~ModelViewForm() override;

  // Asks for a paint. The view draws once in the next turn of the event
  // loop, however many requests came before it, and shows the state of
  // then: a burst of input gives one picture, of the last event.
  void FormPaint();
  // Asks for a paint in which only the selection's marks and what is drawn
  // over them (search boxes, snap markers, rubber lines and bands, the 3D
  // triad) change: the view copies back the picture it kept of the rest and
  // draws those again. A requested full paint stays one; a view whose
  // picture was drawn from another state draws everything.
  void FormPaintMarks();
  // Draws everything at once, for a caller that needs the new picture
  // before it goes on (the playback timers' frames).
  void PaintNow();
  // Draws at once only when a requested paint has not run yet, so that the
  // view's framebuffer (and the screen) hold the current picture.
  void FinishRequestedPaint();

  // Make the view's context current and replace its node-tag (element-tag)
  // font by an "Arial" font of `height` pixels, normal weight, not italic.
  void SetNodeTagFontSize(int height);
  void SetElementTagFontSize(int height);

  // False when the view has no usable compatibility-profile context; it
  // then stays blank and neither paints nor picks.
  bool HasUsableContext() const { return usableContext_; }

  const BitmapFont* NodeTagFont() const { return nodeTagFont_; }

  // Whether a paint has been asked for and not run yet.
  bool PaintRequested() const { return paintRequested_; }
  // How many pictures the view has drawn since it was made.
  long PaintCount() const { return paintCount_; }
  // How many of them drew only the marks over the kept frame.
  long MarksPaintCount() const { return marksPaintCount_; }

  // The view's picking: its pick names and passes.
  PickEngine pickEngine;
  // Merge what the last pick pass hit into the main window's selection,
  // toggling (a point pick) or adding (a rubber band), then show the
  // selection summary.
  void ApplyPointSelection();
  void ApplyRubberBandSelection();
  const BitmapFont* ElementTagFont() const { return elementTagFont_; }

 protected:
  explicit ModelViewForm(TMainForm* mainForm, QWidget* parent = nullptr);

  // The model's first objects of each kind, at most `count` of each, in
  // both the whole and the in-plane lists: marks drawn ahead of the user's
  // first selection (a software renderer prepares its drawing of a kind of
  // mark the first time it meets it).
  static Selection StandInSelection(std::size_t count);

  void initializeGL() override;
  // Paints through DrawView only when the view has a usable context. A
  // paint that none of the requests above asked for (the window system's:
  // the view activated, its title changed, uncovered) is one of marks: the
  // kept frame goes back when it shows the current state, else the view
  // draws everything.
  void paintGL() final;
  // The view's own picture; the context is current.
  virtual void DrawView() = 0;
  // The context is about to go (the view closes or is moved to another
  // window): delete what the view made in it (recordings and fonts); the
  // context is current. The view's context shares its display lists with
  // the main window's, so what is not deleted here would outlive the view.
  virtual void ReleaseContextObjects() {}
  // In DrawView: true when a paint of marks was asked for and the kept
  // frame shows the picture of `key`; the view then sets its matrices as
  // for a whole picture, calls RestoreKeptFrame (the frame back in its
  // framebuffer with the state it was kept with) and draws only the marks.
  // False: the view draws everything and calls KeepFrame before the marks.
  bool CanDrawOverKeptFrame(const StaticSceneKey& key) const;
  // Whether the kept frame shows the picture of `key` at the view's size,
  // whatever paint comes next.
  bool KeptFrameShows(const StaticSceneKey& key) const;
  void RestoreKeptFrame();
  // The kept frame back in the view's framebuffer, as RestoreKeptFrame
  // does, outside a paint: not counted as one.
  void PutKeptFrameBack();
  void KeepFrame(const StaticSceneKey& key);
  // The kept frame drawn in parts (KeptFrame::BeginDrawing and after): the
  // context is current; each call leaves the kept frame's framebuffer
  // bound, LeaveFrameInParts binds the view's again.
  bool BeginFrameInParts() { return keptFrame_.BeginDrawing(DeviceSize()); }
  void ResumeFrameInParts() { keptFrame_.ResumeDrawing(); }
  void KeepFrameDrawnInParts(const StaticSceneKey& key) { keptFrame_.EndDrawing(key); }
  void LeaveFrameInParts() { keptFrame_.Leave(defaultFramebufferObject()); }
  // After a picture that replaced a much heavier one (the tags switched
  // off): lets the graphics library free what it still holds of the
  // heavier picture. A software renderer (Mesa's llvmpipe) keeps every
  // command queue a picture filled, with the picture's commands, until it
  // takes that queue for a later picture, and takes the first idle one
  // first: the queues a picture with some hundred thousand labels filled
  // stay full while lighter pictures come and go. Here the library is
  // handed a batch of empty pictures while a slow one (drawn first) is
  // still being rendered, so that each takes, and empties, the next queue.
  // Nothing is drawn into the framebuffer; the context is current.
  void EmptyIdleDriverQueues();
  // The kept frame's size: the client in device pixels.
  QSize DeviceSize() const;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  TMainForm* mainForm_;

 private:
  void ReplaceFont(BitmapFont*& font, int height);
  // Deletes the kept frame and the tag fonts; the context is current.
  void ReleaseOwnObjects();

  bool usableContext_ = false;
  bool paintRequested_ = false;
  bool fullPaintRequested_ = false;
  bool marksOnly_ = false;
  KeptFrame keptFrame_;
  long paintCount_ = 0;
  long marksPaintCount_ = 0;
  QMetaObject::Connection contextGoes_;
  BitmapFont* nodeTagFont_ = nullptr;
  BitmapFont* elementTagFont_ = nullptr;
};
