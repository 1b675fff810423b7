#pragma once

#include <QDialog>

#include "editing/OutputSettingPages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStringListModel;
class QTabWidget;
class QTableWidget;
class TMainForm;

// The output settings dialog: the solver's output intervals and codes
// (page 1), the nodes whose absolute response is recorded (page 2) and the
// node pairs whose relative response is recorded (page 3). The pages'
// logic lives in OutputSettingPages; the form moves text and check marks in
// and out. Modeless, on top, freed when closed.
class TOutputSettingForm : public QDialog {
  Q_OBJECT

 public:
  // Purges both output lists of names of no prime node and fills the three
  // node boxes.
  explicit TOutputSettingForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  QTabWidget* PageControl1;
  // Page 1.
  QLineEdit* Edit_NodeIntv;
  QLineEdit* Edit_ElemIntv;
  QLineEdit* Edit_EvlpIntv;
  QLineEdit* Edit_EGPIntv;
  QLineEdit* Edit_FGPIntv;
  QCheckBox* CheckBox1;  // ".NodeAbsDisp"
  QCheckBox* CheckBox2;  // ".NodeDispRecord"
  QCheckBox* CheckBox3;  // ".Element"
  QCheckBox* CheckBox4;  // ".ElementRecord"
  QCheckBox* CheckBox5;  // "Enabled": the solver's output line
  // Page 2.
  QComboBox* ComboBox1;
  QListWidget* ListBox1;
  QPushButton* BitBtn3;  // add
  QPushButton* BitBtn4;  // remove
  QCheckBox* CheckBox6;
  // Page 3.
  QComboBox* ComboBox2;  // direction
  QComboBox* ComboBox3;  // first node
  QComboBox* ComboBox4;  // second node
  QTableWidget* StringGrid1;
  QPushButton* BitBtn5;  // add
  QPushButton* BitBtn6;  // remove
  QCheckBox* CheckBox7;
  // Below the pages.
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // Fills page 1 from the output settings, then pages 2 and 3 from the node
  // store.
  void LoadSettings();
  void LoadAbsList();
  void LoadRelList();
  // Stores page 1; false (nothing stored) when an interval is no integer.
  bool SaveSettings();
  // True when page 3's three boxes name a pair already listed.
  bool IsRelPairListed() const;

  void BitBtn3Click();  // add to the absolute list
  void BitBtn4Click();  // remove from it
  void ListBox1DblClick();
  void BitBtn5Click();  // add to the relative list
  void BitBtn6Click();  // remove from it
  void StringGrid1DblClick();
  // OK: stores page 1 and the two lists' flags and closes; true when it
  // closed.
  bool BitBtn1Click();
  void BitBtn2Click();  // Cancel

 private:
  void FormCreate();
  QWidget* BuildIntervalPage();
  QWidget* BuildAbsolutePage();
  QWidget* BuildRelativePage();
  // The boxes of one code group keep one of the two checked.
  void ConnectCodeBox(QCheckBox* box, OutputSettingPages::CodeBox which);
  // The page's widgets into the pages' state and back.
  void TakePage1();
  void ShowPage1();
  void ShowAbsList();
  void ShowRelList();

  OutputSettingPages pages_;
  // The node names the three node boxes share.
  QStringListModel* nodeNames_;
};
