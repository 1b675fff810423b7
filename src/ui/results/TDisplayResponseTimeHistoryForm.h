#pragma once

#include <QDialog>
#include <QOpenGLWidget>
#include <string>
#include <vector>

#include "results/PlotFunction.h"
#include "results/PlotFunctions.h"
#include "widgets/MultiRowPageControl.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct BitmapFont;
class TDisplayResponseTimeHistoryForm;

// The plot panel of the plot window: draws the window's plot data with
// DrawPlot and turns a click into the read-out of its plot coordinates.
class ResponseHistoryPanel : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit ResponseHistoryPanel(TDisplayResponseTimeHistoryForm* form);
  ~ResponseHistoryPanel() override;

  // True once the panel has a compatibility-profile context.
  bool HasContext() const { return contextOk; }
  // The box of the last drawing (scales and translation for the read-out).
  const PlotBox& LastBox() const { return box; }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TDisplayResponseTimeHistoryForm* form;
  BitmapFont* font = nullptr;
  bool contextOk = false;
  PlotBox box;
};

// The "Plot Functions" window: defines named plot functions (kept in
// RecorderDB and saved with the project), plots the response history of one
// against time or step or against another, reads out plot coordinates and
// saves the plot as text or as a JPEG picture. The logic lives in
// PlotFunctions; the window moves texts and choices in and out. Modeless,
// on top, freed when closed (after a read under way has ended).
class TDisplayResponseTimeHistoryForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDisplayResponseTimeHistoryForm(QWidget* parent = nullptr);
  ~TDisplayResponseTimeHistoryForm() override;

  // The input path without ".ipt" and the result chunk budget.
  void SetResultSource(const std::string& inputStem, int budgetKiB);

  // One page: name field, tag list and radio groups in item order.
  struct Page {
    QLineEdit* name = nullptr;
    QComboBox* tags = nullptr;
    std::vector<QButtonGroup*> choices;
  };

  void FillFunctionLists();
  void FillTagLists();
  void AddPlotFunction();
  void ShowPlotFunction();
  void EditPlotFunction();
  void DeletePlotFunction();
  void ReadSeries();
  void BuildPlotData();
  void DrawPlot();
  void BitBtn1Click();
  void RadioGroup1Click();
  void FunctionBoxChange();
  void TagListChange(int page);
  void NameFieldChange(int page);
  void save1Click();
  void CapturePictur1Click();
  // Writes the panel's picture to `path` (JPEG, quality 80).
  bool CapturePictureTo(const std::string& path);
  // The read-out of a click at panel pixel (x, y).
  void PanelMouseDown(int x, int y);

  // The page in front and its choices.
  PlotPageState PageState(int page) const;

  PlotFunctions plot;
  float pickedX = 0, pickedY = 0;
  bool closing = false;  // closed during a read: freed when it ends

  MultiRowPageControl* FunctionPageControl;
  Page pages[kPlotPageCount];
  QButtonGroup* RadioGroup1;
  QComboBox* VERTICAL_ComboBox;
  QComboBox* HORIZONTAL_ComboBox;
  QCheckBox* DrawLineCheckBox;
  QLabel* POSLabel;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  ResponseHistoryPanel* Panel;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetBusy(bool busy);
  void BuildPages();
};
