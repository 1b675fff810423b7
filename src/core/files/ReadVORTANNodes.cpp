#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "files/ReadVORTAN.h"

#include "editing/NodalLoadAssignment.h"
#include "editing/ProjectSession.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OutputSettings.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

const std::string kDashes22(22, '-');

// What the "GUI_Output" and "Output" lines of one kind give: the "GUI_"
// lines hold what the model keeps, and the solver lines are written from
// them; a file without "GUI_" lines (a plain solver file) gives its values
// in the solver lines. The first or last line of each that `take` read, -1
// for none.
template <class T>
struct OutputTwins {
  T values;
  int guiLine;
  int solverLine;
};

// The values `take` reads from the "GUI_OUTPUT" lines, or from the
// "OUTPUT" lines where there are none; `contradicted` is told of a "GUI_"
// line whose solver twin gives other values.
template <class T, class Take, class Note>
OutputTwins<T> ReadOutputTwins(const Take& take, const Note& contradicted) {
  T gui{}, solver{};
  const int guiLine = take("GUI_OUTPUT", gui);
  const int solverLine = take("OUTPUT", solver);
  if (guiLine >= 0 && solverLine >= 0 && gui != solver) contradicted(guiLine, solverLine);
  return {std::move(guiLine >= 0 ? gui : solver), guiLine, solverLine};
}

}  // namespace

// ---- nodes --------------------------------------------------------------------------------

float ReadVORTAN::Coordinate(std::string_view word) {
  // A number beyond the range of a coordinate would be written back as
  // "inf", which reads as 0: it is 0 from the start, and the user is told.
  const float value = LenientFloat(word);
  if (std::isfinite(value)) return value;
  MarkLoss("node coordinates too large to keep (read as 0)");
  return 0.0f;
}

void ReadVORTAN::ReadNodeDB() {
  const std::vector<int>& list = Lines("NODE");
  if (list.empty()) return;  // the node counter stays, and the step is not counted

  // The node counter: at least the number of node lines, and past every
  // "N<number>" name, so that nodes made later get new names.
  int maximum = static_cast<int>(list.size());
  for (int line : list) {
    const std::string_view name = Word(line, 1);
    int number = 0;
    if (!name.empty() && name[0] == 'N' && WholeIntAfter(name, 1, number)) maximum = std::max(maximum, number);
  }

  firstDofLine.clear();
  for (int line : Lines("DOF")) {
    currentLine = line;
    CheckLastField(line, 8);
    // The first line of a node is its line; a later one with other codes
    // is named.
    const auto [it, first] = firstDofLine.emplace(Word(line, 1), line);
    if (!first) {
      std::unordered_map<std::string_view, int> pair{{Word(line, 1), it->second}};
      NoteRepeated(pair, line, 1, "first");
    }
  }

  repeatedNodeNames.clear();
  nodeDB->ReservePrimeNodes(list.size());
  // The line of each node made, by its number less one: the report names
  // a node given again with the line of the first.
  std::vector<int> lineOfNumber;
  lineOfNumber.reserve(list.size());
  const auto lineOfNode = [&lineOfNumber](int number) {
    const auto at = static_cast<std::size_t>(number - 1);
    return at < lineOfNumber.size() ? lineOfNumber[at] : 0;
  };
  int count = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int line = list[k];
    currentLine = line;
    const int n = WordCount(line);
    if (n < 4) {
      MarkLossAt("Node lines with too few words", line, 1);
      continue;
    }
    ++count;
    CheckLastField(line, 5);
    const float x = Coordinate(Word(line, 2));
    const float y = Coordinate(Word(line, 3));
    const float z = n >= 5 ? Coordinate(Word(line, 4)) : 0.0f;
    const Node* first = nodeDB->FindNode(Text(line, 1));
    if (first && x == first->X() && y == first->Y() && z == first->Z()) [[unlikely]] {
      // A node given again at the same place (written alike or otherwise)
      // is read once, wherever its line stands, and named: a second node
      // of the name would be a node of its own for the solver, which the
      // elements and loads naming the name never reach.
      NoteTwiceAlike(recordsTwiceAlikeOnce, lineOfNode(first->number), line, 1);
      --count;
      continue;
    }
    lineOfNumber.push_back(line);
    auto node = std::make_unique<Node>(count, x, y, z);
    node->SetName(Text(line, 1));
    CheckWritable(node->Name(), "nodes");
    ReadDOF(node.get());
    Node* made = node.release();
    nodeDB->AppendPrimeNode(made);
    if (first) [[unlikely]] {
      // Both nodes of one name at other places are kept, as the file gives
      // them, and named with both lines (the place is all a node line
      // gives); the elements and loads naming the node find the first.
      repeatedNodeNames[Word(line, 1)].push_back(made);
      NoteKeptTwiceAnyway(lineOfNode(first->number), line, 1);
    }
  }
  // A "DOF" line of a node the file does not define restrains nothing.
  std::vector<int> dofLinesOfNoNode;
  for (const auto& [name, line] : firstDofLine)
    if (!nodeDB->FindNode(std::string(name))) dofLinesOfNoNode.push_back(line);
  std::sort(dofLinesOfNoNode.begin(), dofLinesOfNoNode.end());
  for (int line : dofLinesOfNoNode) MarkLossAt("DOF lines of nodes that do not exist", line, 1);
  // A link names the node whose degree of freedom it follows: one naming no
  // node is kept as the file gives it, and named.
  for (int line : Lines("DOF")) {
    if (firstDofLine.find(Word(line, 1))->second != line) continue;
    for (int w = 2; w < 8 && w < WordCount(line); ++w) {
      const std::string_view word = Word(line, w);
      if (word == "0" || word == "-1" || nodeDB->FindNode(std::string(word))) continue;
      if (!nodeDB->FindNode(Text(line, 1))) break;  // named above
      dofLinksNamingNothing.Add("DOF " + Text(line, 1) + ": \"" + std::string(word) + "\"");
    }
  }
  nodeDB->nodeCounter = maximum;
  CountStep();
}

