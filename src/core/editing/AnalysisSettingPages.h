#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AnalysisCommand;
class AnalysisFactory;
class NodeDB;
class LoadCaseFactory;

// What the analysis settings dialog shows and does, without its widgets.
//
// Every action works on the analysis queue at once. A refusal names the
// field it refuses after the dialog's word ("Please check your input
// data!" when adding, "error" for the monitor node of an edit); the monitor
// node of a displacement-controlled analysis must be a node of the model,
// when it is added, copied and edited alike. The pages hold their
// fields as the texts the widgets show; the form moves text in and out and
// runs FilterTag on every change of a tag field. A number field keeps what
// the user types, partly typed numbers ("-", "2.5e", "1e-") among them:
// Add, Edit and the combination's add button read it and refuse, by the
// field's name, a text that is not a number of the field's kind and range
// (counts above 0; C1, C2, StpLength, Alpha, Beta and Beta0 not below 0).
class AnalysisSettingPages {
 public:
  enum Page { kModal, kGravity, kDynamic, kLoadControl, kDispControl, kPageCount };
  enum Mode { kAddNew, kAddCopy, kEditShow, kDelete };

  // A number field: its text, and what it showed when the page was filled
  // from an analysis. A text still equal to the shown text writes back the
  // analysis's own value, so that untouched values are not rounded to their
  // text.
  template <class T>
  struct NumberField {
    std::string text;
    std::string shownText;
    T shownValue{};
    bool shown = false;
    void Show(const std::string& t, T value) {
      text = t;
      shownText = t;
      shownValue = value;
      shown = true;
    }
    void Set(const std::string& t) {
      text = t;
      shown = false;
    }
    // False when the text does not convert.
    bool Read(T& value) const;
  };
  using RealField = NumberField<float>;
  using IntField = NumberField<int>;

  // The load-combination editor of a static page.
  struct Combination {
    // The editable load-case box: its list and its text.
    std::vector<std::string> caseList;
    std::string caseText;
    std::string factorText;
    // The working combination, ordered by name in byte order.
    std::map<std::string, float> working;
    // The factor text a picked line put into the field, and its value: a
    // field still showing it adds the exact factor again.
    std::string pickedText;
    float pickedValue = 0;
    std::vector<std::string> Names() const;
    std::vector<std::string> Factors() const;
  };

  struct ModalPage {
    std::string tag;
    IntField modes, idM1, idM2;
    RealField c1, c2;
    bool enabled = true;
  };
  struct GravityPage {
    std::string tag;
    Combination combination;
    bool enabled = true;
  };
  struct LoadControlPage {
    std::string tag;
    IntField loadSteps;
    Combination combination;
    bool enabled = true;
  };
  struct DispControlPage {
    std::string tag;
    // Every node name, sorted as the box shows them.
    std::vector<std::string> nodeList;
    std::string node;
    std::string dof = "UX";
    RealField totalDisp;
    IntField steps;
    Combination combination;
    bool enabled = true;
    // No control shows it: a copy takes the shown analysis's flag.
    bool pushover = false;
  };
  struct GroundRecord {
    std::string fileName = "none";
    RealField timeFactor, magnitudeFactor, fac;
  };
  struct DynamicPage {
    std::string tag;
    std::array<GroundRecord, 3> records;
    RealField stpLength;
    IntField anaSteps;
    RealField alpha, beta, beta0;
    bool useOS = false;
    bool enabled = true;
  };

  // Fills the load-case and node boxes, the pages and the queue list.
  // `areaLoadMode` is the project's area-load mode, read at every OK (the
  // beam-span mode when null).
  explicit AnalysisSettingPages(const std::string* areaLoadMode = nullptr);

  // --- number text and tag filter -----------------------------------------------
  // 0 gives "0."; magnitudes below 0.00999 or above 1e10 "0.0000E+00";
  // others "0.00000" with trailing zeros cut.
  static std::string FormatValue(float value);
  // What a count field shows of a value the dialog writes into it: empty
  // text stays; text that is an integer above 0 stays; else "" (an analysis
  // of 0 steps shows an empty field).
  static std::string CheckWholeNumber(const std::string& text);
  // The same for a field of a value not below 0: empty text and a number
  // not below 0 stay; else "".
  static std::string CheckNonNegative(const std::string& text);
  // The text without its blanks; each blank shows "Incorrect Format".
  static std::string FilterTag(const std::string& text);

