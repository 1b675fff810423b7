/*
 * The tests run the main window's result commands against files written by the result generator
 * and check dialogs, timers, views, status panels and notices. The fixture builds a small model
 * and a project; each test then writes the files it needs with `Results` or `resultgen::Generate`,
 * since a command looks them up when it runs. A command opens a dialog, the test fills its fields
 * and confirms or cancels, and the drawing or playback state is read back from `form`. Closed
 * dialogs are freed by deferred deletion, so tests send those events before they expect a dialog
 * pointer to be null.
 */
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QScreen>
#include <QSlider>
#include <QToolBar>
#include <QElapsedTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "results/ResultDisplays.h"
#include "results/TSetPlasticHingeDisplayForm.h"
#include "results/TSetShowDeformShapeForm.h"
#include "results/TSetShowModeShapeForm.h"
#include "support/TempFolder.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"

namespace {

// Records the URLs the desktop is asked to open: a text browser takes them
// through its slot setSource and tells each.
struct UrlRecorder {
  // The lambda keeps `this`, so a recorder must stay at the address where it was built. The
  // connection ends with `browser`, its sender.
  UrlRecorder() {
    QObject::connect(&browser, &QTextBrowser::sourceChanged, [this](const QUrl& url) { urls.push_back(url); });
  }
  QTextBrowser browser;
  std::vector<QUrl> urls;
};

// A main window with both views over two nodes and a beam-column, the
// project "<folder>/frame.ipt" and result files written by the generator.
class MainFormResultDisplaysTest : public MainFormFixture {
 protected:
  // The window is shown before `New1Click` makes the plane view, and the project path is set last,
  // so that every test starts from an open project with both views present.
  void SetUp() override {
    MainFormFixture::SetUp();
    NodeDB* nodes = NodeDB::Instance();
    Node* a = nodes->FindOrAddNodeAt(0, 0, 0);
    Node* b = nodes->FindOrAddNodeAt(10, 0, 0);
    // The numbers tie the model to the generated files: `Results` writes two nodes and one
    // element, so the nodes are 1 and 2 and the beam gets solver number 1.
    a->number = 1;
    b->number = 2;
    auto* beam = new LineElement(kBeamColumn, a, b);
    ElementDB::Instance()->AddLineElement(beam);
    beam->solverNumber = 1;
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    // The project name is in lower case while the result files use the stem "FRAME": for frame.ipt
    // the commands look up FRAME.ZEMLOR, FRAME.showNode and so on.
    project = (folder / "frame.ipt").string();
    std::ofstream(project) << "VORTAN\n";
    form->session.SetProjectPath(project);
    form->session.projectClosed = false;
  }
  // URL handlers belong to the whole process, so this one is removed after each test; a later
  // test's file URL must not go to a recorder that has gone. Where no handler was set the call
  // changes nothing.
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("file");
    MainFormFixture::TearDown();
  }
  // Writes a result set for the fixture's model. Node and element histories take their step counts
  // separately, so a test can make them disagree; `omit` names the suffixes to leave out. A failed
  // assertion ends only this helper, and the calling test runs on.
  void Results(int nodeSteps, int elementSteps, int modes = 0, std::vector<std::string> omit = {}) {
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.nodes = 2;
    o.elements = 1;
    o.nodeSteps = nodeSteps;
    o.elementSteps = elementSteps;
    o.modes = modes;
    o.omit = std::move(omit);
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  }
  // Name(".ECHO") gives "<folder>/FRAME.ECHO", the form in which the notices quote a file.
  std::string Name(const char* suffix) const { return (folder / "FRAME").string() + suffix; }
  // Waits until `timer` stops (at most two seconds).
  bool WaitForStop(QTimer& timer) {
    // `qWait` runs the event loop, without which the timer could not tick and the playback would
    // never reach its end. False means that the timer was still active when the time ran out.
    QElapsedTimer clock;
    clock.start();
    while (timer.isActive() && clock.elapsed() < 2000) QTest::qWait(5);
    return !timer.isActive();
  }

  TempFolder folder{"kelmir-ui-result-displays"};
  std::string project;
};