void ReadVORTAN::ReadDOF(Node* node) {
  auto found = firstDofLine.find(std::string_view(node->Name()));
  if (found != firstDofLine.end()) {
    const int line = found->second;
    for (int i = 0; i < 6; ++i) {
      node->SetLinkName(i, "");
      int code = kFreeDof;
      if (WordCount(line) > i + 2) {
        const std::string& word = Text(line, i + 2);
        if (word == "0") {
          code = kFreeDof;
        } else if (word == "-1") {
          code = kRestrainedDof;
        } else {
          node->SetLinkName(i, word);
          // A link name from a bracketed word may hold a blank, which a
          // save would split.
          CheckWritable(word, "degree-of-freedom links");
          code = kLinkedDof;
        }
      }
      node->dofCodes[static_cast<std::size_t>(i)] = code;
    }
  }
  node->UpdateSupportSymbol();
}

// ---- load cases ---------------------------------------------------------------------------

void ReadVORTAN::ReadNodeLoadDB() {
  for (int line : Lines("GUI_LOADCASE")) {
    currentLine = line;
    for (int w = 1; w < WordCount(line); ++w) loadCaseFactory->AddLoadCase(Text(line, w));
  }
  CountStep();
}

// ---- grids, inclined planes, building properties ------------------------------------------

void ReadVORTAN::ReadGridDB() {
  // A save writes the grid lines of a direction on one line, or on lines
  // one after the other where one line does not hold them (each but the
  // last full); the lines of a direction given again otherwise with other
  // numbers are joined, and named.
  std::unordered_map<std::string_view, int> seen;
  int before = -1;
  for (int line : Lines("GUI_GRID")) {
    currentLine = line;
    const int n = WordCount(line);
    if (n <= 2) continue;
    const bool goesOn = before >= 0 && line == before + 1 && SameText(Word(before, 1), Word(line, 1)) &&
                        FullBefore(before, Word(line, 2), false);
    before = line;
    if (!goesOn) NoteRepeated(seen, line, 1, "union of their grid lines", true);
    const std::string& direction = Text(line, 1);
    void (AbsReader::*add)(double, std::string_view) = nullptr;
    if (SameText(direction, "XDIR"))
      add = &AbsReader::AddX;
    else if (SameText(direction, "ZDIR"))
      add = &AbsReader::AddZ;
    else if (SameText(direction, "YDIR") || SameText(direction, "BASE") || SameText(direction, "STORY"))
      add = &AbsReader::AddY;
    else
      continue;
    for (int w = 2; w < n; ++w) (this->*add)(LenientReal(Word(line, w)), Word(line, w));
  }

  // A direction with fewer than two lines takes the node coordinates.
  const bool needX = XSet().size() < 2, needY = YSet().size() < 2, needZ = ZSet().size() < 2;
  if (needX || needY || needZ) {
    for (int line : Lines("NODE")) {
      const int n = WordCount(line);
      if (n < 4) continue;  // not a node
      if (needX) AddX(LenientReal(Word(line, 2)), Word(line, 2));
      if (needY) AddY(LenientReal(Word(line, 3)), Word(line, 3));
      if (needZ) AddZ(n >= 5 ? LenientReal(Word(line, 4)) : 0.0, Word(line, 4));
    }
  }
  // Still fewer than two: lines at 0 and 10.
  FillSparseGridSets();
  ExportGridLines();
  CountStep();
}

