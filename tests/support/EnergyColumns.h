#pragma once

#include <map>
#include <vector>

// Energy columns as the energy reader gives them (0 time, 1 unused, 2 input,
// 3 kinetic, 4 damping, 5 strain, 6 and on the groups): rows at the given
// times with the same energies in every row, and the given group columns.
inline std::map<int, std::vector<float>> MakeEnergyColumns(const std::vector<float>& times, float input,
                                                           float kinetic, float damping, float strain,
                                                           const std::vector<std::vector<float>>& groups = {}) {
  std::map<int, std::vector<float>> c;
  const std::size_t n = times.size();
  c[0] = times;
  c[1] = std::vector<float>(n, 0.0f);
  c[2] = std::vector<float>(n, input);
  c[3] = std::vector<float>(n, kinetic);
  c[4] = std::vector<float>(n, damping);
  c[5] = std::vector<float>(n, strain);
  for (std::size_t g = 0; g < groups.size(); ++g) c[6 + static_cast<int>(g)] = groups[g];
  return c;
}