TEST_F(MainFormResultDisplaysTest, ButtonsAndItemsAreEnabledAndShareTheDisplayGroup) {
  for (QAction* a : {form->SpeedButton10, form->SpeedButton11, form->SpeedButton23, form->ModeShape1,
                     form->DeformedShape1, form->PlasticHinge1, form->Opentheiptfile1, form->ECHO1, form->Eigen1,
                     form->OpentheENERGYfile1})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  // By default a QActionGroup is exclusive, so within one group checking a display's button
  // releases the button checked before.
  EXPECT_EQ(form->SpeedButton11->actionGroup(), form->SpeedButton9->actionGroup());
  EXPECT_EQ(form->DeformedShape1->shortcut(), QKeySequence("Shift+F5"));
  EXPECT_EQ(form->PlasticHinge1->shortcut(), QKeySequence("Shift+F6"));
}

// Each command stops at the first file it cannot use, tells it in a notice and opens no dialog.
// The notices are compared as a whole list, so their order and number count too.
TEST_F(MainFormResultDisplaysTest, MissingFilesEndTheCommandsWithoutADialog) {
  form->SpeedButton11Click();
  form->SpeedButton23Click();
  form->SpeedButton10Click();
  // With the header now present but the node history left out, the same command gets one file
  // further and names .showNode instead of .ZEMLOR.
  Results(3, 3, 0, {".showNode"});
  form->SpeedButton11Click();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{Name(".ZEMLOR") + "  does not exist!",
                                                      Name(".ZEMLOR") + "  does not exist!",
                                                      Name(".showMode") + "  does not exist!",
                                                      Name(".showNode") + "  does not exist!"}));
  EXPECT_FALSE(form->SetShowDeformShapeForm || form->SetPlasticHingeDisplayForm || form->SetShowModeShapeForm);
  EXPECT_TRUE(form->SpeedButton9->isChecked());

  // A header without steps does not match the histories.
  user.Reset();
  Results(0, 0);
  form->SpeedButton11Click();
  form->SpeedButton23Click();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{Name(".showNode") + "  does not match the model!",
                                                      Name(".showElem") + "  does not match the model!"}));
  EXPECT_FALSE(form->SetShowDeformShapeForm || form->SetPlasticHingeDisplayForm);
  // A history that is refused must not stay attached, or later commands would find readers for a
  // file that does not fit.
  EXPECT_TRUE(form->Results.NodeParts.Empty());

  // Without a project nothing is looked up.
  user.Reset();
  // The stem is then empty, which is why the expected notices begin with the bare suffix.
  form->session.ClearProjectPath();
  form->SpeedButton11Click();
  form->SpeedButton10Click();
  form->ECHO1Click();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{".ZEMLOR  does not exist!", ".showMode  does not exist!",
                                                      ".ECHO  does not exist!"}));
}

TEST_F(MainFormResultDisplaysTest, StillDeformedShapeWritesTheStatusAfterTheRepaint) {
  Results(3, 3);
  // Switched on beforehand so that the check after the click shows the command itself turning
  // nodal loads off, before the dialog is confirmed.
  form->display.DisplayNodalLoad = true;
  form->SpeedButton11Click();
  EXPECT_FALSE(form->display.DisplayNodalLoad);
  TSetShowDeformShapeForm* dialog = form->SetShowDeformShapeForm;
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog->LabeledEdit2->text(), "1");
  EXPECT_EQ(dialog->LabeledEdit1->text(), "20");
  EXPECT_EQ(dialog->LabeledEdit3->text(), "20");
  // Moving the track bar writes the step into the edit field. It goes back to 1 because the status
  // and the node position below are those of step 1.
  dialog->TrackBar1->setValue(3);
  EXPECT_EQ(dialog->LabeledEdit2->text(), "3");
  dialog->TrackBar1->setValue(1);
  dialog->BitBtn1Click();
  // A deferred delete waits for the event loop, and the direct call to `BitBtn1Click` does not run
  // it. Sending the event here frees the dialog before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form->SetShowDeformShapeForm);
  EXPECT_TRUE(form->DeformedShapeMode);
  EXPECT_FALSE(form->StructureMode);
  EXPECT_EQ(form->StatusText(0), "Show Deformed Shape - Ready");
  EXPECT_EQ(form->StatusText(1), "Scale Factor: 20");
  // A still picture gives the time of its step, here 0.5 seconds for step 1; a playback gives
  // "step/steps" instead.
  EXPECT_EQ(form->StatusText(2), "Analysis Step: 0.5 sec. ");
  // Node 2 is still found at its undeformed place (10, 0, 0), so the deformed position is kept
  // beside the model's coordinates. Its x is 10 plus the scale 20 times the generated
  // displacement.
  EXPECT_FLOAT_EQ(NodeDB::Instance()->FindNodeAt(10, 0, 0)->deformedX,
                  static_cast<float>(10 + 20 * resultgen::NodeValue(1, 2, 1)));
}