void ReadVORTAN::ReadInclinedPlanes() {
  // A plane whose name an earlier plane has with other data is kept as
  // well, and named; one given again with the same data is read once.
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("GUI_INCLINED_PLANE")) {
    currentLine = line;
    if (WordCount(line) <= 11) {
      MarkLossAt("GUI_INCLINED_PLANE lines with too few words", line, 1);
      continue;
    }
    if (GivenAgainAlike(seen, line, 1)) [[unlikely]]
      continue;
    if (const auto [it, first] = seen.emplace(Word(line, 1), line); !first) NoteKeptTwice(it->second, line, 1);
    CheckLastField(line, 12);
    // The plane keeps its coefficients and bounds as floats: a number beyond
    // their range reads as 0 and is told, never kept as an infinity that a
    // save would write as "inf".
    float v[10];
    for (int k = 0; k < 10; ++k) v[k] = LenientFloat(Word(line, 2 + k));
    CheckOneWord(Text(line, 1), "inclined plane names");
    auto plane = std::make_unique<InclinedPlane>(Text(line, 1), v[0], v[1], v[2], v[3]);
    plane->SetBounds(v[4], v[5], v[6], v[7], v[8], v[9]);
    gridDB->AddInclinedPlane(std::move(plane));
  }
  ReadBuildingProperties();
}

void ReadVORTAN::ReadBuildingProperties() {
  // One line per level: the last line of a level is kept.
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("GUI_BUILDING_PROPERTIES")) {
    currentLine = line;
    const int n = WordCount(line);
    if (n <= 2) {
      MarkLossAt("GUI_BUILDING_PROPERTIES lines with too few words", line, 1);
      continue;
    }
    NoteRepeated(seen, line, 1, "last");
    // A word after the name is passed over, and named; the name stays.
    CheckLastField(line, 4);
    const float level = LenientFloat(Word(line, 1));
    gridDB->buildingPropertyValues[level] = LenientFloat(Word(line, 2));
    gridDB->buildingPropertyNames[level] = n >= 4 ? Text(line, 3) : std::string("?");
    if (n >= 4) CheckOneWord(Text(line, 3), "building property names");
  }
  for (int line : Lines("GUI_AREA_LOAD_ASSIGNED_TYPE")) {
    currentLine = line;
    if (WordCount(line) <= 1) continue;
    const std::string mode = Text(line, 1);
    if (mode == kBeamSpanLoadMode || mode == kNodalLoadMode) {
      loadCaseFactory->areaLoadMode = mode;
      continue;
    }
    // A mode word this program does not know would spread no area load, and
    // the model settles on nodal loads once it is open: the loads are
    // spread so from the start, and the word is named.
    loadCaseFactory->areaLoadMode = kNodalLoadMode;
    MarkLoss("GUI_AREA_LOAD_ASSIGNED_TYPE \"" + mode.substr(0, 40) + "\"" +
             ": an area-load mode this program does not know (the area loads are spread as " + kNodalLoadMode +
             ")");
  }
}

// ---- nodal data ------------------------------------------------------------------------

