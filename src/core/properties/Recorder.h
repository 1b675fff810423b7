#pragma once

#include <string>
#include <utility>
#include <vector>

// A named request for a response time history: which node, element or group
// and which response to take from the solver's result files. The item texts
// and their meaning depend on the kind.
class Recorder {
 public:
  Recorder(std::string name, std::string kind) : name(std::move(name)), kind(std::move(kind)) {}

  const std::string& Name() const { return name; }
  const std::string& Kind() const { return kind; }

  // What is recorded, in the kind's order (names and choice indexes).
  std::vector<std::string> items;
  // Written as "TRUE" or "FALSE".
  bool isOn = false;

 private:
  friend class RecorderDB;  // renames through the registry keep its index true
  std::string name;
  std::string kind;
};

// Kinds of recorders.
inline constexpr const char* kNodeResponse = "NODE_RESPONSE";
inline constexpr const char* kBeamColumnResponse = "BEAMCOLUMN_RESPONSE";
inline constexpr const char* kTrussResponse = "TRUSS_RESPONSE";
inline constexpr const char* kDamperResponse = "DAMPER_RESPONSE";
inline constexpr const char* kPanelResponse = "PANEL_RESPONSE";
inline constexpr const char* kJointResponse = "JOINT_RESPONSE";
inline constexpr const char* kForceGroupResponse = "FORCE_GROUP_RESPONSE";
inline constexpr const char* kEnergyGroupResponse = "ENERGY_GROUP_RESPONSE";
