/*
 * Keeps the drawn segment as plain coordinates, so that each execution, redo included, derives the
 * line from them again through DrawnLine::Add.
 */
#include "model/AddDrawnLineCommand.h"

#include "model/DrawnLine.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

AddDrawnLineCommand::AddDrawnLineCommand(ElementType kind, int viewType, float hA, float vA,
                                         float hB, float vB, float plane)
    : kind(kind),
      viewType(viewType),
      hA(hA),
      vA(vA),
      hB(hB),
      vB(vB),
      plane(plane),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

void AddDrawnLineCommand::Execute() {
  DrawnLine::Add(records.Elements(), kind, viewType, hA, vA, hB, vB, plane);
  // Must follow the creation, since the change records exist only after it.
  records.Take();
}

void AddDrawnLineCommand::Unexecute() { records.Give(); }
