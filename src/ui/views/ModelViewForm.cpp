#include "views/ModelViewForm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QOpenGLContext>
#include <malloc.h>

#include <cmath>
#include <cstddef>

#include "app/TMainForm.h"
#include "editing/PickSelection.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "pick/PickedNames.h"
#include "text/BitmapFont.h"
#include "util/UserPort.h"

ModelViewForm::ModelViewForm(TMainForm* mainForm, QWidget* parent) : QOpenGLWidget(parent), mainForm_(mainForm) {
  setFocusPolicy(Qt::StrongFocus);
}

ModelViewForm::~ModelViewForm() {
  // The derived view has released its recordings and is gone.
  QObject::disconnect(contextGoes_);
  if (usableContext_) {
    makeCurrent();
    ReleaseOwnObjects();
    doneCurrent();
  }
}

void ModelViewForm::ReleaseOwnObjects() {
  keptFrame_.Release();
  DestroyBitmapFont(nodeTagFont_);
  DestroyBitmapFont(elementTagFont_);
  nodeTagFont_ = elementTagFont_ = nullptr;
}

void ModelViewForm::FormPaint() {
  if (!usableContext_) return;
  paintRequested_ = true;
  fullPaintRequested_ = true;
  marksOnly_ = false;
  update();
}

void ModelViewForm::FormPaintMarks() {
  if (!usableContext_) return;
  paintRequested_ = true;
  if (!fullPaintRequested_) marksOnly_ = true;
  update();
}

QSize ModelViewForm::DeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  return {static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio))};
}

bool ModelViewForm::CanDrawOverKeptFrame(const StaticSceneKey& key) const {
  return marksOnly_ && KeptFrameShows(key);
}

bool ModelViewForm::KeptFrameShows(const StaticSceneKey& key) const { return keptFrame_.Matches(DeviceSize(), key); }

void ModelViewForm::PutKeptFrameBack() { keptFrame_.Restore(defaultFramebufferObject()); }

void ModelViewForm::RestoreKeptFrame() {
  PutKeptFrameBack();
  ++marksPaintCount_;
}

void ModelViewForm::KeepFrame(const StaticSceneKey& key) {
  keptFrame_.Keep(defaultFramebufferObject(), DeviceSize(), key);
}

