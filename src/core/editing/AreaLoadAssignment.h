#pragma once

#include <string>
#include <vector>

class AREA;

// The three options of the area-load dialog, in their order.
enum class AreaLoadOption { kAdd = 0, kReplace = 1, kDelete = 2 };

// The area-load dialog's OK on the AREAs the element store still lists.
// With none listed (none was given, or all were deleted since) it says so.
// An empty case text shows "Please select a load case.", a new case name the
// project file cannot carry "Invalid Tag!" ("0" is a case name); for "Add"
// and "Replace" a load text that is not a number a float keeps is named:
// "Invalid Value: the Load "1,5" is not a number."
// A load whose total over one of the areas (its load times its plan area,
// after "Add" the sum with the load it has) is beyond a float shows "The
// load is too large for the area A_1: ..." for the first such area. Each of
// these changes nothing, creates no case and answers false (the dialog
// stays). Otherwise the case is found or created and every AREA gets
// the value added to its load of the case (AREA::AddLoad), its load replaced
// by the value, or its load of the case removed.
bool ApplyAreaLoad(const std::vector<AREA*>& areas, const std::string& caseName, AreaLoadOption option,
                   const std::string& loadText);
