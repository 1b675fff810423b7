#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "files/AbsReader.h"
#include "files/FirstByName.h"

class MaterialFlyweight;
class PanelElement;
class JointElement;
class JointElementProperties;
class PanelElementProperties;
class VelocityDepProperties;
class AREA;
class Fiber;
class GroupRegistry;
class AbsGroup;
class EnergyGroup;
class ForceGroup;
class LineElement;
class Node;
class SectionFlyweight;
class REZ;

// Reads a project file (the solver's input file with interleaved "GUI_"
// lines) or a plain solver input file into the registries: the command
// lines are read once into a table and indexed by their first word, then a
// fixed sequence of reading steps turns the lines of their keywords into
// registry objects. A step that fails is reported by its name and the steps
// after it are skipped; what was read stays.
class ReadVORTAN : public AbsReader {
 public:
  static constexpr const char* kEchoLogNotWritten = "The echo log could not be written: ";

  ReadVORTAN();
  ~ReadVORTAN() override;

  // Reads the file. A file that cannot be opened is reported with "Cannot
  // open file sample ", anything but a regular file (a pipe, a folder) and
  // a file too big for the memory as AbsReader::TakeWholeFile says; each
  // answers kNotOpened, and no echo log is written (a read that runs out of
  // memory part way leaves what it put into the registries for the caller
  // to reset). Otherwise the echo log "<path>_echo" is written;
  // when it cannot be, the user is told once (kEchoLogNotWritten and the
  // reason), the old log stays as it was and the reading is not affected.
  // A name with no room for the log (LeavesRoomForCompanionFiles) gets
  // none, and the reader says nothing of it: the opening tells the user.
  // A file in UTF-16 is read as its text. Once the whole file is read in,
  // the reader tells ModelFileIO::TakenFile. A file with something in it
  // from which no model record is read answers kIncomplete and says so.
  // Once the steps have run, the area loads are spread in the mode the
  // file gives, and one report names what was not kept and the areas whose
  // loads reach no beam (these alone do not make the read incomplete: the
  // file keeps their loads).
  ReadStatus Read(const std::string& path) override;

  // Reads the first line, the title and the command table from the file
  // text, which the reader keeps (used by Read). Lines end with LF, CR LF
  // or a lone CR, anywhere in the file. A title cut at its limit is cut at a
  // character boundary and named, and a file without its "STOP" line is
  // named as cut short: both count as losses.
  void ReadCommandLines(std::string text);
  // `text` less its last character when that character is cut off short of
  // its bytes (UTF-8): the cut then falls on a character boundary.
  static std::string_view WithoutSplitCharacter(std::string_view text);
  // Whether the steps read no record: no unit line names a unit and no
  // step met lines of its keyword.
  bool NoModelRecordRead() const;
  // What Read tells of a file with something in it from which no model
  // record was read; the read counts as incomplete, so that a save asks
  // before it replaces the file.
  static std::string NoModelRecordNotice(const std::string& path);
  // The kind word of every section the reader makes, as a save writes it:
  // the shape kinds and the double channel of the "GUI_Section" lines, the
  // reinforced-concrete kinds, the entered kinds of the "Section" lines and
  // the solver's fiber section.
  static std::vector<std::string> SectionKindWords();
  // Marks a loss when a command line holds a bracketed word that a save
  // would not write back as that word: one with a blank, an empty one, or
  // one opening with "<".
  void CheckBracketedWords(int line);

  // One row of the step table: the name held for failure reports and what
  // runs. Rows that run under the previous row's name repeat that name.
  struct Step {
    std::string name;
    void (ReadVORTAN::*run)();
  };
  // The steps in reading order.
  static const std::vector<Step>& StepTable();

