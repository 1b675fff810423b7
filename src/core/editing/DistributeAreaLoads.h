#pragma once

#include <string>

// Turns the area loads into loads the solver reads, for every load case of
// the enabled gravity analysis (ascending names): in mode
// "BY_BEAN_SPAN_LOAD" a uniform "GRAVITY" load on every beam-column beam that
// frames an area, q * A spread over the beams' total length; in mode
// "BY_NODAL_LOAD" a quarter of q * A downwards (-Y) on each corner. The loads
// go under the twin case "GUI_AREA_LOAD_" + case name; loads of an earlier
// distribution (either mode) are removed first. Any other mode word shows
// "error in AREA_LOAD_ASSIGNED_TYPE!" once per case and changes nothing.
void DistributeAreaLoads(const std::string& mode);

// The two modes for one load case.
void DistributeBeamSpanLoads(const std::string& caseName);
void DistributeNodalLoads(const std::string& caseName);

// "GUI_AREA_LOAD_" followed by the case name.
std::string AreaLoadTwinName(const std::string& caseName);
