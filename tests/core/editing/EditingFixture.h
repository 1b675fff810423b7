#pragma once

#include "support/ModelFixture.h"

// The model fixture of the editing tests; the model reset it runs around each
// test empties the element store before the registries elements refer to.
class EditingFixture : public ModelFixture {};