 private:
  // Read, but for running out of memory.
  ReadStatus ReadFile(const std::string& path);
  // Marks the read incomplete and tells the user (NoModelRecordNotice) when
  // the file holds more than blanks and line ends and no record was read.
  void MarkFileWithoutModelRecords(const std::string& path);
  // ---- steps (in the order of the table) ---------------------------------
  void SetCommandIndex();
  void SetElementCommandIndex();
  void ReadUnit();
  void ReadGeometricNL();
  void ReadEnergyGpDB();
  void ReadForceGpDB();
  void ReadInteractionSurface();
  void ReadRigidEndZone();
  void ReadMaterial();
  void ReadFiber();
  void ReadSection();
  void ReadGUISection();
  void ReadGUIRebar();
  void ReadGUISectionPropertyFactor();
  // The "GUI_SECTION_PROPERTY" lines: the entered properties of sections
  // built from dimensions, which take the place of the computed ones.
  void ReadGUISectionProperty();
  void ReadGUISectionDisplayColor();
  // The section that the factor line (`factorLine`) or colour line `line`
  // (keyword `keyword`) names, where a save writes that line back; none,
  // with the line named as a loss, where the file defines no such section
  // or the section does not write the line.
  SectionFlyweight* SectionWritingBack(int line, const std::string& keyword, bool factorLine);
  void ReadPropertySets();
  void Read_VDP();
  void Read_VDP_DisplayColor();
  // Reports a damper property set about to join under a tag another set
  // already has.
  void NoteSharedDamperTag(const std::string& tag);
  void Read_JEP();
  void Read_JEP_DisplayColor();
  void Read_PEP();
  void Read_PEP_DisplayColor();
  // Names the colour lines of `keyword` with words after their last field.
  void CheckColourLines(const std::string& keyword);
  void ReadNodeDB();
  // A node coordinate from its word (lenient), 0 with a loss marked when it
  // is beyond the range of a coordinate.
  float Coordinate(std::string_view word);
  void ReadDOF(Node* node);
  void ReadNodeLoadDB();
  void ReadGridDB();
  void ReadInclinedPlanes();
  void ReadBuildingProperties();
  void ReadNodalLoad();
  // Names the "LoadPattern NodalLoad" solver lines of a project file whose
  // "GUI_LoadPattern" twins (`guiLines`) are gone, and those of kinds no
  // step reads: a save writes the solver lines from the twins alone.
  void NoteSolverLoadsWithoutTwin(const std::vector<int>& guiLines);
  void ReadNodalMass();
  void ReadNodalLinearSpring();
  void ResetWorkingDB();
  void ReadElementDB();
  void ReadConstraintDB();
  void ReadAnalysis();
  // The words of a "GUI_Analysis" line of kind `kind` that hold its
  // fields: its word count, less the words after its flag where the line
  // has one, which are named.
  int FieldsOfAnalysisLine(int line, std::string_view kind);
  void ReadOutputSettingCommand();
  // Notes a "GUI_Output" line (the last or first of its kind that the
  // step takes) whose "Output" twin gives other values.
  void NoteTwinContradicted(int guiLine, int solverLine);
  void ReadNodalAbsRespCommand();
  void ReadNodalRelRespCommand();
  void ReadFEF();
  void Read_RESPONSE_HISTORY();
  void Read_GUI_AREA();
  void Read_GUI_AREA_LOAD();

