#pragma once

#include <array>
#include <functional>
#include <vector>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/SectionDefinition.h"
#include "widgets/MultiRowPageControl.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTableWidget;
class SectionFlyweight;
class SectionPreviewWidget;

// "Define Sections": adds, copies, shows, modifies and deletes frame
// sections, one page per section kind, with a drawing of the shape. Apply
// runs the "Click to:" item; the views are redrawn after every completed
// Apply. The concrete pages are hidden until a section of their kind is
// chosen.
class TSectionDefineForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TSectionDefineForm(QWidget* owner = nullptr);

  SectionDefinition& Definition() { return definition; }

  // "Add New Section", "Add Copy of Section", "Edit/Show Section",
  // "Delete Section".
  std::array<QRadioButton*, 4> RadioGroup1;
  QComboBox* SectionComboBox;
  QPushButton* Display_Color_Panel;
  SectionPreviewWidget* SectionPanel;
  MultiRowPageControl* PageControl1;
  QPushButton* BitBtn1;  // Apply
  QPushButton* BitBtn2;  // Cancel
  // The controls of each page, named as on the form (Edit_1_Tag,
  // ComboBox1_Mat_Mz_i, ComboBox_1_IS, edt_1t3, Button3, …).
  std::array<QLineEdit*, kSectionPageCount> TagEdits{};
  std::array<std::vector<QComboBox*>, kSectionPageCount> MaterialCombos;
  std::array<QComboBox*, kSectionPageCount> SurfaceCombos{};
  std::array<std::vector<QLineEdit*>, kSectionPageCount> FieldEdits;
  std::array<QPushButton*, kSectionPageCount> PropertyButtons{};
  // The concrete pages: their other combo boxes (hoop; bond and
  // confinement; the three bar sizes), "Transverse Reinforcement", the
  // reinforcement grids, the bar entry fields ("Top", "Left", "Bar Size",
  // "fy"), the "P" and "Count" of pages 11 and 14 and the single wing's
  // direction ("+Z", "-Z ").
  std::array<std::vector<QComboBox*>, kSectionPageCount> ChoiceCombos;
  std::array<QCheckBox*, kSectionPageCount> TRChecks{};
  std::array<QTableWidget*, kSectionPageCount> BarGrids{};
  std::array<QLineEdit*, kSectionPageCount> BarTopEdits{};
  std::array<QLineEdit*, kSectionPageCount> BarLeftEdits{};
  std::array<QComboBox*, kSectionPageCount> BarSizeCombos{};
  std::array<QLineEdit*, kSectionPageCount> BarFyEdits{};
  std::array<QLineEdit*, kSectionPageCount> LoadEdits{};
  std::array<QPushButton*, kSectionPageCount> CountButtons{};
  std::array<QRadioButton*, 2> RC_SW_Flange_RadioGroup{};

  // "Count" of page 11 (Button19) and page 14 (Button32).
  void Button19Click(int page);

  void BitBtn1Click();
  void Display_Color_PanelClick();
  // Reads the active page's dimensions and redraws the preview.
  void UpdatePreview();
  // Opens the modification-factors dialog on `section`, or on the
  // registry's default factors for none. Tests replace it.
  static std::function<void(SectionFlyweight*)> OpenFactorsDialog;

  // Shows the dialog with its client size of 862 × 598, centred, modeless.
  void ShowCentred();

 private:
  QWidget* BuildPage(int page);
  QWidget* BuildSharedPanel();
  QWidget* BuildConcretePage(int page, QWidget* widget);
  QLineEdit* NewFieldEdit(int page, int field, QWidget* parent);
  void ShowConcretePage(int page);
  // The row chosen in the page's reinforcement grid (none, or the one
  // selected): its bar into the page's bar entry fields.
  void BarGridDblClick(int page);
  // Moves the presenter's state into the controls.
  void ShowState();
  void ShowPage(int page);

  SectionDefinition definition;
  QStringListModel* materialModel;
  QStringListModel* surfaceModel;
  int listVersion = -1;
  bool showing = false;
};
