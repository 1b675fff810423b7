#pragma once

#include <QOpenGLWidget>

#include "sections/SectionPreview.h"

struct BitmapFont;

// The preview panel of the section dialog: an OpenGL panel with a context
// and a bitmap font of its own that shows the last scene handed to Draw
// until the next one; before the first it is white. Without a usable
// context it says so once and stays blank.
class SectionPreviewWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit SectionPreviewWidget(QWidget* parent = nullptr);
  ~SectionPreviewWidget() override;

  // Draws `scene` (kept for every later repaint of the panel).
  void Draw(const PreviewScene& scene);
  // How many scenes were drawn since the panel was made.
  int DrawCount() const { return drawCount; }
  const PreviewScene& Scene() const { return scene; }
  bool HasScene() const { return hasScene; }

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  PreviewScene scene;
  bool hasScene = false;
  bool failed = false;
  int drawCount = 0;
  BitmapFont* font = nullptr;
};
