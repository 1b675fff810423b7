/*
 * Runs the main window's snapshot and print commands against real files in a temporary folder. The
 * fixture makes that folder the working directory, builds a small model and shows both views. A
 * test then calls SpeedButton21Click or PrintSpeedButtonClick and checks the pictures on disk, the
 * notices shown to the user and, for printing, the jobs a recording port took. Printing first
 * writes the same pictures as the snapshot, so a failure there must end it before the printer
 * dialog.
 */
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/PrintPort.h"
#include "editing/PrintRectangle.h"
#include "editing/QuickModel.h"
#include "model/GridDB.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"

namespace fs = std::filesystem;

namespace {

// A print port that answers the dialog, prints to a PDF file and records
// every job.
class RecordingPrintPort : public PrintPort {
 public:
  struct Job {
    QSize picture;
    QRect target;
  };
  explicit RecordingPrintPort(fs::path pdf, bool accept) : pdf_(std::move(pdf)), accept_(accept) {}
  bool ChoosePrinter(QWidget*) override {
    // Counted before the answer, so a cancelled dialog still shows that printing got this far.
    ++dialogs;
    // The printer is set up even when the dialog is about to be refused, so a missing PDF after a
    // cancel means that no job ran, not that the port had no file name.
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(QString::fromStdString(pdf_.string()));
    Printer().setPageSize(QPageSize(QPageSize::A4));
    return accept_;
  }
  bool PrintJob(const QImage& picture, const QRect& target) override {
    // Recorded before the real printing, so a job that fails in the base class is still listed.
    jobs.push_back({picture.size(), target});
    return PrintPort::PrintJob(picture, target);
  }
  int dialogs = 0;
  std::vector<Job> jobs;

 private:
  fs::path pdf_;
  bool accept_;
};

// Reads n bytes (at most 4) as a little-endian number, starting from the highest: bytes 20 00 hex
// give 0, then 0x20 = 32. The unsigned cast keeps a byte above 0x7F from being sign-extended into
// the upper bits. The caller checks that the range lies inside the string.
std::uint32_t LE(const std::string& bytes, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The main window over a quick-model frame with both views shown, working
// in a folder of its own.
class MainFormPicturesTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_pictures");
    previousDir = fs::current_path();
    // Without a project the pictures go to the working directory, so it has to be the test's own
    // folder.
    fs::current_path(dir);
    GridDB* grid = GridDB::Instance();
    // The grid comes first, since the quick model is generated from its lines.
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->View3D);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->View3D));
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // Leave the folder before deleting it; some systems refuse to remove a current directory.
    fs::current_path(previousDir);
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }
  RecordingPrintPort& UsePrintPort(bool accept) {
    auto port = std::make_unique<RecordingPrintPort>(dir / "print.pdf", accept);
    // Taken before the move, which hands over the pointer but not the object: the reference holds
    // as long as the form keeps this port.
    RecordingPrintPort& ref = *port;
    form->printPort = std::move(port);
    return ref;
  }
  static QSize ScreenSize() {
    QScreen* s = QGuiApplication::primaryScreen();
    // Qt gives the geometry in logical pixels, the capture is in device pixels: 1280 x 800 at
    // ratio 2 becomes 2560 x 1600.
    return s->geometry().size() * s->devicePixelRatio();
  }

  fs::path dir, previousDir;
};

TEST_F(MainFormPicturesTest, SnapSceneWritesTheScreenAndThe3DPictureBesideTheProject) {
  form->session.SetProjectPath((dir / "frame.ipt").string());
  // Nothing of the model at the centre of the 3D view: the background shows.
  form->View3D->camera.PanX = 1e6f;
  form->View3D->FormPaint();
  ASSERT_TRUE(form->SpeedButton21Click()) << (user.Notices().empty() ? "" : user.Notices().back());
  EXPECT_TRUE(user.Notices().empty());

  const std::string bmp = Slurp(dir / "Full Screen.bmp");
  // A bitmap's two headers take 14 + 40 = 54 bytes, so anything longer holds pixels; the bit depth
  // is the two-byte field at offset 28.
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(LE(bmp, 28, 2), 32u);
  const QImage screen(QString::fromStdString((dir / "Full Screen.bmp").string()));
  EXPECT_EQ(screen.size(), ScreenSize());

  const QImage picture(QString::fromStdString((dir / "frame0_3D.jpg").string()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), form->View3D->size() * form->View3D->devicePixelRatio());
  const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  const auto& bg = form->display.Background;
  // Background components run from 0 to 1. The margin of 8 allows for JPEG loss: 0.5 gives 127.5,
  // so 120 to 135 pass.
  EXPECT_NEAR(centre.red(), bg[0] * 255, 8);
  EXPECT_NEAR(centre.green(), bg[1] * 255, 8);
  EXPECT_NEAR(centre.blue(), bg[2] * 255, 8);
}