TEST_F(MainFormResultDisplaysTest, DeformedPlaybackOnTheTimerEndsAtTheLastStep) {
  Results(100, 100);
  form->SpeedButton11Click();
  TSetShowDeformShapeForm* dialog = form->SetShowDeformShapeForm;
  ASSERT_TRUE(dialog);
  // Starting at 95 of 100 leaves only the last few steps to play, which keeps the run well inside
  // the two seconds of `WaitForStop`.
  dialog->LabeledEdit2->setText("95");
  dialog->CheckBox1->setChecked(true);
  dialog->LabeledEdit3->setText("1");
  dialog->BitBtn1Click();
  EXPECT_TRUE(form->Timer2.isActive());
  EXPECT_TRUE(WaitForStop(form->Timer2));
  EXPECT_EQ(form->StatusText(2), "Analysis Step: 100/100");
  EXPECT_TRUE(form->ResultDisplayOptions[ResultDisplays::kAnimationOption]);
  // The next opening remembers the animation choice.
  form->SpeedButton11Click();
  ASSERT_TRUE(form->SetShowDeformShapeForm);
  EXPECT_TRUE(form->SetShowDeformShapeForm->CheckBox1->isChecked());
  EXPECT_EQ(form->SetShowDeformShapeForm->LabeledEdit3->text(), "1");
}

// Covers a command that arrives while a tick is being handled. The handler takes waiting events
// itself, so Show Structure runs inside it; the handler must then notice that the playback has
// ended and return without moving to the next step.
TEST_F(MainFormResultDisplaysTest, ShowStructureQueuedBeforeATickLeavesItWithoutDrawing) {
  Results(10, 10);
  form->SpeedButton11Click();
  TSetShowDeformShapeForm* dialog = form->SetShowDeformShapeForm;
  ASSERT_TRUE(dialog);
  dialog->CheckBox1->setChecked(true);
  // So long an interval keeps the timer from firing by itself; the only tick is the direct call
  // below.
  dialog->LabeledEdit3->setText("100000");
  dialog->BitBtn1Click();
  ASSERT_TRUE(form->Timer2.isActive());
  const int step = form->ResultDisplayLogic().nodeStep;
  // The queued connection leaves the click in the event queue until the tick handler takes events;
  // a direct call would stop the playback before the tick had begun.
  QMetaObject::invokeMethod(form.get(), [this] { form->SpeedButton9Click(); }, Qt::QueuedConnection);
  form->Timer2Timer();
  EXPECT_EQ(form->ResultDisplayLogic().nodeStep, step);
  EXPECT_FALSE(form->Timer2.isActive());
  EXPECT_TRUE(form->StructureMode);
  EXPECT_EQ(form->StatusText(0), "Show Structure - Ready");
}

// Result dialogs depend on the readers, so they close when the readers are freed. That happens on
// an explicit `FreeResultReaders`, and an open hinge dialog goes in the same way when the mode
// shape command starts.
TEST_F(MainFormResultDisplaysTest, FreeingTheReadersClosesTheResultDialogs) {
  Results(3, 3, 2);
  form->SpeedButton11Click();
  ASSERT_TRUE(form->SetShowDeformShapeForm);
  form->FreeResultReaders();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form->SetShowDeformShapeForm);
  form->SpeedButton23Click();
  ASSERT_TRUE(form->SetPlasticHingeDisplayForm);
  form->SpeedButton10Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form->SetPlasticHingeDisplayForm);
  EXPECT_TRUE(form->SetShowModeShapeForm);
}

