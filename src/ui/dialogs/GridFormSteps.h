#pragma once

#include <initializer_list>

class GridValueGroup;
class TMainForm;

// The steps the two grid editing dialogs share.

// Takes the typed values of the groups, writes their lists into the grid
// store and resets the tolerances; false, with nothing changed, when a
// value does not convert.
bool WriteGridGroups(TMainForm* form, std::initializer_list<GridValueGroup*> groups);
// After OK has written the grid: the plane selector is refilled, the plane
// chosen again and the views repainted.
void ShowWrittenGrid(TMainForm* form);
