#pragma once

#include <string>
#include <vector>

#include "util/ShortText.h"

class AREA;

// Turns the area loads into loads the solver reads, for every load case of
// the enabled gravity analysis (ascending names): in mode
// "BY_BEAN_SPAN_LOAD" a uniform "GRAVITY" load on every beam-column beam that
// frames an area, q * A spread over the beams' total length; in mode
// "BY_NODAL_LOAD" a quarter of q * A downwards (-Y) on each corner. The loads
// go under the twin case "GUI_AREA_LOAD_" + case name; loads of an earlier
// distribution (either mode) are removed first. Any other mode word shows
// "error in AREA_LOAD_ASSIGNED_TYPE!" once per case and changes nothing.
// Gives the areas, in list order, that carry a load other than 0 in a
// distributed case but reach no beam (beam-span mode only): their loads
// go nowhere the solver reads. `twinLoadsHeld` false tells that no element
// or node holds a load of a twin case (a model just read from a file that
// gave none): a model without areas then has none to remove either, and
// its elements and nodes are not walked.
std::vector<AREA*> DistributeAreaLoads(const std::string& mode, bool twinLoadsHeld = true);

// The two modes for one load case. The beam-span mode gives the areas with
// a load of the case other than 0 and no supporting beam.
std::vector<AREA*> DistributeBeamSpanLoads(const std::string& caseName, bool twinLoadsHeld = true);
void DistributeNodalLoads(const std::string& caseName, bool twinLoadsHeld = true);

// The areas, in list order, whose loads a distribution in `mode` would
// bring to no beam: beam-span mode, a load other than 0 in a case of the
// enabled gravity analysis, and no beam-column of the beam list with both
// ends level with the area and in it. Changes no load; the beams are
// gathered only when some area carries such a load, and each area is tried
// only on the beams of its level near it in plan.
std::vector<AREA*> AreasReachingNoBeam(const std::string& mode);
// "1 AREA whose loads reach no beam (no beam-column level with the
// corners): A_3" (in the box up to ten names, then how many more; in its
// details every name); empty for none.
ListedText AreasReachingNoBeamText(const std::vector<AREA*>& areas);
// What the user is told of the areas (empty when there are none): their
// loads do not reach the solver, and what to do about it.
ListedText AreasReachingNoBeamNotice(const std::vector<AREA*>& areas);
// Tells the user of the areas (AreasReachingNoBeamNotice; nothing when
// there are none).
void NameAreasReachingNoBeam(const std::vector<AREA*>& areas);

// "GUI_AREA_LOAD_" followed by the case name.
std::string AreaLoadTwinName(const std::string& caseName);
