// The 3D view shows the whole building when a model opens and after
// "Restore full size", whatever length unit the model's numbers are in.
#include <GL/gl.h>
#include <GL/glu.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/ProjectFileWriter.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/views/ViewProjection.h"
#include "view3d/Camera3D.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// A frame of 3 × 2 bays (6 m by 8 m) and 3 stories (4 m, then 3 m), with
// sections that have a shape, written in `unit` with every length
// multiplied by `factor` (the same building in m, cm or mm).
std::string Building(const char* unit, double factor) {
  const double xs[] = {0, 6, 12, 18}, ys[] = {0, 4, 7, 10}, zs[] = {0, 8, 16};
  std::string text = "VORTAN\nFrame\nkN\n" + std::string(unit) + "\n";
  char line[256];
  auto grid = [&](const char* dir, const double* values, int count) {
    text += "GUI_GRID  " + std::string(dir);
    for (int i = 0; i < count; ++i) {
      std::snprintf(line, sizeof line, "  %g", values[i] * factor);
      text += line;
    }
    text += "\n";
  };
  grid("XDIR", xs, 4);
  grid("YDIR", ys, 4);
  grid("ZDIR", zs, 3);
  auto node = [](int i, int j, int k) { return "N" + std::to_string(i) + std::to_string(j) + std::to_string(k); };
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 3; ++k) {
        std::snprintf(line, sizeof line, "Node  %s  %g  %g  %g\n", node(i, j, k).c_str(), xs[i] * factor,
                      ys[j] * factor, zs[k] * factor);
        text += line;
      }
  text += "Material  Elastic  M1  2e8  0.3\n";
  std::snprintf(line, sizeof line,
                "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  %g  %g\n", 0.4 * factor,
                0.3 * factor);
  text += line;
  int serial = 0;
  auto element = [&](const std::string& a, const std::string& b) {
    text += "Element  BeamColumn  E" + std::to_string(++serial) + "  " + a + "  " + b +
            "  R1  0  0  0  0  0  0  0  0\n";
  };
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 3; ++k) {
        if (j < 3) element(node(i, j, k), node(i, j + 1, k));
        if (j == 0) continue;
        if (i < 3) element(node(i, j, k), node(i + 1, j, k));
        if (k < 2) element(node(i, j, k), node(i, j, k + 1));
      }
  text += "STOP\n";
  return text;
}

class ModelFramingTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // File > Open of the building in `unit`, the model open before closed
  // first; waits for the 3D view's full picture.
  void Open(const char* unit, double factor) {
    if (form->PlaneView) {
      form->session.projectClosed = true;
      user.ScriptAnswers({true});
      form->CloseAll->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    openName = QString::fromStdString(folder.Write(std::string("frame_") + unit + ".ipt", Building(unit, factor)));
    form->DataRead->trigger();
    view = form->View3D;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->FullPictureCount() > 0; }, 10000));
    ASSERT_TRUE(view->HasUsableContext());
  }

  // How many prime nodes the view does not show: outside the client area,
  // or nearer than the near plane or beyond the far plane of the view's own
  // projection.
  int NodesOutOfView() {
    const ViewMatrices m = MatricesOfView(view);
    const GLdouble* modelview = m.modelview;
    int out = 0;
    for (const Node* n : NodeDB::Instance()->GetPrimaryNodes()) {
      // Eye depth: the camera looks down -z; the near plane is at 1.
      const double eyeZ = modelview[2] * n->X() + modelview[6] * n->Y() + modelview[10] * n->Z() + modelview[14];
      GLdouble wx, wy, wz;
      gluProject(n->X(), n->Y(), n->Z(), m.modelview, m.projection, m.viewport, &wx, &wy, &wz);
      if (eyeZ > -1 || wz < 0 || wz > 1 || wx < 0 || wx > view->width() || wy < 0 || wy > view->height()) ++out;
    }
    return out;
  }

  TempFolder folder{"kelmir_model_framing"};
  TOpenGLForm* view = nullptr;
};

TEST_F(ModelFramingTest, TheWholeBuildingIsInViewInEveryUnitAtOpenAndAfterRestoreFullSize) {
  struct Case {
    const char* unit;
    double factor;
  };
  for (const Case c : {Case{"cm", 100}, Case{"m", 1}, Case{"mm", 1000}}) {
    SCOPED_TRACE(c.unit);
    Open(c.unit, c.factor);
    ASSERT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 48u);
    EXPECT_EQ(NodesOutOfView(), 0) << "at open";
    // Turned and zoomed in by the user, then the tool button.
    view->setFocus();
    for (int k = 0; k < 6; ++k) QTest::keyClick(view, Qt::Key_Left);
    for (int k = 0; k < 3; ++k) QTest::keyClick(view, Qt::Key_Down);
    ToolAction(*form, "Zoom In")->trigger();
    ToolAction(*form, "Zoom In")->trigger();
    ToolAction(*form, "Restore full size")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->camera.RotationY, 0.0f);
    EXPECT_EQ(NodesOutOfView(), 0) << "after Restore full size";
    if (std::string(c.unit) == "cm") {
      const QString shots = QString::fromLocal8Bit(qgetenv("KELMIR_SHOTS"));
      if (!shots.isEmpty()) {
        view->FinishRequestedPaint();
        form->grab().save(QDir(shots).filePath(QStringLiteral("framing_cm_1280x800.png")));
      }
    }
  }
}

}  // namespace