TEST_F(MainFormResultDisplaysTest, ModeShapeDialogStartsAtAmplitudeZeroAndSwingsOnTheTimer) {
  Results(3, 3, 2);
  form->SpeedButton10Click();
  TSetShowModeShapeForm* dialog = form->SetShowModeShapeForm;
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->LabeledEdit1->text(), "1");
  EXPECT_EQ(dialog->LabeledEdit2->text(), "0");
  // The first argument picks the field and the second the change. The amplitude goes from 0 to 21;
  // five steps up from mode 1 end at mode 2, the highest one generated.
  dialog->StepUpDown(2, 1);
  EXPECT_EQ(dialog->LabeledEdit2->text(), "21");
  dialog->StepUpDown(1, 5);
  EXPECT_EQ(dialog->LabeledEdit1->text(), "2");
  // An amplitude of 5 makes the swing start from -5, so the wait below takes a value above -5 as
  // proof of a tick.
  dialog->LabeledEdit2->setText("5");
  dialog->CheckBox1->setChecked(true);
  dialog->LabeledEdit3->setText("1");
  dialog->BitBtn1Click();
  EXPECT_TRUE(form->Timer1.isActive());
  EXPECT_EQ(form->StatusText(2), "Mode: 2  ;  Period: 0.500sec. ");
  // The swing has begun once the timer has ticked at least once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->ResultDisplayLogic().currentAmplitude > -5.0f; }, 10000));
  EXPECT_TRUE(form->ModeShapeMode);
  // Going back to the structure must stop the swing, or its next tick would draw the mode shape
  // over it.
  form->SpeedButton9Click();
  EXPECT_FALSE(form->Timer1.isActive());
  // The amplitude is remembered for the next opening.
  form->SpeedButton10Click();
  ASSERT_TRUE(form->SetShowModeShapeForm);
  EXPECT_EQ(form->SetShowModeShapeForm->LabeledEdit2->text(), "5");
  EXPECT_EQ(form->SetShowModeShapeForm->LabeledEdit1->text(), "2");
}

TEST_F(MainFormResultDisplaysTest, AnUnusableModeShapeFileKeepsTheStructureDisplay) {
  resultgen::Options o;
  o.stem = (folder / "FRAME").string();
  o.nodes = 2;
  o.modes = 2;
  // The file exists but is cut, so the command passes the lookup and fails only while reading.
  // Other notices may come first, which is why only the last one is compared.
  o.cut = {{".showMode", 8}};
  std::string error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  form->SpeedButton10Click();
  ASSERT_GE(user.Notices().size(), 2u);
  EXPECT_EQ(user.Notices().back(), " ModeShape3DReader fail ");
  EXPECT_FALSE(form->SetShowModeShapeForm);
  EXPECT_TRUE(form->StructureMode);
  EXPECT_TRUE(form->SpeedButton9->isChecked());
}

TEST_F(MainFormResultDisplaysTest, HingeDialogShowsTheStandardSizeByItsSign) {
  Results(3, 3);
  struct Case {
    float scale;
    int option;
    const char* text;
  };
  // The stored scale carries both the choice and the size. A positive value selects option 0 and
  // is shown as it is; a negative one selects option 1 and is shown without its sign, -0.05 as
  // "0.05"; zero selects option 2 and shows "0.01".
  for (const Case& c : {Case{0.01f, 0, "0.01"}, Case{0.25f, 0, "0.25"}, Case{-0.05f, 1, "0.05"}, Case{0, 2, "0.01"}}) {
    SCOPED_TRACE(c.scale);
    form->HingeDisplayScale = c.scale;
    form->SpeedButton23Click();
    TSetPlasticHingeDisplayForm* dialog = form->SetPlasticHingeDisplayForm;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Option(), c.option);
    EXPECT_EQ(dialog->LabeledEdit3->text(), c.text);
    // Node and element histories both have three steps here, so the hinges can be drawn on the
    // deformed shape and the field for its scale is offered.
    EXPECT_FALSE(dialog->LabeledEdit1->isHidden());
    // The second track bar lies beyond the client area and writes "Step".
    EXPECT_GE(dialog->TrackBar2->x(), dialog->width());
    dialog->TrackBar2->setValue(7);
    EXPECT_EQ(dialog->LabeledEdit2->text(), "7");
  }
}

