// The main window's picture commands: Snap Scene writes a capture of the
// whole screen and the 3D view's picture; Print prints the screen capture and
// the project's plane and 3D bitmaps, each as its own job.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/PrintPort.h"
#include "app/TMainForm.h"
#include "editing/PrintRectangle.h"
#include "picture/BmpPicture.h"
#include "util/UserPort.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

const char* const kScreenPicture = "Full Screen.bmp";

// The whole screen from its top-left corner; a null image when the window
// system refuses the capture.
QImage GrabWholeScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(0).toImage();
}

}  // namespace

bool TMainForm::SpeedButton21Click() {
  if (IsDrawMode()) {
    SelectSpeedButtonClick();
    SetModeButtonDown(SelectSpeedButton);
  }
  // Paints the views asked for and not yet run come first: the capture
  // shows the current state.
  if (PlaneView) PlaneView->FinishRequestedPaint();
  if (View3D) View3D->FinishRequestedPaint();
  const QImage screen =
      (CaptureScreen ? CaptureScreen() : GrabWholeScreen()).convertToFormat(QImage::Format_RGB32);
  if (screen.isNull()) {
    UserPort::Current().Notify("The screen could not be captured: " + std::string(kScreenPicture) +
                               " was not written");
    return false;
  }
  // Rows of RGB32 are 0xFFRRGGBB words without padding.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(screen.width()) * screen.height());
  for (int y = 0; y < screen.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(screen.constScanLine(y));
    std::copy_n(row, screen.width(), pixels.data() + static_cast<std::size_t>(y) * screen.width());
  }
  std::string error;
  if (!WriteBmpPicture(kScreenPicture, pixels.data(), screen.width(), screen.height(), error)) {
    UserPort::Current().Notify(error);
    return false;
  }
  if (View3D && !View3D->SaveJpeg(session.resultStem + std::to_string(HingeStep), error)) {
    UserPort::Current().Notify(error);
    return false;
  }
  return true;
}

void TMainForm::PrintSpeedButtonClick() {
  if (!SpeedButton21Click()) return;
  if (!printPort->ChoosePrinter(this)) return;
  if (!PrintBitmapFile(QString::fromLatin1(kScreenPicture))) return;
  for (const char* suffix : {"_2D.bmp", "_3D.bmp"}) {
    const QString file = QString::fromStdString(session.resultStem + suffix);
    if (QFile::exists(file) && !PrintBitmapFile(file)) return;
  }
}

bool TMainForm::PrintBitmapFile(const QString& file) {
  const QImage picture(file);
  if (picture.isNull()) {
    UserPort::Current().Notify("Cannot read the bitmap " + file.toStdString());
    return false;
  }
  QPrinter& printer = printPort->Printer();
  const PrintSize size = PrintRectangle(picture.width(), picture.height(), printer.width(), printer.height());
  if (!printPort->PrintJob(picture, QRect(0, 0, size.width, size.height))) {
    UserPort::Current().Notify("Cannot print " + file.toStdString());
    return false;
  }
  return true;
}
