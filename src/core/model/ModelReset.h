#pragma once

// Empties the model: every registry and list is cleared as its own rules say
// (units stay), change logs and name counters are emptied, and the objects
// the registries kept alive are destroyed in a safe order: elements, then
// nodes, then constraints, groups and load cases.
class ModelReset {
 public:
  static void ClearRegistries();
};