TEST_F(MainFormResultDisplaysTest, HingePlaybackWithoutNodeHistoriesHidesTheScale) {
  // Five node steps against twelve element steps do not match, so the node histories are not
  // attached. The hinges can still be played, but only on the undeformed structure, and the scale
  // field is hidden.
  Results(5, 12);
  form->SpeedButton23Click();
  TSetPlasticHingeDisplayForm* dialog = form->SetPlasticHingeDisplayForm;
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->LabeledEdit1->isHidden());
  EXPECT_TRUE(form->Results.NodeParts.Empty());
  // With option 2 the typed size goes into the legend text, while the stored scale becomes 0, the
  // value that marks this option when the dialog opens again.
  dialog->SetOption(2);
  dialog->LabeledEdit3->setText("0.05");
  dialog->LabeledEdit2->setText("10");
  dialog->CheckBox2->setChecked(true);
  dialog->LabeledEdit4->setText("1");
  dialog->BitBtn1Click();
  EXPECT_EQ(form->HingeLegendText, "0.05  Plastic Hinge");
  EXPECT_EQ(form->HingeDisplayScale, 0);
  EXPECT_TRUE(form->HingeMode);
  EXPECT_TRUE(WaitForStop(form->Timer3));
  // The counter ends one past the last step, at 13 of 12, while the status stays on the last step
  // drawn.
  EXPECT_EQ(form->HingeStep, 13);
  EXPECT_EQ(form->StatusText(2), "Analysis Step: 12/12");
}

// After a mode shape, the hinge display's status is its own: its step of
// all steps, the scale of the deformed shape it is drawn on (none on the
// undeformed structure) and its ready text; a playback keeps the scale.
TEST_F(MainFormResultDisplaysTest, HingeDisplayShowsItsOwnStepAndScaleAfterAModeShape) {
  Results(3, 3, 2);
  // The mode shape is drawn first to fill the panels with its own period and scale factor 7. Any
  // of it left over would show up in the hinge checks below.
  form->ModeShape1->trigger();
  ASSERT_TRUE(form->SetShowModeShapeForm);
  form->SetShowModeShapeForm->LabeledEdit1->setText("2");
  form->SetShowModeShapeForm->LabeledEdit2->setText("7");
  form->SetShowModeShapeForm->BitBtn1->click();
  ASSERT_EQ(form->StatusText(2), "Mode: 2  ;  Period: 0.500sec. ");
  ASSERT_EQ(form->StatusText(1), "Scale Factor: 7");

  struct Case {
    bool deformed;
    const char* step;
    const char* scaleStatus;
  };
  // The scale field is set to 30 in both rounds, but the second draws on the undeformed structure,
  // so its scale panel must be empty despite the 30.
  for (const Case& c : {Case{true, "2", "Scale Factor: 30"}, Case{false, "3", ""}}) {
    SCOPED_TRACE(c.step);
    form->PlasticHinge1->trigger();
    TSetPlasticHingeDisplayForm* dialog = form->SetPlasticHingeDisplayForm;
    ASSERT_TRUE(dialog);
    dialog->LabeledEdit2->setText(c.step);
    dialog->CheckBox1->setChecked(c.deformed);
    dialog->LabeledEdit1->setText("30");
    dialog->BitBtn1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->SetPlasticHingeDisplayForm);
    EXPECT_TRUE(form->HingeMode);
    EXPECT_EQ(form->StatusText(0), "Show Plastic Hinges - Ready");
    EXPECT_EQ(form->StatusText(1), c.scaleStatus);
    EXPECT_EQ(form->StatusText(2).toStdString(), std::string("Analysis Step: ") + c.step + "/3");
  }

  // The playback draws on the deformed shape at the scale last given.
  form->PlasticHinge1->trigger();
  TSetPlasticHingeDisplayForm* dialog = form->SetPlasticHingeDisplayForm;
  ASSERT_TRUE(dialog);
  // Neither the scale field nor `CheckBox1` is set for the playback. The 30 has to be carried
  // over, although the round before drew the undeformed structure.
  dialog->LabeledEdit2->setText("1");
  dialog->CheckBox2->setChecked(true);
  dialog->LabeledEdit4->setText("1");
  dialog->BitBtn1->click();
  EXPECT_TRUE(WaitForStop(form->Timer3));
  EXPECT_EQ(form->StatusText(1), "Scale Factor: 30");
  EXPECT_EQ(form->StatusText(2), "Analysis Step: 3/3");
}

// What the screen shows of `view` now, as the user sees it (not a fresh
// drawing of the view).
QImage OnScreen(QWidget* view) {
  QWidget* window = view->window();
  // The grab is made from the top-level window, so the view's corner is first turned into that
  // window's coordinates and only the view's rectangle is taken.
  const QPoint at = view->mapTo(window, QPoint(0, 0));
  // One pixel format for every grab lets two images be compared directly.
  return window->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), view->width(), view->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Tells whether nothing has been drawn yet. An empty image also counts as one colour, so a grab