  // ---- element readers (inside ReadElementDB) ------------------------------
  void ReadBeamColumn();
  void ReadTruss();
  void Read_GUI_Truss();
  void ReadDamper();
  void ReadBilinearDamper();
  void Read_GUI_VD_Element();
  // The panel of an element line, its four corner nodes words 3 to 6, with
  // its solver number and centre; none (and a loss) when a corner is missing.
  PanelElement* MakePanel(int line);
  void ReadPanel();
  void Read_GUI_Panel();
  void ReadJointElement();
  void ReadGUIJointElement();
  // Raises `counter` past every name of the lines that is `letter` followed
  // by a whole integer (word 2).
  void RaiseNameCounter(const std::vector<int>& lines, char letter, int& counter) const;
  // The two nodes of a line element line (words 3 and 4); false, with the
  // line marked as lost, when either is missing.
  bool FindLineNodes(int line, Node*& nodeI, Node*& nodeJ);
  // The "<name>_SEC" section of a plain truss or damper line, made from its
  // material (word 5) and area (word 6) unless that tag is taken.
  SectionFlyweight* PlainSection(int line);
  // The section that word `word` of an element line names; none for
  // "Undefined!" (the element has none). A section the file does not define
  // (or defines only after the point where it was cut) is noted with the
  // element's name (word 2): the element is saved without a section.
  SectionFlyweight* ElementSection(int line, int word);
  // The rigid end zone that word `word` of a beam-column line names; none
  // for "0". A tag no zone has is noted with the element's name and kept
  // through the registry's zone that stands for it, so that a save writes
  // the tag back as the file had it.
  REZ* ElementZone(int line, int word);
  static constexpr std::size_t kReportedElements = 10;
  // Records named in the report after reading, in reading order: the box
  // names the first kReportedElements and counts the rest, its details
  // name every one. Only records that are named are added, so a file
  // without them costs nothing.
  struct NamedElements {
    std::vector<std::string> names;
    void Add(std::string name) { names.push_back(std::move(name)); }
    std::size_t Count() const { return names.size(); }
  };
  // Marks the records of `list` as one loss: their count, `one` or `many`
  // by the count, then the names, on the line (comma-separated) or each on
  // a line of its own (`namesOnLines`).
  void MarkNamedLoss(const NamedElements& list, const std::string& one, const std::string& many,
                     bool namesOnLines = false);
  // The energy or force group an element line names (find or make; "0"
  // and a missing word give none). A group the file's group lines (`key`)
  // do not list is made and noted with the line for the report.
  EnergyGroup* Energy(std::string_view name);
  ForceGroup* Force(std::string_view name);
  // The answer of the last lookup of one of these by its word: neighbouring
  // element lines nearly always name the section, zone and groups of the
  // line before, which are then not looked up again. Only an answer that
  // noted nothing is kept; all are forgotten when the elements are read.
  template <class T>
  struct LastAnswer {
    std::string word;
    T* answer = nullptr;
    bool held = false;
    bool Answers(std::string_view asked) const { return held && word == asked; }
    void Keep(std::string_view asked, T* found) {
      word.assign(asked);
      answer = found;
      held = true;
    }
  };
  LastAnswer<SectionFlyweight> lastSection;
  LastAnswer<REZ> lastZone;
  LastAnswer<AbsGroup> lastEnergyGroup;
  LastAnswer<AbsGroup> lastForceGroup;
  AbsGroup* GroupOfElement(GroupRegistry& registry, std::string_view name, const std::string& key, const char* kind,
                           LastAnswer<AbsGroup>& last);
  NamedElements groupsNotListed;
  // Notes a line element line of a project file whose element-load case
  // words (`word` and the one after it) are not what a save writes for it.
  void CheckElementCaseWords(int line, int word);
  bool checkElementCaseWords = false;
  bool plainElementCaseWords = false;  // a plain solver file: the words name its ElemLoadCase lines
  std::unordered_set<std::string_view> elemLoadCaseNames;
  NamedElements elementCaseWordsNotKept;
  void MarkElementCaseWordsNotKept();
  void MarkElementsWithGroupsNotListed();
  // The elements noted by ElementZone, named in the report after reading.
  NamedElements zonesNamingNothing;
  void MarkElementsWithMissingZones();
  // The elements noted by ElementSection.
  NamedElements elementsWithMissingSection;
  // Marks them as one loss, with their count and first names.
  void MarkElementsWithMissingSection();
  // Gives the element its number and keeps it, with its line, for filing
  // by its geometric type once every line element is read (FileInFileOrder).
  void FileLineElement(LineElement* element, int line);
  // Files the line elements read by FileLineElement in the order of their
  // lines: beam-columns, trusses and dampers drawn in turn come back in the
  // order a save wrote them, so the next save gives them the same numbers.
  void FileInFileOrder();
  std::vector<std::pair<int, LineElement*>> readLineElements;
  // Whether FileLineElement was given a damper with a property set: the
  // read elements are then looked at for a stiffness beyond a float.
  bool readDamperSets = false;
  // Whether an element or nodal load this read made is of an area-load twin
  // case ("GUI_AREA_LOAD_" + name), which the spreading after reading
  // removes.
  bool twinLoadsRead = false;

