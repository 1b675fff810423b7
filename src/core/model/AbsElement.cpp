#include "model/AbsElement.h"

// The element base is header-only apart from this unit, which keeps the
// class's vtable in one place.
