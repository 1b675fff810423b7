#pragma once

#include "editing/TypedField.h"

// The typed number fields of the analysis and output settings, the display settings and the result dialogs (see TypedField).
