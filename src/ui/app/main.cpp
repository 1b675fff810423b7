#include <QApplication>
#include <QMessageBox>
#include <QSurfaceFormat>
#include <exception>

#include "app/TMainForm.h"
#include "files/ProjectFileReader.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"

int main(int argc, char* argv[]) {
  // The views draw with OpenGL 1.x immediate mode and pick with GL_SELECT,
  // which need a compatibility-profile context.
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  QSurfaceFormat::setDefaultFormat(format);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KELMIR"));

  // The node store (and with it the grid) and the unit registry exist before
  // the main window.
  NodeDB::Instance();
  UnitControlCenter::Instance();
  // Open and Reopen read project files through this reader.
  ProjectFileReader::InstallDefault();

  try {
    TMainForm mainForm;
    mainForm.showMaximized();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("KELMIR"), QString::fromUtf8(e.what()));
    return 1;
  }
}
