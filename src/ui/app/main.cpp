#include <QApplication>
#include <QMessageBox>
#include <QSplashScreen>
#include <csignal>
#include <exception>

#include "app/TMainForm.h"
#include "artwork/SplashPicture.h"
#include "editing/ModelFileIO.h"
#include "files/ProjectFileWriter.h"
#include "files/Sap2000FileReader.h"
#include "views/ViewSurfaceFormat.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"

int main(int argc, char* argv[]) {
  // A write past the file-size limit then fails like a write to a full disk
  // (and is reported as a failed save) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);

  UseViewSurfaceFormat();

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KELMIR"));

  // The start-up picture, centred on the screen, until the main window is
  // shown.
  QSplashScreen splash(SplashPicture());
  splash.show();
  app.processEvents();

  // The node store (and with it the grid) and the unit registry exist before
  // the main window.
  NodeDB::Instance();
  UnitControlCenter::Instance();
  // Open and Save read and write project files.
  ProjectFileWriter::InstallProjectFileIO();

  // The reader behind the SAP7XX branch of Open.
  static Sap2000FileReader sap2000Reader;
  ModelFileIO::InstallSap2000Reader(&sap2000Reader);

  try {
    TMainForm mainForm;
    mainForm.showMaximized();
    splash.finish(&mainForm);
    return app.exec();
  } catch (const std::exception& e) {
    splash.close();
    QMessageBox::critical(nullptr, QStringLiteral("KELMIR"), QString::fromUtf8(e.what()));
    return 1;
  }
}
