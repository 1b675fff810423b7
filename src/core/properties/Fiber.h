#pragma once

#include <array>
#include <string>

// One fiber of a fiber section as the solver's fiber record gives it: its
// tag, three numbers in record order and the tag of its material (not
// resolved to a material object). The readers own the fibers.
class Fiber {
 public:
  Fiber(std::string fiberTag, float first, float second, float third, std::string materialName);
  virtual ~Fiber() = default;

  std::string FiberTag;
  std::array<float, 3> Values;
  std::string MaterialName;
};
