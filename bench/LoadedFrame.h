#pragma once

#include <algorithm>
#include <sstream>
#include <string>

// What a generated frame carries besides its nodes and elements.
struct FrameContent {
  // Every floor bay an area loaded in the gravity case, spread over the
  // framing beams by beam-span loads.
  bool areas = true;
  // Every beam a uniform load of the gravity case.
  bool beamLoads = false;
  // Sections with a shape, as a user's building has them, so that the
  // default display draws their solids: box columns, pipe columns at the
  // corners of the plan, I beams, and reinforced-concrete rectangles for
  // the ground floor's beams along the first grid line. Without it the
  // columns and beams get sections of entered properties (no solid).
  bool shapedSections = false;
};

// The project text of a regular multi-story frame: `bays` x `bays` bays of
// 6 m and enough stories of 3.5 m for about `elements` beam-columns (at
// least `minStories`), fixed at the base, with what `content` asks for.
inline std::string MakeFrame(int elements, int bays, const FrameContent& content, int minStories = 1) {
  const int perStory = (bays + 1) * (bays + 1);
  const int elementsPerStory = perStory + 2 * bays * (bays + 1);
  const int stories = std::max(minStories, elements / elementsPerStory);
  auto name = [&](int s, int i, int k) { return "N" + std::to_string(s * perStory + i * (bays + 1) + k + 1); };
  std::ostringstream os;
  os << "VORTAN\nLoaded frame\nkN\nm\nControlData    GeometricNL  1\n";
  os << "GUI_Analysis  Gravity  G1  DL  1  ON\n";
  os << "GUI_GRID  XDIR";
  for (int i = 0; i <= bays; ++i) os << "  " << i * 6;
  os << "\nGUI_GRID  YDIR";
  for (int s = 0; s <= stories; ++s) os << "  " << s * 3.5;
  os << "\nGUI_GRID  ZDIR";
  for (int i = 0; i <= bays; ++i) os << "  " << i * 6;
  os << "\nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\nGUI_LoadCase  DL\n";
  for (int s = 0; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k)
        os << "Node  " << name(s, i, k) << "  " << i * 6 << "  " << s * 3.5 << "  " << k * 6 << "\n";
  for (int i = 0; i <= bays; ++i)
    for (int k = 0; k <= bays; ++k) os << "DOF  " << name(0, i, k) << "  -1 -1 -1 -1 -1 -1\n";
  os << "Material  Bilinear  s1  2.04e+08  0.02  240000\n";
  if (content.shapedSections) {
    const std::string hinges = " s1 s1 s1 s1 s1 s1 s1 s1 s1 0 ";
    os << "GUI_Section BOX_SECTION COL" << hinges << "0.5 0.5 0.025 0.025 \n";
    os << "GUI_Section PIPE_SECTION PCOL" << hinges << "0.6 0.02\n";
    os << "GUI_Section I_SHAPE_SECTION BM" << hinges << "0.6 0.3 0.02 0.012 0.3 0.02 \n";
    // A concrete section's hinge materials are named after its tag, as the
    // program writes them.
    os << "GUI_Section RC_RECTANGULAR_SECTION RCB RCB_Mat_Mz_i RCB_Mat_Mz_j RCB_Mat_My_i RCB_Mat_My_j RCB_Mat_Vy_i "
          "RCB_Mat_Vy_j RCB_Mat_Vz_i RCB_Mat_Vz_j RCB_Mat_P_T 0 0.6 0.4 280 4200 2800 4 3 10 2 1 "
          "GUI_PARENT_SECTION_NONE\n";
  } else {
    os << "Section  BCSection  COL  s1  0  0.02  0.0002  0.0001  1e-06  0.001  0.0005  0.01  0.01\n";
    os << "Section  BCSection  BM  s1  0  0.01  0.0001  5e-05  1e-06  0.0005  0.0002  0.005  0.005\n";
  }
  auto columnSection = [&](int i, int k) {
    const bool corner = (i == 0 || i == bays) && (k == 0 || k == bays);
    return content.shapedSections && corner ? "PCOL" : "COL";
  };
  auto beamSection = [&](int s, int k) { return content.shapedSections && s == 1 && k == 0 ? "RCB" : "BM"; };
  int e = 0;
  std::ostringstream loads;
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) {
        os << "Element  BeamColumn  E" << ++e << "  " << name(s - 1, i, k) << "  " << name(s, i, k) << "  "
           << columnSection(i, k) << "  0  0  0  0  0  0  0  0\n";
        if (i < bays) {
          os << "Element  BeamColumn  E" << ++e << "  " << name(s, i, k) << "  " << name(s, i + 1, k) << "  "
             << beamSection(s, k) << "  0  0  0  0  0  0  0  0\n";
          if (content.beamLoads)
            loads << "GUI_ElementLoad FEF DL  E" << e << "   UniformElementLoad LOAD_DIR_GY -2.5\n";
        }
        if (k < bays) {
          os << "Element  BeamColumn  E" << ++e << "  " << name(s, i, k) << "  " << name(s, i, k + 1)
             << "  BM  0  0  0  0  0  0  0  0\n";
          if (content.beamLoads)
            loads << "GUI_ElementLoad FEF DL  E" << e << "   UniformElementLoad LOAD_DIR_GY -2.5\n";
        }
      }
  os << loads.str();
  int a = 0;
  if (content.areas)
    for (int s = 1; s <= stories; ++s)
      for (int i = 0; i < bays; ++i)
        for (int k = 0; k < bays; ++k) {
          ++a;
          os << "GUI_AREA  A_" << a << "  36  " << name(s, i, k) << "  " << name(s, i + 1, k) << "  "
             << name(s, i + 1, k + 1) << "  " << name(s, i, k + 1) << "\n";
          os << "GUI_AREA_LOAD  A_" << a << "  DL  2\n";
        }
  os << "STOP\n";
  return os.str();
}

// The frame with an area per floor bay and sections without a shape; with
// `beamLoads`, every beam carries a uniform load as well.
inline std::string MakeLoadedFrame(int elements, int bays, bool beamLoads = false, int minStories = 1) {
  FrameContent content;
  content.beamLoads = beamLoads;
  return MakeFrame(elements, bays, content, minStories);
}

// The frame as a user's building has it: shaped sections (their solids
// drawn by the default display), every beam carrying a uniform load, no
// areas.
inline std::string MakeShapedFrame(int elements, int bays) {
  FrameContent content;
  content.areas = false;
  content.beamLoads = true;
  content.shapedSections = true;
  return MakeFrame(elements, bays, content);
}