void ModelViewForm::EmptyIdleDriverQueues() {
  // The library keeps at most 64 queues; they are not emptied by a finish.
  constexpr int kQueues = 64;
  // Full-window squares: a picture that takes a while to render and
  // writes no pixel, colour or depth.
  constexpr int kSlowLayers = 16;
  glFinish();
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_POINT_BIT | GL_POLYGON_BIT |
               GL_TRANSFORM_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_CULL_FACE, GL_STENCIL_TEST, GL_BLEND})
    glDisable(cap);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glBegin(GL_QUADS);
  for (int k = 0; k < kSlowLayers; ++k) {
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
  }
  glEnd();
  // The empty pictures' point, drawn once here: what the library makes for
  // its first drawing under this state is made now.
  glBegin(GL_POINTS);
  glVertex3f(0, 0, 0);
  glEnd();
  glFlush();
  // Each empty picture takes the next queue; one that makes a new queue
  // (the heap grows by a queue's room) has passed the last one there was.
  auto inUse = [] {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
  };
  constexpr std::size_t kQueueRoom = std::size_t{32} << 10;
  std::size_t held = inUse();
  for (int k = 1; k < kQueues; ++k) {
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    glFlush();
    const std::size_t now = inUse();
    if (now > held + kQueueRoom) break;
    held = now;
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

void ModelViewForm::PaintNow() {
  if (!usableContext_) return;
  paintRequested_ = true;
  fullPaintRequested_ = true;
  marksOnly_ = false;
  repaint();
}

void ModelViewForm::FinishRequestedPaint() {
  if (!paintRequested_) return;
  repaint();
  // The window system may hold a repaint back while the last frame is on
  // its way to the screen; the framebuffer is then drawn directly.
  if (paintRequested_) grabFramebuffer();
}

void ModelViewForm::initializeGL() {
  // A new context: the kept frame went with the old one.
  keptFrame_.Forget();
  QOpenGLContext* made = context();
  // Immediate mode, display-list fonts and GL_SELECT need a compatibility
  // profile.
  if (!made || !made->isValid() || made->format().profile() == QSurfaceFormat::CoreProfile ||
      made->isOpenGLES()) {
    UserPort::Current().Notify("像點格式選取失敗!!");
    return;
  }
  if (QOpenGLContext::currentContext() != made) {
    UserPort::Current().Notify("像點格式設定失敗!!");
    return;
  }
  initializeOpenGLFunctions();
  usableContext_ = true;
  QObject::disconnect(contextGoes_);
  contextGoes_ = connect(made, &QOpenGLContext::aboutToBeDestroyed, this, [this] {
    makeCurrent();
    ReleaseContextObjects();
    ReleaseOwnObjects();
    doneCurrent();
    // Nothing is drawn or deleted in a context that is gone; a new one
    // (the view shown again) makes everything anew.
    usableContext_ = false;
  });
  glEnable(GL_POINT_SMOOTH);
  setCursor(Qt::CrossCursor);
  if (mainForm_) {
    SetNodeTagFontSize(mainForm_->display.Node_Info_Tag_Size);
    SetElementTagFontSize(mainForm_->display.Element_Info_Tag_Size);
  }
}

void ModelViewForm::paintGL() {
  if (!usableContext_) return;
  // A paint the view did not ask for (its window activated, its title
  // changed, uncovered): what it shows has not changed, so the kept frame
  // goes back with the marks over it when it shows the current state.
  if (!paintRequested_) marksOnly_ = true;
  paintRequested_ = false;
  DrawView();
  fullPaintRequested_ = marksOnly_ = false;
  ++paintCount_;
}

void ModelViewForm::ReplaceFont(BitmapFont*& font, int height) {
  if (!usableContext_) return;
  if (QOpenGLContext::currentContext() != context()) makeCurrent();
  DestroyBitmapFont(font);
  font = CreateBitmapFont("Arial", height, 400, false);
}

void ModelViewForm::SetNodeTagFontSize(int height) { ReplaceFont(nodeTagFont_, height); }

void ModelViewForm::SetElementTagFontSize(int height) { ReplaceFont(elementTagFont_, height); }

Selection ModelViewForm::StandInSelection(std::size_t count) {
  const ElementDB& elements = *ElementDB::Instance();
  Selection selection;
  auto take = [count](const auto& list, auto& into) {
    for (auto* object : list) {
      if (into.size() == count) break;
      into.push_back(object);
    }
  };
  take(NodeDB::Instance()->PrimeNodes(), selection.whole.nodes);
  for (const auto* list : {&elements.columns, &elements.beams, &elements.braces})
    take(*list, selection.whole.lineElements);
  take(elements.panels, selection.whole.panelElements);
  take(elements.joints, selection.whole.jointElements);
  take(elements.areas, selection.whole.areas);
  selection.inPlane = selection.whole;
  return selection;
}

void ModelViewForm::ApplyPointSelection() {
  if (!mainForm_) return;
  ::ApplyPointSelection(mainForm_->selection, ToPickedNames(pickEngine.PickNames));
  mainForm_->ShowSelectionSummary();
}

void ModelViewForm::ApplyRubberBandSelection() {
  if (!mainForm_) return;
  ::ApplyRubberBandSelection(mainForm_->selection, ToPickedNames(pickEngine.PickNames));
  mainForm_->ShowSelectionSummary();
}

void ModelViewForm::closeEvent(QCloseEvent* event) {
  if (mainForm_ && !mainForm_->ConfirmViewClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void ModelViewForm::contextMenuEvent(QContextMenuEvent* event) {
  if (mainForm_) mainForm_->MainPopupMenu->popup(event->globalPos());
}
