/*
 * Turns one drawn line into a beam, column or brace and lets the edit be taken back. The
 * constructor used decides which coordinates are meaningful: Execute sends a grid-plane line to
 * DrawnLine and classifies an inclined-plane line itself. Both paths end in the same edit records,
 * which Unexecute hands back.
 */
#include "model/OnlyAddBeamCloumnCommand.h"

#include <cmath>

#include "model/DrawnLine.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"

OnlyAddBeamCloumnCommand::OnlyAddBeamCloumnCommand(int viewType, float hA, float vA, float hB,
                                                   float vB, float plane)
    : viewType(viewType),
      inclined(false),
      hA(hA),
      vA(vA),
      hB(hB),
      vB(vB),
      plane(plane),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

OnlyAddBeamCloumnCommand::OnlyAddBeamCloumnCommand(int viewType, float x1, float y1, float z1,
                                                   float x2, float y2, float z2)
    : viewType(viewType),
      inclined(true),
      x1(x1),
      y1(y1),
      z1(z1),
      x2(x2),
      y2(y2),
      z2(z2),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

void OnlyAddBeamCloumnCommand::Execute() {
  ElementDB* db = records.Elements();
  if (!inclined) {
    DrawnLine::Add(db, kBeamColumn, viewType, hA, vA, hB, vB, plane);
  } else if (viewType == kPlaneInclined) {
    // In the inclined plane all three tests use the beam tolerance and are
    // strict; the points are passed as drawn.
    const float tolerance = db->beamTolerance;
    // The Y test comes first, so a very short line that would pass both tests becomes a beam. With
    // a tolerance of 0.1, Y values 3.00 and 3.05 give a beam; a column needs both X and Z to agree
    // that closely.
    if (std::fabs(y1 - y2) < tolerance)
      db->AddBeamColumnBeam(viewType, x1, y1, z1, x2, y2, z2);
    else if (std::fabs(x1 - x2) < tolerance && std::fabs(z1 - z2) < tolerance)
      db->AddBeamColumnColumn(viewType, x1, y1, z1, x2, y2, z2);
    else
      db->AddBeamColumnBrace(viewType, x1, y1, z1, x2, y2, z2);
  }
  // Reached on every path, even when an inclined command with another view type has added nothing.
  records.Take();
}

void OnlyAddBeamCloumnCommand::Unexecute() { records.Give(); }
