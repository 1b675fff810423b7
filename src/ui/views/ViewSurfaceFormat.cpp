#include "views/ViewSurfaceFormat.h"

#include <QSurfaceFormat>
#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

void UseViewSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  QSurfaceFormat::setDefaultFormat(format);
  // Every window composes its contents through OpenGL from the start. With
  // Qt 6.4, a window that holds OpenGL views but is composed otherwise (a
  // dialog or box over the main window, the main window itself once such a
  // dialog was shown) fails to make the composing context current on its
  // surface, and stops showing what it draws: after the first Open through
  // the file dialog the main window kept the dialog's picture and never
  // showed the views.
  if (!qEnvironmentVariableIsSet("QT_WIDGETS_RHI")) qputenv("QT_WIDGETS_RHI", QByteArray("1"));
  // A window asked for its native handle (a box about to be kept on top
  // asks for it before it is shown) would otherwise make every widget of
  // its parent window a native window of its own: after the first box over
  // the main window, each tool button, label and view frame of the main
  // window was a window of the X server, and every click reached the
  // screen in several steps, about three times slower.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}
