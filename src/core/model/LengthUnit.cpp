/*
 * Compares units by exact run-time class, so equal names prove nothing.
 */
#include "model/LengthUnit.h"

#include <typeinfo>

bool LengthUnit::IsSameUnit(const LengthUnit& other) const {
  return typeid(*this) == typeid(other);
}
