#pragma once

#include "editing/TypedField.h"

// The typed number fields of the definition dialogs: materials, joint, panel and damper properties, interaction surfaces, rigid end zones, modification factors (see TypedField).
