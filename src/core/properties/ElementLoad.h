#pragma once

// A load on one line element in one load case. The line element owns its
// loads and destroys them through this base.
class ElementLoad {
 public:
  virtual ~ElementLoad() = 0;

 protected:
  ElementLoad() = default;
  ElementLoad(const ElementLoad&) = default;
  ElementLoad& operator=(const ElementLoad&) = default;
};

inline ElementLoad::~ElementLoad() = default;