// that returned nothing makes the caller wait on.
bool OneColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

// A result dialog switches the display to the structure; cancelled, it
// leaves both views, the status bar and the tool bar on the structure.
TEST_F(MainFormResultDisplaysTest, ACancelledResultDialogLeavesViewsStatusAndButtonsOnTheStructure) {
  Results(3, 3, 2);
  QImage structure3D, structurePlane;
  // The first paint may come after the window is exposed, so the grabs are repeated until both
  // views show more than a background. The last pair becomes the reference for the comparison at
  // the end.
  ASSERT_TRUE(WaitFor([&] {
    structure3D = OnScreen(form->View3D);
    structurePlane = OnScreen(form->PlaneView);
    return !OneColour(structure3D) && !OneColour(structurePlane);
  }));
  form->ModeShape1->trigger();
  ASSERT_TRUE(form->SetShowModeShapeForm);
  form->SetShowModeShapeForm->LabeledEdit1->setText("2");
  // The large amplitude moves the beam far enough for the picture to differ clearly from the
  // structure.
  form->SetShowModeShapeForm->LabeledEdit2->setText("300");
  form->SetShowModeShapeForm->BitBtn1->click();
  ASSERT_EQ(form->StatusText(0), "Show Mode Shape - Ready");
  ASSERT_TRUE(form->SpeedButton10->isChecked());
  // Without this step the final comparison would prove nothing: a view that never changed would
  // also equal the reference.
  ASSERT_TRUE(WaitFor([&] { return OnScreen(form->View3D) != structure3D; })) << "the mode shape is not drawn";

  form->PlasticHinge1->trigger();
  TSetPlasticHingeDisplayForm* dialog = form->SetPlasticHingeDisplayForm;
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(form->SetPlasticHingeDisplayForm);

  EXPECT_TRUE(form->StructureMode);
  // Repainting, and the dialog's disappearance from the screen, may take some time, so the picture
  // is awaited rather than grabbed once.
  EXPECT_TRUE(WaitFor([&] { return OnScreen(form->View3D) == structure3D; })) << "the 3D view shows another display";
  EXPECT_TRUE(WaitFor([&] { return OnScreen(form->PlaneView) == structurePlane; }));
  EXPECT_EQ(form->StatusText(0), "Show Structure - Ready");
  EXPECT_EQ(form->StatusText(1), "");
  EXPECT_EQ(form->StatusText(2), "");
  EXPECT_TRUE(form->SpeedButton9->isChecked());
}

// The pressed display button is the display shown: not a dialog's button
// while its dialog is open or after it was cancelled, and the structure's
// after Close All and New Model.
TEST_F(MainFormResultDisplaysTest, ThePressedDisplayButtonIsTheDisplayShown) {
  Results(3, 3);
  auto* bar = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  ASSERT_NE(bar, nullptr);
  // The click has to land on the real tool button. Qt then checks the action before the command
  // runs, which a direct call to the slot would skip, and the command must hand the mark back to
  // `SpeedButton9` while its dialog is open.
  QWidget* hingeButton = bar->widgetForAction(form->SpeedButton23);
  ASSERT_NE(hingeButton, nullptr);

  QTest::mouseClick(hingeButton, Qt::LeftButton);
  ASSERT_TRUE(form->SetPlasticHingeDisplayForm);
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  QTest::mouseClick(form->SetPlasticHingeDisplayForm->BitBtn2, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form->SpeedButton23->isChecked());
  EXPECT_TRUE(form->SpeedButton9->isChecked());

  // Shown, the hinges have their button down, until Close All.
  QTest::mouseClick(hingeButton, Qt::LeftButton);
  ASSERT_TRUE(form->SetPlasticHingeDisplayForm);
  form->SetPlasticHingeDisplayForm->BitBtn1->click();
  ASSERT_TRUE(form->HingeMode);
  EXPECT_TRUE(form->SpeedButton23->isChecked());
  // The answer must be ready beforehand, because `trigger` returns only after Close All has run to
  // its end.
  user.ScriptAnswers({true});
  form->CloseAll->trigger();
  ASSERT_FALSE(form->PlaneView);
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  // Without a model the panel reads as at start.
  EXPECT_EQ(form->StatusText(0), "Mode");

  form->NewModel1->trigger();
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  EXPECT_FALSE(form->SpeedButton23->isChecked());
}