void ReadVORTAN::ReadNodalLoad() {
  // A project file's "GUI_" twins hold every nodal load; a plain solver file
  // has only the solver lines.
  const bool fromTwins = !Lines("GUI_LOADPATTERN").empty();
  const std::vector<int>& list = fromTwins ? Lines("GUI_LOADPATTERN") : Lines("LOADPATTERN");
  EchoBlockHeader(5, "ReadNodalLoad");
  echo << (fromTwins ? "  b.Get COMMAND of [GUI_LOADPATTERN]\n" : "  a.Get COMMAND of [LOADPATTERN]W/O[GUI_LOADPATTERN]\n");
  static const char* kNames[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
  std::string block;
  int before = -1;
  for (int line : list) {
    currentLine = line;
    if (!SameText(Word(line, 1), "NodalLoad")) {
      if (fromTwins || !SameText(Word(line, 1), "GroundAccel")) NoteUnknownKind(fromTwins ? "GUI_LoadPattern" : "LoadPattern", line);
      continue;
    }
    // A line pasted twice is read once, and named; a plain solver file may
    // repeat its placeholder lines of zeros, which make no load.
    if (SameAsLineBefore(before, line)) {
      bool zeros = !fromTwins;
      for (int w = 4; zeros && w < WordCount(line); ++w) zeros = LeadingReal(Word(line, w)) == 0.0;
      if (!zeros) linesRepeated.Add(NumberedRecord(line));
      continue;
    }
    CheckLastField(line, 10);
    const int n = WordCount(line);
    if (n < 4) {
      UserPort::Current().Notify("NodalLoad data is lack!");
      MarkLossAt("NodalLoad lines with too few words", line, 0);
      continue;
    }
    const std::string& caseName = Text(line, 2);
    const std::string& nodeName = Text(line, 3);
    loadCaseFactory->AddLoadCase(caseName);
    Node* node = nodeDB->FindNode(nodeName);
    Load6 values{};
    bool allZero = true;
    for (int k = 0; k < 6; ++k) {
      values[static_cast<std::size_t>(k)] = n > 4 + k ? LenientReal(Word(line, 4 + k)) : 0.0;
      allZero = allZero && values[static_cast<std::size_t>(k)] == 0.0;
    }
    if (node) {
      // A solver line of six zeros is the placeholder an analysis writes for
      // itself; it makes no load.
      if (fromTwins || !allZero) {
        // A second line of the node and case adds to the first; a sum
        // beyond the range of a double would be saved as "inf". The line is
        // left out and named, and the load stays as the lines before made it.
        // A save writes one "GUI_LoadPattern" line per node and case: the
        // line that adds to an earlier one is named (in a plain solver file
        // too, where a line given twice is most often pasted twice).
        if (node->nodalLoads.find(caseName) != node->nodalLoads.end()) nodalLoadsAddedUp.Add(NumberedRecord(line));
        if (AddsToFiniteLoad(*node, caseName, values)) {
          if (caseName.starts_with(kAreaLoadCasePrefix)) twinLoadsRead = true;
          node->AddNodalLoad(loadCaseFactory->GetLoadCase(caseName), values);
        }
        else
          overflowingNodalLoads.Add(NumberedRecord(line));
      }
    } else {
      MarkLossAt("nodal loads on nodes that do not exist", line, 3);
    }
    // The block of one load is put together first and written at once.
    block.clear();
    block += kDashes22;
    block += node ? "\n    [NODE_TAG] = " : "\n    [*ERROR][NODE_TAG] = ";
    block += nodeName;
    block += node ? "\n" : "<--NOT FOUND!\n";
    block += "      [LOAD_CASE] = ";
    block += caseName;
    block += "\n";
    for (int k = 0; k < 6; ++k) {
      block += "        [";
      block += kNames[k];
      block += "] = ";
      block += StreamNumber(values[static_cast<std::size_t>(k)]);
      block += '\n';
    }
    block += kDashes22;
    block += "\n\n";
    echo.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  EchoBlockEnd();
  // The solver lines of a project file are written again from its "GUI_"
  // lines; one of a kind the writer does not know would be lost, and so
  // would the load of a solver line whose "GUI_" twin is gone.
  if (fromTwins) NoteSolverLoadsWithoutTwin(list);
  const std::string sum = " with the earlier load of the same node and case is too large to keep (left out)";
  MarkNamedLoss(nodalLoadsAddedUp, "nodal-load line of a node and case that an earlier line has (the loads add up)",
                "nodal-load lines of a node and case that an earlier line has (the loads add up)", true);
  MarkNamedLoss(overflowingNodalLoads, "nodal-load line whose sum" + sum, "nodal-load lines whose sums" + sum, true);
  CountStep();
}

void ReadVORTAN::NoteSolverLoadsWithoutTwin(const std::vector<int>& guiLines) {
  // The "GUI_" twins of the nodal loads, by case and node, gathered only
  // where a solver line is not right before its twin.
  std::optional<std::unordered_set<std::string>> twins;
  const auto key = [this](int line) { return Text(line, 2) + '\0' + Text(line, 3); };
  std::size_t next = 0;  // guiLines[next] is the first twin after the line
  for (int line : Lines("LOADPATTERN")) {
    // A save writes a load's solver line right before its twin, which then
    // reads alike after the keyword.
    while (next < guiLines.size() && guiLines[next] <= line) ++next;
    const bool twinAfter = next < guiLines.size() && guiLines[next] == line + 1;
    if (twinAfter && TextFrom(line, 1) == TextFrom(line + 1, 1)) [[likely]]
      continue;
    const std::string_view kind = Word(line, 1);
    if (!SameText(kind, "NodalLoad")) {
      if (!SameText(kind, "GroundAccel")) NoteUnknownKind("LoadPattern", line);
      continue;
    }
    if (twinAfter && Word(line + 1, 2) == Word(line, 2) && Word(line + 1, 3) == Word(line, 3)) continue;
    // A line of zeros is the placeholder a gravity analysis writes for
    // itself, with no twin.
    bool zeros = true;
    for (int w = 4; zeros && w < WordCount(line); ++w) zeros = LeadingReal(Word(line, w)) == 0.0;
    if (zeros) continue;
    if (!twins) {
      twins.emplace();
      for (int gui : guiLines)
        if (SameText(Word(gui, 1), "NodalLoad")) twins->insert(key(gui));
    }
    if (!twins->count(key(line)))
      MarkLossAt("LoadPattern NodalLoad lines without their GUI_LoadPattern line (their loads are not read)", line, 3);
  }
}

void ReadVORTAN::ReadNodalMass() {
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("MASS")) {
    currentLine = line;
    const int n = WordCount(line);
    CheckLastField(line, 8);
    NoteRepeated(seen, line, 1, "last");
    Node* first = n >= 2 ? nodeDB->FindNode(Text(line, 1)) : nullptr;
    if (!first) {
      MarkLossAt("Mass lines of nodes that do not exist", line, 1);
      continue;
    }
    std::vector<double> mass(6, 0.0);
    for (int k = 0; k < 6; ++k) mass[static_cast<std::size_t>(k)] = n > 2 + k ? LenientReal(Word(line, 2 + k)) : 0.0;
    auto apply = [&mass](Node* node) {
      node->mass = mass;
      node->CompactMass();
    };
    apply(first);
    if (!repeatedNodeNames.empty()) {
      auto more = repeatedNodeNames.find(Word(line, 1));
      if (more != repeatedNodeNames.end())
        for (Node* node : more->second) apply(node);
    }
  }
  CountStep();
}

void ReadVORTAN::ReadNodalLinearSpring() {
  static const char* kKeys[6] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("SPRING")) {
    currentLine = line;
    NoteRepeated(seen, line, 1, "last");
    const int n = WordCount(line);
    Node* node = n >= 2 ? nodeDB->FindNode(Text(line, 1)) : nullptr;
    if (!node) {
      MarkLossAt("Spring lines of nodes that do not exist", line, 1);
      continue;
    }
    // The coupling terms come in pairs: a word left over is passed over.
    if (n > 8 && (n - 8) % 2 != 0) NoteExtraWords(line);
    for (int k = 0; k < 6; ++k)
      node->springs[kKeys[k]] = n > 2 + k ? LenientFloat(Word(line, 2 + k)) : 0.0f;
    if (n >= 10)
      for (int w = 8; w + 1 < n; w += 2) node->springs[Text(line, w)] = LenientFloat(Word(line, w + 1));
  }
  CountStep();
}