  // Elements whose "GUI_Element" line names a property set (damper, joint
  // or panel) the file does not define: those that got a set made from
  // their solver line (the line just before), as a plain solver file gives
  // one, and those left without a set. Named in the report after reading.
  NamedElements setsFromSolverLines;
  NamedElements withoutPropertySets;
  void MarkElementsWithMissingPropertySets();
  // Marks the dampers given by their stiffness whose stiffness material
  // (length times stiffness) is beyond a float as one loss that names them.
  void MarkDampersWithStiffnessBeyondFloat();
  // Marks a loss when a file with model records does not give a force unit
  // and a length unit in its first two command lines.
  void MarkUnknownUnitWords();
  // The solver line of element `name` of kind `kind` ("Damper",
  // "BilinearDamper", "Joint" or "Panel") just before its "GUI_Element"
  // line `guiLine` (a damper's "Material Elastic" line may stand between);
  // -1 when there is none.
  int SolverLineBefore(int guiLine, std::string_view name, std::initializer_list<std::string_view> kinds) const;
  // The property sets a plain solver file's element line gives, as the
  // plain readers make them ("<name>_VDP", "<name>_JEP", "<name>_PEP"); none
  // when that tag is taken.
  VelocityDepProperties* DamperSetOfLine(int line, LineElement& damper);
  // The stiffness of a damper line whose material word (5) names the
  // elastic material a save writes for a damper set of a stiffness, in the
  // "Material Elastic" line right after it: modulus × area (word 6) ÷ the
  // damper's length. False for any other line (the line's material is then
  // a material of the file).
  bool DamperStiffnessOfLine(int line, LineElement& damper, float& stiffness);
  // The damper set of a plain damper line (words 7 on its law, the model
  // word last) under "<name>_VDP", its spring a stiffness where the line
  // gives one (DamperStiffnessOfLine), else the "_SEC" section.
  std::unique_ptr<VelocityDepProperties> MakeDamperSetOfLine(int line, LineElement& damper);
  JointElementProperties* JointSetOfLine(int line, const JointElement& joint);
  PanelElementProperties* PanelSetOfLine(int line);

  // The material word `word` of line `line` names; none when the file
  // defines no material of that tag. `missing` is true when the word names
  // a material all the same (not empty, and not a word a save writes for no
  // material: "0", "GUI_UNDEFINED!", "Undefined!", "!MATERIAL"); the record and the word
  // are then noted for the report, and the caller keeps the word so that a
  // save writes it back as the file had it.
  MaterialFlyweight* NamedMaterial(int line, int word, bool& missing);
  NamedElements missingMaterials;
  int lastMissingMaterialLine = -1;
  std::vector<std::string> missingMaterialsOfLine;
  void MarkRecordsWithMissingMaterials();
  // Damper property sets naming a section the file does not define, with
  // the word; named in the report after reading.
  NamedElements missingSections;
  void MarkRecordsWithMissingSections();
  // Links the interaction surface that word `word` of section line `line`
  // names; a name no surface has (not "0") is kept for the section and
  // noted, with the record, for the report.
  void LinkSurfaceWord(SectionFlyweight& section, int line, int word);
  NamedElements missingSurfaces;
  void MarkRecordsWithMissingSurfaces();
  // Links the material that word `word` of line `line` names into a
  // section's slot through `set`; a word that names no material is kept for
  // that slot.
  // Links the nine hinge materials of words 3 to 11 of a "Section
  // BCSection03" or shape "GUI_Section" line (LinkMaterialWord) and the
  // interaction surface of word 12 (LinkSurfaceWord).
  void LinkHingeMaterials(SectionFlyweight& section, int line);
  template <class Section, class Owner>
  void LinkMaterialWord(Section& section, void (Owner::*set)(MaterialFlyweight*), int line, int word) {
    bool missing = false;
    (section.*set)(NamedMaterial(line, word, missing));
    if (missing) section.KeepWordOfEmptySlot(Text(line, word));
  }

