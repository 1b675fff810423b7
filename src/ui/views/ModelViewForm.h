#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

class TMainForm;
class QCloseEvent;
class QContextMenuEvent;

// What the plane view and the 3D view share: an OpenGL child window of the
// main frame that opens the main pop-up menu on a right click and, while a
// project is open, asks before it closes and then closes the whole project.
class ModelViewForm : public QOpenGLWidget, protected QOpenGLFunctions {
  Q_OBJECT

 public:
  // Repaints the view.
  void FormPaint();

 protected:
  explicit ModelViewForm(TMainForm* mainForm, QWidget* parent = nullptr);

  void initializeGL() override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  TMainForm* mainForm_;
};
