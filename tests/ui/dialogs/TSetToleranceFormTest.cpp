/*
 * Checks the precision dialog against the model databases: its edits hold pixel counts, while the
 * databases hold the same tolerances multiplied by the grid scale. One test reads the counts a new
 * dialog shows, the other types counts and follows them through BitBtn1Click into the databases.
 * The scale has to be set before ResetTolerances, which derives the tolerances from it.
 */
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "dialogs/TSetToleranceForm.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "ui/MainFormFixture.h"

using TSetToleranceFormTest = MainFormFixture;

TEST_F(TSetToleranceFormTest, ShowsPixelsOfTheCurrentScale) {
  GridDB::Instance()->scale = 0.05;
  form->ResetTolerances();
  EXPECT_DOUBLE_EQ(GridDB::Instance()->snapTolerance, 0.5);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->layerTolerance, 0.05f);

  auto* dialog = new TSetToleranceForm(form.get());
  EXPECT_EQ(dialog->windowTitle(), "Precision");
  EXPECT_EQ(dialog->SnapEdit->text(), "10.00000");
  EXPECT_EQ(dialog->LayerEdit->text(), "1.00000");
  EXPECT_EQ(dialog->ColumnBeamEdit->text(), "2.00000");
  EXPECT_EQ(dialog->DuplicateEdit->text(), "2.00000");
  EXPECT_EQ(dialog->PointEdit->text(), "2.00000");
  EXPECT_EQ(dialog->ScaleLabel->text(), "Scale Factor = 0.05");
  delete dialog;
}

TEST_F(TSetToleranceFormTest, StoresFieldByFieldAndStopsAtTheFirstBadOne) {
  GridDB::Instance()->scale = 0.5;
  form->ResetTolerances();
  auto* dialog = new TSetToleranceForm(form.get());
  dialog->show();
  dialog->ColumnBeamEdit->setText("4");
  dialog->LayerEdit->setText("1.5");
  dialog->DuplicateEdit->setText("3");
  dialog->SnapEdit->setText("12x");
  dialog->PointEdit->setText("7");
  // Column/beam, layer and duplicate are stored before "12x" fails to parse, so the 7 typed for
  // the point error is never reached.
  EXPECT_FALSE(dialog->BitBtn1Click());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Error!"});
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FLOAT_EQ(ElementDB::Instance()->columnTolerance, 2.0f);
  EXPECT_FLOAT_EQ(ElementDB::Instance()->beamTolerance, 2.0f);
  // One edit feeds both databases: 1.5 pixels * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(NodeDB::Instance()->layerTolerance, 0.75f);
  EXPECT_FLOAT_EQ(ConstraintDB::Instance()->layerTolerance, 0.75f);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->duplicateTolerance, 1.5f);
  EXPECT_DOUBLE_EQ(GridDB::Instance()->snapTolerance, 5.0);  // old value kept
  // Still the reset value, 2 pixels * 0.5; a stored 7 would give 3.5.
  EXPECT_FLOAT_EQ(NodeDB::Instance()->pointTolerance, 1.0f);

  // Zero and negative counts are taken as they are.
  dialog->SnapEdit->setText("-1");
  dialog->PointEdit->setText("0");
  QPointer<TSetToleranceForm> guard(dialog);
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_DOUBLE_EQ(GridDB::Instance()->snapTolerance, -0.5);
  EXPECT_FLOAT_EQ(ElementDB::Instance()->pointTolerance, 0.0f);
  // The accepted dialog is deleted through a posted event, which has to be delivered here before
  // the guard turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}