// A playback keeps its display's text in the first status panel at every
// step and after the last.
TEST_F(MainFormResultDisplaysTest, APlaybackKeepsItsDisplaysTextInTheStatusBar) {
  Results(6, 6);
  struct Case {
    QAction* item;
    QTimer* timer;
    const char* text;
  } cases[] = {{form->DeformedShape1, &form->Timer2, "Show Deformed Shape - Ready"},
               {form->PlasticHinge1, &form->Timer3, "Show Plastic Hinges - Ready"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    c.item->trigger();
    // Only one of the two dialogs is open in a round, so a null deformed shape pointer means that
    // the hinge dialog is the one to use.
    QDialog* dialog = form->SetShowDeformShapeForm ? static_cast<QDialog*>(form->SetShowDeformShapeForm)
                                                   : static_cast<QDialog*>(form->SetPlasticHingeDisplayForm);
    ASSERT_TRUE(dialog);
    if (form->SetShowDeformShapeForm) {
      form->SetShowDeformShapeForm->CheckBox1->setChecked(true);
      form->SetShowDeformShapeForm->LabeledEdit3->setText("1");
    } else {
      form->SetPlasticHingeDisplayForm->CheckBox2->setChecked(true);
      form->SetPlasticHingeDisplayForm->LabeledEdit4->setText("1");
    }
    std::vector<QString> seen;
    // After the window's own handler of each tick.
    QMetaObject::Connection tick =
        QObject::connect(c.timer, &QTimer::timeout, [&] { seen.push_back(form->StatusText(0)); });
    if (form->SetShowDeformShapeForm)
      form->SetShowDeformShapeForm->BitBtn1->click();
    else
      form->SetPlasticHingeDisplayForm->BitBtn1->click();
    EXPECT_TRUE(WaitForStop(*c.timer));
    // The lambda refers to `seen`, which ends with this round while the timer lives on, so the
    // connection must be cut here.
    QObject::disconnect(tick);
    // With no tick recorded the loop below would pass without having checked anything.
    ASSERT_FALSE(seen.empty());
    for (const QString& text : seen) EXPECT_EQ(text, c.text);
    EXPECT_EQ(form->StatusText(0), c.text);
    // Frees the deformed shape dialog before the next round; were its pointer still set, the hinge
    // round would fill in the wrong dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MainFormResultDisplaysTest, SaveStopsAPlaybackAndClosesTheDialog) {
  FakeModelWriter writer;
  // Installed before the save command runs, so that saving goes to the fake writer.
  ModelFileIO::InstallWriter(&writer);
  Results(10, 10);
  form->SpeedButton11Click();
  ASSERT_TRUE(form->SetShowDeformShapeForm);
  form->SetShowDeformShapeForm->CheckBox1->setChecked(true);
  form->SetShowDeformShapeForm->LabeledEdit3->setText("100000");
  form->SetShowDeformShapeForm->BitBtn1Click();
  ASSERT_TRUE(form->Timer2.isActive());
  // Opening the hinge dialog is what stops the deformed playback. The save after it closes that
  // dialog and frees the element histories.
  form->SpeedButton23Click();
  ASSERT_TRUE(form->SetPlasticHingeDisplayForm);
  EXPECT_FALSE(form->Timer2.isActive());
  form->SpeedButton27Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form->SetPlasticHingeDisplayForm);
  EXPECT_TRUE(form->Results.ElementParts.Empty());
}

TEST_F(MainFormResultDisplaysTest, TextItemsHandTheFileToTheDesktop) {
  UrlRecorder recorder;
  // Qt calls the handler's slot by name with the URL, for each URL of the scheme "file".
  QDesktopServices::setUrlHandler("file", &recorder.browser, "setSource");
  // Only .ECHO is written and the project file comes from `SetUp`, so two URLs are expected, in
  // the order of the clicks, and one notice for the missing .EIGEN.
  std::ofstream(Name(".ECHO")) << "echo\n";
  form->ECHO1Click();
  form->Opentheiptfile1Click();
  form->Eigen1Click();
  ASSERT_EQ(recorder.urls.size(), 2u);
  EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(QString::fromStdString(Name(".ECHO"))));
  EXPECT_EQ(recorder.urls[1], QUrl::fromLocalFile(QString::fromStdString(project)));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".EIGEN") + "  does not exist!"});
}

}  // namespace
