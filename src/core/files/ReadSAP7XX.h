#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/AbsReader.h"

class Node;

class InteractionSurface;

// Imports a structural model from a SAP2000 version 7 text file (".s2k").
//
// All command lines of the file, up to the first whose first word begins
// with "END", are read once into the command table. The lines are grouped
// into blocks by their headers ("SYSTEM", "JOINT", "FRAME SECTION", ...)
// and eleven steps turn the lines of their blocks into registry objects:
// units, the default steel interaction surface "SCOL", materials, frame
// sections, nodes with restraints, grid lines, masses, beam-columns with
// rigid end zones and four-node load areas. The file's point (X, Y, Z)
// becomes the model's point (X, Z, -Y): the file's third axis is the
// model's vertical. Numbers are stored as written; the file's units become
// the model's current units.
//
// A step that fails (a number that does not convert) is reported by its name
// and the steps after it are skipped; what was read stays. Lines of the
// imported blocks that make nothing, the lines of blocks the import does
// not know (block names are matched in capitals), and frames left without
// a section, are marked as a loss and told to the user in one report at the
// end: the count and the first lines (their file line numbers and blocks,
// and why each made nothing),
// the blocks not read with their line counts, the count and the first names
// of the sections left without a material, and of the frames. The blocks
// it knows but takes nothing from (loads, constraints, shell sections) are
// named with their line counts and the names they define (load cases,
// constraints, shell sections), and the report says which definitions to
// make again in the program. A one-word line with "=" in it ("NAME=LIVE",
// "TYPE=FORCE", "ADD=5") is a line of its block, never a header. A
// section's moduli are the file's ("S="), else those its shape's dimensions
// give; a general section whose line gives none is named. A frame-section
// line without "SH=" that gives "A=" and "I=" is a general section; any
// other line without "SH=" takes the shape of the line before it, and is
// named for it.
class ReadSAP7XX : public AbsReader {
 public:
  // The title every imported model gets.
  static constexpr const char* kTitle = "SAP7XX";

  ReadSAP7XX();
  ~ReadSAP7XX() override;

  // Imports the file. A file that cannot be opened is reported with "Cannot
  // open file sample ", anything but a regular file and a file too big for
  // the memory as AbsReader::TakeWholeFile says; each answers kNotOpened
  // (a read that runs out of memory part way leaves what it put into the
  // registries for the caller to reset). No echo log is written.
  ReadStatus Read(const std::string& path) override;

  // Reads the command table from file text, without steps (used by Read;
  // open to tests and benchmarks). Lines may end with LF or CR LF.
  void ReadCommandLines(std::string text);

  // One row of the step table: the name held for failure reports and what
  // runs.
  struct Step {
    std::string name;
    void (ReadSAP7XX::*run)();
  };
  static const std::vector<Step>& StepTable();

  // The eleven block names the index knows.
  static const std::vector<std::string>& BlockNames();
  // The line numbers of a block, its header lines included, ascending; empty
  // for a block the file lacks.
  const std::vector<int>& BlockLines(const std::string& name) const;

  // Lines of the imported blocks that made nothing.
  int SkippedLines() const { return static_cast<int>(skipped.size()); }
  // Frames made without a section (their line names none, or a section the
  // import does not have).
  int FramesWithoutSection() const { return static_cast<int>(framesWithoutSectionNames.size()); }
  // Sections made without a material.
  int SectionsWithoutMaterial() const { return static_cast<int>(sectionsWithoutMaterialNames.size()); }
  // How many skipped lines, section names and frame names the report's box
  // lists; its details list every one.
  static constexpr std::size_t kReportedItems = 10;
  // The report Read shows at the end; empty when the import lost nothing.
  ListedText ImportReport() const;
  // The blocks whose headers are none of the eleven names, whose lines no
  // step reads, in file order with the count of their lines (headers not
  // counted; a block that comes twice is one); the lines before the first
  // header are the block of the empty name. Blocks without lines are left
  // out.
  struct UnreadBlock {
    std::string name;
    int lines = 0;
    // For a recognised block: the names its "NAME=" words give; the kinds
    // its "TYPE=" words give (in capitals).
    std::vector<std::string> definitionNames;
    std::set<std::string> types;
  };
  const std::vector<UnreadBlock>& UnreadBlocks() const { return unreadBlocks; }
  // The blocks the import knows but takes nothing from ("CONSTRAINT",
  // "LOAD", "SHELL SECTION"), in file order with the count of their lines
  // (headers not counted); blocks without lines are left out.
  const std::vector<UnreadBlock>& RecognisedBlocks() const { return recognisedBlocks; }
  // General sections whose line gives no section moduli ("S=", two values):
  // they have no shape to compute them from and keep 0.
  int SectionsWithoutModuli() const { return static_cast<int>(sectionsWithoutModuliNames.size()); }
  // Frame-section lines without "SH=" that took the shape of the line
  // before them.
  int SectionsWithCarriedShape() const { return static_cast<int>(sectionsWithCarriedShapeNames.size()); }
  // The steps, in their order (public for tests that run one at a time).
  void SetCommandIndex();
  void ReadUnit();
  void ReadInteractionSurface();
  void ReadMaterial();
  void ReadSection();
  void ReadNodeDB();
  void ReadRestraint();
  void ReadGridDB();
  void ReadNodalMass();
  void ReadElementDB();
  void ReadFrameElements();
  void ReadConstraintDB();
  void ReadShellAreas();