  // --- queue ---------------------------------------------------------------------
  // Rebuilds the queue lines, their ticks and the "List" box; no line stays
  // highlighted.
  void FillAnalysisQueue();
  // The gravity combination text of the queue.
  void ShowGravityCombination();

  std::vector<std::string> queueLines;
  std::vector<bool> queueTicks;
  std::vector<std::string> tagList;
  std::string combinationLabel = "?";
  int highlighted = -1;

  // --- mode and choice -------------------------------------------------------------
  // The "Click to:" group: clears every page, collects the load cases and
  // forgets the current analysis; Edit/Show enables the six controls.
  void SetMode(int newMode);
  // A double-click on the queue list with `line` highlighted (-1 for none).
  void ChooseLine(int line);
  // The "List" box's text changed.
  void ChooseByTag(const std::string& text);
  // OK by mode; the window stays open. Add New and Add Copy refuse a tag
  // that cannot name a new analysis before they ask.
  void Ok();
  void MoveUp();
  void MoveDown();
  void EnableAll();
  void DisableAll();
  // Title and geometric nonlinearity code, stored in the model session.
  void SetTitle(const std::string& text);
  void SetGeometricNL(int code);

  int mode = kAddNew;
  int activePage = kModal;
  std::array<bool, kPageCount> tabVisible{true, true, true, true, true};
  // "Enable All", "Disable All", up, down, the title and the code group.
  bool editControlsEnabled = false;
  AnalysisCommand* current = nullptr;
  std::string title;
  int geometricNL = 1;

  // --- pages ------------------------------------------------------------------------
  void ClearPage(int page);
  void ClearAllPages();

  // Combination editor of a static page (kGravity, kLoadControl,
  // kDispControl).
  Combination& CombinationOf(int page);
  void AddCase(int page);
  void RemoveCase(int page);
  // A double-click on line `line` of either list.
  void PickCase(int page, int line);

  // "Load from *.eigen": with `read` true, Alpha and Beta into their fields.
  void TakeEigen(bool read, float alpha, float beta);

  ModalPage modal;
  GravityPage gravity;
  DynamicPage dynamic;
  LoadControlPage loadControl;
  DispControlPage dispControl;

 private:
  void ShowCurrent(bool copy);
  void ShowModal(bool copy);
  void ShowGravity(bool copy);
  void ShowDynamic(bool copy);
  void ShowLoadControl(bool copy);
  void ShowDispControl(bool copy);
  std::string CopyTag() const;
  const std::string& PageTag(int page) const;
  // Whether the active page's tag may name a new analysis; when not, the
  // user is told why (an empty tag, a tag in use, one the project file
  // cannot carry).
  bool NewTagAccepted() const;
  void AddNewAnalysis();
  bool AddAnalysis();
  // Writes the page's fields into `a` (every number field converts).
  void WritePage(int page, AnalysisCommand& a) const;
  void EditAnalysis();
  void EditAnalysisOfPage();
  void DeleteAnalysis();
  void Move(int step);
  // True when every number field of the page converts to a value its
  // analysis keeps, within the field's range; otherwise the user is told of
  // the first that does not, by the field's name: a number beyond a float's
  // range in a sentence of its own, other text and a number out of range
  // after "Please check your input data!".
  bool PageNumbersRead(int page) const;
  // Why the displacement page's "Node" cannot be the monitor node, in a
  // sentence naming the field: empty, or no prime or secondary node of the
  // model has that name. Empty when it names a node.
  std::string MonitorNodeSentence() const;
  void AfterOk();

  const std::string* areaLoadMode_;
  AnalysisFactory* analyses_;
  NodeDB* nodes_;
  LoadCaseFactory* loadCases_;
};
