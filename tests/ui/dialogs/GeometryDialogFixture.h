#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "model/GridDB.h"
#include "ui/MainFormFixture.h"

// A main window with a model open (both views) on the grid the test gives.
class GeometryDialogFixture : public MainFormFixture {
 protected:
  void OpenModel(std::vector<float> x, std::vector<float> y, std::vector<float> z) {
    GridDB* grid = GridDB::Instance();
    grid->gridLines[kPlaneX] = std::move(x);
    grid->gridLines[kPlaneStory] = std::move(y);
    grid->gridLines[kPlaneZ] = std::move(z);
    form->New1Click();
    form->session.projectClosed = false;
  }
  // Lets closed dialogs free themselves.
  static void FreeClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // A double-click on a cell of a table: the signal the table gives for it.
  static void DoubleClickCell(QTableWidget* table, int row, int column) {
    table->setCurrentCell(row, column);
    emit table->cellDoubleClicked(row, column);
  }
};
