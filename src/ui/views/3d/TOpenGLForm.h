#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

class TMainForm;
class QCloseEvent;

// The 3D view: the whole building in perspective, a child window of the main
// frame. It draws with OpenGL; closing it while a project is open asks first
// and then closes the whole project.
class TOpenGLForm : public QOpenGLWidget, protected QOpenGLFunctions {
  Q_OBJECT

 public:
  explicit TOpenGLForm(TMainForm* mainForm, QWidget* parent = nullptr);

  // Repaints the view.
  void FormPaint();

 protected:
  void initializeGL() override;
  void paintGL() override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TMainForm* mainForm_;
};
