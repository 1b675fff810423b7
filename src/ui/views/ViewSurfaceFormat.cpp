#include "views/ViewSurfaceFormat.h"

#include <QSurfaceFormat>
#include <QCoreApplication>

void UseViewSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  QSurfaceFormat::setDefaultFormat(format);
  // Only a window that holds OpenGL views composes its contents through
  // OpenGL: Qt decides so by the window's children, and the main window
  // holds a hidden OpenGL widget from its start, so it composes so before
  // the first view comes. Menus, boxes and dialogs without views put their
  // pictures on the screen as they are: composing each of them through
  // OpenGL too made every menu and box slower to open and to close.
  //
  // A window asked for its native handle (a box about to be kept on top
  // asks for it before it is shown) would otherwise make every widget of
  // its parent window a native window of its own: after the first box over
  // the main window, each tool button, label and view frame of the main
  // window was a window of the X server, and every click reached the
  // screen in several steps, about three times slower.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}
