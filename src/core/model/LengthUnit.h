#pragma once

#include <memory>
#include <string>
#include <utility>

// A unit of length. Units are told apart by their class, never by their name
// text: two units are the same unit when they are objects of the same class.
// Each unit knows how many of itself make one of every other length unit and
// the acceleration of gravity expressed in itself (per second squared).
class LengthUnit {
 public:
  virtual ~LengthUnit() = default;

  // How many of this unit make one of `other`. Answered by asking `other` for
  // its factor to this unit's class.
  virtual double FactorFrom(const LengthUnit& other) const = 0;
  // How many inches, feet, millimetres, centimetres and metres make one of
  // this unit.
  virtual double FactorToIn() const = 0;
  virtual double FactorToFt() const = 0;
  virtual double FactorToMm() const = 0;
  virtual double FactorToCm() const = 0;
  virtual double FactorToM() const = 0;
  // A new unit of the same class with the same name and gravity.
  virtual std::unique_ptr<LengthUnit> Clone() const = 0;

  const std::string& GetName() const { return name; }
  float GetGravity() const { return gravity; }

  // True when `other` is of the same class as this unit.
  bool IsSameUnit(const LengthUnit& other) const;

 protected:
  LengthUnit(std::string name, float gravity) : name(std::move(name)), gravity(gravity) {}
  LengthUnit(const LengthUnit&) = default;
  LengthUnit& operator=(const LengthUnit&) = default;

 private:
  std::string name;
  float gravity;
};
