#pragma once

#include <array>

#include "model/ElementDB.h"
#include "model/ElementDBMemento.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"
#include "model/Tolerances.h"
#include "support/ModelFixture.h"

// The model for dividing and merging line elements: a tolerance of 0.005
// and the plane X = 1 in view.
class DivideMergeFixture : public ModelFixture {
 protected:
  using P3 = std::array<float, 3>;

  void SetUp() override {
    ModelFixture::SetUp();
    Tolerances::Reset(0.005);  // duplicate tolerance 0.01
    db->SetView(kPlaneX, 1);
  }

  // A line element of `kind` from `a` to `b`, at the nodes found or added
  // there.
  LineElement* Make(ElementType kind, P3 a, P3 b) {
    Node* i = nodes->FindOrAddNodeAt(a[0], a[1], a[2]);
    Node* j = nodes->FindOrAddNodeAt(b[0], b[1], b[2]);
    auto* e = new LineElement(kind, i, j);
    db->AddLineElement(e);
    return e;
  }
  // Empties the change logs, as a finished edit leaves them.
  void SettleLogs() {
    delete db->CreateMemento();
    delete nodes->CreateMemento();
  }

  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
};