void ReadVORTAN::ResetWorkingDB() {
  elementDB->SetView(kPlaneX, 1);
  nodeDB->SetView(kPlaneX, 1);
  constraintDB->SetView(kPlaneX, 1);
  nodeDB->BuildPlaneMaps();
}

// ---- constraints -------------------------------------------------------------------------

void ReadVORTAN::ReadConstraintDB() {
  // A diaphragm line of `key` with at least `minimumWords` words; "Constraint"
  // lines list the member nodes from word 3 on, "GUI_Constraint" lines only
  // define the diaphragm.
  auto read = [this](const std::string& key, int minimumWords, bool withMembers) {
    // The constraint of the "Constraint" line read just before, and its
    // line: a diaphragm of more nodes than one line holds is saved on lines
    // of its name one after the other (each but the last full, each
    // beginning with the master), which make one constraint. A line that
    // names another master is no part of it: it defines the name twice.
    Constraint* before = nullptr;
    int beforeLine = -1;
    // The nodes named from word 3 on join `constraint`.
    const auto join = [this](Constraint* constraint, int line) {
      for (int w = 3; w < WordCount(line); ++w) {
        Node* node = nodeDB->FindNode(Text(line, w));
        if (node)
          node->SetConstraint(constraint);
        else
          MarkLossAt("constraint members that are not nodes", line, 2, "\"" + Text(line, w) + "\"");
      }
    };
    for (int line : Lines(key)) {
      currentLine = line;
      if (!SameText(Word(line, 1), "Diaphragm")) {
        MarkLossAt("constraints of kinds this program does not keep", line, 2);
        continue;
      }
      const int n = WordCount(line);
      if (n < minimumWords) {
        UserPort::Current().Notify("Constraint Command is lack!");
        MarkLossAt("Constraint lines with too few words", line, 2);
        continue;
      }
      // A "GUI_Constraint" line ends with the name; "Constraint" lines list
      // their members after it.
      if (!withMembers) CheckLastField(line, 3);
      const std::string& name = Text(line, 2);
      if (withMembers && before && line == beforeLine + 1 && before->Name() == name &&
          Word(line, 3) == Word(beforeLine, 3) && FullBefore(beforeLine, Word(line, 4), true)) {
        beforeLine = line;
        join(before, line);
        continue;
      }
      if (constraintDB->IsRegistered(name)) {
        // Refused before any node joins it, so no node points at a
        // constraint the registry does not hold.
        MarkLossAt("constraints defined twice under one name", line, 2);
        continue;
      }
      auto constraint = std::make_unique<Constraint>(name);
      if (withMembers) join(constraint.get(), line);
      before = constraint.get();
      beforeLine = line;
      constraintDB->AddConstraint(constraint.release());
    }
  };
  read("CONSTRAINT", 5, true);
  read("GUI_CONSTRAINT", 3, false);
  CountStep();
}

