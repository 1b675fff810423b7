#pragma once

#include <algorithm>
#include <sstream>
#include <string>

// The project text of a regular multi-story frame: `bays` x `bays` bays of
// 6 m and enough stories of 3.5 m for about `elements` beam-columns (at
// least `minStories`), fixed at the base, with one area per floor bay loaded
// in the case of the gravity analysis, to be spread over the framing beams
// by beam-span loads. With `beamLoads`, every beam carries a uniform load of
// that case as well.
inline std::string MakeLoadedFrame(int elements, int bays, bool beamLoads = false, int minStories = 1) {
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
  os << "Section  BCSection  COL  s1  0  0.02  0.0002  0.0001  1e-06  0.001  0.0005  0.01  0.01\n";
  os << "Section  BCSection  BM  s1  0  0.01  0.0001  5e-05  1e-06  0.0005  0.0002  0.005  0.005\n";
  int e = 0;
  std::ostringstream loads;
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) {
        os << "Element  BeamColumn  E" << ++e << "  " << name(s - 1, i, k) << "  " << name(s, i, k)
           << "  COL  0  0  0  0  0  0  0  0\n";
        if (i < bays) {
          os << "Element  BeamColumn  E" << ++e << "  " << name(s, i, k) << "  " << name(s, i + 1, k)
             << "  BM  0  0  0  0  0  0  0  0\n";
          if (beamLoads) loads << "GUI_ElementLoad FEF DL  E" << e << "   UniformElementLoad LOAD_DIR_GY -2.5\n";
        }
        if (k < bays) {
          os << "Element  BeamColumn  E" << ++e << "  " << name(s, i, k) << "  " << name(s, i, k + 1)
             << "  BM  0  0  0  0  0  0  0  0\n";
          if (beamLoads) loads << "GUI_ElementLoad FEF DL  E" << e << "   UniformElementLoad LOAD_DIR_GY -2.5\n";
        }
      }
  os << loads.str();
  int a = 0;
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
