#pragma once

#include <memory>
#include <string>

#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "properties/Rebar.h"

// The shear wall SW1: 300 cm long, 40 x 40 boundary elements at both ends,
// a 20 cm web, f'c 280, 600 cm high; #8 bars (fy 4200) in both boundary
// elements, #4 bars along the web, #4 web bars both ways counted 8 times.
inline std::unique_ptr<RCSHEARWALLSection> MakeWall(const std::string& tag = "SW1",
                                                    double tf = 40.0) {
  auto wall = std::make_unique<RCSHEARWALLSection>(tag, 300.0, 40.0, tf, 20.0, 40.0, 40.0, 280.0);
  wall->f_c = 280.0f;
  wall->H = 600.0f;
  wall->Hn = 560.0f;
  wall->mu = 0.17f;
  wall->db_sz = "#8";
  wall->f_y = 4200.0f;
  wall->dbh_sz = "#4";
  wall->f_yh = 4200.0f;
  wall->nh = 8.0f;
  wall->dbv_sz = "#4";
  wall->f_yv = 4200.0f;
  wall->nv = 8.0f;
  for (float top : {6.0f, 34.0f, 266.0f, 294.0f})
    for (float left : {6.0f, 34.0f})
      wall->Rebars.push_back(std::make_unique<Rebar>("#8", top, left, 4200.0f));
  for (float top : {75.0f, 112.5f, 150.0f, 187.5f, 225.0f})
    for (float left : {5.0f, 15.0f})
      wall->Rebars.push_back(std::make_unique<Rebar>("#4", top, left, 4200.0f));
  return wall;
}

// The brick wall W1: 20 cm thick, f_mc 100, f_bc 200, no vertical stress,
// bond 3, windowsill confinement, no offsets.
inline std::unique_ptr<RCBRICKWALLSection> MakeBrickWall(const std::string& tag = "W1",
                                                         int bond = 3, int confinement = 2,
                                                         float widthOffset = 0.0f,
                                                         float heightOffset = 0.0f) {
  return std::make_unique<RCBRICKWALLSection>(tag, 20.0f, 100.0f, 200.0f, 0.0f, bond, confinement,
                                              widthOffset, heightOffset);
}