TEST_F(MainFormPicturesTest, PictureNamesFollowTheStemAndTheHingeStep) {
  // No project: the working directory, the stem empty.
  ASSERT_TRUE(form->SpeedButton21Click());
  EXPECT_TRUE(fs::exists(dir / "0_3D.jpg"));
  EXPECT_TRUE(fs::exists(dir / "Full Screen.bmp"));

  form->session.SetProjectPath((dir / "frame.ipt").string());
  // The step stands between the stem and the suffix: "frame", 12 and "_3D.jpg".
  form->HingeStep = 12;
  ASSERT_TRUE(form->SpeedButton21Click());
  EXPECT_TRUE(fs::exists(dir / "frame12_3D.jpg"));
}

TEST_F(MainFormPicturesTest, SnapSceneFirstLeavesADrawMode) {
  form->SetModeButtonDown(form->AddBeamColumnSpeedButton);
  ASSERT_TRUE(form->IsDrawMode());
  ASSERT_TRUE(form->SpeedButton21Click());
  EXPECT_FALSE(form->IsDrawMode());
  EXPECT_TRUE(form->SelectSpeedButton->isChecked());
}

TEST_F(MainFormPicturesTest, RefusedCaptureOrUnwritablePictureEndsSnapSceneAndPrint) {
  RecordingPrintPort& port = UsePrintPort(true);
  // A null image stands for a refused capture.
  form->CaptureScreen = [] { return QImage(); };
  form->PrintSpeedButtonClick();
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("could not be captured"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "Full Screen.bmp"));
  EXPECT_FALSE(fs::exists(dir / "0_3D.jpg"));
  EXPECT_EQ(port.dialogs, 0);

  // A project in a folder that does not exist: the JPEG cannot be written.
  form->CaptureScreen = nullptr;
  // Drops the first notice, so that the count below covers only the failed JPEG.
  user.Reset();
  form->session.SetProjectPath((dir / "gone" / "frame.ipt").string());
  EXPECT_FALSE(form->SpeedButton21Click());
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("frame0_3D.jpg"), std::string::npos);
  form->PrintSpeedButtonClick();
  EXPECT_EQ(port.dialogs, 0);
}

TEST_F(MainFormPicturesTest, CancelledPrintStillWritesBothPictures) {
  RecordingPrintPort& port = UsePrintPort(false);
  form->PrintSpeedButtonClick();
  EXPECT_EQ(port.dialogs, 1);
  EXPECT_TRUE(port.jobs.empty());
  EXPECT_TRUE(fs::exists(dir / "Full Screen.bmp"));
  EXPECT_TRUE(fs::exists(dir / "0_3D.jpg"));
  EXPECT_FALSE(fs::exists(dir / "print.pdf"));
}

TEST_F(MainFormPicturesTest, PrintPrintsEachBitmapAsItsOwnFittedJob) {
  form->session.SetProjectPath((dir / "frame.ipt").string());
  // A plane bitmap higher than the page allows at full height; no 3D one.
  ASSERT_TRUE(QImage(600, 800, QImage::Format_RGB32).save(QString::fromStdString((dir / "frame_2D.bmp").string())));
  RecordingPrintPort& port = UsePrintPort(true);
  form->PrintSpeedButtonClick();
  EXPECT_TRUE(user.Notices().empty());
  ASSERT_EQ(port.jobs.size(), 2u);
  // Read after the command, because the port sets the page size only when its dialog is asked.
  QPrinter& printer = port.Printer();
  const int pw = printer.width(), ph = printer.height();
  const QSize screen = ScreenSize();
  EXPECT_EQ(port.jobs[0].picture, screen);
  const PrintSize first = PrintRectangle(screen.width(), screen.height(), pw, ph);
  EXPECT_EQ(port.jobs[0].target, QRect(0, 0, first.width, first.height));
  EXPECT_EQ(port.jobs[1].picture, QSize(600, 800));
  // Width decides the fit: a page 6000 wide gives a height of 800 * 6000 / 600 = 8000.
  EXPECT_EQ(port.jobs[1].target, QRect(0, 0, pw, 800 * pw / 600));
  EXPECT_LE(port.jobs[1].target.height(), ph);
  EXPECT_GT(fs::file_size(dir / "print.pdf"), 0u);
}

TEST_F(MainFormPicturesTest, UnreadableBitmapEndsPrintBeforeTheRest) {
  form->session.SetProjectPath((dir / "frame.ipt").string());
  Spit(dir / "frame_2D.bmp", "not a bitmap");
  // This one is readable, so its absence from the jobs shows that printing stopped at the bad file
  // instead of skipping it.
  ASSERT_TRUE(QImage(80, 60, QImage::Format_RGB32).save(QString::fromStdString((dir / "frame_3D.bmp").string())));
  RecordingPrintPort& port = UsePrintPort(true);
  form->PrintSpeedButtonClick();
  ASSERT_EQ(port.jobs.size(), 1u);  // the screen only
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("frame_2D.bmp"), std::string::npos);
}

TEST_F(MainFormPicturesTest, ToolButtonsAreEnabledAndShowStructureStaysDown) {
  EXPECT_TRUE(form->SpeedButton21->isEnabled());
  EXPECT_TRUE(form->PrintSpeedButton->isEnabled());
  form->SpeedButton9->trigger();
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  // A second trigger would release an ordinary checkable action; this one must stay down.
  form->SpeedButton9->trigger();
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  EXPECT_EQ(form->StatusText(0), "Show Structure - Ready");
}

}  // namespace
