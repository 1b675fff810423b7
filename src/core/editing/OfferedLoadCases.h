#pragma once

#include <string>
#include <vector>

// The names of the load cases the load dialogs offer: every case of the
// registry in its order but the twins the area-load distribution makes.
std::vector<std::string> OfferedLoadCaseNames();