// ---- output settings and output nodes -------------------------------------------------------

void ReadVORTAN::ReadOutputSettingCommand() {
  // The values go straight into the output-settings registry, which the
  // writer writes from.
  OutputSettings* settings = OutputSettings::Instance();
  settings->Reset();
  settings->solverOutputOn = false;
  // Lines of kinds no step reads are named here, once.
  for (const char* keyword : {"Output", "GUI_Output"})
    for (int line : Lines(Upper(keyword)))
      if (!SameText(Word(line, 1), "OutFlag") && !SameText(Word(line, 1), "NodeAbs") &&
          !SameText(Word(line, 1), "NodeRel"))
        NoteUnknownKind(keyword, line);
  // The seven values of the last "OutFlag" line of `key` with all seven;
  // words after the seventh value are passed over, and named. -1 where
  // there is none.
  using Values = std::array<int, 7>;
  const auto lastOutFlag = [this](const std::string& key, Values& values) {
    std::unordered_map<std::string_view, int> seen;
    int taken = -1;
    for (int line : Lines(key)) {
      currentLine = line;
      if (!SameText(Word(line, 1), "outflag") || WordCount(line) < 9) continue;
      NoteRepeated(seen, line, 1, "last");
      CheckLastField(line, 9);
      for (int k = 0; k < 7; ++k) values[static_cast<std::size_t>(k)] = LenientInt(Word(line, 2 + k));
      taken = line;
    }
    return taken;
  };
  // As for every record written twice, the "GUI_" line holds what the model
  // keeps; the solver line tells that solver output is on.
  const auto [values, guiLine, solverLine] =
      ReadOutputTwins<Values>(lastOutFlag, [this](int gui, int solver) { NoteTwinContradicted(gui, solver); });
  settings->solverOutputOn = solverLine >= 0;
  if (guiLine >= 0 || solverLine >= 0) {
    settings->nodeInterval = values[0];
    settings->elementInterval = values[1];
    settings->envelopeInterval = values[2];
    settings->nodeCode = values[3];
    settings->elementCode = values[4];
    settings->energyGroupInterval = values[5];
    settings->forceGroupInterval = values[6];
  }
  CountStep();
}

void ReadVORTAN::NoteTwinContradicted(int guiLine, int solverLine) {
  twinsContradicted.Add(Text(guiLine, 0) + " " + Text(guiLine, 1) + ", " + LineNumberText(guiLine) + " and " +
                        LineNumberText(solverLine));
}

