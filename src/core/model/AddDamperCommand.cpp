/*
 * Hands the stored segment to DrawnLine::Add with the damper kind, then takes the change records
 * that this leaves in the stores, so that undo can give them back.
 */
#include "model/AddDamperCommand.h"

#include "model/DrawnLine.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

AddDamperCommand::AddDamperCommand(int viewType, float hA, float vA, float hB, float vB, float plane)
    : viewType(viewType),
      hA(hA),
      vA(vA),
      hB(hB),
      vB(vB),
      plane(plane),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

void AddDamperCommand::Execute() {
  DrawnLine::Add(records.Elements(), kDamper, viewType, hA, vA, hB, vB, plane);
  records.Take();
}

void AddDamperCommand::Unexecute() { records.Give(); }
