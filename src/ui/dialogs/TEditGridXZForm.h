#pragma once

#include <QDialog>

class GridValueGroup;
class QPushButton;
class TMainForm;

// Edits the X and Z grid lines as two value lists: values are added and
// deleted in the lists and written into the grid store on OK (a deletion
// writes at once). Nodes and elements stay where they are. Modeless, on
// top, freed when closed.
class TEditGridXZForm : public QDialog {
  Q_OBJECT

 public:
  explicit TEditGridXZForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  GridValueGroup* XGroup;  // "X Grid Data"
  GridValueGroup* ZGroup;  // "Z Grid Data"
  QPushButton* BitBtn1;    // OK
  QPushButton* BitBtn2;    // Cancel

  void FillGridLists();
  // Writes both lists into the grid store and resets the tolerances; false,
  // with the store unchanged, when a value does not convert.
  bool ApplyGridLists();
  void SpeedButton1Click();  // add an X value
  void SpeedButton2Click();  // add a Z value
  void ValueListEditor1DblClick(int row);
  void ValueListEditor2DblClick(int row);
  // OK: writes, refreshes the plane selector and the views, closes. True
  // when closed.
  bool BitBtn1Click();
  void BitBtn2Click();

 private:
  void DeleteRow(GridValueGroup* group, int row);
};
