#pragma once

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/SessionState.h"

class NodeDB;
class ElementDB;
class GridDB;
class SectionFlyweightFactory;
class MaterialFlyweightFactory;
class LoadCaseFactory;
class REZFactory;
class InteractionSurfaceDB;
class ForceGpDB;
class EnergyGpDB;
class UnitControlCenter;
class ConstraintDB;
class VelocityDepPropertiesFactory;
class JointElementPropertiesFactory;
class PanelElementPropertiesFactory;

// What a reader tells its caller about one call of Read.
enum class ReadStatus {
  kComplete,    // every reading step ran
  kIncomplete,  // a step failed; the steps after it did not run
  kNotOpened,   // the file could not be opened; nothing was read
};

// The common base of the model-file readers: the registries, the command
// table of the file with its indexes, word splitting, number conversion, the
// grid coordinates gathered while reading, progress and the echo log.
//
// A reader lives for the reading of one file. Every object the steps create
// goes straight into the registries; the reader keeps none of them.
class AbsReader {
 public:
  // A reading step cannot go on (a word that a strict conversion refuses).
  class StepFailure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // One command line of the file: its words in order.
  using Words = std::vector<std::string>;

  // Limits of the raw lines, counting the end of the line.
  static constexpr std::size_t kFirstLineLimit = 40;
  static constexpr std::size_t kTitleLineLimit = 360;
  static constexpr std::size_t kCommandLineLimit = 2000;
  static constexpr std::size_t kMaxWords = 500;
  // Steps a complete read counts; the progress is counter * 100 / kStepTotal.
  static constexpr int kStepTotal = 22;
  // Two grid coordinates closer than this are one grid line.
  static constexpr double kCoordinateTolerance = 0.01;

  AbsReader();
  virtual ~AbsReader();
  AbsReader(const AbsReader&) = delete;
  AbsReader& operator=(const AbsReader&) = delete;

  // Reads the file at `path` into the registries.
  virtual ReadStatus Read(const std::string& path) = 0;

  // What the main window takes over after reading.
  const SessionState& Session() const { return session; }

  // ---- text rules, shared by every reader ---------------------------------
  // Splits one raw line into words: blanks, tabs and commas separate words;
  // a word opened by "<" runs to the next ">", tab or comma (a blank does not
  // end it) and loses its brackets; a bracketed word still open at the end
  // of the line is dropped. At most kMaxWords words; `overflow` (if given)
  // tells whether the line had more.
  static Words Tokenize(std::string_view line, bool* overflow = nullptr);
  // The longest leading decimal number of the word (optional sign, digits,
  // point, exponent), 0 when there is none.
  static double LenientReal(std::string_view word);
  // The leading sign and digits of the word as an integer, 0 when there are
  // none (12.7 gives 12, 1e+06 gives 1). Values beyond the int range are
  // clamped.
  static int LenientInt(std::string_view word);
  // The whole word as an integer; anything else is a StepFailure.
  static int StrictInt(std::string_view word);
  // The whole word as a real number; anything else is a StepFailure.
  static double StrictReal(std::string_view word);
  // Upper-cased copy (ASCII letters).
  static std::string Upper(std::string_view word);
  // Equality without regard to case (ASCII letters).
  static bool SameText(std::string_view a, std::string_view b);

  // ---- the command table and its indexes ----------------------------------
  int CommandCount() const { return static_cast<int>(lines.size()); }
  const Words& Line(int lineNumber) const { return lines[static_cast<std::size_t>(lineNumber)]; }
  int WordCount(int lineNumber) const { return static_cast<int>(Line(lineNumber).size()); }
  // Word `index` of the line, or an empty text when the line is shorter.
  const std::string& Word(int lineNumber, int index) const;
  // Line numbers whose upper-cased first word is `key`, ascending; empty for
  // an absent key.
  const std::vector<int>& Lines(const std::string& key) const;
  // The same for the upper-cased second word of the "ELEMENT" lines, and of
  // the "GUI_ELEMENT" lines.
  const std::vector<int>& ElementLines(const std::string& key) const;
  const std::vector<int>& GuiElementLines(const std::string& key) const;
  // The element number of a line: the k-th "Element" line has k; a
  // "GUI_Element" line has the number of the line just before it; others 0.
  int ElementNumber(int lineNumber) const;

  // ---- grid coordinates -----------------------------------------------------
  bool HasNearX(double v) const { return HasNear(xSet, v); }
  bool HasNearY(double v) const { return HasNear(ySet, v); }
  bool HasNearZ(double v) const { return HasNear(zSet, v); }
  // Adds v unless a value within the tolerance is there.
  void AddX(double v);
  void AddY(double v);
  void AddZ(double v);
  // Gives each set that holds fewer than two values the values 0 and 10.
  void FillSparseGridSets();
  // Replaces the grid lines of the grid store by the three sets.
  void ExportGridLines();
  const std::set<double>& XSet() const { return xSet; }
  const std::set<double>& YSet() const { return ySet; }
  const std::set<double>& ZSet() const { return zSet; }

  // ---- progress -------------------------------------------------------------
  int StepCounter() const { return stepCounter; }

 protected:
  // Appends a command line to the table.
  void AppendCommandLine(Words words) { lines.push_back(std::move(words)); }
  // Builds the keyword index from the command table.
  void BuildKeywordIndex();
  // Builds the element indexes and the element numbers.
  void BuildElementIndex();

  // One finished step: raises the counter and moves the progress bar.
  void CountStep();

  // The model lost something while reading: a line that was skipped, a
  // definition whose tag cannot be written back, or a record the model does
  // not keep. `kind` names it in the message after reading.
  void MarkLoss(const std::string& kind);

  // Echo log helpers. A block starts with three empty lines (unless
  // `leadingBlank` is false), a line of 40 "=", "[number]name()" and a line
  // of 40 "-".
  void EchoBlockHeader(int number, const std::string& name, bool leadingBlank = true);
  void EchoBlockEnd();
  std::ofstream echo;

  NodeDB* nodeDB;
  ElementDB* elementDB;
  GridDB* gridDB;
  SectionFlyweightFactory* sectionFactory;
  MaterialFlyweightFactory* materialFactory;
  LoadCaseFactory* loadCaseFactory;
  REZFactory* rezFactory;
  InteractionSurfaceDB* surfaceDB;
  ForceGpDB* forceGpDB;
  EnergyGpDB* energyGpDB;
  UnitControlCenter* unitCenter;
  ConstraintDB* constraintDB;
  VelocityDepPropertiesFactory* damperPropertiesFactory;
  JointElementPropertiesFactory* jointPropertiesFactory;
  PanelElementPropertiesFactory* panelPropertiesFactory;

  SessionState session;
  // The line a step is working on.
  int currentLine = 0;

  std::vector<Words> lines;
  std::map<std::string, std::vector<int>> keywordIndex;
  std::map<std::string, std::vector<int>> elementIndex;
  std::map<std::string, std::vector<int>> guiElementIndex;
  std::vector<int> elementNumbers;

 private:
  static bool HasNear(const std::set<double>& set, double v);
  static void AddNear(std::set<double>& set, double v);

  std::set<double> xSet;
  std::set<double> ySet;
  std::set<double> zSet;
  int stepCounter = 0;
};
