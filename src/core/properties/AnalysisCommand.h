#pragma once

#include <map>
#include <ostream>
#include <string>

class AnalysisFactory;

// Texts that stand for "no prime node" and for the enabled flag.
inline constexpr const char* kEmptyNodeName = "GUI_EMPTY_NODE";

// One entry of the analysis queue: one analysis the solver is to run. It
// knows its parameters, decides where it goes in the queue and writes its
// "GUI_Analysis" record and, when enabled and it has something to run, the
// solver's own lines.
//
// The tag is changed through SetTag only, so that the queue's tag index
// stays true.
class AnalysisCommand {
 public:
  virtual ~AnalysisCommand() = default;
  AnalysisCommand(const AnalysisCommand&) = delete;
  AnalysisCommand& operator=(const AnalysisCommand&) = delete;

  const std::string& KindName() const { return kindName; }
  const std::string& Tag() const { return tag; }
  void SetTag(const std::string& newTag);
  // Whether the command is in a queue now.
  bool IsQueued() const { return queued; }

  // Puts the command into the queue; false when it is refused.
  virtual bool Register(AnalysisFactory& queue) = 0;
  // The solver's line(s); only when enabled.
  virtual void WriteSolverLine(std::ostream& os) = 0;
  // The "GUI_Analysis" record, enabled or not.
  virtual void WriteGUILine(std::ostream& os) = 0;

  // Set by the queue before each write: the first prime node's name, or
  // "GUI_EMPTY_NODE"; and the path of the project file being written.
  std::string emptyNodeName = kEmptyNodeName;
  std::string projectPath;
  bool enabled = true;
  // Load case to scale factor, in ascending byte order of the names.
  std::map<std::string, float> caseFactors;
  // Monitored degree of freedom of the displacement-controlled kind.
  std::string DOF;

 protected:
  explicit AnalysisCommand(std::string kindName);

  const char* OnOff() const { return enabled ? "ON" : "OFF"; }
  // Every case: name, "  ", factor, "  ".
  void WriteCasePairs(std::ostream& os) const;
  // The same for the cases that carry nodal loads.
  void WriteNodalCasePairs(std::ostream& os) const;
  // At least one case carries nodal loads. Looking a case up registers a
  // name the load-case registry does not hold yet.
  bool AnyCaseHasNodalLoads() const;
  // Appends to the queue and lets it collect its load-case data again.
  bool AppendAndCollect(AnalysisFactory& queue);

 private:
  friend class AnalysisFactory;

  std::string kindName;
  std::string tag;
  AnalysisFactory* owner = nullptr;
  bool queued = false;
};
