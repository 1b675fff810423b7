/*
 * Turns a line picked in a grid plane into a call of one of nine element store adders: view type
 * and tolerances settle the role, the kind picks the table, and the in-plane coordinates are put
 * in x, y, z order.
 */
#include "model/DrawnLine.h"

#include <cmath>

#include "model/ElementDB.h"
#include "model/ViewPlaneType.h"

namespace {

enum Role { kBeam, kColumn, kBrace };

// The role is an index into the tables, so Role must keep their order of beam, column, brace. A
// kind other than truss or damper gets the beam-column adders.
void CallAdder(ElementDB* db, ElementType kind, Role role, int t, float x1, float y1, float z1,
               float x2, float y2, float z2) {
  using Adder = void (ElementDB::*)(int, float, float, float, float, float, float);
  static constexpr Adder kTrussAdders[3] = {&ElementDB::AddTrussBeam, &ElementDB::AddTrussColumn,
                                            &ElementDB::AddTrussBrace};
  static constexpr Adder kBeamColumnAdders[3] = {&ElementDB::AddBeamColumnBeam,
                                                 &ElementDB::AddBeamColumnColumn,
                                                 &ElementDB::AddBeamColumnBrace};
  static constexpr Adder kDamperAdders[3] = {&ElementDB::AddDamperBeam,
                                             &ElementDB::AddDamperColumn,
                                             &ElementDB::AddDamperBrace};
  const Adder* adders = kind == kTruss ? kTrussAdders : kind == kDamper ? kDamperAdders
                                                                        : kBeamColumnAdders;
  (db->*adders[role])(t, x1, y1, z1, x2, y2, z2);
}

}  // namespace

void DrawnLine::Add(ElementDB* db, ElementType kind, int t, float hA, float vA, float& hB,
                    float& vB, float plane) {
  Role role = kBeam;
  switch (t) {
    case kPlaneX:
    case kPlaneZ:
      // With a beam tolerance of 0.1, vA = 3.0 and vB = 3.05 make a beam and vB becomes 3.0. This
      // test comes first, so a segment short both ways is a beam.
      if (std::fabs(vB - vA) <= db->beamTolerance) {
        vB = vA;
        role = kBeam;
      } else if (std::fabs(hB - hA) <= db->columnTolerance) {
        hB = hA;
        role = kColumn;
      } else {
        role = kBrace;
      }
      break;
    case kPlaneStory:
      role = kBeam;
      break;
    default:
      return;
  }
  switch (t) {
    case kPlaneX: CallAdder(db, kind, role, t, plane, vA, hA, plane, vB, hB); break;
    case kPlaneStory: CallAdder(db, kind, role, t, hA, plane, vA, hB, plane, vB); break;
    default: CallAdder(db, kind, role, t, hA, vA, plane, hB, vB, plane); break;
  }
}