void ReadVORTAN::ReadNodalAbsRespCommand() {
  nodeDB->absOutputNodes.clear();
  nodeDB->absOutputOn = false;
  // The names of the "NodeAbs" lines of `key`, and the first such line
  // (-1 for none).
  auto take = [this](const std::string& key, std::set<std::string>& names) {
    int first = -1;
    for (int line : Lines(key)) {
      currentLine = line;
      if (!SameText(Word(line, 1), "NodeAbs") || WordCount(line) <= 2) continue;
      for (int w = 2; w < WordCount(line); ++w) names.insert(Text(line, w));
      if (first < 0) first = line;
    }
    return first;
  };
  // The "GUI_" lines hold the list, as for OutFlag; the solver lines tell
  // that the solver writes it.
  auto [names, guiLine, solverLine] = ReadOutputTwins<std::set<std::string>>(
      take, [this](int gui, int solver) { NoteTwinContradicted(gui, solver); });
  nodeDB->absOutputOn = solverLine >= 0;
  nodeDB->absOutputNodes = std::move(names);
  const std::string record = guiLine >= 0 || solverLine < 0 ? "GUI_Output NodeAbs: \"" : "Output NodeAbs: \"";
  std::erase_if(nodeDB->absOutputNodes, [&](const std::string& name) {
    if (nodeDB->FindNode(name)) return false;
    outputNodesNamingNothing.Add(record + name + "\"");
    return true;
  });
  CountStep();
}

void ReadVORTAN::ReadNodalRelRespCommand() {
  nodeDB->relOutputNodes.clear();
  nodeDB->relOutputOn = false;
  using Pairs = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;
  // The pairs of the "NodeRel" lines of `key`, and the first such line (-1
  // for none).
  auto take = [this](const std::string& key, Pairs& map) {
    int first = -1;
    int before = -1;
    // The line of each pair read (direction, first and second name, NUL
    // between them): a pair given again is read once, and named, as the
    // Output Setting window lists a pair once.
    std::unordered_map<std::string, int> pairLines;
    for (int line : Lines(key)) {
      currentLine = line;
      const int n = WordCount(line);
      if (!SameText(Word(line, 1), "NodeRel") || n <= 4) continue;
      if (RepeatsLineBefore(before, line)) continue;
      // A word left over after the last pair is passed over, and named; the
      // pairs stay.
      if (n % 2 == 0) NoteExtraWords(line);
      auto& pairs = map[Text(line, 2)];
      for (int w = 3; w + 1 < n; w += 2) {
        std::string pairKey(Word(line, 2));
        pairKey.append(1, '\0').append(Word(line, w)).append(1, '\0').append(Word(line, w + 1));
        if (const auto [it, fresh] = pairLines.try_emplace(std::move(pairKey), line); !fresh) [[unlikely]] {
          const int earlier = it->second;
          const std::string record = Text(line, 0) + " " + Text(line, 1) + " " + Text(line, 2) + " " +
                                     Text(line, w) + " " + Text(line, w + 1) + ", ";
          const std::string at =
              earlier == line ? LineNumberText(line) : LineNumberText(earlier) + " and " + LineNumberText(line);
          recordsTwiceAlikeOnce.Add(record + at);
          continue;
        }
        pairs.emplace_back(Text(line, w), Text(line, w + 1));
      }
      if (first < 0) first = line;
    }
    return first;
  };
  // The "GUI_" lines hold the pairs, as for OutFlag; the solver lines tell
  // that the solver writes them.
  auto [given, guiLine, solverLine] =
      ReadOutputTwins<Pairs>(take, [this](int gui, int solver) { NoteTwinContradicted(gui, solver); });
  nodeDB->relOutputOn = solverLine >= 0;
  nodeDB->relOutputNodes = std::move(given);
  const std::string record = guiLine >= 0 || solverLine < 0 ? "GUI_Output NodeRel: \"" : "Output NodeRel: \"";
  for (auto& [dof, pairs] : nodeDB->relOutputNodes)
    std::erase_if(pairs, [&](const auto& p) {
      bool missing = false;
      for (const std::string& name : {p.first, p.second})
        if (!nodeDB->FindNode(name)) {
          outputNodesNamingNothing.Add(record + name + "\"");
          missing = true;
        }
      return missing;
    });
  CountStep();
}
