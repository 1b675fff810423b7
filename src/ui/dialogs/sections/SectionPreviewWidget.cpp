/*
 * Draw stores a copy of the scene and asks for a repaint, and paintGL later draws from that copy.
 * initializeGL runs first and either makes the font that paintGL passes on or sets `failed`, after
 * which painting does nothing.
 */
#include "dialogs/sections/SectionPreviewWidget.h"

#include <GL/gl.h>

#include <QOpenGLContext>

#include "text/BitmapFont.h"
#include "util/UserPort.h"

SectionPreviewWidget::SectionPreviewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  setObjectName(QStringLiteral("SectionPanel"));
}

SectionPreviewWidget::~SectionPreviewWidget() {
  if (!font) return;
  // The font was made with this context current and is freed the same way.
  makeCurrent();
  DestroyBitmapFont(font);
  doneCurrent();
}

void SectionPreviewWidget::initializeGL() {
  QOpenGLContext* current = context();
  if (!current || !current->isValid() || current->isOpenGLES()) {
    if (!failed) UserPort::Current().Notify("P像點格式選取失敗!!");
    failed = true;
    return;
  }
  font = CreateBitmapFont("Arial", 16, 400, false);
}

void SectionPreviewWidget::paintGL() {
  if (failed) return;
  // OpenGL counts device pixels: a panel 200 wide at a ratio of 1.5 gives 300.
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(width() * ratio);
  const int h = static_cast<int>(height() * ratio);
  if (!hasScene) {
    glViewport(0, 0, w, h);
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  DrawSectionPreview(scene, w, h, font);
}

void SectionPreviewWidget::Draw(const PreviewScene& next) {
  scene = next;
  hasScene = true;
  ++drawCount;
  update();
}
