#pragma once

#include "model/DisplayColor.h"

// The element store's copy of the display settings its drawing reads: which
// element items are shown, the line widths and symbol sizes, and the element
// colours. The main window's display settings push into it.
struct ElementDisplayCopy {
  bool DisplayElementLoad = true;
  bool DisplayLoadTag = false;
  bool DisplayElementTag = false;
  bool DisplayElemType = false;
  bool DisplayElemSec = false;
  bool DisplayElemMat = false;
  bool DisplayCrossSection = true;
  bool DisplayREZ = false;
  bool DisplayREZ_Tag = false;
  bool DisplayShrinkage = false;
  bool Display_Area = true;

  int Element_Info_Tag_Size = 12;
  float ColumnLineSize = 1;
  float BraceLineSize = 1;
  float BeamLineSize = 1;
  int REZ_Line_size = 3;
  float JointElementSize = 5;

  DisplayColor Beam{1, 1, 0, 1};
  DisplayColor Column{0, 1, 0, 1};
  DisplayColor Brace{0, 1, 1, 1};
  DisplayColor Joint{0.6f, 0.4f, 0.6f, 1};
  DisplayColor Panel{0.5f, 0, 0, 1};
  DisplayColor REZ{0.3f, 0.66f, 0.72f, 1};
  DisplayColor CrossSection{0.5f, 0.15f, 0.7f, 1};
  DisplayColor Element_Tag{0.4f, 0.3f, 0.8f, 1};
  DisplayColor pLoad_Value{1, 0, 0, 1};
  DisplayColor tLoad_Value{1, 0, 0, 1};
  DisplayColor REZ_Tag{0.3f, 0.66f, 0.72f, 1};
  DisplayColor pLoad{1, 0.65f, 0, 1};
  DisplayColor tLoad{0.88f, 0.45f, 0.6f, 1};
  DisplayColor FEF_Load{0.84f, 0.64f, 0.74f, 1};
  DisplayColor FEF_Moment{0.24f, 0.64f, 0.94f, 1};
  DisplayColor AREA{1, 1, 0, 0.4f};
};
