#pragma once

#include <memory>
#include <string>
#include <utility>

// A unit of force. Units are told apart by their class, never by their name
// text: two units are the same unit when they are objects of the same class.
// The factors are fixed decimal values and are not all reciprocal to each
// other (one kip is 453.59 kgf, one kgf is 0.0022046341 kip).
class ForceUnit {
 public:
  virtual ~ForceUnit() = default;

  // How many of this unit make one of `other`. Answered by asking `other` for
  // its factor to this unit's class.
  virtual double FactorFrom(const ForceUnit& other) const = 0;
  // How many pounds, kips, kilonewtons, kilograms-force, newtons and tons
  // make one of this unit.
  virtual double FactorToLb() const = 0;
  virtual double FactorToKip() const = 0;
  virtual double FactorToKN() const = 0;
  virtual double FactorToKgf() const = 0;
  virtual double FactorToN() const = 0;
  virtual double FactorToTon() const = 0;
  // A new unit of the same class with the same name.
  virtual std::unique_ptr<ForceUnit> Clone() const = 0;

  const std::string& GetName() const { return name; }

  // True when `other` is of the same class as this unit.
  bool IsSameUnit(const ForceUnit& other) const;

 protected:
  explicit ForceUnit(std::string name) : name(std::move(name)) {}
  ForceUnit(const ForceUnit&) = default;
  ForceUnit& operator=(const ForceUnit&) = default;

 private:
  std::string name;
};
