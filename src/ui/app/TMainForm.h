#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PrintPort.h"
#include "app/QtUserPort.h"
#include "editing/DisplaySettings.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/PreferenceFiles.h"
#include "editing/ProjectSession.h"
#include "editing/Selection.h"
#include "editing/UnsavedChanges.h"
#include "results/ResultState.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;
class TAnalysisSettingForm;
class TChildForm;
class TOpenGLForm;
class TSelectionForm;
class TSetDisplayItemForm;
class TSeDisplayGroupForm;
class TSetLoadDisplayForm;
class TSetSchoolHingePropertyForm;
class TShowEnergyForm;
class TSetShowDeformShapeForm;
class TSetShowModeShapeForm;
class TSetPlasticHingeDisplayForm;
class ResultDisplays;
enum class ToolPicture;
class ResultDisplayHost;
class TArrangeSecondaryNodeForm;
class TDefineNewNodeForm;
class TEditGridXZForm;
class TEditInclinedPlaneForm;
class TEditStoryGridDataForm;
class TNodeTranslationForm;
class TAssignNodeRestraintForm;
class TAssignNodeForceForm;
class TAssignNodalLumpMassForm;
class TAssignSectionForm;
class TAssignVDPForm;
class TAssignJEPForm;
class TAssignPEPForm;
class TAssignForceGroupForm;
class TAssignEnergyGroupForm;
class TAssignElementLoadForm;
class TAssignREZForm;
class TModifyStiffnessForm;
class TLineDataForm;
class TJointDataForm;
class TPanelDataForm;
class TAssignNodeLinearSpringForm;
class TAssignConstraintForm;
class TAssignAreaLoadForm;
class TAreaDataForm;
class TPointDataForm;
class AREA;
class AbsGroup;
class LineElement;
class PanelElement;
class JointElement;
class ConstraintDB;
class ElementDB;
class GridDB;
class NodeDB;

