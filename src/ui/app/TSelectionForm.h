#pragma once

#include <QDialog>
#include <array>

#include "editing/SelectionSearch.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class NameChooser;
class TMainForm;

// The search window: the user states criteria for elements and for nodes
// and, on OK, the selection is replaced by the objects that meet them. Each
// side chooses its candidates ("All", "In-Plane" or "None"), ticks the
// criteria that filter them and fills the criteria's pages: a coordinate box
// with track bars over the grid extents (the views draw it while the window
// is in use), element, member and node types, and choosers of group, tag,
// load-case and constraint names. Modeless, on top, fixed in size, hidden
// (not destroyed) by OK and by closing; the main window makes one per model.
class TSelectionForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSelectionForm(QWidget* parent = nullptr);

  // The main window whose selection the searches fill; without it nothing
  // is repainted and OK does nothing.
  TMainForm* MainForm = nullptr;

  // --- element side ("Element/Area Selection") --------------------------------
  QButtonGroup* SelectElementRadioGroup;  // 0 "All", 1 "In-Plane", 2 "None"
  QCheckBox* E_Position_CheckBox;
  QCheckBox* E_Type_CheckBox;
  QCheckBox* E_Group_CheckBox;
  QCheckBox* E_Tag_CheckBox;
  QCheckBox* E_Load_CheckBox;
  QTabWidget* PageControl1;
  QLineEdit *X_min, *X_max, *Y_min, *Y_max, *Z_min, *Z_max;
  QSlider *XminTrackBar, *XmaxTrackBar, *YminTrackBar, *YmaxTrackBar, *ZminTrackBar, *ZmaxTrackBar;
  QCheckBox *BeamColumnElem_CheckBox, *TrussElem_CheckBox, *DamperElem_CheckBox, *PanelElem_CheckBox,
      *JointElem_CheckBox, *AREA_CheckBox;
  QCheckBox *Beam_CheckBox, *Column_CheckBox, *Brace_CheckBox;
  QButtonGroup* Eleme_Group_RadioGroup;  // 0 "Force", 1 "Energy"
  NameChooser* GroupChooser;
  NameChooser* ElemTagChooser;
  NameChooser* ElemLoadChooser;

  // --- node side ("Node Selection") --------------------------------------------
  QButtonGroup* SelectNodeRadioGroup;
  QCheckBox* N_Position_CheckBox;
  QCheckBox* N_Type_CheckBox;
  QCheckBox* N_Tag_CheckBox;
  QCheckBox* Constraint_CheckBox;
  QCheckBox* Mass_CheckBox;
  QCheckBox* N_Load_CheckBox;
  QTabWidget* PageControl2;
  QLineEdit *NX_min, *NX_max, *NY_min, *NY_max, *NZ_min, *NZ_max;
  QSlider *NXminTrackBar, *NXmaxTrackBar, *NYminTrackBar, *NYmaxTrackBar, *NZminTrackBar, *NZmaxTrackBar;
  QCheckBox *PrimeNode_CheckBox, *SecondaryNode_CheckBox;
  QButtonGroup* ConstraintRadioGroup;  // 0 "All", 1 "Master", 2 "Slave"
  NameChooser* ConstraintChooser;
  NameChooser* NodeTagChooser;
  NameChooser* NodalLoadChooser;

  QPushButton* BitBtn1;  // OK

  // Refills the offers, resets the ranges and the page tabs and, with a main
  // window, hands it both options and repaints. The element and node tags
  // of a hidden window (a building may have a hundred thousand) are offered
  // when it is next shown.
  void RefreshLists();
  // Both sides' bars to 0 and 250 and their edits to the first and last
  // grid line of each direction; both search boxes of the grid store to the
  // same extents. A direction without grid lines shows "0." with its bars
  // disabled.
  void ResetCoordinateRanges();
  // Shows the tab of each page whose criterion is ticked, and only those.
  void UpdateElementPages();
  void UpdateNodePages();

  // OK: reads the boxes the searches will use (an edit that is not a number
  // is reported and focused, and nothing changes), empties the selection,
  // runs the element search and then the node search, stops the views
  // drawing the boxes, repaints and hides; a search that selected nothing
  // then says so.
  void BitBtn1Click();
  void SearchAllElements();
  void SearchPlaneElements();
  void SearchAllNodes();
  void SearchPlaneNodes();

  void SelectElementRadioGroupClick();
  void SelectNodeRadioGroupClick();
  // The group offer follows the group kind; the chosen groups are dropped.
  void Eleme_Group_RadioGroupClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One side's coordinate rows: X min, X max, Y min, Y max, Z min, Z max.
  struct RangeRows {
    std::array<QLineEdit*, 6> edits;
    std::array<QSlider*, 6> bars;
    bool nodeSide;
  };

  QWidget* BuildElementSide();
  QWidget* BuildNodeSide();
  QWidget* BuildRangePage(RangeRows& rows);
  // A bar of `rows` moved: its bound and edit take the value, and the bar of
  // the other end of the direction is dragged along when passed.
  void RangeBarChange(RangeRows& rows, int bound);
  std::array<float, 6>& BoxOf(const RangeRows& rows);
  void FillGroupOffer();
  void FillTagOffers();
  SelectionSearch::ElementCriteria ElementCriteria() const;
  SelectionSearch::NodeCriteria NodeCriteria() const;
  // Reads a side's six edits into `box`; false (reported, edit focused) when
  // one is not a number.
  bool ReadBox(const RangeRows& rows, SelectionSearch::Box& box);
  void Repaint();

  RangeRows elementRows_{};
  RangeRows nodeRows_{};
  // The boxes read at OK.
  SelectionSearch::Box elementBox_{};
  SelectionSearch::Box nodeBox_{};
  // The tag offers wait for the window to be shown.
  bool tagOffersStale_ = false;
};
