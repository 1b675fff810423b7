/*
 * Runs the stored segment through DrawnLine::Add with the truss kind and takes the change records
 * afterwards; undo gives these back instead of searching for the line again.
 */
#include "model/AddTrussCommand.h"

#include "model/DrawnLine.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

AddTrussCommand::AddTrussCommand(int viewType, float hA, float vA, float hB, float vB, float plane)
    : viewType(viewType),
      hA(hA),
      vA(vA),
      hB(hB),
      vB(vB),
      plane(plane),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

void AddTrussCommand::Execute() {
  DrawnLine::Add(records.Elements(), kTruss, viewType, hA, vA, hB, vB, plane);
  records.Take();
}

void AddTrussCommand::Unexecute() { records.Give(); }
