/*
 * Turns bare coordinates into elements held by the shared ElementDB. Nodes come from NodeDB's
 * find-or-add lookup, so calls that repeat a coordinate are meant to meet at one node and need no
 * node set up first.
 */
#pragma once

#include "EditingFixture.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"

// A model fixture with helpers that make line elements, panels and joints
// in the element store.
class ElementAssignmentFixture : public EditingFixture {
 protected:
  LineElement* Line(ElementType kind, float x1, float y1, float z1, float x2, float y2, float z2) {
    NodeDB* nodes = NodeDB::Instance();
    auto* e = new LineElement(kind, nodes->FindOrAddNodeAt(x1, y1, z1), nodes->FindOrAddNodeAt(x2, y2, z2));
    ElementDB::Instance()->AddLineElement(e);
    return e;
  }
  PanelElement* Panel(float z) {
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* db = ElementDB::Instance();
    db->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, z), nodes->FindOrAddNodeAt(4, 0, z),
                                  nodes->FindOrAddNodeAt(4, 3, z), nodes->FindOrAddNodeAt(0, 3, z)});
    // The result of AddPanelElement is not used, so the new panel is taken from the end of the
    // list, right after the call.
    return db->panels.back();
  }
  JointElement* Joint(float x) {
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* db = ElementDB::Instance();
    db->AddJointElements({{nodes->FindOrAddNodeAt(x, 0, 0), nodes->FindOrAddNodeAt(x + 1, 0, 0)}});
    return db->joints.back();
  }
};
