#pragma once

#include "editing/QuickModel.h"
#include "model/GridDB.h"

// A frame as Quick Model Generation makes it for a plane view of 800 × 600
// pixels: `xBays` bays of `xSpacing` along X, `zBays` of `zSpacing` along Z,
// and `stories` stories, the first `firstStoryHeight` high and each other
// `typicalStoryHeight`.
inline void GenerateFrame(int xBays, float xSpacing, int zBays, float zSpacing, int stories, float firstStoryHeight,
                          float typicalStoryHeight) {
  GridDB* grid = GridDB::Instance();
  grid->clientWidth = 800;
  grid->clientHeight = 600;
  grid->SetXZGrid(xBays, xSpacing, zBays, zSpacing);
  grid->SetStoryGrid(stories, firstStoryHeight, typicalStoryHeight);
  QuickModelGeneration();
}
