#pragma once

#include "editing/TypedField.h"

// The typed number fields of the section definition dialog: its pages, bars and concrete fields, and the school building hinge dialog (see TypedField).
