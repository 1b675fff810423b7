#pragma once

#include <cstddef>
#include <vector>

// The eight properties of a frame section, always in this order: area,
// moments of inertia about local z and y, torsion constant, section moduli
// about z and y, shear areas along y and z. Lists of modification factors
// follow the same order.
using SectionProperties = std::vector<double>;

namespace SectionProperty {
enum Index : std::size_t { A = 0, Iz, Iy, J, Sz, Sy, Avy, Avz, Count };
}  // namespace SectionProperty
