#pragma once

#include <QDialog>

class GridValueGroup;
class QPushButton;
class TMainForm;

// Edits the story levels as a value list, as the X - Z dialog edits the
// plan grid. Modeless, on top, freed when closed.
class TEditStoryGridDataForm : public QDialog {
  Q_OBJECT

 public:
  explicit TEditStoryGridDataForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  GridValueGroup* StoryGroup;  // "Story Grid Data"
  QPushButton* BitBtn1;        // OK
  QPushButton* BitBtn2;        // Cancel

  void FillGridList();
  bool ApplyGridList();
  void SpeedButton1Click();  // add a level
  void ValueListEditor1DblClick(int row);
  bool BitBtn1Click();
  void BitBtn2Click();
};
