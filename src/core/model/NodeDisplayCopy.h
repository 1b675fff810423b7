#pragma once

#include "model/DisplayColor.h"

// The node store's copy of the display settings its drawing reads: which
// node items are shown, the node sizes and the node colours. The main
// window's display settings push into it.
struct NodeDisplayCopy {
  bool DisplayNodalLoad = true;
  bool DisplayLoadTag = false;
  bool DisplayNodeTag = false;
  bool DisplayDoubleNodeTag = false;
  bool DisplayNodalMass = true;
  bool DisplayBoundaryCondition = true;

  int Node_Info_Tag_Size = 12;
  float NodePointSize = 1.5f;
  float SecondaryNodePointSize = 7.5f;

  DisplayColor Node{1, 0, 0, 1};
  DisplayColor DblNode{0, 0.8f, 1, 1};
  DisplayColor BoundaryCondition{0.5f, 0.5f, 0.8f, 0.8f};
  DisplayColor Mass{1, 1, 1, 0.4f};
  DisplayColor Node_Tag{0.7f, 0.4f, 0.5f, 1};
  DisplayColor DblNode_Tag{0.7f, 0.4f, 0.5f, 1};
  DisplayColor nLoad_Value{1, 0, 0, 1};
  DisplayColor nLoad{1, 0, 0, 1};
  DisplayColor nMoment{0, 1, 0, 1};
  // Values of nodal moments; it has no line in the colour file.
  DisplayColor nMoment_Value{0, 1, 0, 1};
};
