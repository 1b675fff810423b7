#pragma once

#include <QDialog>

#include "editing/AnalysisSettingPages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStringListModel;
class QTabWidget;
class TMainForm;

// The analysis settings dialog: the analysis queue, the five analysis pages,
// the title and the geometric nonlinearity code. Every action works on the
// queue at once; the logic lives in AnalysisSettingPages and the form moves
// text in and out. Modeless, on top, freed when closed, closed when the
// model is reset.
class TAnalysisSettingForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAnalysisSettingForm(TMainForm* mainForm, QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  // The title field and the code group from the model session.
  void ShowAnalysisTitle();
  void ShowGeometricNonlinearOption();

  QGroupBox* RadioGroup2;  // "Click to:"
  QButtonGroup* modeButtons;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QListWidget* CheckListBox1;
  QPushButton* SpeedButton_UP;
  QPushButton* SpeedButton_Dwn;
  QPushButton* Button1;  // "Enable All"
  QPushButton* Button2;  // "Disable All"
  QComboBox* AnaComboBox;
  QLineEdit* Edit1;        // title
  QGroupBox* RadioGroup1;  // "Geometric Nonlinear Effect"
  QButtonGroup* codeButtons;
  QGroupBox* combinationGroup;
  QLabel* Label5;
  QTabWidget* PageControl1;
  // Page "1.Modal".
  QLineEdit* LabeledEdit17;  // Tag
  QLineEdit* LabeledEdit1;   // Modes
  QLineEdit* LabeledEdit2;   // ID_M1
  QLineEdit* LabeledEdit3;   // ID_M2
  QLineEdit* LabeledEdit4;   // C1
  QLineEdit* LabeledEdit5;   // C2
  QCheckBox* CheckBox3;
  // Page "2.Nonlinear Static".
  QLineEdit* LabeledEdit20;
  QComboBox* ComboBox1;
  QLineEdit* LabeledEdit19;
  QListWidget* ListBox2;
  QListWidget* ListBox3;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QCheckBox* CheckBox4;
  // Page "3.Nonlinear Dynamic".
  QLineEdit* LabeledEdit18;
  QLineEdit* fileEdits[3];    // LabeledEdit9, 10, 11
  QPushButton* fileButtons[3];  // SpeedButton5, 6, 7
  QLineEdit* timeEdits[3];    // X_T_F_LabeledEdit, ...
  QLineEdit* magnitudeEdits[3];
  QLineEdit* facEdits[3];  // LabeledEdit12, 13, 14
  QLineEdit* LabeledEdit15;  // StpLength
  QLineEdit* LabeledEdit16;  // AnaSteps
  QLineEdit* LabeledEdit6;   // Alpha
  QLineEdit* LabeledEdit7;   // Beta
  QLineEdit* LabeledEdit8;   // Beta0
  QComboBox* IntergrationMethodComboBox;
  QCheckBox* CheckBox5;
  QPushButton* Button3;  // "Load from *.eigen"
  // Page "4.Load Control".
  QLineEdit* LabeledEdit22;
  QLineEdit* LabeledEdit23;
  QComboBox* ComboBox2;
  QLineEdit* LabeledEdit21;
  QListWidget* ListBox4;
  QListWidget* ListBox5;
  QPushButton* BitBtn8;
  QPushButton* BitBtn9;
  QCheckBox* CheckBox6;
  // Page "5.Disp. Control".
  QLineEdit* LabeledEdit25;
  QComboBox* ComboBox5;  // Node
  QComboBox* ComboBox4;  // DOF
  QLineEdit* LabeledEdit26;
  QLineEdit* LabeledEdit27;
  QComboBox* ComboBox3;
  QLineEdit* LabeledEdit24;
  QListWidget* ListBox6;
  QListWidget* ListBox7;
  QPushButton* BitBtn11;
  QPushButton* BitBtn12;
  QCheckBox* CheckBox7;

  AnalysisSettingPages& Pages() { return pages_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct CombinationWidgets {
    QComboBox* box;
    QLineEdit* factor;
    QListWidget* names;
    QListWidget* factors;
    QPushButton* add;
    QPushButton* remove;
  };
  QWidget* BuildModalPage();
  QWidget* BuildGravityPage();
  QWidget* BuildDynamicPage();
  QWidget* BuildLoadControlPage();
  QWidget* BuildDispControlPage();
  QWidget* BuildCombination(int page, CombinationWidgets& w);
  void Connect();
  // Widget texts into the pages, and the pages back into the widgets.
  void Take();
  void ShowAll();
  void ShowQueue();
  // Runs `action` between a Take and a ShowAll.
  template <class Action>
  void Run(Action action);

  AnalysisSettingPages pages_;
  CombinationWidgets combos_[AnalysisSettingPages::kPageCount]{};
  QStringListModel* nodeNames_;
  bool showing_ = false;
};