 private:
  // Read, but for running out of memory.
  ReadStatus ReadFile(const std::string& path);
  // The number of lines of a block less its header lines.
  int DataLineCount(const std::string& block) const;
  // Whether the line opened a block.
  bool IsHeader(int line) const {
    return line >= 0 && static_cast<std::size_t>(line) < headerLines.size() &&
           headerLines[static_cast<std::size_t>(line)];
  }
  // A line of an imported block that made nothing, and why.
  void SkipLine(int line, std::string why);
  // The 1-based lines of the file that the command lines stand on, in the
  // order given.
  std::vector<int> FileLineNumbers(const std::vector<int>& lines) const;
  // The block a command line belongs to; empty when none.
  std::string BlockOf(int line) const;
  // Reads one frame-section line into a section and registers it; false,
  // with `why`, when the line makes none.
  bool ReadSectionLine(int line, std::string& why);
  // Why a frame line or a line naming joints makes nothing: the first of
  // the joint labels that has no node.
  std::string MissingJoint(std::initializer_list<std::string_view> labels) const;

  // The part of the report that names the unread blocks (their count and
  // lines, the first kReportedItems with their own counts) and, when one of
  // them is a block the import reads named in small letters, says that
  // block names are matched in capitals; empty when there are none.
  ListedText UnreadBlocksReport() const;
  // The part of the report that names the recognised blocks nothing is
  // taken from, with their line counts, and the commands that make again
  // what they held; empty when there are none.
  ListedText RecognisedBlocksReport() const;

  // Block name to its line numbers.
  std::map<std::string, std::vector<int>> blockIndex;
  std::vector<UnreadBlock> unreadBlocks;
  std::vector<UnreadBlock> recognisedBlocks;
  // Per command line: whether it opened a block.
  std::vector<bool> headerLines;
  // Carried from one frame-section line to the next when a line lacks them.
  std::string sectionTag;
  std::string shapeWord;
  std::string materialTag;
  // The default interaction surface; the registry owns it.
  InteractionSurface* defaultSurface = nullptr;
  // The command lines that made nothing with why, in the order the steps
  // met them.
  std::vector<std::pair<int, std::string>> skipped;
  // The names of the sections made without a material (their line names
  // none, or one the import does not have: a material line it skipped), in
  // file order.
  std::vector<std::string> sectionsWithoutMaterialNames;
  // Frame-section lines that took the shape of the line before, each as
  // "tag (SH=shape)".
  std::vector<std::string> sectionsWithCarriedShapeNames;
  // The names of the general sections without section moduli.
  std::vector<std::string> sectionsWithoutModuliNames;
  // The names of the frames without a section, in file order.
  std::vector<std::string> framesWithoutSectionNames;
  // The joints after the first of a label used more than once, by label:
  // a restraint or a mass of the label applies to each of them too, as the
  // project reader applies the lines of a repeated node name.
  std::map<std::string, std::vector<Node*>, std::less<>> repeatedJoints;
  // Joints whose label an earlier joint line gave, each as label and
  // command line.
  struct RepeatedLabels {
    std::vector<std::pair<std::string, int>> lines;
  };
  // Given again at another place, and at the same place.
  RepeatedLabels jointsElsewhere, jointsAlike;
  // The report's paragraph of `labels`: the count, then each label with its
  // line; empty when there is none.
  ListedText RepeatedLabelsText(const RepeatedLabels& labels, const char* one, const char* many) const;
  // The first node of the label and its repeats, or none.
  std::vector<Node*> JointsOfLabel(std::string_view label) const;
};