  // Areas whose plan area is beyond a float (their corners lie very far
  // apart): their loads are not spread. Named in the report after reading.
  NamedElements areasTooLarge;
  // Areas on the four corner nodes of an area read before them: both are
  // kept, and their floor carries its load twice. Named after reading.
  NamedElements areasOnAnothersCorners;
  // Nodal-load lines left out because their sum with the earlier load of
  // the same node and case is beyond a double, by their records.
  NamedElements overflowingNodalLoads;
  // Project nodal-load lines of a node and case an earlier line has: their
  // loads add up.
  NamedElements nodalLoadsAddedUp;
  // The same for area-load lines.
  NamedElements areaLoadsAddedUp;
  void MarkAreasTooLarge();
  void MarkAreasOnAnothersCorners();
  // Marks a loss when a project file holds solver lines of loads that a
  // save would not write again: area-load shares of beams that the spread
  // areas' loads no longer give (a beam gone, a load gone, a corner moved),
  // and "ElementLoad" records that no load of the model gives.
  void MarkLoadLinesNotMadeAgain();
  // Marks the load cases that records name and the file's "GUI_LoadCase"
  // lines (where it has any) do not list as one loss that names them.
  void MarkLoadCasesNotListed();
  // The first line element of each name, made once the line elements are
  // read (ReadElementDB makes it, to name the elements given twice); the
  // steps after look elements up by name through it (element loads, and the
  // load lines a save would not write again). Where it is made, `twice`
  // gets each element whose name one listed before it has, with that one.
  const FirstByName<LineElement>& LineElementsByName(
      std::vector<std::pair<LineElement*, LineElement*>>* twice = nullptr);
  // Notes the line elements, panels and joints whose names an element of
  // their kind read before has, with other data (both are kept).
  void NoteElementsKeptTwice();
  // The line elements filed by FileInFileOrder with their lines, until
  // NoteElementsKeptTwice has looked at them.
  std::vector<std::pair<int, LineElement*>> filedLineElements;
  std::optional<FirstByName<LineElement>> lineElementsByName;
  // The first area of each name, made by Read_GUI_AREA for the area loads.
  std::optional<FirstByName<AREA>> areasByName;
  // The areas whose loads the spreading at the end of the read brought to
  // no beam: the report names them.
  std::vector<AREA*> areasReachingNoBeam;
  // The sections the solver cannot use (dimensions that make no shape, or
  // properties that are not positive numbers a float keeps), as the report
  // names them; kept as the file gives them.
  ListedText sectionsOfNoShape;
  // ---- lines read otherwise than they stand ---------------------------------
  // The number of each command line in the file (from 1, counting the first
  // line and the title), taken while the lines are read.
  std::vector<std::uint32_t> fileLineNumbers;
  // "line <number>" of command line `line`.
  std::string LineNumberText(int line) const;
  // The same, then ": " and the record of the line (RecordOfLine).
  std::string NumberedRecord(int line) const;
  // The word that names the record of line `line`, by its keyword.
  int NameWordOf(int line) const override;
  // Lines whose first word holds a NUL byte, by their numbers in the file.
  NamedElements linesWithNul;
  // Lines whose first word is a keyword and whose second word names no kind
  // of that keyword, by keyword.
  std::map<std::string, NamedElements> unknownKinds;
  void NoteUnknownKind(const std::string& keyword, int line) { unknownKinds[keyword].Add(NumberedRecord(line)); }
  // Element and GUI_Element lines whose second word is no kind of element.
  void NoteUnknownElementKinds();
  // Lines with more words than their last field: the words after it are
  // passed over, and a name with a blank shifts the fields after it.
  NamedElements linesWithExtraWords;
  void CheckLastField(int line, int words) {
    if (WordCount(line) > words) [[unlikely]]
      NoteExtraWords(line);
  }
  void NoteExtraWords(int line) {
    linesWithExtraWords.Add(NumberedRecord(line));
  }
  // Names that point at no record of the model: DOF links to nodes, output
  // nodes, colour lines of property sets.
  // Lines of records that add up (nodal and area loads, output pairs) or
  // that make a record of a name (beam-columns, areas) that repeat the line
  // of their keyword just before them word for word, as a line pasted twice
  // does: read once, and named.
  NamedElements linesRepeated;
  // Whether `line` repeats `before` (the line of its keyword read before it,
  // -1 for none) word for word; `before` becomes `line`.
  bool SameAsLineBefore(int& before, int line) const;
  // The same, noting the line when it repeats the one before.
  bool RepeatsLineBefore(int& before, int line) {
    if (!SameAsLineBefore(before, line)) return false;
    linesRepeated.Add(NumberedRecord(line));
    return true;
  }
  NamedElements dofLinksNamingNothing;
  NamedElements outputNodesNamingNothing;
  // Reinforced-concrete "GUI_Section" lines whose hinge-material words
  // (3 to 11) are not the materials the section takes: a section of these
  // kinds uses the materials named after its tag, and a save writes those.
  NamedElements hingeWordsNotKept;
  // Notes line `line` of `section` in hingeWordsNotKept where a word
  // differs from the tag of the material in its slot.
  void NoteHingeWordsNotKept(const SectionFlyweight& section, int line);
  // "GUI_REBAR" lines whose area, diameter or radius (words 6 to 8) is not
  // what the bar size gives: a bar takes them from the bar table, and a
  // save writes those.
  NamedElements barWordsNotKept;
  void NoteBarWordsNotKept(int line);
  // Command lines whose first word is no keyword this program reads or
  // writes (a keyword mistyped, the words of a line out of order): not read.
  // The first two command lines are the units, whatever their words.
  void NoteLinesOfNoKeyword();
  NamedElements linesOfNoKeyword;
  void MarkLinesReadOtherwise();
  // The records of each kind of loss that the report names after the kind,
  // each by its name and line number.
  std::map<std::string, NamedElements> lossRecords;
  // The report's text of the records of `kind`: ": " and the names (the
  // first kReportedElements in the box), or nothing when none are noted.
  ListedText LossRecordsText(const std::string& kind) const;

