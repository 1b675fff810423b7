#pragma once

#include "editing/TypedField.h"

// The typed number fields of the geometry dialogs: grids, new and moved nodes, inclined planes, divide, tolerances, quick model, search and selection (see TypedField).
