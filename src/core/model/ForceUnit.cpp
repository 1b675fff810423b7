/*
 * Compares force units by run-time type.
 */
#include "model/ForceUnit.h"

#include <typeinfo>

// ForceUnit is polymorphic, so typeid yields the most derived class.
bool ForceUnit::IsSameUnit(const ForceUnit& other) const {
  return typeid(*this) == typeid(other);
}