 public:
  // Marks a loss of kind `kind` (as MarkLoss does) at the record of command
  // line `line`, which the report names by word `nameWord` of the line and
  // its line number, followed by `detail` (the names it gives that point at
  // nothing) where there is one.
  void MarkLossAt(const std::string& kind, int line, int nameWord, std::string_view detail = {});

 private:

 public:
  // Notes line `line` when an earlier line of the same keyword and the same
  // name (word `nameWord`) in `seen` holds other words after the name;
  // `kept` tells which of them the model keeps ("first" or "last"). A
  // record whose lines are joined (`joined`: merged) is noted apart from
  // those of which one line is kept.
  void NoteRepeated(std::unordered_map<std::string_view, int>& seen, int line, int nameWord, const char* kept,
                    bool joined = false);

 private:
  NamedElements repeatedRecords;
  NamedElements joinedRecords;
  // Records of a name an earlier record of the same keyword has, with other
  // data, of which the model keeps both (nodes, elements, analyses): the
  // file may hold them so, but the solver and the name lookups take the
  // first, so the user is told.
  NamedElements recordsKeptTwice;
  // Records given twice with the same data, of which the model keeps both
  // (nodes, elements, panels, areas: the file may hold them so, but a node
  // or an element given twice is a second one for the solver) or one
  // (analyses and response histories: the solver would run an analysis
  // twice). Named with the lines of both.
  NamedElements recordsTwiceAlikeKept;
  NamedElements recordsTwiceAlikeOnce;
  // Whether lines `a` and `b` give one record the same data: the same
  // words, those before the name (word `nameWord`: the keyword and kind,
  // which the reader takes in any case) in any case.
  bool SameRecordData(int a, int b, int nameWord) const;
  // A record given on line `line` and before on line `earlier`, as the
  // report names it: its words up to its name (word `nameWord`) and both
  // line numbers.
  std::string TwoLinesText(int earlier, int line, int nameWord) const;
  // Notes line `line`, given before as line `earlier` with the same data,
  // in `list` (as TwoLinesText names it).
  void NoteTwiceAlike(NamedElements& list, int earlier, int line, int nameWord);
  // Whether line `line`, written as a save writes a list (two blanks
  // between words; after each word when `trailing`), holds no room for the
  // word `next` within what a reader takes whole: a save then goes on with
  // the list on a line of the same head.
  bool FullBefore(int line, std::string_view next, bool trailing) const {
    const int n = WordCount(line);
    std::size_t size = 2 * static_cast<std::size_t>(trailing ? n : n - 1);
    for (int w = 0; w < n; ++w) size += Word(line, w).size();
    return size + next.size() + 2 > kFileLineCharacters || static_cast<std::size_t>(n) + 1 > kFileLineWords;
  }
  // Whether `line` gives again, with the same data, the record of its name
  // (word `nameWord`) whose line `seen` holds: such a line is read once,
  // wherever it stands, and named in recordsTwiceAlikeOnce, so that the
  // save holds the record once and reads back to itself.
  bool GivenAgainAlike(const std::unordered_map<std::string_view, int>& seen, int line, int nameWord) {
    const auto it = seen.find(Word(line, nameWord));
    if (it == seen.end() || !SameRecordData(it->second, line, nameWord)) [[likely]]
      return false;
    NoteTwiceAlike(recordsTwiceAlikeOnce, it->second, line, nameWord);
    return true;
  }
  // "GUI_Output" lines whose "Output" twin gives other values: the model
  // keeps the "GUI_Output" line's, as it keeps every record's "GUI_" line,
  // and a save writes the "Output" line from them, so that what the solver
  // line held is named.
  NamedElements twinsContradicted;
  // Whether lines `a` and `b` hold the same words after word `nameWord`.
  bool SameAfterName(int a, int b, int nameWord) const;
  // Notes line `line`, a record whose name (word `nameWord`) line
  // `earlier` gives too and of which the model keeps both: in
  // recordsKeptTwice when its data differ, in recordsTwiceAlikeKept when
  // they do not (SameRecordData).
  void NoteKeptTwice(int earlier, int line, int nameWord);
  // The same for records whose caller has told that their data differ.
  void NoteKeptTwiceAnyway(int earlier, int line, int nameWord);
  // Words a save does not write back as the file gives them (a word where
  // the record keeps a choice, a value the program computes again), each
  // with its line and what becomes of it.
  NamedElements wordsNotWrittenBack;
  void NoteNotWrittenBack(int line, std::string_view word, const char* what) {
    wordsNotWrittenBack.Add(NumberedRecord(line) + ": \"" + std::string(word.substr(0, 40)) + "\" (" + what + ")");
  }

