#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/CreationSerial.h"
#include "model/ElementType.h"
#include "util/LazyVector.h"

class ElementDB;

// The common base of line, joint and panel elements: the kind, the name, the
// number the solver knows the element by, two solver switches and the result
// values of the current result step.
class AbsElement {
 public:
  virtual ~AbsElement() = default;
  AbsElement(const AbsElement&) = delete;
  AbsElement& operator=(const AbsElement&) = delete;

  // Puts the end nodes in their default order; nothing for the base.
  virtual void OrderEndNodes() {}

  ElementType Kind() const { return kind; }
  const std::string& Name() const { return name; }

  // Position in the element store's list that holds the element (managed by
  // the store).
  std::size_t& ListSlot() { return listSlot; }
  std::size_t ListSlot() const { return listSlot; }

  // --- fields set directly by the store, the readers and the main window ---
  // The fields are laid out largest first across the access sections, so
  // that the derived elements (a big building holds a hundred thousand line
  // elements) carry no padding after them.
  // Response values of one result step (element-history reader); a
  // pointer's room until results are read.
  LazyVector<double> resultValues;
  // Order of creation among nodes, elements and areas (see CreationSerial.h).
  const std::uint64_t creationSerial = NextCreationSerial();

 protected:
  AbsElement(ElementType kind, std::string name) : name(std::move(name)), kind(kind) {}

  void SetKind(ElementType k) { kind = k; }
  // Raw rename. Elements filed in the store are renamed through the store,
  // which keeps its name index true.
  void SetName(std::string newName) { name = std::move(newName); }

 private:
  friend class ElementDB;

  std::string name;
  std::size_t listSlot = SIZE_MAX;
  ElementType kind;

 public:
  // Set at construction; reassigned when the project file is written.
  std::int32_t solverNumber = 0;
  bool geometricNonlinear = false;
  bool outputResponse = false;

 private:
  // Set once the element store has taken ownership of the element.
  bool storeOwned = false;
};
