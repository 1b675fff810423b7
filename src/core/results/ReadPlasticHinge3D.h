#pragma once

#include <cstdint>
#include <string>

#include "results/ResultFile.h"

class ElementDB;

// The five hinge states a plastic-hinge display can show, in the order of
// the display dialog's "State" choices.
enum HingeState : int {
  kHingeNow = 1,
  kHingeEnvelopePlus = 2,
  kHingeEnvelopeMinus = 3,
  kHingeAccumulativePlus = 4,
  kHingeAccumulativeMinus = 5,
};

// Reads one element-history file of the solver (one part, or the unnumbered
// file): per step and element solver number a (1 to E) a record of 200
// little-endian doubles. It serves single values to the plot window; for the
// plastic-hinge display it reads, for one step and one hinge state, eight
// hinge values per beam-column, one axial measure per truss and damper and
// one marker value per panel and joint; and it can copy the leading values
// of every element's record at one step into the element's result values.
//
// Nothing in the file is trusted. A pass reads the records of the step with
// positioned reads of whole runs of records before it writes anything; a
// step the file does not hold in full, an element count changed since the
// reader was made or a solver number outside 1 to E writes nothing, tells
// the user once that the file does not match the model and gives false, so
// that a playback stops. The file is open only during a read.
class ReadPlasticHinge3D {
 public:
  // A reader of the file at `path`; `name` is the name messages show (the
  // built name the file was looked for under), `path` when empty. Opens
  // nothing; remembers the element count of the model as it is now.
  explicit ReadPlasticHinge3D(const std::string& path, const std::string& name = {});
  virtual ~ReadPlasticHinge3D();
  ReadPlasticHinge3D(const ReadPlasticHinge3D&) = delete;
  ReadPlasticHinge3D& operator=(const ReadPlasticHinge3D&) = delete;

  // Column c (0 to 199) of element a at step s. Opens and closes the file
  // unless a pass holds it open. A value the file does not hold (or an
  // argument out of range) gives 0 and sets LastReadFailed.
  double ReadValue(int a, int s, int c);
  bool LastReadFailed() const { return lastReadFailed; }

  // The values of hinge state `state` (1 to 5) at the current step: every
  // beam, column and brace first loses its nine hinge results; a
  // beam-column then takes its eight hinge values, a truss or damper its
  // axial measure (the state's column divided by its length; 0 when it has
  // no length) and each builds its hinge symbols; every joint takes its
  // marker value, every panel its column divided by its height (0 below
  // 1e-6), each adjusted by StandardSize.
  bool ReadHingeState(int state);
  // Every beam, column and brace, then every joint, then every panel: its
  // result values become the leading values of its record at the current
  // step (truss 20, beam-column 165, damper 29, panel 59, joint 20; a line
  // element of another kind gets none).
  bool ReadElementRecords();

  const std::string& FilePath() const { return filePath; }
  const std::string& FileName() const { return fileName; }

  // The step read (from 1), set before a pass.
  int step = 0;
  // The signed standard size of the hinge display, set before a state read.
  float StandardSize = 0.0f;
  // The steps held by the parts before this one.
  int FirstStep = 0;

 private:
  // Gathers the elements of a pass in visiting order with their records and
  // what each record is needed for; false (the user told) when the model no
  // longer fits the file.
  bool GatherPass();
  // Reads the needed records of the current step, run by run, handing each
  // to `extract` (record index, need, its bytes); false (the user told)
  // when the file does not hold them.
  template <class Extract>
  bool ReadNeededRecords(Extract extract);
  std::int64_t BlockOffset(int s) const;
  void ReportMismatch() const;

  std::string filePath;
  std::string fileName;
  ResultFile file;
  ElementDB* elementDB;
  // E when the reader was made (the files were checked against it).
  int elementCount;
  bool lastReadFailed = false;
};