// The main frame of the program: a multi-document window that holds the
// plane view and the 3D view side by side, the menus, tool bars, mode
// buttons and status bar, and the state the rest of the program shares: the
// project session, the selection and the display mode.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // --- shared state --------------------------------------------------------
  ProjectSession session;
  Selection selection;
  QPointer<TChildForm> PlaneView;
  QPointer<TOpenGLForm> View3D;

  // The registries in the order the window fetched them at start.
  std::vector<std::string> registryOrder;

  // Display mode and the fixed values the views read.
  bool StructureMode = true;
  bool ModeShapeMode = false;
  bool DeformedShapeMode = false;
  bool HingeMode = false;
  bool GroupMode = false;
  int ElementSearchOption = 2;
  int NodeSearchOption = 2;
  double PickAperture = 5.0;
  double MinimumElementLength = 0.001;
  int ResultChunkBudget = 700000;
  float NumberUpper = 1e10f;
  float NumberLower = 0.009f;
  int StippleFactor1 = 1, StipplePattern1 = 0x5555;
  int StippleFactor2 = 3, StipplePattern2 = 0x5555;
  float Alpha = 0, Beta = 0;
  bool MousePressed = false;

  // --- display settings ----------------------------------------------------
  // The items, sizes and colours both views draw with, and where their
  // preference files are read and written.
  DisplaySettings display;
  PreferenceFiles preferenceFiles{PreferenceFiles::DefaultUserFolder(), std::string()};
  // Result-display state the display defaults reset: the plastic-hinge
  // display scale, the hinge "State" choice, the options "Animation", "Show
  // Deformed Shape" and "Show Analysis Step", the mode number and the hinge
  // step shown.
  float HingeDisplayScale = 0.01f;
  int HingeStateIndex = 0;
  std::array<bool, 3> ResultDisplayOptions{};
  int ModeNumber = 1;
  int HingeStep = 0;

  void InitDisplaySizes();
  void InitDisplayItems();
  void SetDefaultDisplayColors();
  void ReadDisplayColorFile();
  void ReadDisplaySizeFile();
  void ReadDisplayItemsFile();
  // Each writes its file into the user's preference folder; true when written.
  bool WriteDisplayColorFile();
  bool WriteDisplaySizeFile();
  bool WriteDisplayItemsFile();
  void PushDisplayColors();
  void PushDisplaySizes();
  void PushDisplayFlags();

  // --- results ---------------------------------------------------------------
  // Header values, history readers and playback run flags of the result
  // displays; FreeResultReaders stops the playbacks and frees the readers.
  ResultState Results;
  // Reads the eigen summary of the open project (result stem + ".EIGEN")
  // into Alpha and Beta; "<name>  does not exist!" and false, both kept,
  // when there is none.
  bool ReadEigenFile();

  // --- controls -----------------------------------------------------------
  QMdiArea* MdiArea;
  QToolButton* AddNodeSpeedButton;
  QToolButton* AddBeamColumnSpeedButton;
  QToolButton* AddTrussSpeedButton;
  QToolButton* AddDamperSpeedButton;
  QToolButton* AddPanelSpeedButton;
  QToolButton* AddAREASpeedButton;
  QToolButton* SelectSpeedButton;
  QToolButton* RBSpeedButton;
  QToolButton* SpeedButton28;  // intersecting line (not shown)
  QToolButton* SpeedButton19;  // Translate
  QToolButton* SpeedButton24;  // Rotate
  QAction* SpeedButton27;      // Save (tool bar)
  QComboBox* UnitComboBox;
  QComboBox* ShowPlaneComboBox;
  QMenu* MainPopupMenu;
  QTimer Timer1, Timer2, Timer3;
  // Hands the heap's free pages back once the closed project's views and
  // their windows are all gone (started as each view goes; one trim).
  QTimer trimAfterClose_;

  QAction* DataRead;
  QAction* NewModel1;
  QAction* Reopen1;
  QAction* DataSave;
  QAction* Save1;
  QAction* CloseAll;
  QAction* Exit1;
  QAction* SanptoGridIntersections1;
  QAction* SnaptoNodes1;
  QAction* BeamSpanLoad1;
  QAction* NodalLoad1;
  QAction* ModeShape1;

  // The milliseconds of a steady clock, which times the reading of a model
  // file for the caption. Tests replace it.
  static std::function<std::int64_t()> ReadingClock;

  // Seams for the file and title questions (tests answer them directly).
  // A file question gives an empty name on Cancel; the title question
  // gives nothing.
  std::function<QString()> ChooseOpenFile;
  std::function<QString()> ChooseSaveFile;
  std::function<std::optional<QString>()> AskTitle;

  // --- status bar -----------------------------------------------------------
  QString StatusText(int panel) const;
  void SetStatusText(int panel, const QString& text);

  // --- views and shared services ---------------------------------------------
  void New1Click();
  void Vertical1Click();
  void Horizontal1Click();
  void Exit1Click();
  // Repaints both views after an edit, a dialog or a display change: what
  // the views recorded of the model is drawn anew.
  void RefreshViews();
  // Repaints both views after a pick or a camera change, when the model and
  // the display settings are as they were: the views replay what they
  // recorded and draw the selection over it.
  void RepaintViews();
  void UpdateSaveButton();
  void ClearCommandHistory();
  void FreeResultReaders();
  void ResetModel();
  void ResetTolerances();
  void StopTimers();
  // Closing a view: true when it may simply close (no project open);
  // otherwise asks "Do you want to close the project?" and on OK runs Close
  // All, which closes the views itself, and gives false.
  bool ConfirmViewClose();

  // --- selection -------------------------------------------------------------
  void DeselectAll();
  void SpeedButton20Click();  // "Deselect"
  void ShowSelectionSummary();
  void UpdatePlaneSelection();
  // The selection model's operations (TMainFormSelect.cpp).
  void UpdatePlaneElementSelection();
  void UpdatePlaneNodeSelection();
  void CommitPlaneSelection();
  void LoadSelectionSets();
  void TogglePickedSelection();
  void AddPickedSelection();
  void StoreSelectionSets();
  // Merges the objects a view picked into the selection (toggling them for a
  // point pick, adding them for a rubber band), writes the summary and
  // repaints both views.
  void MergePickedSelection(const Selection::PickedNames& picked, bool pointPick);
  // The search window of the current model, or none.
  QPointer<TSelectionForm> SelectionForm;
  // Closes the search window of an earlier model and makes a new hidden one;
  // both search options := 2.
  void RenewSearchWindow();
  // "Search and Select": makes the window when there is none, shows it and
  // refreshes it.
  void SearchAndSelectClick();
  // On ModelReset: closes every window of the program beside this one, and
  // frees the search window (closing only hides it), whose offers and
  // chosen names are the closed model's; both search options := 2.
  void CloseModelWindows();

  // --- units -----------------------------------------------------------------
  void UnitComboBoxChange();
  void ShowCurrentUnits();
  // Puts `text` into the unit selector and applies it.
  void ApplyUnitText(const QString& text);

  // --- modes -----------------------------------------------------------------
  bool IsDrawMode() const;
  void ReleaseDrawButtons();
  void SetModeButtonDown(QToolButton* button);
  void SelectSpeedButtonClick();
  void AddBeamColumnSpeedButtonClick();
  void RBSpeedButtonClick();
  void SpeedButton9Click();  // "Show Structure"
  // The display the display flags name, shown alike by the tool bar, the
  // views and the status bar: presses that display's tool button ("Show
  // Structure" for the structure, load and group displays), repaints both
  // views in it and writes its text into status panel 0 while nothing is
  // selected; the structure display empties the result panels 1 and 2.
  // Every command that switches the display ends with it.
  void ShowDisplay();
  // Presses the tool button of the display the flags name.
  void PressDisplayButton();
  // True while a result display (mode shape, deformed shape, plastic
  // hinges) is shown.
  bool ResultDisplayShown() const { return ModeShapeMode || DeformedShapeMode; }
  // The display's text for status panel 0: "Show Mode Shape - Ready",
  // "Show Deformed Shape - Ready", "Show Plastic Hinges - Ready" or "Show
  // Structure - Ready".
  QString DisplayText() const;
  // Show Structure for a model just read: no playback can be running, and
  // the messages wait for the event loop, so that the views, made but not
  // drawn yet, draw once, in the structure display.
  void ShowReadStructure();

  // --- planes ----------------------------------------------------------------
  void FillViewPlaneList();
  void SelectViewPlane();
  void ShowPlaneComboBoxChange();

  // --- file commands -----------------------------------------------------------
  void DataReadExecute();        // Open
  void ReopenClick();            // Reopen
  void NewFileSpeedButtonClick();  // New Model
  // Save: rewrites the project file; for a model without a file it asks
  // for a name as Save as does. True when the file was written.
  bool SpeedButton27Click();
  bool DataSaveExecute();        // Save as; true when the file was written
  bool CloseAllExecute();        // Close All; true when the project was closed
  // Whether the model differs from what was last opened or saved; Close All
  // (and with it Exit) offers to save it first.
  UnsavedChanges unsavedChanges;
  // The ordinary save run for "Save" in that question: Save when the
  // project has a file, Save as otherwise. True when the file was written.
  bool SaveBeforeClosing();
  void SpeedButton18Click();     // Show *ipt
  void QuickModelGeneration1Click();
  void Tolerance1Click();
  void ContactUs1Click();

  // --- results: plot functions window (TMainFormResults.cpp) ----------------
  QAction* SpeedButton30 = nullptr;  // the tool button "Plot Function"
  // Opens a new plot functions window on the project's result files.
  void SpeedButton30Click();

  // --- analyze: output settings (TMainFormAnalysis.cpp) ----------------------
  QAction* OutputSetting = nullptr;  // Analyze > "Output Setting"
  // Opens a new output settings dialog over the current settings, modeless.
  void OutputSettingExecute();

  // --- analyze: analysis settings (TMainFormAnalysis.cpp) --------------------
  QAction* AnalysisSetting1 = nullptr;      // Analyze > "Analysis Setting" (Ctrl+Alt+A)
  QAction* DefineAnalysisButton = nullptr;  // the tool button "Define Analysis Method"
  // The open analysis settings dialog; forgotten when it closes.
  QPointer<TAnalysisSettingForm> AnalysisSettingForm;
  // Opens a new analysis settings dialog, modeless.
  void AnalysisSetting1Click();
  // The tool button: clears the command history, then opens the dialog.
  void DefineAnalysisMethodClick();

  // --- analyze: solver runs (TMainFormAnalysis.cpp) --------------------------
  QAction* RunAnalysis = nullptr;             // "Run All Analyses" (Ctrl+P)
  QAction* RunVortanButton = nullptr;         // the tool button "RUN VORTAN"
  QAction* RunGravityAnalysis1 = nullptr;     // "Run Gravity Analysis" (Ctrl+G)
  QAction* RunMRFGravityAnalysis1 = nullptr;  // "Run Gravity Analysis W/O Braces"
  // The folder of the solver "vortan"; empty: the program's own folder.
  QString SolverFolder;
  // Shows the input stem in "FilePath" and on OK starts the solver on it.
  void LaunchSolver();
  void RunAnalysisExecute();           // "Run All Analyses"
  void RunGravityAnalysis1Click();     // "Run Gravity Analysis"
  void RunMRFGravityAnalysis1Click();  // "Run Gravity Analysis W/O Braces"
  // The saves before a gravity run; true when the file was written.
  bool SaveForGravityAnalysis();
  bool SaveForGravityAnalysisWithoutBraces();

  // --- element editing (TMainFormEdit.cpp) ------------------------------------
  // Delete, Edit > "Edit Line Elements", "Assign Phi angle" and the pop-up's
  // "Change Type", "Rename Line Element" and flag items.
  // The divide window's values, written by it before it divides.
  int DivideCount = 2;
  float DivideRatio = 1.0f;
  void SpeedButton17Click();  // "Delete"
  void RenameLineElementExecute();
  void ConvertToBCExecute();
  void ConvertToTrussExecute();
  void ConvertToDamperExecute();
  void AssignElemPhiExecute();
  void On2Click();   // "Set Geometric Nonlinear" > "On"
  void Off2Click();  // "Set Geometric Nonlinear" > "Off"
  void On1Click();   // "Output Element Response" > "On"
  void Off1Click();  // "Output Element Response" > "Off"
  void DefaultLocalAxis1Click();
  void MergeElemClick();
  void DivideElemClick();  // opens TDivideElemForm
  // Divides the selected line elements by DivideCount and DivideRatio;
  // false when nothing was divided: no line element is selected (the user
  // is told so) or the user declined the loss of element loads the division
  // cannot carry over.
  bool DivideSelectedElements();
  // Turns the area loads into loads the solver reads, in the session's
  // area-load mode; gives the AREAs whose loads reach no beam.
  std::vector<AREA*> DistributeAreaLoads();
  // Gives each group of ShownGroups its colour.
  void AssignGroupColors();

  // --- view commands and group display (TMainFormDisplay.cpp) ----------------
  // The groups the group display colours, in display order (not owned);
  // every writer reassigns the colours right after. The model reset empties it.
  std::vector<AbsGroup*> ShownGroups;
  bool GetLineElementGroupColor(const LineElement& e, float& r, float& g, float& b) const;
  bool GetPanelElementGroupColor(const PanelElement& e, float& r, float& g, float& b) const;
  bool GetJointElementGroupColor(const JointElement& e, float& r, float& g, float& b) const;
  void SpeedButton13Click();  // "Zoom In"
  void SpeedButton14Click();  // "Zoom Out"
  void SpeedButton12Click();  // "Restore full size"
  // Opens the building view options dialog unless one is open
  // ("SetDisplayItemForm exist").
  void SetDisplayItems1Click();
  QPointer<TSetDisplayItemForm> SetDisplayItemForm;
  void LeaveResultAndLoadDisplays();
  void SpeedButton25Click();  // "Show Loads"
  void SpeedButton26Click();  // "Show Groups"
  // The group and load dialogs opened last (each press makes a new one).
  QPointer<TSeDisplayGroupForm> SeDisplayGroupForm;
  QPointer<TSetLoadDisplayForm> SetLoadDisplayForm;
  void SpeedButton19Click() {}  // "Translate": a mode only

  // --- pictures and printing (TMainFormPictures.cpp) --------------------------
  QAction* SpeedButton9 = nullptr;      // tool button "Show Structure", down in that display
  QAction* SpeedButton21 = nullptr;     // tool button "Snap Scene"
  QAction* PrintSpeedButton = nullptr;  // tool button "Print"
  // Snap Scene: leaves a draw mode, writes "Full Screen.bmp" in the working
  // directory and the 3D view's picture (result stem, hinge step, "_3D.jpg").
  // False, after an error box, when the screen capture is refused or a
  // picture cannot be written.
  bool SpeedButton21Click();
  // Print: Snap Scene, the print dialog, then "Full Screen.bmp" and the
  // project's "_2D.bmp" and "_3D.bmp" when they exist, one job each.
  void PrintSpeedButtonClick();
  // Prints the bitmap at the page's top-left corner, as large as the page
  // allows; false, after an error box, when it cannot be read or printed.
  bool PrintBitmapFile(const QString& file);
  // Captures the whole screen; a null image when the window system refuses.
  // Empty: the primary screen through Qt. Tests answer it.
  std::function<QImage()> CaptureScreen;
  // The print dialog and jobs; tests replace it.
  std::unique_ptr<PrintPort> printPort = std::make_unique<PrintPort>();
  void SpeedButton24Click() {}  // "Rotate": a mode only

  // --- geometry and node dialogs (TMainFormGeometry.cpp) ---------------------
  void EditStoryGridDataExecute();     // Edit > "Edit Story Grid Data"
  void EditXZGridDataExecute();        // Edit > "Edit X - Z Grid Data"
  void EditInclinedPlane1Click();      // Ctrl+F3, not shown
  void DrawaNode1Click();              // Draw > "Define New Nodes"
  void Moveodes1Click();               // Edit > "Edit Nodes" > "Move Nodes"
  void ArrangeSecondaryNodeExecute();  // pop-up "Set node-to-element relationship"
  QAction* EditStoryGridData = nullptr;
  QAction* EditXZGridData = nullptr;
  QAction* EditInclinedPlane1 = nullptr;
  QAction* DrawaNode1 = nullptr;
  QAction* Moveodes1 = nullptr;
  QAction* ArrangeSecondaryNode = nullptr;
  QAction* PopupEditXZGridData = nullptr;
  QAction* PopupEditStoryGridData = nullptr;
  // The last window of each kind opened.
  QPointer<TEditStoryGridDataForm> EditStoryGridDataForm;
  QPointer<TEditGridXZForm> EditGridXZForm;
  QPointer<TEditInclinedPlaneForm> EditInclinedPlaneForm;
  QPointer<TDefineNewNodeForm> DefineNewNodeForm;
  QPointer<TNodeTranslationForm> NodeTranslationForm;
  QPointer<TArrangeSecondaryNodeForm> ArrangeSecondaryNodeForm;

  // --- definition dialogs (TMainFormDefine.cpp) -----------------------------
  // The Define items and the tool button "Define Static Load Case" open a
  // new modeless definition dialog each time.
  QAction* SpeedButton1 = nullptr;  // tool button "Define Material"
  QAction* SpeedButton4 = nullptr;  // tool button "Define Static Load Case"
  void DefineMaterialExecute();     // "Define Material Properties" and the tool button
  void ConnectDefineItems(QMenu* define);
  void DefineREZExecute();          // "Define Rigid End Zones"
  void DefineFGroupExecute();       // "Define Force Groups"
  void DefineEGroupExecute();       // "Define Energy Groups"
  void DefineStaticLoad1Click();    // "Define Static Load Cases"
  void SpeedButton4Click();         // tool button "Define Static Load Case"
  void DefineConstraint1Click();    // "Define Constraints (Rigid Diaphragms)"
  void DefineJEPExecute();          // "Define Joint  Element Properties"
  void DefinePEPExecute();          // "Define Panel Element Properties"
  // "Define Frame Sections" and the tool button "Define Section"
  // (TMainFormSections.cpp).
  QAction* SpeedButton2 = nullptr;  // tool button "Define Section"
  void SpeedButton2Click();
  void DefineFrameSectionExecute() { SpeedButton2Click(); }
  void DefineVelocityDepElementActionExecute();  // "Define Velocity-dependent Element Properties"
  void DefineInteractionSurfaceExecute();        // "Define Interaction Surfaces"

  // --- joints, panels, nodes and areas (TMainFormNodesAndAreas.cpp) ---------
  // "+Joint", the pop-up's "Add Panel Element", both "Rename" items of the
  // nodes, "Add AREA", "Assign Area Load", "Show Area Data" and Option >
  // "AREA LOAD". The plane view's panel and AREA drawing modes fill the
  // in-plane node selection and call AddPanelElementExecute, resp.
  // AddAREAActionExecute.
  QAction* AssignJointElement = nullptr;  // tool button "+Joint"
  QAction* AddPanelElement = nullptr;
  QAction* AddAREAAction = nullptr;
  QAction* AssignAreaLoad = nullptr;
  QAction* ShowAreaData1 = nullptr;  // "Show Details" > "Show Area Data"
  void AssignJointElementExecute();
  void AddPanelElementExecute();
  void Rename1Click();  // pop-up "Edit Node" > "Rename"
  void Rename2Click();  // Edit > "Edit Nodes" > "Rename"
  void AddAREAActionExecute();
  void AssignAreaLoadExecute();
  void ShowAreaDataClick();
  void byBeamSpanLoadClick();
  void byNodalLoadClick();
  // Open the area-load window with a copy of the selected AREAs, resp. the
  // area viewer of one AREA; nothing is opened while unset.
  std::function<void(const std::vector<AREA*>&)> OpenAssignAreaLoadForm;
  std::function<void(AREA*)> OpenAreaDataForm;

  // --- object data viewers (TMainFormShowData.cpp) ---------------------------
  // Opened by a double click in the plane view with Select down, each on
  // the whole selection of its kind. ShowPointDataExecute (also the pop-up's
  // "Show Details" > "Show Node Data") opens one node viewer per selected
  // node; the line, joint and panel viewers are in
  // TMainFormAssignElements.cpp.
  void ShowPointDataExecute();
  void ShowLineDataExecute();
  void ShowPanelDataExecute();
  void ShowJointDataExecute();

  // --- results: energy distribution (TMainFormResults.cpp) -------------------
  QAction* SpeedButton29 = nullptr;       // tool button "Display Energy Distribution"
  QAction* EnergyDistribution1 = nullptr;  // Display > "Energy Distribution" (Shift+F7)
  // Frees the result readers, reads the energy history of the open project
  // into the result state and opens a new energy distribution window on a
  // copy of its columns. Changes neither the display mode nor the selection.
  void SpeedButton29Click();
  // The last energy window opened.
  QPointer<TShowEnergyForm> ShowEnergyForm;

  // --- node and area assignment (TMainFormAssign.cpp) -------------------------
  // Assign > "Assign Node" > "Set Node Degrees of Freedom" and the pop-up's
  // "Edit Node" item of that name.
  QAction* AssignNodeDOF = nullptr;
  QAction* PopupAssignNodeDOF = nullptr;
  // Nothing without selected prime nodes; otherwise empties the command
  // history and opens the restraint dialog on a copy of them.
  void AssignNodeDOFExecute();
  QPointer<TAssignNodeRestraintForm> AssignNodeRestraintForm;
  // Assign > "Assign Node" > "Assign Nodal Loads" and the pop-up's item of
  // that name: the nodal-load dialog on a copy of the selected prime nodes.
  QAction* AssignNodeForce = nullptr;
  QAction* PopupAssignNodeForce = nullptr;
  void AssignNodeForceExecute();
  QPointer<TAssignNodeForceForm> AssignNodeForceForm;
  // Assign > "Assign Node" > "Assign Nodal Mass" and the pop-up's item of
  // that name: the lumped-mass dialog on a copy of the selected prime nodes.
  QAction* AssignNodeMass = nullptr;
  QAction* PopupAssignNodeMass = nullptr;
  void AssignNodeMassExecute();
  QPointer<TAssignNodalLumpMassForm> AssignNodalLumpMassForm;
  // Assign > "Assign Node" > "Assign Nodal Linear Spring" and the pop-up's
  // item of that name: the spring dialog on a copy of the selected prime nodes.
  QAction* AssignNodalLinearSpring = nullptr;
  QAction* PopupAssignNodalLinearSpring = nullptr;
  void AssignNodalLinearSpringExecute();
  QPointer<TAssignNodeLinearSpringForm> AssignNodeLinearSpringForm;
  // Pop-up "Assign Constraint (Rigid Diaphragm)": only in a story plane
  // ("The view plane must be Y Direction!"); drops the constrained nodes from
  // the in-plane selection and offers the others as master candidates when
  // the plane's nodes stand at two X coordinates or more.
  QAction* AssignRigidDiaphragm = nullptr;
  void AssignRigidDiaphragmExecute();
  QPointer<TAssignConstraintForm> AssignConstraintForm;
  // The area-load dialog and the area viewer opened last (see
  // AssignAreaLoadExecute and ShowAreaDataClick).
  QPointer<TAssignAreaLoadForm> AssignAreaLoadForm;
  QPointer<TAreaDataForm> AreaDataForm;
  // Pop-up "Show Details" > "Show Node Data": ShowPointDataExecute.
  QAction* ShowPointData = nullptr;
  // The node viewer opened last.
  QPointer<TPointDataForm> PointDataForm;
  // Connects the items above and the openers of the area windows.
  void ConnectNodeAndAreaWindows();

  // The plane view's hinge legend: the standard size as typed, then
  // "  Plastic Hinge" (the plastic-hinge display sets it).
  std::string HingeLegendText;

  // --- element assignment (TMainFormAssignElements.cpp) ----------------------
  // Enables and connects the element items of the Assign menu and the
  // pop-up menu (sections, property sets, groups, loads, end offsets and
  // stiffness, the "Show Details" viewers).
  void ConnectElementAssignItems();
  // "Assign Section", "Assign Element Load", "Assign Rigid End Zone",
  // "Modify Flexural Stiffness": nothing without a selected line element;
  // otherwise the command history is emptied and the dialog opened on a
  // copy of the selected line elements.
  void AssignSectionExecute();
  void AssignElementLoadExecute();
  void AssignREZExecute();
  void ModifyStiffnessExecute();
  // "Assign Velocity-dependent Properties": opened on the selected line
  // elements, also on none.
  void AssignVDPExecute();
  // "Assign Force Group", "Assign Energy Group": nothing without a selected
  // line, panel or joint element.
  void AssignForceGroupExecute();
  void AssignEnergyGroupExecute();
  // "Assign Joint Element Properties", "Assign Panel Element Properties".
  void AssignJEPExecute();
  void AssignPEPExecute();
  // The last window of each kind opened.
  QPointer<TAssignSectionForm> AssignSectionForm;
  QPointer<TAssignVDPForm> AssignVDPForm;
  QPointer<TAssignJEPForm> AssignJEPForm;
  QPointer<TAssignPEPForm> AssignPEPForm;
  QPointer<TAssignForceGroupForm> AssignForceGroupForm;
  QPointer<TAssignEnergyGroupForm> AssignEnergyGroupForm;
  QPointer<TAssignElementLoadForm> AssignElementLoadForm;
  QPointer<TAssignREZForm> AssignREZForm;
  QPointer<TModifyStiffnessForm> ModifyStiffnessForm;
  QPointer<TLineDataForm> LineDataForm;
  QPointer<TJointDataForm> JointDataForm;
  QPointer<TPanelDataForm> PanelDataForm;

  // --- results: deformed shape, mode shape, plastic hinges and the result
  // text files (TMainFormResultDisplays.cpp) ----------------------------------
  QAction* SpeedButton10 = nullptr;  // tool button "Show Mode Shape"
  QAction* SpeedButton11 = nullptr;  // tool button "Show Deformed Shape"
  QAction* SpeedButton23 = nullptr;  // tool button "Show Plastic Hinges"
  QAction* DeformedShape1 = nullptr;  // Display > "Deformed Shape" (Shift+F5)
  QAction* PlasticHinge1 = nullptr;   // Display > "Plastic Hinge" (Shift+F6)
  QAction* Opentheiptfile1 = nullptr;
  QAction* ECHO1 = nullptr;
  QAction* Eigen1 = nullptr;
  QAction* OpentheENERGYfile1 = nullptr;
  // Enables and connects the three result commands, their timers and the
  // four text-file items.
  void ConnectResultDisplays();
  void SpeedButton10Click();  // "Show Mode Shape"
  void SpeedButton11Click();  // "Show Deformed Shape"
  void SpeedButton23Click();  // "Show Plastic Hinges"
  // Close the display's dialog and start its timer.
  void ModeShapeAniExecute();
  void DeformedShapeAniExecute();
  void PlasticHingeAniExecute();
  void Timer1Timer();  // one swing step
  void Timer2Timer();  // one deformed-shape playback step
  void Timer3Timer();  // one plastic-hinge playback step
  // Gives every hinge symbol the scale of the signed standard size `s`.
  void SetHingeSymbolScale(float s);
  // Open the project's text files in the desktop's editor:
  // "<stem>.ipt", ".ECHO", ".EIGEN", ".ENERGY".
  void Opentheiptfile1Click();
  void ECHO1Click();
  void Eigen1Click();
  void OpentheENERGYfile1Click();
  // The logic of the three displays over Results and this window.
  ResultDisplays& ResultDisplayLogic();
  // Closes the open result dialogs (their readers are about to go).
  void CloseResultDialogs();
  QPointer<TSetShowDeformShapeForm> SetShowDeformShapeForm;
  QPointer<TSetShowModeShapeForm> SetShowModeShapeForm;
  QPointer<TSetPlasticHingeDisplayForm> SetPlasticHingeDisplayForm;
  std::unique_ptr<ResultDisplayHost> resultDisplayHost_;
  std::unique_ptr<ResultDisplays> resultDisplays_;

  // --- school-building actions (TMainFormSchool.cpp), all hidden ----------
  QAction* SpeedButton32 = nullptr;  // prepare the school-building run
  QAction* SpeedButton33 = nullptr;  // restore the parent sections
  QMenu* ModifySectionforSchoolBuildings1 = nullptr;
  QAction* Elastic1 = nullptr;         // "Elastic (TRASKEL Only)"
  QAction* WOShearFailure1 = nullptr;  // "W/O Shear Failure (TRASKEL Only)"
  QAction* N30 = nullptr;
  QAction* Lateral1 = nullptr;          // "Check the Lateral Capacity [TRASKEL]"
  QAction* HingeProperties1 = nullptr;  // "Check the Hinge Properties [TRASKEL]"
  QPointer<TSetSchoolHingePropertyForm> SetSchoolHingePropertyForm;
  // Opens a text file in the desktop's editor without waiting; false when
  // the desktop refused it. Tests replace it.
  static std::function<bool(const std::string&)> OpenTextFile;
  // The project file's path without ".ipt"; empty without a project file.
  std::string InputStem() const;
  void BuildSchoolActions();
  void SpeedButton32Click();
  void SpeedButton33Click();
  void Elastic1Click();
  void WOShearFailure1Click();
  void Lateral1Click();
  void HingeProperties1Click();

 signals:
  // The model is being reset (Close All, Open, New Model, Reopen), sent
  // while it is still there: every window beside the main window closes
  // (CloseModelWindows), so that none shows the closed model or acts on it.
  void ModelReset();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBars();
  void BuildStatusBar();
  void FormCreate();
  QToolButton* ModeButton(const QString& text, const QString& hint, ToolPicture picture);
  // Shows a picking mode: the plane view's cursor, the mode in the first
  // status panel and the next two panels emptied.
  void ShowPickMode(Qt::CursorShape cursor, const QString& mode);
  // Reads `path` with the reader of `kind` and opens the views; `caption`
  // is the caption shown while reading. False when the file did not open.
  bool OpenModelFile(const std::string& path, ModelFileKind kind, const QString& caption);
  // Writes the project to `path`; reports a failure. True when written.
  bool WriteProject(const std::string& path);
  void ShowNoProject();
  // The first three status panels as at start, with no model open: no
  // display is shown.
  void ShowStatusWithoutModel();
  // Enables and connects the items of the geometry and node dialogs.
  void ConnectGeometryItems();

  GridDB* gridDB_;
  ElementDB* elementDB_;
  NodeDB* nodeDB_;
  ConstraintDB* constraintDB_;

  std::vector<QToolButton*> modeButtons_;
  QLabel* statusPanels_[4];
  QtUserPort userPort_;
  UserPort* previousPort_ = nullptr;
};