  // Element counter of the line elements, panels and joints while reading.
  int lineCounter = 0;
  int panelCounter = 0;
  int jointCounter = 0;

  // ---- helpers -------------------------------------------------------------
  // Tells the user once which kinds of record were not kept.
  void ReportLosses();
  // Reads the group names of the `key` lines (every word after the first)
  // into the registry, echoing them as block `number`.
  void ReadGroups(GroupRegistry& registry, int number, const std::string& stepName, const std::string& title,
                  const std::string& key, const std::string& kind);
  // Builds the double channel of a "GUI_Section DbChannelSection" line.
  void ReadDoubleChannel(int line);
  // Reads a "GUI_Section" line of a reinforced-concrete kind; false when
  // word 1 names none. A line with too few words adds its message to
  // `messages`.
  bool ReadConcreteSection(int line, std::vector<std::string>& messages);
  // Names, at their place in the file, the words of reinforced-concrete
  // lines (copied into word lists for their kinds' readers) that are read
  // as numbers but are none, and the numbers too large to keep.
  class ConcreteWordListener;
  void ReadFiberSection(int line);
  void ReadEnteredSection(int line, const std::string& kind);

  // Fibers by name, filled by ReadFiber; the fiber sections that list a
  // fiber share it, and fibers no section lists go with the reader.
  std::map<std::string, std::shared_ptr<Fiber>> fiberTable;
  // Fiber entries of the fiber sections read so far (bounded per file).
  long long fiberEntries = 0;
  // The first "DOF" line of each node name (keys are views into the file
  // text, which the reader keeps).
  std::unordered_map<std::string_view, int> firstDofLine;
  // Nodes ReadNodeDB made under a name an earlier node has, by name, in
  // file order (the first node of a name is found through the node store).
  std::unordered_map<std::string_view, std::vector<Node*>> repeatedNodeNames;
  // The first "Section" line of each tag.
  std::unordered_map<std::string_view, int> firstSectionLine;
  // Tags of the sections made from "GUI_Section" lines: their own solver
  // lines are passed over.
  std::unordered_set<std::string> guiSectionTags;
};
