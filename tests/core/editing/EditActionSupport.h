#pragma once

#include <string>
#include <vector>

#include "editing/DistributeAreaLoads.h"
#include "editing/ElementEditHost.h"
#include "editing/ProjectSession.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "support/HistoryMarker.h"

// The main window's side of the editing actions: records what it was asked
// to do and does what the window does to the model.
class RecordingEditHost final : public ElementEditHost {
 public:
  bool HasPlaneView() const override { return planeView; }
  void SelectViewPlane() override {
    calls.push_back("SelectViewPlane");
    ElementDB* db = ElementDB::Instance();
    db->SetView(db->viewType, db->planeIndex);
  }
  void UpdateButtons() override { calls.push_back("UpdateButtons"); }
  void ClearCommandHistory() override {
    calls.push_back("ClearCommandHistory");
    CommandHistoryCenter::Instance()->Clear();
  }
  // Distributes in the session's mode when a session is given, else by beam
  // span.
  void DistributeAreaLoads() override {
    calls.push_back("DistributeAreaLoads");
    ::DistributeAreaLoads(session ? session->areaLoadMode : std::string(kBeamSpanLoadMode));
  }
  void AssignGroupColors() override { calls.push_back("AssignGroupColors"); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  bool planeView = true;
  const ProjectSession* session = nullptr;
  std::vector<std::string> calls;
};

